#include "DisplayCheck.h"

#include <QStringList>
#include <QtGlobal>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace DisplayCheck {

namespace {
bool Connects(int family, const sockaddr* address, socklen_t length) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, address, length) == 0;
    ::close(fd);
    return connected;
}

// A socket in the file system, or in Linux's abstract name space, which X servers offer first.
bool UnixSocketAnswers(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t start = abstract ? 1 : 0;
    if (start + path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + start, path.data(), path.size());
    return Connects(AF_UNIX, reinterpret_cast<const sockaddr*>(&address),
                    static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start + path.size() +
                                           (abstract ? 0 : 1)));
}

bool TcpAnswers(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    bool connected = false;
    for (const addrinfo* a = found; a && !connected; a = a->ai_next)
        connected = Connects(a->ai_family, a->ai_addr, a->ai_addrlen);
    ::freeaddrinfo(found);
    return connected;
}

// Where the X server of the display listens, asked as xcb will ask it. Only the socket is
// opened, never the X protocol's greeting: an X server with no other client resets itself when
// a greeted client leaves, and Qt's own connection, made at once, would meet it resetting. A
// DISPLAY left over from a session that has ended names a server that is gone, and counts as
// none, since Qt aborts on it too.
bool X11Reachable(const QString& display) {
    const QByteArray name = display.isEmpty() ? qgetenv("DISPLAY") : display.toLocal8Bit();
    if (name.isEmpty())
        return false;
    char* hostName = nullptr;
    int number = 0, screen = 0;
    if (!xcb_parse_display(name.constData(), &hostName, &number, &screen))
        return false;
    const std::string host = hostName;
    std::free(hostName);
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        return UnixSocketAnswers(path, true) || UnixSocketAnswers(path, false);
    }
    return TcpAnswers(host, 6000 + number);
}

// Where libwayland looks: WAYLAND_SOCKET is a connection the compositor handed over, else
// WAYLAND_DISPLAY (by default "wayland-0") names a socket, under XDG_RUNTIME_DIR unless it is a
// path of its own.
bool WaylandReachable() {
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true;
    std::string path = qgetenv("WAYLAND_DISPLAY").toStdString();
    if (path.empty())
        path = "wayland-0";
    if (path.front() != '/') {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        path = runtime.toStdString() + "/" + path;
    }
    return UnixSocketAnswers(path, false);
}
} // namespace

bool Found(const QString& platform, const QString& display) {
    const QString platforms =
        platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platform;
    // Nothing named: Qt takes X11, or Wayland in a Wayland session, so either will do.
    bool x11 = platforms.isEmpty(), wayland = platforms.isEmpty();
    // Qt tries each of "name:options;name..." in turn.
    for (const QString& entry : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name == QLatin1String("xcb"))
            x11 = true;
        else if (name.startsWith(QLatin1String("wayland")))
            wayland = true;
        else
            return true;
    }
    return (x11 && X11Reachable(display)) || (wayland && WaylandReachable());
}

QString Message() {
    return QStringLiteral("quillmere: no display found (neither X11 nor Wayland): start it in a "
                          "desktop session, or set DISPLAY or WAYLAND_DISPLAY");
}

} // namespace DisplayCheck
