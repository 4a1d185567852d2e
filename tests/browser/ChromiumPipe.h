// Chromium driven through its DevTools protocol on the pipe it opens with
// --remote-debugging-pipe: it reads commands on descriptor 3 and writes answers and events on
// descriptor 4, each message one JSON text ended by a NUL byte. Pointer events and screenshots
// with Qt Core alone: no network port, no WebSocket library, no display.
#pragma once

#include <QImage>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class ChromiumPipe {
public:
    // Starts the browser with the arguments (the pipe switch is added) and its output in the
    // log, and opens an empty page of the viewport's size. Every wait is bounded by waitMs.
    ChromiumPipe(const QString& program, const QStringList& args, QSize viewport,
                 const QString& log, const QString& home, int waitMs);
    // Closes the browser, and kills it when it has not gone within a few seconds.
    ~ChromiumPipe();
    ChromiumPipe(const ChromiumPipe&) = delete;
    ChromiumPipe& operator=(const ChromiumPipe&) = delete;

    // Why the browser could not be started or does not answer; empty while it can be driven.
    const QString& Failure() const { return failure_; }
    // What went wrong with the last command, for a failed check to print.
    const QString& LastError() const { return error_; }

    // Shows the page and waits for its load event.
    bool Load(const QString& url);
    // Media features the page sees from now on, as a user's settings would give them, each a
    // name and a value ("prefers-color-scheme", "dark"); none puts the real ones back. The page
    // is drawn as they say: forced colours repaint it in the system's colours.
    bool EmulateMedia(const QList<QPair<QString, QString>>& features);
    // The page as it is drawn now; null when the browser gave none.
    QImage Screenshot();
    // The pointer's left button as a window hands it to the page: type is "mouseMoved",
    // "mousePressed" or "mouseReleased"; the button is held from a press to its release.
    bool Mouse(const QString& type, QPoint at);

private:
    // Writes one command; its id, or -1 when the browser does not take it.
    int Send(const QString& method, const QJsonObject& params, bool browser);
    // One command, of the page's session or (browser true) of the browser; its result.
    std::optional<QJsonObject> Call(const QString& method, const QJsonObject& params = {},
                                    bool browser = false);
    // The next message, or none when the time is up or the pipe closed; the page's events are
    // noted on the way.
    std::optional<QJsonObject> Next(qint64 remainingMs);

    // The exit code and the end of the browser's output, once it has ended; empty while it runs.
    QString Output(const QString& log);

    QProcess process_;
    int socket_ = -1;
    int waitMs_;
    int nextId_ = 0;
    bool held_ = false;
    bool closed_ = false; // the browser's end of the pipe is closed
    QByteArray received_;
    QString session_;
    QStringList events_; // the page events seen since the last load
    QString failure_;
    QString error_;
};
