#include "PortalScreen.h"

#include "PortalColor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QTimer>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

} // namespace

// One PickColor request: waits for the portal's Response on the request's object and reports
// once. A child of the asking object, so it dies with it.
class PortalRequest : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(PickAnswer)>;

    PortalRequest(QObject* receiver, Done done) : QObject(receiver), done_(std::move(done)) {}

    // Listens on the request object the portal answers on.
    void Listen(const QString& handle) {
        if (handle == handle_)
            return;
        Stop();
        handle_ = handle;
        // Qt DBus connects bus signals to slots by name only.
        QDBusConnection::sessionBus().connect(kService, handle_, kRequest,
                                              QStringLiteral("Response"), this,
                                              SLOT(Response(uint, QVariantMap)));
    }

    void Finish(PickAnswer answer) {
        if (finished_)
            return;
        finished_ = true;
        Stop();
        done_(answer);
        deleteLater();
    }

public slots:
    void Response(uint code, const QVariantMap& results) {
        // 0 is success; 1 the user cancelled, which is no fault; 2 anything else.
        if (code == 1) {
            Finish({PickAnswer::Cancelled, 0});
            return;
        }
        if (code != 0 || !results.contains(QStringLiteral("color"))) {
            Finish({PickAnswer::Unavailable, 0});
            return;
        }
        PortalColor colour;
        const QVariant value = results.value(QStringLiteral("color"));
        if (value.canConvert<QDBusArgument>())
            value.value<QDBusArgument>() >> colour;
        else if (value.canConvert<PortalColor>())
            colour = value.value<PortalColor>();
        else {
            Finish({PickAnswer::Unavailable, 0});
            return;
        }
        Finish({PickAnswer::Picked, colour.ToColorValue()});
    }

private:
    void Stop() {
        if (handle_.isEmpty())
            return;
        QDBusConnection::sessionBus().disconnect(kService, handle_, kRequest,
                                                 QStringLiteral("Response"), this,
                                                 SLOT(Response(uint, QVariantMap)));
        handle_.clear();
    }

    Done done_;
    QString handle_;
    bool finished_ = false;
};

PortalScreen::PortalScreen(QObject* parent) : QObject(parent) {
    PortalColor::Register();
}

QImage PortalScreen::Area(const QRect& rect) {
    QImage out(rect.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    return out;
}

void PortalScreen::Pick(QObject* receiver, std::function<void(PickAnswer)> done) {
    auto* request = new PortalRequest(receiver, std::move(done));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QTimer::singleShot(0, request, [request] {
            request->Finish({PickAnswer::Unavailable, 0});
        });
        return;
    }
    // The portal answers on an object named after the caller and a token of ours; listening
    // there before the call means an answer cannot come before we listen.
    static int counter = 0;
    const QString token = QStringLiteral("quillmere%1").arg(++counter);
    const QString sender = bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    request->Listen(kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token);

    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.portal.Screenshot"),
        QStringLiteral("PickColor"));
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), request);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, request,
                     [request](QDBusPendingCallWatcher* finished) {
                         QDBusPendingReply<QDBusObjectPath> reply = *finished;
                         finished->deleteLater();
                         // No portal, no Screenshot interface, or one without PickColor.
                         if (reply.isError()) {
                             request->Finish({PickAnswer::Unavailable, 0});
                             return;
                         }
                         // Older portals choose the object themselves.
                         request->Listen(reply.value().path());
                     });
}

#include "PortalScreen.moc"
