/*
 * Polls for the active modal widget every 5 ms. Once one matches, it stops polling, hands the
 * widget to the answer, and starts a single 2000 ms timer that closes the widget if it is still
 * visible. The timers and the pointer live in a heap State, so the pointer the lambdas capture
 * stays valid when the watch is moved.
 */
#include "Modal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

struct ModalWatch::State {
    QTimer poll;
    QTimer leftOpen;
    QPointer<QWidget> answered;
};

ModalWatch::ModalWatch(std::function<bool(QWidget*)> wanted, std::function<void(QWidget*)> answer)
    : state_(std::make_unique<State>()) {
    State* s = state_.get();
    s->poll.setInterval(5);
    s->leftOpen.setSingleShot(true);
    s->leftOpen.setInterval(2000);
    QObject::connect(&s->poll, &QTimer::timeout, [s, wanted, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !wanted(modal))
            return;
        s->poll.stop();
        // A QPointer, so a window the answer already destroyed reads as null to the second timer.
        s->answered = modal;
        answer(modal);
        // Counted from the end of the answer, which may itself wait a while for the window.
        s->leftOpen.start();
    });
    QObject::connect(&s->leftOpen, &QTimer::timeout, [s] {
        if (!s->answered || !s->answered->isVisible())
            return;
        qWarning("%s left open by its answer; closed", s->answered->metaObject()->className());
        if (auto* dialog = qobject_cast<QDialog*>(s->answered.data()))
            dialog->reject();
        else
            s->answered->close();
    });
    s->poll.start();
}

ModalWatch::ModalWatch(ModalWatch&&) noexcept = default;
ModalWatch& ModalWatch::operator=(ModalWatch&&) noexcept = default;
ModalWatch::~ModalWatch() = default;
