#pragma once

#include "tolvane/HelpContextMap.h"

#include <QAction>
#include <QObject>
#include <memory>

namespace tolvane {

class HelpWindow;

// The help of the installation: topics map to context numbers
// ("helpcontext.xml" in the setting "helpdir"), context numbers to HTML pages
// of the current language ("<helpdir>/<language>/<page>"), shown in the help
// window. Every dialog, block widget, library entry and message box shares
// the one help action, bound to the topic that was asked for last. GUI
// thread only.
class HelpSystem : public QObject {
    Q_OBJECT

public:
    // Reads the context map; `singleton()` is valid until `done()`.
    static void init();
    static void done();
    static HelpSystem& singleton();

    // Binds the help action to the topic, or to its variant's fallback
    // ("T|V/S" to "T/S"), and enables it exactly when the topic has an entry.
    QAction* helpAction(const QString& topic);
    // Opens the topic's page, or the contents when the topic has no entry.
    void showHelp(const QString& topic);

    // Null until help was first shown.
    HelpWindow* window() const { return m_window.get(); }

private slots:
    void on_showHelpContents_triggered();
    void on_helpAction_triggered();
    void translate();

private:
    HelpSystem();
    ~HelpSystem() override;

    // 0 opens the table of contents; a missing page is reported.
    void showHelp(int context);

    HelpContextMap m_contexts;
    int m_currentContext = 0;
    QAction m_helpAction{this};
    std::unique_ptr<HelpWindow> m_window;
};

} // namespace tolvane
