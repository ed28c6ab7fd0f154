#pragma once

// Works the modal dialogs that the code under test runs with their own exec,
// as a user would: each dialog, once its own event loop runs, goes to the
// answer, which closes it (a button, accept or reject). A dialog the answer
// leaves open is rejected, so that a test ends instead of waiting for a user.

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace zeb_qt_testing {

class ModalDialogs : public QObject {
public:
    using Answer = std::function<void(QDialog& dialog)>;

    // Without an answer every dialog is rejected.
    explicit ModalDialogs(Answer answer = {}) : m_answer(std::move(answer)) { qApp->installEventFilter(this); }

    void setAnswer(Answer answer) { m_answer = std::move(answer); }
    // The class names of the dialogs shown, in the order they came.
    const QStringList& shown() const { return m_shown; }
    // Those that the answer did not close.
    const QStringList& leftOpen() const { return m_leftOpen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow() || !dialog->isModal())
            return false;
        m_shown << QString::fromLatin1(dialog->metaObject()->className());
        answerInItsLoop(dialog, QThread::currentThread()->loopLevel());
        return false;
    }

private:
    // The dialog is shown before exec enters its loop, and showing it may
    // already handle events: the answer waits for a loop deeper than the one
    // that showed it.
    void answerInItsLoop(QDialog* dialog, int showingLevel) {
        QTimer::singleShot(0, dialog, [this, showingLevel, guarded = QPointer<QDialog>(dialog)] {
            if (QThread::currentThread()->loopLevel() <= showingLevel) {
                answerInItsLoop(guarded, showingLevel);
                return;
            }
            if (m_answer)
                m_answer(*guarded);
            if (guarded && guarded->isVisible()) {
                m_leftOpen << QString::fromLatin1(guarded->metaObject()->className());
                guarded->reject();
            }
        });
    }

    Answer m_answer;
    QStringList m_shown;
    QStringList m_leftOpen;
};

// Clicks the dialog's button of that role in its button box, as a user would.
inline void clickButton(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    for (auto* box : dialog.findChildren<QDialogButtonBox*>()) {
        if (QPushButton* button = box->button(which)) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << dialog.metaObject()->className() << " has no such button";
}

} // namespace zeb_qt_testing
