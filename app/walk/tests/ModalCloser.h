#pragma once

// Closes the modal dialogs an action opens, as a user would: the first once
// with its accept button or once with its reject button, and whatever that
// brings up with its reject button. A timer finds the active modal widget;
// a dialog is answered only inside its own loop (deeper than the loop that
// showed it), so that exec never starts on a dialog already closed. A file
// dialog is given a file first: the project to open, or a new name in the
// walk's directory, typed without an extension.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <vector>

namespace walk_testing {

enum class Close { Accept, Reject };

// A modal dialog the walk saw, and how it was closed.
struct Shown {
    QString className;
    QString title;
    QString text;
    bool accepted = false;
};

class ModalCloser : public QObject {
public:
    // `openFile` is the file an open dialog takes, `newFile` makes the path
    // (without extension) a save dialog takes; `seen` is called with every
    // dialog before it is closed, e.g. for its picture.
    ModalCloser(QString openFile, std::function<QString()> newFile, std::function<void(QWidget&)> seen)
        : m_openFile(std::move(openFile)), m_newFile(std::move(newFile)), m_seen(std::move(seen)) {
        qApp->installEventFilter(this);
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &ModalCloser::poll);
        m_timer.start();
    }

    // The first dialog from now on is closed as `first` says.
    void expect(Close first) {
        m_first = first;
        m_shown.clear();
    }
    // Works each dialog first, as a person would who knows what to type;
    // one it leaves open is closed as `expect` says.
    void workWith(std::function<void(QWidget&)> work) { m_work = std::move(work); }
    void setOpenFile(const QString& file) { m_openFile = file; }
    const std::vector<Shown>& shown() const { return m_shown; }
    // Dialogs that neither button closed, rejected in the end.
    const QStringList& leftOpen() const { return m_leftOpen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // A new dialog may take the place of one that went.
            if (widget->isWindow()) {
                m_showLevel.insert(widget, QThread::currentThread()->loopLevel());
                m_tries.remove(widget);
            }
        }
        return false;
    }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || QApplication::activePopupWidget() || m_working.contains(modal) || busy(*modal))
            return;
        const auto level = m_showLevel.find(modal);
        if (level != m_showLevel.end() && QThread::currentThread()->loopLevel() <= level.value())
            return;
        // A timer does not fire while its own handler runs: the dialog is
        // worked from the event loop, so that whatever its buttons open in
        // turn is answered too.
        m_working.insert(modal);
        QMetaObject::invokeMethod(
            this, [this, modal, guarded = QPointer<QWidget>(modal)] {
                if (guarded)
                    answer(*guarded);
                m_working.remove(modal);
            },
            Qt::QueuedConnection);
    }

    void answer(QWidget& modal) {
        const int tries = m_tries[&modal]++;
        if (tries == 0) {
            const bool accept = m_shown.empty() && m_first == Close::Accept;
            m_shown.push_back({QString::fromLatin1(modal.metaObject()->className()), modal.windowTitle(),
                               messageOf(modal), accept});
            m_seen(modal);
            const QPointer<QWidget> guarded(&modal);
            if (m_work)
                m_work(modal);
            if (guarded && guarded->isVisible())
                close(modal, accept);
        } else if (tries == 1) {
            close(modal, false);
        } else {
            m_leftOpen << QString::fromLatin1(modal.metaObject()->className());
            if (auto* dialog = qobject_cast<QDialog*>(&modal))
                dialog->reject();
            else
                modal.close();
        }
    }

    // A dialog whose buttons are all disabled is at work, such as a
    // build: a person waits for it.
    static bool busy(QWidget& modal) {
        bool any = false;
        for (auto* button : modal.findChildren<QPushButton*>())
            if (button->window() == &modal && button->isVisible()) {
                if (button->isEnabled())
                    return false;
                any = true;
            }
        return any;
    }

    static QString messageOf(QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal))
            return box->text();
        return {};
    }

    void close(QWidget& modal, bool accept) {
        if (auto* files = qobject_cast<QFileDialog*>(&modal); files && accept) {
            // Typed into its name field (selectFile leaves a focused field
            // alone). Its Open or Save button turns on only once the dialog
            // has read the directory, in the background: the file is taken
            // as the button takes it.
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(files->acceptMode() == QFileDialog::AcceptOpen ? m_openFile : m_newFile());
            static_cast<QDialog*>(files)->accept();
            return;
        }
        QAbstractButton* button = buttonOf(modal, accept);
        if (button && !button->isEnabled() && accept) {
            // A name prompt takes its Ok only with a name in it.
            for (auto* edit : modal.findChildren<QLineEdit*>())
                if (edit->window() == &modal && edit->isVisible() && edit->text().isEmpty()) {
                    QTest::keyClicks(edit, QStringLiteral("walk%1").arg(++m_names));
                    break;
                }
        }
        if (button && button->isEnabled())
            QTest::mouseClick(button, Qt::LeftButton);
        else
            // Return runs the default button, Escape rejects.
            QTest::keyClick(&modal, accept ? Qt::Key_Return : Qt::Key_Escape);
    }

    // The dialog's own button of that role, in its button box or its message
    // box; for a dialog without one its default button when accepting.
    static QAbstractButton* buttonOf(QWidget& modal, bool accept) {
        const auto fits = [accept](QDialogButtonBox::ButtonRole role) {
            return accept ? role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole
                          : role == QDialogButtonBox::RejectRole || role == QDialogButtonBox::NoRole;
        };
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            for (QAbstractButton* button : box->buttons())
                if (fits(static_cast<QDialogButtonBox::ButtonRole>(box->buttonRole(button))))
                    return button;
            return nullptr;
        }
        for (auto* buttons : modal.findChildren<QDialogButtonBox*>()) {
            if (buttons->window() != &modal)
                continue;
            for (QAbstractButton* button : buttons->buttons())
                if (fits(buttons->buttonRole(button)))
                    return button;
        }
        if (accept)
            for (auto* button : modal.findChildren<QPushButton*>())
                if (button->window() == &modal && button->isDefault())
                    return button;
        return nullptr;
    }

    QString m_openFile;
    std::function<QString()> m_newFile;
    std::function<void(QWidget&)> m_seen;
    std::function<void(QWidget&)> m_work;
    Close m_first = Close::Reject;
    std::vector<Shown> m_shown;
    QStringList m_leftOpen;
    QMap<QWidget*, int> m_showLevel;
    QMap<QWidget*, int> m_tries;
    QSet<QWidget*> m_working;
    int m_names = 0;
    QTimer m_timer;
};

} // namespace walk_testing
