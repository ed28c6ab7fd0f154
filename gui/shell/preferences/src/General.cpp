/*
 * Edits a single stored flag, which is read from QSettings when the page is built and goes back
 * there only through finish().
 */
#include "tolvane/gui/option/General.h"

#include "zeb/qt/translation/Manager.h"

#include <QCheckBox>
#include <QSettings>
#include <QVBoxLayout>

namespace tolvane::gui::option {

namespace {

const QString showTemplateSelectorKey = QStringLiteral("General/showTemplateSelector");

} // namespace

General::General() : m_showTemplateSelector(new QCheckBox) {
    // A missing key counts as checked, and reading it stores nothing.
    m_showTemplateSelector->setChecked(QSettings().value(showTemplateSelectorKey, true).toBool());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_showTemplateSelector);
    layout->addStretch();
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &General::translate);
    // The connection covers later language changes only; without this call the box would start
    // without a text.
    translate();
}

void General::translate() {
    setWindowTitle(tr("General Settings"));
    m_showTemplateSelector->setText(tr("&Show demonstration projects on startup"));
}

bool General::finish() {
    QSettings().setValue(showTemplateSelectorKey, m_showTemplateSelector->isChecked());
    return true;
}

} // namespace tolvane::gui::option
