/*
 * Builds a modal message box from a text, an icon and a list of links, and passes clicks on help
 * links to the help system. exec creates the contents and then enters the dialog's event loop;
 * while that runs, the text label's linkActivated signal leads to on_linkActivated, which triggers
 * a help action without closing the box.
 */
#include "tolvane/gui/HelpMessageBox.h"

#include "tolvane/Actions.h"
#include "tolvane/HelpSystem.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace tolvane::gui {

namespace {

const QString helpLinkPrefix = QStringLiteral("help:");

// Turns the pairs into anchors with a line break between them. The bound i + 1 drops an unpaired
// last entry: three entries give one link, a single entry gives an empty string.
QString linkList(const QStringList& links) {
    QString list;
    for (qsizetype i = 0; i + 1 < links.size(); i += 2) {
        if (i > 0)
            list += QStringLiteral("<br/>");
        // Both values go in through one arg call, so a %1 or %2 inside a label is not taken for a
        // placeholder.
        list += QStringLiteral("<a href='%2'>%1</a>").arg(links.at(i), links.at(i + 1));
    }
    return list;
}

// The picture a message box shows for the icon; none for NoIcon.
QPixmap messagePicture(const QWidget& box, QMessageBox::Icon icon) {
    QStyle::StandardPixmap picture;
    switch (icon) {
    case QMessageBox::Information:
        picture = QStyle::SP_MessageBoxInformation;
        break;
    case QMessageBox::Warning:
        picture = QStyle::SP_MessageBoxWarning;
        break;
    case QMessageBox::Critical:
        picture = QStyle::SP_MessageBoxCritical;
        break;
    case QMessageBox::Question:
        picture = QStyle::SP_MessageBoxQuestion;
        break;
    default:
        return QPixmap();
    }
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    return box.style()->standardIcon(picture, nullptr, &box).pixmap(size, size);
}

} // namespace

HelpMessageBox::HelpMessageBox(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::MSWindowsFixedSizeDialogHint) {}

// The contents are built here and a widget takes just one layout, so a box serves a single exec.
int HelpMessageBox::exec(const QString& text, const QString& title, const QStringList& links,
                         QMessageBox::Icon icon) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    layout->addSpacing(4);

    auto* iconLabel = new QLabel;
    iconLabel->setPixmap(messagePicture(*this, icon));
    row->addWidget(iconLabel);
    row->addSpacing(11);
    QString body = text;
    // Rich text treats a newline as a blank, so line breaks need their own tag.
    body.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    auto* textLabel = new QLabel(QStringLiteral("<p>%1</p><p>%2</p>").arg(body, linkList(links)));
    textLabel->setTextFormat(Qt::RichText);
    row->addWidget(textLabel);
    connect(textLabel, &QLabel::linkActivated, this, &HelpMessageBox::on_linkActivated);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return QDialog::exec();
}

int HelpMessageBox::exec(const QString& text, const QStringList& links, QMessageBox::Icon icon) {
    return exec(text, QCoreApplication::applicationName(), links, icon);
}

void HelpMessageBox::on_linkActivated(const QString& link) {
    // Other targets do nothing. For "help:faq_general" the topic passed on is "faq_general".
    if (!link.startsWith(helpLinkPrefix))
        return;
    QAction* help = HelpSystem::singleton().helpAction(link.mid(helpLinkPrefix.size()));
    // A disabled action does not trigger: a topic without help opens the contents.
    if (help->isEnabled())
        help->activate(QAction::Trigger);
    else
        Actions::singleton().helpContentsAction.activate(QAction::Trigger);
}

} // namespace tolvane::gui
