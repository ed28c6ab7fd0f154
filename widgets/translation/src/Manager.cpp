/*
 * Reads a list of languages from an XML file, collects the compiled catalogues of each and
 * switches the running application between them. load() builds one entry per language with a
 * checkable action and its translators, then picks the starting language from the settings. Later
 * switches come from a triggered action or a short name and end in the setLanguage() overload
 * taking an index, which swaps the translators, stores the choice and emits languageChanged().
 * Entries are addressed by their index in m_languages; a negative m_current means that none is
 * chosen yet.
 */
#include "zeb/qt/translation/Manager.h"

#include "XmlDocument.h"
#include "zeb/qt/ApplicationSingleton.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>
#include <algorithm>

namespace zeb::qt::translation {

namespace {

const QString languageSettingKey = QStringLiteral("language");

} // namespace

Manager& Manager::singleton() {
    return applicationSingleton<Manager>([] { return new Manager; });
}

// Translators are installed in the order of these paths and Qt asks the newest first, so a
// directory added later overrides this built-in resource path.
Manager::Manager() : m_searchPaths{QStringLiteral(":/zeb_translation_translations/")} {}

bool Manager::load(const QFileInfo& file) {
    QFile input(file.absoluteFilePath());
    if (!input.open(QIODevice::ReadOnly))
        return false;
    // Unparsable text gives an empty document without a root name, so the check below refuses it
    // too, before m_languages is touched.
    const QDomDocument document = readTranslationDocument(input);
    input.close();
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("translations"))
        return false;

    for (QDomElement element = root.firstChildElement(QStringLiteral("language")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("language"))) {
        Language language{element.attribute(QStringLiteral("fullName")),
                          element.attribute(QStringLiteral("shortName")),
                          nullptr,
                          {}};
        const QString actionName = element.attribute(QStringLiteral("actionName"));
        // Without an actionName the full name is shown. on_actionTriggered() finds the language by
        // this text, and among equal texts the first entry is taken.
        language.action = new QAction(actionName.isEmpty() ? language.fullName : actionName, this);
        language.action->setCheckable(true);
        m_languages.push_back(language);
    }

    auto* group = new QActionGroup(this);
    // Exclusive, so checking one language's action unchecks the former one; setLanguage() relies
    // on this and only checks the new one.
    group->setExclusive(true);
    for (QAction* action : languageActions())
        group->addAction(action);
    connect(group, &QActionGroup::triggered, this, &Manager::on_actionTriggered);

    const QString qtCatalogues = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (Language& language : m_languages) {
        // Qt's own texts (standard buttons, file dialogs) first, so that ours
        // win where both translate a text.
        if (QTranslator* translator =
                loadTranslator(qtCatalogues + QStringLiteral("/qtbase_%1.qm").arg(language.shortName)))
            language.translators << translator;
        // For the short name "de" this matches zeb_qt_de.qm and tool_de.qm alike.
        const QStringList filter{QStringLiteral("*_%1.qm").arg(language.shortName)};
        for (const QString& path : std::as_const(m_searchPaths))
            for (const QFileInfo& entry : QDir(path).entryInfoList(filter, QDir::NoFilter, QDir::NoSort))
                if (QTranslator* translator = loadTranslator(entry.absoluteFilePath()))
                    language.translators << translator;
    }

    // Must follow the loop above: the switch installs the translators that the entry holds at that
    // moment.
    chooseStoredLanguage();
    return true;
}

void Manager::chooseStoredLanguage() {
    QSettings settings;
    // A missing or no longer listed choice is replaced by the system language if that is listed,
    // otherwise by the first entry. A system locale de_DE is looked up as de.
    if (!settings.contains(languageSettingKey) ||
        !shortNames().contains(settings.value(languageSettingKey).toString())) {
        const QString system = QLocale::system().name().split(u'_').first();
        if (shortNames().contains(system))
            settings.setValue(languageSettingKey, system);
        else if (!m_languages.empty())
            settings.setValue(languageSettingKey, m_languages.front().shortName);
    }
    // With an empty list the stored choice stays untouched.
    if (!settings.contains(languageSettingKey) || m_languages.empty())
        return;
    const int index = std::max(languageFromShortName(settings.value(languageSettingKey).toString()), 0);
    if (index != m_current)
        setLanguage(index);
}

// An unlisted short name selects the first language, since the search result -1 is raised to 0.
// Naming the current language again does nothing and sends no signal.
void Manager::setLanguage(const QString& shortName) {
    if (m_languages.empty())
        return;
    const int index = std::max(languageFromShortName(shortName), 0);
    if (index != m_current)
        setLanguage(index);
}

void Manager::setLanguage(int index) {
    if (index < 0 || index >= static_cast<int>(m_languages.size()))
        return;
    // The old translators have to go while m_current still names their entry; left installed, they
    // would go on answering for texts that the new language lacks.
    if (m_current >= 0)
        for (QTranslator* translator : std::as_const(m_languages[m_current].translators))
            QCoreApplication::removeTranslator(translator);
    m_current = index;
    const Language& language = m_languages[m_current];
    // setChecked() does not emit triggered(), so this does not lead back into
    // on_actionTriggered().
    language.action->setChecked(true);
    for (QTranslator* translator : language.translators)
        QCoreApplication::installTranslator(translator);
    QSettings().setValue(languageSettingKey, language.shortName);
    // Emitted last, so that receivers already get the new translations and find the new choice
    // stored.
    emit languageChanged();
}

void Manager::addTranslatorSearchPath(QString directory) {
    // The spellings a\b and a/b/ both end up as a/b/, so a directory is listed once. load() is
    // what scans the list, so a path has to be added before it.
    directory.replace(u'\\', u'/');
    if (!directory.endsWith(u'/'))
        directory += u'/';
    if (!m_searchPaths.contains(directory))
        m_searchPaths << directory;
}

void Manager::addTranslator(const QString& shortName, const QString& file) {
    const int index = languageFromShortName(shortName);
    if (index < 0)
        return;
    // This only extends the entry: even for the current language the catalogue takes effect at the
    // next switch to it.
    if (QTranslator* translator = loadTranslator(file))
        m_languages[index].translators << translator;
}

QTranslator* Manager::loadTranslator(const QString& file) {
    // The manager owns the translator as its parent; one that fails to load is deleted at once.
    auto* translator = new QTranslator(this);
    if (translator->load(file))
        return translator;
    delete translator;
    return nullptr;
}

QString Manager::currentLanguageString() const {
    return m_current < 0 ? QString() : m_languages[m_current].shortName;
}

QStringList Manager::shortNames() const {
    QStringList result;
    for (const Language& language : m_languages)
        result << language.shortName;
    return result;
}

QStringList Manager::fullNames() const {
    QStringList result;
    for (const Language& language : m_languages)
        result << language.fullName;
    return result;
}

QList<QAction*> Manager::languageActions() const {
    QList<QAction*> result;
    for (const Language& language : m_languages)
        result << language.action;
    return result;
}

QString Manager::prependXmlNamespace(const QString& name) const {
    return m_xmlNamespace.isEmpty() ? name : m_xmlNamespace + u':' + name;
}

void Manager::on_actionTriggered(QAction* action) {
    const int index = languageFromActionName(action->text());
    if (index != -1 && index != m_current)
        setLanguage(index);
}

int Manager::languageFromActionName(const QString& name) const {
    return findLanguage([&name](const Language& language) { return language.action->text() == name; });
}

int Manager::languageFromShortName(const QString& name) const {
    return findLanguage([&name](const Language& language) { return language.shortName == name; });
}

int Manager::findLanguage(const std::function<bool(const Language&)>& matches) const {
    const auto found = std::find_if(m_languages.begin(), m_languages.end(), matches);
    return found == m_languages.end() ? -1 : static_cast<int>(found - m_languages.begin());
}

} // namespace zeb::qt::translation
