// A stand-in for the desktop portal on a private session bus: answers PickColor with a colour
// given on the command line, as cancelled, as failed, or has no PickColor at all. Prints "ready"
// once it owns the portal's name.
#include "PortalColor.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QTimer>
#include <cstdio>

namespace {

// Answer replies with code 0 and the colour, Cancel with code 1, Fail with code 2; NoPick rejects
// every call.
enum class Mode { Answer, Cancel, Fail, NoPick };

class Portal : public QDBusVirtualObject {
public:
    Portal(Mode mode, quillmere::ColorValue colour) : mode_(mode), colour_(colour) {}

    // An empty description, so only callers that already know the interface can use the object.
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Returning false leaves signals and replies to Qt's default handling.
        if (message.type() != QDBusMessage::MethodCallMessage)
            return false;
        // In NoPick mode PickColor is refused too; returning true marks the call as handled after
        // the error is sent.
        if (mode_ == Mode::NoPick ||
            message.interface() != QStringLiteral("org.freedesktop.portal.Screenshot") ||
            message.member() != QStringLiteral("PickColor")) {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                                     QStringLiteral("No such method")));
            return true;
        }
        // The second argument is the options dictionary; a missing handle_token leaves the handle
        // ending in a slash.
        const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().value(1));
        // The caller's unique name loses its leading character and has dots turned to underscores,
        // e.g. ":1.42" becomes "1_42".
        const QString sender = message.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString handle = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender +
                               QLatin1Char('/') +
                               options.value(QStringLiteral("handle_token")).toString();
        // The handle is returned at once, so the caller can subscribe to Response before the
        // delayed signal is sent.
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(handle))));
        // The user takes a moment to click.
        QTimer::singleShot(100, [this, handle, connection] {
            QDBusMessage response =
                QDBusMessage::createSignal(handle, QStringLiteral("org.freedesktop.portal.Request"),
                                           QStringLiteral("Response"));
            QVariantMap results;
            if (mode_ == Mode::Answer)
                results.insert(QStringLiteral("color"),
                               QVariant::fromValue(PortalColor::FromColorValue(colour_)));
            // Fail and NoPick both map to 2, though NoPick never reaches here.
            const uint code = mode_ == Mode::Answer ? 0 : mode_ == Mode::Cancel ? 1 : 2;
            // The code goes first, then the results dictionary.
            response << code << results;
            // A copy is made because the captured connection is const.
            QDBusConnection(connection).send(response);
        });
        return true;
    }

private:
    Mode mode_;
    quillmere::ColorValue colour_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    PortalColor::Register();
    const QStringList args = app.arguments();
    Mode mode = Mode::Answer;
    quillmere::ColorValue colour = 0;
    // Base 0 accepts "0x" prefixes, so "0xff8000" parses as hex; unparseable text gives 0.
    if (args.value(1) == QStringLiteral("--cancel"))
        mode = Mode::Cancel;
    else if (args.value(1) == QStringLiteral("--fail"))
        mode = Mode::Fail;
    else if (args.value(1) == QStringLiteral("--no-pick"))
        mode = Mode::NoPick;
    else
        colour = args.value(1).toUInt(nullptr, 0);

    QDBusConnection bus = QDBusConnection::sessionBus();
    // The portal must outlive the event loop, since the bus keeps only its address.
    Portal portal(mode, colour);
    // The object is registered before the name is claimed, so no call can arrive before the path
    // exists.
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "cannot own the portal's name: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    // The flush lets a process reading the pipe see "ready" without waiting for buffering.
    std::fflush(stdout);
    return app.exec();
}
