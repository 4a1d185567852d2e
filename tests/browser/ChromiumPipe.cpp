/*
 * Drives a headless Chromium through one end of a Unix socket pair, while the browser holds the
 * other end on descriptors 3 and 4. The constructor starts the browser, makes and attaches its own
 * page, and sizes that page. After that, every command goes through Call, which waits for the
 * answer with the same id. Send writes the NUL-ended command, and Next splits what arrives at each
 * NUL. Next also notes the page's events in events_, which Load waits on. failure_ keeps why the
 * set-up failed, error_ keeps the last command's error, and closed_ is set once the browser's end
 * has gone.
 */
#include "ChromiumPipe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcessEnvironment>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Only whole seconds are kept: 90000 gives "90 s" and 1500 gives "1 s".
QString Seconds(int ms) {
    return QString::number(ms / 1000) + QStringLiteral(" s");
}
} // namespace

QString ChromiumPipe::Output(const QString& log) {
    // Waits at most one second for the browser to end; a browser still running gives an empty
    // text, so the message then carries no exit code.
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(1'000))
        return {};
    QFile file(log);
    const QString output = file.open(QIODevice::ReadOnly)
                               ? QString::fromLocal8Bit(file.readAll()).trimmed()
                               : QString();
    // Only the last 300 characters of the log are kept, with newlines turned into spaces, so they
    // fit on one line of the test's output.
    return QStringLiteral(" (exit code %1): %2")
        .arg(process_.exitCode())
        .arg(output.right(300).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

ChromiumPipe::ChromiumPipe(const QString& program, const QStringList& args, QSize viewport,
                           const QString& log, const QString& home, int waitMs)
    : waitMs_(waitMs) {
    // One socket serves as both of the browser's pipes; unlike a pipe, writing to it after the
    // browser has gone fails instead of raising SIGPIPE in the test.
    int ends[2];
    // SOCK_CLOEXEC keeps the test's own end out of the browser.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        failure_ = QStringLiteral("no socket pair: ") + qt_error_string(errno);
        return;
    }
    socket_ = ends[0];
    // The browser's end is kept above 4, so that placing it on 3 and 4 in the child never
    // overwrites it before both copies are made; those copies lose close-on-exec.
    const int theirs = ::fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
    ::close(ends[1]);
    if (theirs < 0) {
        failure_ = QStringLiteral("no descriptor for the pipe: ") + qt_error_string(errno);
        return;
    }
    process_.setChildProcessModifier([theirs] {
        ::dup2(theirs, 3);
        ::dup2(theirs, 4);
    });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    process_.setProcessEnvironment(env);
    // Both of the browser's output streams go to the log file that Output reads back.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(log);
    process_.start(program, args + QStringList{QStringLiteral("--remote-debugging-pipe"),
                                               QStringLiteral("about:blank")});
    const bool started = process_.waitForStarted(waitMs_);
    ::close(theirs);
    if (!started) {
        failure_ = program + QStringLiteral(" cannot start: ") + process_.errorString();
        return;
    }

    // A page of our own: its target is known at once, where the first tab appears when the
    // browser gets round to it.
    const auto target =
        Call(QStringLiteral("Target.createTarget"), {{"url", QStringLiteral("about:blank")}}, true);
    // Both commands go to the browser itself, since there is no session yet. With flatten, the
    // page's messages come on the same pipe and carry its sessionId.
    const auto attached =
        target ? Call(QStringLiteral("Target.attachToTarget"),
                      {{"targetId", target->value("targetId")}, {"flatten", true}}, true)
               : std::nullopt;
    if (!attached) {
        failure_ = QStringLiteral("no page on the DevTools pipe: ") + error_ + Output(log);
        return;
    }
    // From here on, Send adds this session to every command that is not for the browser.
    session_ = attached->value("sessionId").toString();
    // The headless window's size counts the browser's own bars: the page is given its size.
    if (!Call(QStringLiteral("Page.enable")) ||
        !Call(QStringLiteral("Emulation.setDeviceMetricsOverride"), {{"width", viewport.width()},
                                                                     {"height", viewport.height()},
                                                                     {"deviceScaleFactor", 1},
                                                                     {"mobile", false}}))
        failure_ = QStringLiteral("the page cannot be set up: ") + error_ + Output(log);
}

ChromiumPipe::~ChromiumPipe() {
    if (process_.state() != QProcess::NotRunning) {
        // Browser.close is sent without waiting for its answer; when even sending fails, the
        // browser is asked to terminate instead.
        if (socket_ >= 0 && Send(QStringLiteral("Browser.close"), {}, true) < 0)
            process_.terminate();
        if (!process_.waitForFinished(10'000)) {
            process_.kill();
            process_.waitForFinished(5'000);
        }
    }
    if (socket_ >= 0)
        ::close(socket_);
}

bool ChromiumPipe::Load(const QString& url) {
    // Events are cleared before navigating, so the load event of an earlier page does not count. A
    // load event that arrives while Call waits for the navigate answer is still noted by Next.
    events_.clear();
    const auto navigated = Call(QStringLiteral("Page.navigate"), {{"url", url}});
    if (!navigated)
        return false;
    // The answer holds errorText when the page cannot be reached, for example when the file is
    // missing.
    if (navigated->contains("errorText")) {
        error_ = url + QStringLiteral(": ") + navigated->value("errorText").toString();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (!events_.contains(QStringLiteral("Page.loadEventFired")))
        if (!Next(waitMs_ - clock.elapsed())) {
            error_ = url + (closed_ ? QStringLiteral(": the browser closed its pipe")
                                    : QStringLiteral(" did not load within ") + Seconds(waitMs_));
            return false;
        }
    return true;
}

bool ChromiumPipe::EmulateMedia(const QList<QPair<QString, QString>>& features) {
    QJsonArray list;
    for (const auto& [name, value] : features)
        list.append(QJsonObject{{"name", name}, {"value", value}});
    return Call(QStringLiteral("Emulation.setEmulatedMedia"), {{"features", list}}).has_value();
}

QImage ChromiumPipe::Screenshot() {
    const auto shot = Call(QStringLiteral("Page.captureScreenshot"), {{"format", "png"}});
    if (!shot)
        return {};
    const QImage image =
        QImage::fromData(QByteArray::fromBase64(shot->value("data").toString().toLatin1()), "PNG");
    // RGB32 drops the alpha channel so that the pixels compare with the test's colours; a PNG that
    // does not decode stays a null image.
    return image.convertToFormat(QImage::Format_RGB32);
}

bool ChromiumPipe::Mouse(const QString& type, QPoint at) {
    const bool move = type == QLatin1String("mouseMoved");
    // Only a press or a release changes held_. A move after a press reports button "left" with
    // buttons 1; a move with nothing pressed reports "none" with buttons 0.
    if (!move)
        held_ = type == QLatin1String("mousePressed");
    QJsonObject params{{"type", type}, {"x", at.x()}, {"y", at.y()}, {"buttons", held_ ? 1 : 0}};
    params.insert("button", move && !held_ ? QStringLiteral("none") : QStringLiteral("left"));
    if (!move)
        params.insert("clickCount", 1);
    return Call(QStringLiteral("Input.dispatchMouseEvent"), params).has_value();
}

int ChromiumPipe::Send(const QString& method, const QJsonObject& params, bool browser) {
    // Ids start at 1 and only grow, so an answer's id matches one command.
    const int id = ++nextId_;
    QJsonObject message{{"id", id}, {"method", method}, {"params", params}};
    if (!browser)
        message.insert("sessionId", session_);
    const QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0';
    // Never blocks: a browser that has stopped reading a few short commands is a failure.
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t n =
            ::send(socket_, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent),
                   MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // EAGAIN or EWOULDBLOCK means the socket's buffer is full because the browser is not
            // reading; any other error means its end has gone.
            closed_ = errno != EAGAIN && errno != EWOULDBLOCK;
            error_ = method + (closed_ ? QStringLiteral(": the browser closed its pipe")
                                       : QStringLiteral(": the browser does not read its pipe"));
            return -1;
        }
        sent += n;
    }
    return id;
}

std::optional<QJsonObject> ChromiumPipe::Call(const QString& method, const QJsonObject& params,
                                              bool browser) {
    if (socket_ < 0) {
        error_ = method + QStringLiteral(": no pipe");
        return {};
    }
    const int id = Send(method, params, browser);
    if (id < 0)
        return {};
    QElapsedTimer clock;
    clock.start();
    while (const auto message = Next(waitMs_ - clock.elapsed())) {
        // Events and late answers to earlier commands are passed over; Next has already noted the
        // events among them.
        if (message->value("id").toInt() != id)
            continue;
        if (message->contains("error")) {
            error_ = method + QStringLiteral(": ") +
                     message->value("error").toObject().value("message").toString();
            return {};
        }
        return message->value("result").toObject();
    }
    error_ = method + (closed_ ? QStringLiteral(": the browser closed its pipe")
                               : QStringLiteral(": no answer within ") + Seconds(waitMs_));
    return {};
}

std::optional<QJsonObject> ChromiumPipe::Next(qint64 remainingMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // A message already buffered is taken before polling, since one recv can bring several. A
        // message without its NUL yet stays in received_ until the rest comes.
        const qsizetype end = received_.indexOf('\0');
        if (end >= 0) {
            // Text that is not JSON gives an empty object with no id, so Call passes over it.
            const QJsonObject message = QJsonDocument::fromJson(received_.left(end)).object();
            received_.remove(0, end + 1);
            if (message.contains("method") && message.value("sessionId").toString() == session_)
                events_ += message.value("method").toString();
            return message;
        }
        const qint64 left = remainingMs - clock.elapsed();
        if (left <= 0)
            return {};
        pollfd ready{socket_, POLLIN, 0};
        const int n = ::poll(&ready, 1, static_cast<int>(left));
        // An interrupted poll or recv is retried, with the time left worked out again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        char chunk[65536];
        const ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
        if (got < 0 && errno == EINTR)
            continue;
        // recv returns 0 once the browser has closed its end.
        if (got <= 0) {
            closed_ = true;
            return {};
        }
        received_.append(chunk, got);
    }
}
