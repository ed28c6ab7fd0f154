#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QStringList>
#include <functional>
#include <mutex>
#include <optional>

namespace tolvane::gui {

// Turns the error lines of the core log into modal error boxes over a window,
// one box at a time: the lines that arrive while a box is open are shown in
// the log window only. Lines come from any thread; the boxes are shown in the
// GUI thread. The main window owns one for its lifetime.
class ErrorBoxes : public QObject {
    Q_OBJECT

public:
    // Shows one box with the text over the window; returns when it is closed.
    // A modal box keeps delivering events meanwhile.
    using ShowBox = std::function<void(QWidget* window, const QString& text)>;

    // Registers with the core log for error lines. Without `showBox` a
    // critical message box titled "Error" is shown.
    explicit ErrorBoxes(QWidget* window, ShowBox showBox = nullptr);
    // Unregisters before anything goes.
    ~ErrorBoxes() override;
    ErrorBoxes(const ErrorBoxes&) = delete;
    ErrorBoxes& operator=(const ErrorBoxes&) = delete;

    // The log's receiver: posts the text after the first "Error: " of a line
    // that holds one, and ignores any other line. Runs in the writing thread.
    void postLogError(int verbosity, const std::string& message);

    // Runs `work` and returns the error lines the log had meanwhile, from
    // any thread, each as its box would show it: what a failure of the
    // work's has logged about it. GUI thread.
    QStringList errorsOf(const std::function<void()>& work);

    // Runs `showBox`, a box of the window's own about a failure the log has
    // just explained, as one of these boxes: the error lines waiting to be
    // shown and those that come while it is open make no second box (they
    // stay in the log window). GUI thread.
    void showInsteadOfTheLogsBox(const std::function<void()>& showBox);

signals:
    // One of these boxes shows the error's text, so that the log window can
    // show its line when it opens.
    void errorShown(const QString& text);

protected:
    void customEvent(QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    ShowBox m_showBox;
    unsigned int m_receiver = 0;
    std::mutex m_countMutex;
    // The boxes being shown, counting the events that found one open.
    int m_openCount = 0;
    // The error lines of the work errorsOf runs, while it runs.
    std::optional<QStringList> m_collected;
};

} // namespace tolvane::gui
