// The view's right-button menu and its two clipboard exports.
#include "zeb/qt/scope/ChannelMenu.h"
#include "zeb/qt/scope/View.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <algorithm>

namespace zeb::qt::scope {

// exec blocks until the menu closes, so it can live on the stack. The channel menus are its
// children and are destroyed with it; addMenu alone would not take ownership. Building everything
// anew for each opening keeps names, icons and check marks current.
void View::showContextMenu(const QPoint& globalPosition) {
    QMenu menu(this);
    // Each channel menu's changes reach the owner as the view's own signals.
    const auto addChannelMenu = [this, &menu](int channel) {
        auto* channelMenu = new ChannelMenu(channel, *this, &menu);
        connect(channelMenu, &ChannelMenu::triggerChanged, this, &View::triggerChanged);
        connect(channelMenu, &ChannelMenu::channelEnabled, this, &View::channelEnabled);
        connect(channelMenu, &ChannelMenu::xscaleChanged, this, &View::xscaleChanged);
        connect(channelMenu, &ChannelMenu::yscaleChanged, this, &View::yscaleChanged);
        connect(channelMenu, &ChannelMenu::colorChanged, this, &View::colorChanged);
        menu.addMenu(channelMenu);
    };
    addChannelMenu(-1);
    for (int i = 0; i < m_numChannels; ++i) {
        if (at(i).enabled)
            addChannelMenu(i);
        else
            menu.addAction(at(i).icon, tr("Enable %1").arg(at(i).name), this,
                           [this, i] { on_enable_channel(i); });
    }
    menu.addAction(tr("Copy as Image"), this, &View::on_copy_image);
    menu.addAction(tr("Copy as Data"), this, &View::on_copy_data);
    menu.exec(globalPosition);
}

// Puts a legend with one row per enabled channel below the plot as last rendered; samples added
// since the last redraw are not in the picture. With no channel enabled the clipboard keeps its
// content.
void View::on_copy_image() {
    QList<int> shown;
    for (int i = 0; i < m_numChannels; ++i) {
        if (at(i).enabled)
            shown << i;
    }
    if (shown.isEmpty())
        return;
    const QColor background = palette().color(backgroundRole());
    QPixmap legend(200, 14 * static_cast<int>(shown.size()));
    legend.fill(background);
    {
        // The inner block ends the painter before the legend is drawn into the result as a source.
        QPainter painter(&legend);
        painter.setPen(Qt::black);
        painter.setFont(QFont(QStringLiteral("Arial"), 8));
        for (int n = 0; n < shown.size(); ++n) {
            const Channel& listed = at(shown[n]);
            // Rows are 14 pixels high: the baselines are 11, 25, 39 and so on, and the 12 pixel
            // icon of the first row covers rows 2 to 13.
            const int baseline = 11 + 14 * n;
            painter.drawPixmap(2, baseline - 9, listed.icon);
            painter.drawText(QRect(QPoint(20, baseline - 11), QPoint(199, baseline)),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             tr("Ch%1  %2/XDiv  %3/YDiv")
                                 .arg(QString::number(shown[n] + 1), QString::number(listed.xScale, 'g', 6),
                                      QString::number(listed.yScale, 'g', 6)));
        }
    }
    QPixmap result(m_pixmap.width(), m_pixmap.height() + legend.height());
    result.fill(background);
    {
        QPainter painter(&result);
        painter.drawPixmap(0, 0, m_pixmap);
        painter.drawPixmap(0, m_pixmap.height(), legend);
    }
    QApplication::clipboard()->setPixmap(result);
}

// Writes tab-separated text with a time and a value column for each enabled channel, in the number
// format of the system's locale.
void View::on_copy_data() {
    QList<const Channel*> shown;
    for (int i = 0; i < m_numChannels; ++i) {
        if (at(i).enabled)
            shown << &at(i);
    }
    const auto isEmpty = [](const Channel* channel) { return channel->points.empty(); };
    // One enabled channel without samples is enough to copy nothing. Past this point front() is
    // valid for each channel and min_element has something to point at.
    if (shown.isEmpty() || std::any_of(shown.begin(), shown.end(), isEmpty))
        return;
    const QLocale locale = QLocale::system();
    const QChar tab(u'\t');
    QString text;
    for (const Channel* channel : shown)
        text += m_xAxisTitle + tab + channel->name + tab;
    text += u'\n';
    // Only complete rows: as many as the shortest channel has samples.
    const auto shortest =
        std::min_element(shown.begin(), shown.end(), [](const Channel* a, const Channel* b) {
            return a->points.size() < b->points.size();
        });
    // With 5 samples in one channel and 3 in another, 3 rows are written and the longer channel's
    // last 2 are left out.
    const std::size_t rows = (*shortest)->points.size();
    for (std::size_t row = 0; row < rows; ++row) {
        for (const Channel* channel : shown) {
            const QPointF& sample = channel->points[row];
            // Times count from each channel's own first sample: with a first time of 12.5, a
            // sample at 12.75 is written as 0.25. Samples in one row share their position in the
            // trace, not necessarily their time.
            text += locale.toString(sample.x() - channel->points.front().x(), 'f', 12) + tab +
                    locale.toString(sample.y(), 'f', 12) + tab;
        }
        text += u'\n';
    }
    QApplication::clipboard()->setText(text);
}

} // namespace zeb::qt::scope
