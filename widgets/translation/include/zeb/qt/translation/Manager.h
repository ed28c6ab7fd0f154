#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QFileInfo;
class QTranslator;

namespace zeb::qt::translation {

// Switches the user-interface language at run time: knows the languages of a
// language list file, loads each language's Qt catalogues ("*_<short name>.qm"
// in its search paths, and Qt's own "qtbase_<short name>" where Qt keeps its
// translations), installs the current language's catalogues, keeps the choice
// in the setting "language" and announces every switch. GUI thread only.
class Manager : public QObject {
    Q_OBJECT

public:
    // The process's manager, destroyed with the application object.
    static Manager& singleton();

    // A manager of its own; the application uses the singleton.
    Manager();

    // Reads a language list file and loads the catalogues of its languages
    // from the search paths; chooses the stored, else the system's, else the
    // first language. False for a file that does not open or is no list.
    bool load(const QFileInfo& file);

    // An unlisted name chooses the first language.
    void setLanguage(const QString& shortName);

    // Affects later loads only.
    void addTranslatorSearchPath(QString directory);
    // Takes effect at the next switch to that language.
    void addTranslator(const QString& shortName, const QString& file);

    // Empty while no language is chosen.
    QString currentLanguageString() const;
    QStringList shortNames() const;
    QStringList fullNames() const;
    // The menu entries of the languages, in list order; owned by the manager.
    QList<QAction*> languageActions() const;

    void setXmlNamespace(const QString& prefix) { m_xmlNamespace = prefix; }
    QString xmlNameSpace() const { return m_xmlNamespace; }
    // `name` with the namespace prefix, when one is set.
    QString prependXmlNamespace(const QString& name) const;

signals:
    void languageChanged();

private slots:
    void on_actionTriggered(QAction* action);

private:
    struct Language {
        QString fullName;
        QString shortName;
        QAction* action;
        QList<QTranslator*> translators;
    };

    void setLanguage(int index);
    QTranslator* loadTranslator(const QString& file);
    void chooseStoredLanguage();
    // The index of the first language of each kind of name, -1 when none has it.
    int languageFromActionName(const QString& name) const;
    int languageFromShortName(const QString& name) const;
    int findLanguage(const std::function<bool(const Language&)>& matches) const;

    int m_current = -1;
    std::vector<Language> m_languages;
    QStringList m_searchPaths;
    QString m_xmlNamespace;
};

} // namespace zeb::qt::translation
