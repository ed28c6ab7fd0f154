#include "tolvane/gui/SplashScreen.h"

#include "tolvane/gui/Branding.h"
#include "util/XmlString.h"

#include <QPainter>

namespace tolvane::gui {

namespace {

QFont splashFont(int pixelSize) {
    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::Normal);
    font.setPixelSize(pixelSize);
    return font;
}

// The picture with the maker's notice and the version, which never change:
// drawn once, not again with each entry announced while the installation is
// read.
QPixmap pictureWithNotice() {
    QPixmap picture(QString::fromLatin1(branding::picture));
    const int width = picture.width();
    const int height = picture.height();
    const QStringList notice = branding::noticeLines();
    QPainter painter(&picture);
    painter.setFont(splashFont(11));
    for (int line = 0; line < notice.size(); ++line)
        painter.drawText(QPoint(182, 162 + 14 * line), notice[line]);
    painter.setFont(splashFont(12));
    painter.drawText(QRect(182, height - 225, width, height - 195), Qt::AlignLeft | Qt::AlignTop,
                     branding::versionText());
    return picture;
}

} // namespace

SplashScreen::SplashScreen() : QSplashScreen(QPixmap()) {
    setPixmap(pictureWithNotice());
    connect(this, &SplashScreen::loaded, this, &SplashScreen::on_loaded);
}

SplashScreen::~SplashScreen() {
    detachFromObservables();
}

void SplashScreen::on_notify(const orvogen::observer::DataRole& role, ObservableType*,
                             const zeb::core::variant::Variant& value) {
    if (role != orvogen::observer::DataRole::RegistryEntryAdded)
        return;
    emit loaded(value.get<util::XmlString>().toQString());
}

void SplashScreen::on_loaded(const QString& module) {
    m_message = module;
    repaint();
}

void SplashScreen::drawContents(QPainter* painter) {
    const int width = pixmap().width();
    const int height = pixmap().height();
    if (m_message.isEmpty())
        return;
    painter->setFont(splashFont(10));
    painter->drawText(QRect(0, height - 20, width, height), Qt::AlignHCenter | Qt::AlignTop,
                      tr("Loading %1 ...").arg(m_message));
}

} // namespace tolvane::gui
