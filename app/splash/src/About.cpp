#include "tolvane/gui/dialog/About.h"

#include "tolvane/gui/Branding.h"
#include "zeb/qt/gui/widgets/HyperLabel.h"
#include "zeb/qt/translation/Manager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane::gui::dialog {

namespace {

QFont aboutFont(int pixelSize) {
    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::Normal);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

About::About(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      m_picture(QString::fromLatin1(branding::picture)) {
    setWindowTitle(tr("About Velorin"));
    setFixedSize(m_picture.size());
    QPalette background = palette();
    background.setBrush(QPalette::All, QPalette::Window, QBrush(m_picture));
    setPalette(background);
    setAutoFillBackground(true);

    auto* version = new QLabel(branding::versionText(), this);
    version->setFont(aboutFont(12));
    auto* notice = new QLabel(branding::noticeLines().join(QChar(0x2028)), this);
    notice->setFont(aboutFont(11));
    auto* link = new zeb::qt::gui::widgets::HyperLabel(this);
    link->setText(branding::webAddress());
    link->setLink(branding::webAddress());
    link->setFont(aboutFont(12));
    QPalette linkColours = link->palette();
    for (const auto role : {QPalette::Link, QPalette::LinkVisited})
        linkColours.setColor(QPalette::All, role, QColor(0, 121, 194));
    link->setPalette(linkColours);
    link->setForegroundRole(QPalette::Link);
    auto* button = new QPushButton(tr("&OK"), this);
    button->setDefault(true);
    button->setObjectName(QStringLiteral("okButton"));

    auto* column = new QVBoxLayout;
    column->addSpacing(99);
    column->addWidget(version, 0, Qt::AlignLeft);
    column->addSpacing(18);
    column->addWidget(notice, 0, Qt::AlignLeft);
    column->addSpacing(3);
    column->addWidget(link, 0, Qt::AlignLeft);
    column->addStretch();
    column->addWidget(button, 0, Qt::AlignRight);
    // The column starts where the splash screen's texts do.
    auto* row = new QHBoxLayout(this);
    row->addSpacing(170);
    row->addLayout(column);

    connect(button, &QPushButton::clicked, this, &About::on_button_clicked);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &About::translate);
}

void About::on_button_clicked(bool) {
    close();
}

void About::translate() {}

void About::mouseReleaseEvent(QMouseEvent*) {
    close();
}

} // namespace tolvane::gui::dialog
