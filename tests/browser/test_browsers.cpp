// Renders a page that scrolls, styled with the modern sheet, in real browsers and reads the
// scrollbar's pixels from their screenshots.
#include "PixelMatch.h"
#include "QFileBytes.h"
#include "quillmere/modern.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace quillmere;

namespace {
constexpr int kWidth = 300;
constexpr int kHeight = 200;
constexpr int kBar = 17; // the sheet's scrollbar thickness
constexpr int kWaitMs = 90'000;

const char* const kTexts[kPartCount] = {"4080C0", "FFFF00", "C0FFC0", "FF80FF",
                                        "008000", "800000", "F0D080"};

QColor Part(ScrollbarPart part) {
    return QColor(QStringLiteral("#") + QLatin1String(kTexts[PartIndex(part)]));
}

ScrollbarDesign SevenColours() {
    ScrollbarDesign d;
    for (ScrollbarPart part : kAllParts)
        d.SetPartText(part, kTexts[PartIndex(part)]);
    return d;
}

// The body is the scroller (the root clips), so its scrollbars are drawn as part of the page:
// headless screenshots leave the window's own scrollbars out.
QByteArray TestPage() {
    return QByteArray("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>\n") +
           QByteArray::fromStdString(GenerateModernCSSCode(SevenColours())) +
           "\n</style><style>\n"
           "html { height: 100%; overflow: hidden; }\n"
           "body { margin: 0; height: 100%; overflow: scroll; background: #FFFFFF; }\n"
           "</style></head><body><div style=\"width: 400px; height: 400px\"></div></body></html>\n";
}

// An old page in the style old sites wrote: the page's own rule and one for the boxes of class
// "box", in upper case inside an HTML comment.
QByteArray OldPage() {
    QByteArray box = "DIV.box {";
    for (ScrollbarPart part : kAllParts)
        box += QByteArray(" SCROLLBAR-") + QByteArray(CssWord(part).data()).toUpper() +
               "-COLOR: #" + kTexts[PartIndex(part)] + ";";
    return "<html><head><style type=\"text/css\">\n<!--\n"
           "BODY { SCROLLBAR-FACE-COLOR: #FF0000; SCROLLBAR-TRACK-COLOR: #00FF00 }\n" +
           box + " }\n-->\n</style></head><body></body></html>\n";
}

// Two scrollers side by side, each 150 x 200: the box on the left takes the box's rule, the
// plain one on the right only the page's.
QByteArray ScopedTestPage(const QByteArray& sheet) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>\n" + sheet +
           "\n</style><style>\n"
           "html, body { margin: 0; height: 100%; overflow: hidden; background: #FFFFFF; }\n"
           ".box, .plain { position: absolute; top: 0; width: 150px; height: 200px; "
           "overflow: scroll; }\n.box { left: 0; } .plain { left: 150px; }\n"
           "</style></head><body><div class=\"box\"><div style=\"width: 400px; height: 400px\">"
           "</div></div><div class=\"plain\"><div style=\"width: 400px; height: 400px\"></div>"
           "</div></body></html>\n";
}

struct Shot {
    QImage image;
    QString skip; // why the browser could not run here
};

Shot Screenshot(const QString& program, const QStringList& args, const QString& png,
                const QString& home) {
    if (program.isEmpty())
        return {{}, QStringLiteral("browser not installed")};
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForStarted(kWaitMs))
        return {{}, program + QStringLiteral(" cannot start: ") + process.errorString()};
    if (!process.waitForFinished(kWaitMs)) {
        process.kill();
        process.waitForFinished(5'000);
        return {{}, program + QStringLiteral(" did not finish within 90 s")};
    }
    QImage image(png);
    if (image.isNull()) {
        const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
        return {{},
                program + QStringLiteral(" wrote no screenshot (exit code %1): %2")
                              .arg(process.exitCode())
                              .arg(output.right(300).replace(QLatin1Char('\n'), QLatin1Char(' ')))};
    }
    return {image.convertToFormat(QImage::Format_RGB32), {}};
}
} // namespace

class TestBrowsers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString page = dir_.filePath(QStringLiteral("page.html"));
        QVERIFY(Spit(page, TestPage().toStdString()));
        url_ = QUrl::fromLocalFile(page).toString();

        // The old page's modern sheet as qmxc writes it.
        const QString old = dir_.filePath(QStringLiteral("old.htm"));
        QVERIFY(Spit(old, OldPage().toStdString()));
        QProcess qmxc;
        qmxc.start(QStringLiteral(QMXC_PATH), {QStringLiteral("--modern"), old});
        QVERIFY(qmxc.waitForFinished(30'000));
        QCOMPARE(qmxc.exitCode(), 0);
        const QByteArray sheet = qmxc.readAllStandardOutput();
        QVERIFY(sheet.contains("DIV.box::-webkit-scrollbar-thumb,"));
        const QString scoped = dir_.filePath(QStringLiteral("scoped.html"));
        QVERIFY(Spit(scoped, ScopedTestPage(sheet).toStdString()));
        oldUrl_ = QUrl::fromLocalFile(scoped).toString();
    }

    // qmxc --modern of an old page: Chromium shows the box's own colours on the box, and the
    // page's rule on every other scroller.
    void chromium_old_page() {
        const Shot shot = Chromium(oldUrl_, dir_.filePath(QStringLiteral("chromium-old.png")));
        if (!shot.skip.isEmpty())
            QSKIP(qPrintable(QStringLiteral("chromium cannot run here: ") + shot.skip));
        const QImage& s = shot.image;
        QCOMPARE(s.size(), QSize(kWidth, kHeight));
        const struct {
            QPoint at;
            QColor color;
        } pixels[] = {
            {{150 - 9, 50}, Part(ScrollbarPart::Face)},
            {{150 - kBar, 50}, Part(ScrollbarPart::ThreeDLight)},
            {{150 - 1, 50}, Part(ScrollbarPart::DarkShadow)},
            {{150 - 9, 150}, Part(ScrollbarPart::Track)},
            {{kWidth - 9, 50}, QColor(0xFF, 0x00, 0x00)},
            {{kWidth - 9, 150}, QColor(0x00, 0xFF, 0x00)},
        };
        for (const auto& p : pixels)
            QVERIFY2(NearColor(s.pixelColor(p.at), p.color),
                     qPrintable(QStringLiteral("(%1, %2) is %3, not %4")
                                    .arg(p.at.x())
                                    .arg(p.at.y())
                                    .arg(s.pixelColor(p.at).name(), p.color.name())));
        QVERIFY2(CountNearColor(s, QRect(150 - kBar, 0, kBar, kBar), Part(ScrollbarPart::Arrow)) >=
                     6,
                 "no arrow in the box's up button");
    }

    // Firefox colours thumb and track of each scroller from its own scrollbar-color.
    void firefox_old_page() {
        const Shot shot = Firefox(oldUrl_, dir_.filePath(QStringLiteral("firefox-old.png")));
        if (!shot.skip.isEmpty())
            QSKIP(qPrintable(QStringLiteral("firefox cannot run here: ") + shot.skip));
        const QImage& s = shot.image;
        QCOMPARE(s.size(), QSize(kWidth, kHeight));
        const QRect box(150 - 20, 0, 20, kHeight - 20), plain(kWidth - 20, 0, 20, kHeight - 20);
        QVERIFY2(CountNearColor(s, box, Part(ScrollbarPart::Face)) >= 30, "no thumb in the face");
        QVERIFY2(CountNearColor(s, box, Part(ScrollbarPart::Track)) >= 200, "no box track");
        QCOMPARE(CountNearColor(s, box, QColor(0xFF, 0x00, 0x00)), 0);
        QVERIFY2(CountNearColor(s, plain, QColor(0xFF, 0x00, 0x00)) >= 30, "no red thumb");
        QVERIFY2(CountNearColor(s, plain, QColor(0x00, 0xFF, 0x00)) >= 200, "no green track");
    }

    // Chromium honours the ::-webkit-scrollbar rules: the whole classic look shows, which also
    // proves the guarded scrollbar-color did not switch them off.
    void chromium() {
        const QString png = dir_.filePath(QStringLiteral("chromium.png"));
        const Shot shot = Chromium(url_, png);
        if (!shot.skip.isEmpty())
            QSKIP(qPrintable(QStringLiteral("chromium cannot run here: ") + shot.skip));
        const QImage& s = shot.image;
        QCOMPARE(s.size(), QSize(kWidth, kHeight));

        // The vertical bar: up button, thumb, track, down button; the corner below it.
        const int left = kWidth - kBar, mid = kWidth - 9, thumbY = 50;
        const struct {
            QPoint at;
            ScrollbarPart part;
        } pixels[] = {
            {{mid, thumbY}, ScrollbarPart::Face},
            {{left, thumbY}, ScrollbarPart::ThreeDLight},
            {{left + 1, thumbY}, ScrollbarPart::Highlight},
            {{kWidth - 2, thumbY}, ScrollbarPart::Shadow},
            {{kWidth - 1, thumbY}, ScrollbarPart::DarkShadow},
            {{mid, kBar}, ScrollbarPart::ThreeDLight},
            {{mid, 150}, ScrollbarPart::Track},
            {{mid, kHeight - 9}, ScrollbarPart::Track},
            {{100, kHeight - 9}, ScrollbarPart::Face},
            {{kWidth - 4, 4}, ScrollbarPart::Face},
        };
        for (const auto& p : pixels)
            QVERIFY2(
                NearColor(s.pixelColor(p.at), Part(p.part)),
                qPrintable(QStringLiteral("%1 at (%2, %3) is %4, not %5")
                               .arg(QLatin1String(CssWord(p.part).data(), CssWord(p.part).size()))
                               .arg(p.at.x())
                               .arg(p.at.y())
                               .arg(s.pixelColor(p.at).name(), Part(p.part).name())));

        const QColor arrow = Part(ScrollbarPart::Arrow);
        for (QRect button :
             {QRect(left, 0, kBar, kBar), QRect(left, kHeight - 2 * kBar, kBar, kBar),
              QRect(0, kHeight - kBar, kBar, kBar),
              QRect(kWidth - 2 * kBar, kHeight - kBar, kBar, kBar)})
            QVERIFY2(CountNearColor(s, button, arrow) >= 6,
                     qPrintable(QStringLiteral("no arrow in the button at (%1, %2)")
                                    .arg(button.x())
                                    .arg(button.y())));
    }

    // Firefox knows no ::-webkit-scrollbar: it colours the thumb and the track from
    // scrollbar-color, drawn in its own shapes.
    void firefox() {
        const QString png = dir_.filePath(QStringLiteral("firefox.png"));
        const Shot shot = Firefox(url_, png);
        if (!shot.skip.isEmpty())
            QSKIP(qPrintable(QStringLiteral("firefox cannot run here: ") + shot.skip));
        const QImage& s = shot.image;
        QCOMPARE(s.size(), QSize(kWidth, kHeight));

        // Firefox's scrollbar is narrower than the sheet's; look in the right-hand strip.
        const QRect vertical(kWidth - 20, 0, 20, kHeight - 20);
        const QRect top(vertical.x(), 0, vertical.width(), 60);
        const QRect bottom(vertical.x(), 110, vertical.width(), 60);
        QVERIFY2(CountNearColor(s, top, Part(ScrollbarPart::Face)) >= 30,
                 "no thumb in the face colour");
        QCOMPARE(CountNearColor(s, bottom, Part(ScrollbarPart::Face)), 0);
        QVERIFY2(CountNearColor(s, bottom, Part(ScrollbarPart::Track)) >= 200,
                 "no track in the track colour");
        const QRect horizontal(0, kHeight - 20, kWidth - 20, 20);
        QVERIFY2(CountNearColor(s, horizontal, Part(ScrollbarPart::Face)) >= 30,
                 "no horizontal thumb in the face colour");
    }

private:
    Shot Chromium(const QString& url, const QString& png) const {
        return Screenshot(
            QStandardPaths::findExecutable(QStringLiteral("chromium")),
            {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
             QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
             QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
             QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
             QStringLiteral("--force-device-scale-factor=1"),
             QStringLiteral("--user-data-dir=") + dir_.filePath(QStringLiteral("chromium-profile")),
             QStringLiteral("--window-size=%1,%2").arg(kWidth).arg(kHeight),
             QStringLiteral("--screenshot=") + png, url},
            png, dir_.path());
    }

    Shot Firefox(const QString& url, const QString& png) const {
        const QString profile = dir_.filePath(QStringLiteral("firefox-profile"));
        QDir().mkpath(profile);
        // Classic (not overlay) scrollbars, so they show without the pointer over them.
        QFile prefs(profile + QStringLiteral("/user.js"));
        if (prefs.open(QIODevice::WriteOnly))
            prefs.write("user_pref(\"widget.gtk.overlay-scrollbars.enabled\", false);\n"
                        "user_pref(\"browser.shell.checkDefaultBrowser\", false);\n"
                        "user_pref(\"datareporting.policy.dataSubmissionEnabled\", false);\n"
                        "user_pref(\"app.update.enabled\", false);\n");
        prefs.close();
        QString program = QStandardPaths::findExecutable(QStringLiteral("firefox-esr"));
        if (program.isEmpty())
            program = QStandardPaths::findExecutable(QStringLiteral("firefox"));
        return Screenshot(program,
                          {QStringLiteral("--headless"), QStringLiteral("--no-remote"),
                           QStringLiteral("--profile"), profile,
                           QStringLiteral("--window-size=%1,%2").arg(kWidth).arg(kHeight),
                           QStringLiteral("--screenshot"), png, url},
                          png, dir_.path());
    }

    QTemporaryDir dir_;
    QString url_;
    QString oldUrl_;
};

QTEST_GUILESS_MAIN(TestBrowsers)
#include "test_browsers.moc"
