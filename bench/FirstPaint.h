// The moment a window of the given type is first seen: its first paint, taken once that frame
// has been handed on (one event-loop turn later). Installed as an application event filter.
#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

namespace bench {

template <typename Window> class FirstPaint : public QObject {
public:
    FirstPaint(const QElapsedTimer& clock, qint64* at) : clock_(clock), at_(at) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && !queued_ && widget &&
            qobject_cast<Window*>(widget->window())) {
            queued_ = true;
            QMetaObject::invokeMethod(
                this, [this] { *at_ = clock_.elapsed(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& clock_;
    qint64* at_;
    bool queued_ = false;
};

} // namespace bench
