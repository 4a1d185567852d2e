// Renders pages that scroll, styled with the modern sheet, in real browsers and reads the
// scrollbars' pixels from their screenshots; Chromium is also driven with its pointer.
#include "ChromiumPipe.h"
#include "PixelMatch.h"
#include "QFileBytes.h"
#include "TestDesigns.h"
#include "quillmere/modern.h"
#include "quillmere/style.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

using namespace quillmere;

namespace {
constexpr int kWidth = 300;
constexpr int kHeight = 200;
constexpr int kBar = kAutoWidthPixels; // the old page's scrollbar thickness
constexpr int kThumbY = 50;            // a row through the vertical thumb of every style here
constexpr int kWaitMs = 90'000;
constexpr int kRepaintMs = 5'000;     // a pointer's effect shows in the screenshots by then
const QColor kPage(0xFF, 0xFF, 0xFF); // the pages' background, a colour of no design here

QColor Part(ScrollbarPart part) {
    return QColor(QStringLiteral("#") + QLatin1String(kSevenColourTexts[PartIndex(part)]));
}

QColor Rgb(ColorValue value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// The body is the scroller (the root clips), so its scrollbars are drawn as part of the page:
// headless screenshots leave the window's own scrollbars out. extra is a rule of the page's own.
QByteArray TestPage(const std::string& sheet, int contentHeight = 400, const char* extra = "") {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>\n" +
           QByteArray::fromStdString(sheet) +
           "\n</style><style>\n"
           "html { height: 100%; overflow: hidden; }\n"
           "body { margin: 0; height: 100%; overflow: scroll; background: #FFFFFF; }\n" +
           extra + "</style></head><body><div style=\"width: 400px; height: " +
           QByteArray::number(contentHeight) + "px\"></div></body></html>\n";
}

// TestPage with two swatches fixed in its top left corner, painted in the system's CanvasText
// (at 10, 10) and Canvas (at 40, 10): what forced colours make of the page, to hold the bar to.
QByteArray SwatchPage(const std::string& sheet) {
    return TestPage(sheet, 400,
                    ".swatch { position: fixed; top: 10px; width: 20px; height: 20px; }\n"
                    ".ink { left: 10px; background: CanvasText; }\n"
                    ".paper { left: 40px; background: Canvas; }\n")
        .replace("<body>",
                 "<body><div class=\"swatch ink\"></div><div class=\"swatch paper\"></div>");
}

// A page the window itself scrolls, a red block as wide as the view at its start: where the
// block begins shows the room scrollbar-gutter keeps.
QByteArray RootPage(const std::string& sheet) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>\n" +
           QByteArray::fromStdString(sheet) +
           "\n</style><style>\nhtml { background: #FFFFFF; } body { margin: 0; }\n"
           "</style></head><body><div style=\"height: 600px; background: #FF0000\"></div>"
           "</body></html>\n";
}

// The design's own colours and those of its dark variant, which forced colours must not show;
// greys are left out, since the edges of a system-coloured thumb blend into greys of their own.
std::vector<QColor> DesignColours(const ScrollbarDesign& design) {
    std::vector<QColor> colours;
    for (const auto& d : {std::optional<ScrollbarDesign>(design), DarkVariant(design)})
        if (d)
            for (ColorValue v : ModernPartValues(*d)) {
                const QColor c = Rgb(v);
                const int spread = std::max({c.red(), c.green(), c.blue()}) -
                                   std::min({c.red(), c.green(), c.blue()});
                if (spread > 4)
                    colours.push_back(c);
            }
    return colours;
}

// The looks and widths Chromium is shown, each in the scheme it is asked for.
struct StyleCase {
    const char* name;
    ScrollbarDesign design;
    bool darkScheme; // Chromium is told the user prefers the dark colour scheme
    int inset;       // the flat thumb's gap to each edge of the track
};

std::vector<StyleCase> ChromiumStyles() {
    const ScrollbarDesign classic24 = Styled(SevenColours(), [](ModernStyle& s) {
        s.width = ScrollbarWidth::Pixels;
        s.pixels = 24;
        s.dark = 0x302B2B;
    });
    const ScrollbarDesign flat8 = Styled(SevenColours(), [](ModernStyle& s) {
        s.look = ScrollbarLook::Flat;
        s.width = ScrollbarWidth::Pixels;
        s.pixels = 8;
        s.radius = 6;
        s.dark = 0x302B2B;
    });
    return {
        {"classic auto", SevenColours(), false, 0},
        {"classic thin",
         Styled(SevenColours(), [](ModernStyle& s) { s.width = ScrollbarWidth::Thin; }), false, 0},
        {"classic 24 px", classic24, false, 0},
        {"classic 24 px, dark scheme", classic24, true, 0},
        {"flat 8 px round", flat8, false, 1},
        {"flat 8 px round, dark scheme", flat8, true, 1},
    };
}

// Empty when the pixel has (nearly) the colour; else what is wrong, for a failed check.
QString PixelIs(const QImage& image, QPoint at, QColor colour, const QString& what) {
    const QColor found = image.pixelColor(at);
    if (NearColor(found, colour))
        return {};
    return QStringLiteral("%1 at (%2, %3) is %4, not %5")
        .arg(what)
        .arg(at.x())
        .arg(at.y())
        .arg(found.name(), colour.name());
}

// Empty when the box on the left of a scoped test page shows its own classic bar in Chromium:
// the face with its light and dark edges, and the track.
QString BoxInClassicColours(const QImage& s) {
    for (const auto& [at, part] : {std::pair{QPoint(150 - 9, 50), ScrollbarPart::Face},
                                   {QPoint(150 - kBar, 50), ScrollbarPart::ThreeDLight},
                                   {QPoint(150 - 1, 50), ScrollbarPart::DarkShadow},
                                   {QPoint(150 - 9, 150), ScrollbarPart::Track}})
        if (QString wrong = PixelIs(s, at, Part(part), QStringLiteral("the box's bar"));
            !wrong.isEmpty())
            return wrong;
    return {};
}

// Empty when Firefox shows thumb and track of both scrollers of a scoped test page in their
// colours: the box's face and track, the plain one's red and green.
QString ThumbsAndTracksInFirefox(const QImage& s) {
    const QRect box(150 - 20, 0, 20, kHeight - 20), plain(kWidth - 20, 0, 20, kHeight - 20);
    if (CountNearColor(s, box, Part(ScrollbarPart::Face)) < 30)
        return QStringLiteral("no thumb in the face");
    if (CountNearColor(s, box, Part(ScrollbarPart::Track)) < 200)
        return QStringLiteral("no box track");
    if (CountNearColor(s, plain, QColor(0xFF, 0x00, 0x00)) < 30)
        return QStringLiteral("no red thumb");
    if (CountNearColor(s, plain, QColor(0x00, 0xFF, 0x00)) < 200)
        return QStringLiteral("no green track");
    return {};
}

// Whether the colour lies nearer to a than to b: an antialiased edge is neither.
bool Nearer(QColor colour, QColor a, QColor b) {
    const auto distance = [&](QColor to) {
        return std::abs(colour.red() - to.red()) + std::abs(colour.green() - to.green()) +
               std::abs(colour.blue() - to.blue());
    };
    return distance(a) < distance(b);
}

// How many pixels from the point on, a step at a time, are not the page: the bar's thickness
// counted from the window's edge.
int Thickness(const QImage& image, QPoint from, QPoint step) {
    int n = 0;
    for (QPoint at = from; image.rect().contains(at) && !NearColor(image.pixelColor(at), kPage);
         at += step)
        ++n;
    return n;
}

// The middle row of the first run of the colour in the column from the row on; -1 for none.
int RunMiddle(const QImage& image, int x, int from, QColor colour) {
    int y = from;
    while (y < image.height() && !NearColor(image.pixelColor(x, y), colour))
        ++y;
    const int first = y;
    while (y < image.height() && NearColor(image.pixelColor(x, y), colour))
        ++y;
    return first < image.height() ? (first + y - 1) / 2 : -1;
}

// The smallest rectangle around the pixels of the colour in the area.
QRect Bounds(const QImage& image, QRect area, QColor colour) {
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (NearColor(image.pixelColor(x, y), colour))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The page once the pixel shows the colour, or as it is after kRepaintMs: the browser draws a
// pointer's effect in a frame after it has taken the event.
QImage ShotShowing(ChromiumPipe& chromium, QPoint at, QColor colour) {
    QElapsedTimer clock;
    clock.start();
    QImage shot;
    do {
        shot = chromium.Screenshot();
        if (shot.isNull() || NearColor(shot.pixelColor(at), colour))
            break;
        QThread::msleep(50);
    } while (clock.elapsed() < kRepaintMs);
    return shot;
}

QString ChromiumProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("chromium"));
}

// The box's rule in the old properties, in upper case as old sites wrote them, all seven colours.
QByteArray OldBoxRule() {
    QByteArray box = "DIV.box {";
    for (ScrollbarPart part : kAllParts)
        box += QByteArray(" SCROLLBAR-") + QByteArray(CssWord(part).data()).toUpper() +
               "-COLOR: #" + kSevenColourTexts[PartIndex(part)] + ";";
    return box;
}

// An old page in the style old sites wrote: the page's own rule and one for the boxes of class
// "box", in upper case inside an HTML comment.
QByteArray OldPage() {
    const QByteArray box = OldBoxRule();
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

// An old page as a site keeps it: the layout of ScopedTestPage, the box's colours in the old
// properties and the plain scroller's in its style attribute, for qmxc --fix to mend in place.
QByteArray OldSitePage() {
    const QByteArray box = OldBoxRule();
    return "<html><head><style type=\"text/css\">\r\n<!--\r\n"
           "html, body { margin: 0; height: 100%; overflow: hidden; background: #FFFFFF; }\r\n"
           ".box, .plain { position: absolute; top: 0; width: 150px; height: 200px; "
           "overflow: scroll; }\r\n.box { left: 0; } .plain { left: 150px; }\r\n" +
           box +
           " }\r\n-->\r\n</style></head><body><div class=\"box\"><div style=\"width: 400px; "
           "height: 400px\"></div></div><div class=\"plain\" style=\"scrollbar-face-color: "
           "#FF0000; scrollbar-track-color: #00FF00\"><div style=\"width: 400px; height: "
           "400px\"></div></div></body></html>\r\n";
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

        // The same colours, mended in place by qmxc --fix.
        const QString site = dir_.filePath(QStringLiteral("site.htm"));
        QVERIFY(Spit(site, OldSitePage().toStdString()));
        QProcess fix;
        fix.start(QStringLiteral(QMXC_PATH), {QStringLiteral("--fix"), site});
        QVERIFY(fix.waitForFinished(30'000));
        QCOMPARE(fix.exitCode(), 0);
        QFile mended(site);
        QVERIFY(mended.open(QIODevice::ReadOnly));
        QVERIFY(mended.readAll().contains("DIV.box::-webkit-scrollbar-thumb,\r\n"));
        fixedUrl_ = QUrl::fromLocalFile(site).toString();
    }

    // A page mended by qmxc --fix: Chromium shows the box's colours from the rules put after
    // its old rule, and the plain scroller's from the scrollbar-color added to its attribute.
    void chromium_fixed_page() {
        const Shot shot = Chromium(fixedUrl_, QStringLiteral("chromium-fixed"));
        if (!shot.skip.isEmpty())
            QSKIP(qPrintable(QStringLiteral("chromium cannot run here: ") + shot.skip));
        const QImage& s = shot.image;
        QCOMPARE(s.size(), QSize(kWidth, kHeight));
        const QString box = BoxInClassicColours(s);
        QVERIFY2(box.isEmpty(), qPrintable(box));
        const QRect plain(kWidth - 20, 0, 20, kHeight - 20);
        QVERIFY2(CountNearColor(s, plain, QColor(0xFF, 0x00, 0x00)) >= 30, "no red thumb");
        QVERIFY2(CountNearColor(s, plain, QColor(0x00, 0xFF, 0x00)) >= 200, "no green track");
    }

    // Firefox: the guarded scrollbar-color after the old rule, and the attribute's own.
    void firefox_fixed_page() {
        const Shot shot = Firefox(fixedUrl_, dir_.filePath(QStringLiteral("firefox-fixed.png")));
        if (!shot.skip.isEmpty())
            QSKIP(qPrintable(QStringLiteral("firefox cannot run here: ") + shot.skip));
        const QImage& s = shot.image;
        QCOMPARE(s.size(), QSize(kWidth, kHeight));
        const QString wrong = ThumbsAndTracksInFirefox(s);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // qmxc --modern of an old page: Chromium shows the box's own colours on the box, and the
    // page's rule on every other scroller.
    void chromium_old_page() {
        const Shot shot = Chromium(oldUrl_, QStringLiteral("chromium-old"));
        if (!shot.skip.isEmpty())
            QSKIP(qPrintable(QStringLiteral("chromium cannot run here: ") + shot.skip));
        const QImage& s = shot.image;
        QCOMPARE(s.size(), QSize(kWidth, kHeight));
        for (const QString& wrong : {BoxInClassicColours(s),
                                     PixelIs(s, {kWidth - 9, 50}, QColor(0xFF, 0x00, 0x00),
                                             QStringLiteral("the page's thumb")),
                                     PixelIs(s, {kWidth - 9, 150}, QColor(0x00, 0xFF, 0x00),
                                             QStringLiteral("the page's track"))})
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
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
        const QString wrong = ThumbsAndTracksInFirefox(s);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        // The page's red is the plain scroller's alone: the box's own rule wins on the box.
        QCOMPARE(CountNearColor(s, QRect(150 - 20, 0, 20, kHeight - 20), QColor(0xFF, 0x00, 0x00)),
                 0);
    }

    void chromium_data() {
        QTest::addColumn<int>("index");
        const std::vector<StyleCase> styles = ChromiumStyles();
        for (int i = 0; i < static_cast<int>(styles.size()); ++i)
            QTest::newRow(styles[i].name) << i;
    }

    // Chromium draws each look at its width from the ::-webkit-scrollbar rules, which also
    // proves the guarded scrollbar-color and scrollbar-width did not switch them off; told that
    // the user prefers the dark colour scheme, it draws the dark variant.
    void chromium() {
        QFETCH(int, index);
        const StyleCase c = ChromiumStyles()[static_cast<std::size_t>(index)];
        const QString name = QStringLiteral("chromium-%1").arg(index);
        const QString page = dir_.filePath(name + QStringLiteral(".html"));
        QVERIFY(Spit(page, TestPage(GenerateModernCSSCode(c.design)).toStdString()));
        const Shot shot = Chromium(QUrl::fromLocalFile(page).toString(), name,
                                   c.darkScheme ? QStringList{QStringLiteral("--force-dark-mode")}
                                                : QStringList{});
        if (!shot.skip.isEmpty())
            QSKIP(qPrintable(QStringLiteral("chromium cannot run here: ") + shot.skip));
        const QImage& s = shot.image;
        QCOMPARE(s.size(), QSize(kWidth, kHeight));

        const ModernStyle& style = c.design.Style();
        const int bar = WidthInPixels(style);
        QCOMPARE(Thickness(s, {kWidth - 1, kThumbY}, {-1, 0}), bar);
        QCOMPARE(Thickness(s, {100, kHeight - 1}, {0, -1}), bar);

        const auto values = ModernPartValues(c.darkScheme ? *DarkVariant(c.design) : c.design);
        const auto colour = [&](ScrollbarPart part) { return Rgb(values[PartIndex(part)]); };
        const bool flat = style.look == ScrollbarLook::Flat;
        const int left = kWidth - bar, mid = left + bar / 2, last = kWidth - 1;
        struct Pixel {
            QPoint at;
            ScrollbarPart part;
            const char* what;
        };
        std::vector<Pixel> pixels = {
            {{mid, kThumbY}, ScrollbarPart::Face, "thumb"},
            {{mid, kHeight - 1 - (flat ? 1 : 2) * bar - 5}, ScrollbarPart::Track, "track"},
            {{100, kHeight - 1 - bar / 2}, ScrollbarPart::Face, "horizontal thumb"},
            {{last - bar / 2, kHeight - 1 - bar / 2}, ScrollbarPart::Track, "corner"},
        };
        if (flat) {
            // The thumb stands off the track's edges; no button at either end, where the track
            // shows through the thumb's transparent border at the top and the track's end below.
            pixels.insert(pixels.end(),
                          {{{left + c.inset - 1, kThumbY}, ScrollbarPart::Track, "left of thumb"},
                           {{left + c.inset, kThumbY}, ScrollbarPart::Face, "thumb's left edge"},
                           {{last - c.inset, kThumbY}, ScrollbarPart::Face, "thumb's right edge"},
                           {{last - c.inset + 1, kThumbY}, ScrollbarPart::Track, "right of thumb"},
                           {{mid, 0}, ScrollbarPart::Track, "top of the bar"},
                           {{mid, kHeight - bar - 1}, ScrollbarPart::Track, "end of the bar"}});
        } else {
            // The raised thumb's four edges, and the up button exactly one bar tall above it.
            pixels.insert(
                pixels.end(),
                {{{left, kThumbY}, ScrollbarPart::ThreeDLight, "thumb's outer left"},
                 {{left + 1, kThumbY}, ScrollbarPart::Highlight, "thumb's inner left"},
                 {{last - 1, kThumbY}, ScrollbarPart::Shadow, "thumb's inner right"},
                 {{last, kThumbY}, ScrollbarPart::DarkShadow, "thumb's outer right"},
                 {{mid, bar}, ScrollbarPart::ThreeDLight, "thumb's top below the button"}});
        }
        for (const Pixel& p : pixels) {
            const QString wrong = PixelIs(s, p.at, colour(p.part), QLatin1String(p.what));
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }

        if (flat) {
            // The corner of the thumb's box is cut off by its radius.
            const QColor corner = s.pixelColor(left + c.inset, c.inset);
            QVERIFY2(
                Nearer(corner, colour(ScrollbarPart::Track), colour(ScrollbarPart::Face)),
                qPrintable(
                    QStringLiteral("the thumb's corner is %1, not rounded").arg(corner.name())));
            return;
        }
        const QColor arrow = colour(ScrollbarPart::Arrow);
        for (QRect button :
             {QRect(left, 0, bar, bar), QRect(left, kHeight - 2 * bar, bar, bar),
              QRect(0, kHeight - bar, bar, bar), QRect(kWidth - 2 * bar, kHeight - bar, bar, bar)})
            QVERIFY2(CountNearColor(s, button, arrow) >= 3,
                     qPrintable(QStringLiteral("no arrow in the button at (%1, %2)")
                                    .arg(button.x())
                                    .arg(button.y())));
    }

    void chromium_pointer_data() {
        QTest::addColumn<bool>("flat");
        QTest::newRow("classic, derived colours") << false;
        QTest::newRow("flat, own colours") << true;
    }

    // Hover and press follow Chromium's own pointer events, as its window hands them to the
    // page: the thumb in both looks; in the classic look also an arrow button (the hover face,
    // then drawn flat with the arrow a pixel down and right) and the track held down.
    void chromium_pointer() {
        QFETCH(bool, flat);
        const ScrollbarDesign design = Styled(SevenColours(), [&](ModernStyle& s) {
            s.states = true;
            if (flat) {
                s.look = ScrollbarLook::Flat;
                s.width = ScrollbarWidth::Pixels;
                s.pixels = 12;
                s.hover = 0x0000FF;   // red
                s.pressed = 0x00FF00; // green
            }
        });
        const QString program = ChromiumProgram();
        if (program.isEmpty())
            QSKIP("chromium cannot run here: browser not installed");
        const QString name =
            flat ? QStringLiteral("pointer-flat") : QStringLiteral("pointer-classic");
        const QString page = dir_.filePath(name + QStringLiteral(".html"));
        // A tall page: held down on the track, the thumb pages towards the pointer in steps too
        // small to reach it while the test looks.
        QVERIFY(Spit(page, TestPage(GenerateModernCSSCode(design), 20'000).toStdString()));
        ChromiumPipe chromium(program, ChromiumFlags(name), QSize(kWidth, kHeight),
                              dir_.filePath(name + QStringLiteral(".log")), dir_.path(), kWaitMs);
        if (!chromium.Failure().isEmpty())
            QSKIP(qPrintable(QStringLiteral("chromium cannot run here: ") + chromium.Failure()));
        QVERIFY2(chromium.Load(QUrl::fromLocalFile(page).toString()),
                 qPrintable(chromium.LastError()));

        const auto values = ModernPartValues(design);
        const auto colour = [&](ScrollbarPart part) { return Rgb(values[PartIndex(part)]); };
        const QColor face = colour(ScrollbarPart::Face);
        const ThumbStates states = ThumbStateColors(design);
        const int bar = WidthInPixels(design.Style()), left = kWidth - bar, mid = left + bar / 2;
        const QImage before = chromium.Screenshot();
        QVERIFY2(!before.isNull(), qPrintable(chromium.LastError()));
        const int thumbY = RunMiddle(before, mid, flat ? 0 : bar, face);
        QVERIFY2(thumbY >= 0, "no thumb in the face colour");
        const QPoint thumb(mid, thumbY), thumbEdge(left, thumbY), away(100, 100);
        const QPoint button(left + 3, bar / 2), buttonEdge(left, bar / 2);
        const QPoint track(mid, kHeight - 2 * bar - 10);
        const QRect upButton(left, 0, bar, bar);
        const QColor arrow = colour(ScrollbarPart::Arrow);
        const QRect arrowBefore = Bounds(before, upButton, arrow);

        const QColor raised = colour(ScrollbarPart::ThreeDLight);
        const struct Step {
            const char* type;
            QPoint at;
            QPoint look; // the pixel that shows the effect
            QColor colour;
            const char* what;
            bool classic; // a step of the classic look alone
        } steps[] = {
            {"mouseMoved", thumb, thumb, Rgb(states.hover), "thumb under the pointer", false},
            // The classic bar's hover changes the face alone: the raised edges stay.
            {"mouseMoved", thumb, thumbEdge, raised, "edge of the hovered thumb", true},
            {"mousePressed", thumb, thumb, Rgb(states.pressed), "thumb held down", false},
            {"mouseReleased", thumb, thumb, Rgb(states.hover), "thumb let go", false},
            {"mouseMoved", away, thumb, face, "thumb the pointer has left", false},
            {"mouseMoved", button, button, Rgb(states.hover), "button under the pointer", true},
            {"mouseMoved", button, buttonEdge, raised, "edge of the hovered button", true},
            {"mousePressed", button, buttonEdge, colour(ScrollbarPart::Shadow),
             "edge of the button held down", true},
            {"mouseReleased", button, buttonEdge, raised, "edge of the button let go", true},
            {"mousePressed", track, track, colour(ScrollbarPart::DarkShadow), "track held down",
             true},
            {"mouseReleased", track, track, colour(ScrollbarPart::Track), "track let go", true},
        };
        for (const Step& step : steps) {
            if (flat && step.classic)
                continue;
            const QString type = QLatin1String(step.type);
            QVERIFY2(chromium.Mouse(type, step.at), qPrintable(chromium.LastError()));
            const QImage shot = ShotShowing(chromium, step.look, step.colour);
            QVERIFY2(!shot.isNull(), qPrintable(chromium.LastError()));
            const QString wrong = PixelIs(shot, step.look, step.colour, QLatin1String(step.what));
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            if (step.look == buttonEdge && type == QLatin1String("mousePressed")) {
                QVERIFY2(!arrowBefore.isEmpty(), "no arrow in the up button");
                QCOMPARE(Bounds(shot, upButton, arrow), arrowBefore.translated(1, 1));
                const QString inner = PixelIs(shot, buttonEdge + QPoint(1, 0), face,
                                              QStringLiteral("held button's inner edge"));
                QVERIFY2(inner.isEmpty(), qPrintable(inner));
            }
        }
    }

    void chromium_schemes_data() {
        QTest::addColumn<bool>("flat");
        QTest::newRow("classic 24 px") << false;
        QTest::newRow("flat 12 px") << true;
    }

    // The user's settings as Chromium emulates them. Preferring the dark scheme: the dark
    // variant's own track with its thumb a clear step lighter. Forced colours (and the
    // --force-high-contrast switch): the bar in the system's colours, a thumb of CanvasText on a
    // track of Canvas, and none of the design's colours. The sheet on custom properties gives
    // the very same pixels as the plain sheet in each.
    void chromium_schemes() {
        QFETCH(bool, flat);
        const ScrollbarDesign design = Styled(SevenColours(), [&](ModernStyle& s) {
            s.look = flat ? ScrollbarLook::Flat : ScrollbarLook::Classic;
            s.width = ScrollbarWidth::Pixels;
            s.pixels = flat ? 12 : 24;
            s.darkTrack = 0x302B2B;
        });
        const QString program = ChromiumProgram();
        if (program.isEmpty())
            QSKIP("chromium cannot run here: browser not installed");
        QStringList urls;
        for (const std::string& sheet :
             {GenerateModernCSSCode(design), GenerateModernCSSWithVariables(design)}) {
            const QString page =
                dir_.filePath(QStringLiteral("schemes-%1-%2.html").arg(flat).arg(urls.size()));
            QVERIFY(Spit(page, SwatchPage(sheet).toStdString()));
            urls += QUrl::fromLocalFile(page).toString();
        }
        const int bar = WidthInPixels(design.Style()), mid = kWidth - 1 - bar / 2;
        const QPoint thumb(mid, kThumbY), track(mid, kHeight - 1 - 2 * bar - 5);
        const auto values = ModernPartValues(design);
        const auto dark = ModernPartValues(*DarkVariant(design));
        const auto part = [](const auto& v, ScrollbarPart p) { return Rgb(v[PartIndex(p)]); };

        // Each setting's screenshots of both forms, the same or the first that differs.
        const auto shoot = [&](ChromiumPipe& chromium, const QString& what) {
            QImage shots[2];
            for (int form = 0; form < 2; ++form) {
                if (!chromium.Load(urls[form]))
                    return std::pair{QImage(), what + QStringLiteral(": ") + chromium.LastError()};
                shots[form] = chromium.Screenshot();
            }
            if (shots[0].isNull() || shots[0] != shots[1])
                return std::pair{QImage(), what + QStringLiteral(": the forms differ")};
            shots[0].save(dir_.filePath(QStringLiteral("schemes-%1-%2.png").arg(flat).arg(what)));
            return std::pair{shots[0], QString()};
        };
        const auto inSystemColours = [&](const QImage& s) {
            const QColor ink = s.pixelColor(20, 20), paper = s.pixelColor(50, 20);
            QStringList wrong{PixelIs(s, thumb, ink, QStringLiteral("thumb")),
                              PixelIs(s, track, paper, QStringLiteral("track"))};
            const QRect strip(kWidth - bar, 0, bar, kHeight);
            for (const QColor& c : DesignColours(design))
                if (CountNearColor(s, strip, c) > 0)
                    wrong += QStringLiteral("the design's %1 in the bar").arg(c.name());
            wrong.removeAll(QString());
            return wrong.join(QStringLiteral("; "));
        };

        ChromiumPipe chromium(program, ChromiumFlags(QStringLiteral("schemes")),
                              QSize(kWidth, kHeight), dir_.filePath(QStringLiteral("schemes.log")),
                              dir_.path(), kWaitMs);
        if (!chromium.Failure().isEmpty())
            QSKIP(qPrintable(QStringLiteral("chromium cannot run here: ") + chromium.Failure()));

        auto [light, fault] = shoot(chromium, QStringLiteral("light"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        for (const QString& wrong :
             {PixelIs(light, thumb, part(values, ScrollbarPart::Face), QStringLiteral("thumb")),
              PixelIs(light, track, part(values, ScrollbarPart::Track), QStringLiteral("track"))})
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

        QVERIFY2(chromium.EmulateMedia(
                     {{QStringLiteral("prefers-color-scheme"), QStringLiteral("dark")}}),
                 qPrintable(chromium.LastError()));
        auto [darkShot, darkFault] = shoot(chromium, QStringLiteral("dark"));
        QVERIFY2(darkFault.isEmpty(), qPrintable(darkFault));
        const QColor darkTrack = part(dark, ScrollbarPart::Track);
        const QColor darkThumb = part(dark, ScrollbarPart::Face);
        QCOMPARE(darkTrack, Rgb(0x302B2B));
        QVERIFY(darkThumb.lightness() > darkTrack.lightness());
        for (const QString& wrong : {PixelIs(darkShot, thumb, darkThumb, QStringLiteral("thumb")),
                                     PixelIs(darkShot, track, darkTrack, QStringLiteral("track"))})
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

        for (const QString& scheme : {QStringLiteral("light"), QStringLiteral("dark")}) {
            QVERIFY2(
                chromium.EmulateMedia({{QStringLiteral("forced-colors"), QStringLiteral("active")},
                                       {QStringLiteral("prefers-color-scheme"), scheme}}),
                qPrintable(chromium.LastError()));
            auto [forced, forcedFault] = shoot(chromium, QStringLiteral("forced-") + scheme);
            QVERIFY2(forcedFault.isEmpty(), qPrintable(forcedFault));
            const QString wrong = inSystemColours(forced);
            QVERIFY2(wrong.isEmpty(), qPrintable(scheme + QStringLiteral(": ") + wrong));
        }

        // The switch a user's high-contrast setting gives, as Chromium reads it.
        ChromiumPipe contrast(program,
                              ChromiumFlags(QStringLiteral("contrast")) +
                                  QStringList{QStringLiteral("--force-high-contrast")},
                              QSize(kWidth, kHeight), dir_.filePath(QStringLiteral("contrast.log")),
                              dir_.path(), kWaitMs);
        QVERIFY2(contrast.Failure().isEmpty(), qPrintable(contrast.Failure()));
        auto [high, highFault] = shoot(contrast, QStringLiteral("high-contrast"));
        QVERIFY2(highFault.isEmpty(), qPrintable(highFault));
        const QString wrong = inSystemColours(high);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // scrollbar-gutter keeps its room (on both sides when asked) without switching the
    // ::-webkit-scrollbar rules off: the bar still has the design's width and colours.
    void chromium_gutter() {
        const QString program = ChromiumProgram();
        if (program.isEmpty())
            QSKIP("chromium cannot run here: browser not installed");
        ChromiumPipe chromium(program, ChromiumFlags(QStringLiteral("gutter")),
                              QSize(kWidth, kHeight), dir_.filePath(QStringLiteral("gutter.log")),
                              dir_.path(), kWaitMs);
        if (!chromium.Failure().isEmpty())
            QSKIP(qPrintable(QStringLiteral("chromium cannot run here: ") + chromium.Failure()));
        const struct Case {
            const char* name;
            ScrollbarGutter gutter;
            int blockStarts; // where the red block begins
        } cases[] = {{"auto", ScrollbarGutter::Auto, 0},
                     {"stable", ScrollbarGutter::Stable, 0},
                     {"both", ScrollbarGutter::BothEdges, 20}};
        for (const Case& c : cases) {
            const ScrollbarDesign design = Styled(SevenColours(), [&](ModernStyle& s) {
                s.width = ScrollbarWidth::Pixels;
                s.pixels = 20;
                s.gutter = c.gutter;
            });
            const QString page =
                dir_.filePath(QStringLiteral("gutter-%1.html").arg(QLatin1String(c.name)));
            QVERIFY(Spit(page, RootPage(GenerateModernCSSCode(design)).toStdString()));
            QVERIFY2(chromium.Load(QUrl::fromLocalFile(page).toString()),
                     qPrintable(chromium.LastError()));
            const QImage s = chromium.Screenshot();
            QVERIFY2(!s.isNull(), qPrintable(chromium.LastError()));
            const QString what = QLatin1String(c.name);
            for (const QString& wrong :
                 {PixelIs(s, {kWidth - 10, kThumbY}, Part(ScrollbarPart::Face), what + " thumb"),
                  PixelIs(s, {kWidth - 10, 150}, Part(ScrollbarPart::Track), what + " track"),
                  PixelIs(s, {kWidth - 21, 100}, QColor(0xFF, 0, 0), what + " page by the bar"),
                  PixelIs(s, {c.blockStarts, 100}, QColor(0xFF, 0, 0), what + " block's start")})
                QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            if (c.blockStarts > 0) {
                const QString wrong = PixelIs(s, {c.blockStarts - 1, 100}, kPage, what + " gutter");
                QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            }
        }
    }

    // Firefox draws what it knows of both forms (scrollbar-color) alike; under forced colours
    // (a high-contrast theme) it leaves the design's colours out of both.
    void firefox_forms() {
        const ScrollbarDesign design =
            Styled(SevenColours(), [](ModernStyle& s) { s.darkTrack = 0x302B2B; });
        QStringList urls;
        for (const std::string& sheet :
             {GenerateModernCSSCode(design), GenerateModernCSSWithVariables(design)}) {
            const QString page =
                dir_.filePath(QStringLiteral("firefox-form-%1.html").arg(urls.size()));
            QVERIFY(Spit(page, TestPage(sheet).toStdString()));
            urls += QUrl::fromLocalFile(page).toString();
        }
        const QRect strip(kWidth - 20, 0, 20, kHeight - 20);
        for (const bool forced : {false, true}) {
            QImage shots[2];
            for (int form = 0; form < 2; ++form) {
                const Shot shot = Firefox(
                    urls[form],
                    dir_.filePath(QStringLiteral("firefox-form-%1-%2.png").arg(forced).arg(form)),
                    forced ? QByteArray("user_pref(\"browser.display.document_color_use\", "
                                        "2);\nuser_pref(\"ui.useAccessibilityTheme\", 1);\n")
                           : QByteArray());
                if (!shot.skip.isEmpty())
                    QSKIP(qPrintable(QStringLiteral("firefox cannot run here: ") + shot.skip));
                shots[form] = shot.image;
            }
            QVERIFY2(shots[0] == shots[1],
                     forced ? "forced: the forms differ" : "the forms differ");
            const int face = CountNearColor(shots[0], strip, Part(ScrollbarPart::Face));
            const int track = CountNearColor(shots[0], strip, Part(ScrollbarPart::Track));
            if (!forced) {
                QVERIFY2(face >= 30 && track >= 100, "no thumb or track in the design's colours");
                continue;
            }
            for (const QColor& c : DesignColours(design))
                QVERIFY2(
                    CountNearColor(shots[0], strip, c) == 0,
                    qPrintable(QStringLiteral("forced: the design's %1 in the bar").arg(c.name())));
            QVERIFY2(CountNearColor(shots[0], strip, kPage) < strip.width() * strip.height() - 30,
                     "forced: no bar at all");
        }
    }

    // Firefox knows no ::-webkit-scrollbar: it colours the thumb and the track from
    // scrollbar-color, drawn in its own shapes, and narrows the bar for scrollbar-width: thin.
    void firefox() {
        int thickness[2] = {};
        for (const ScrollbarWidth width : {ScrollbarWidth::Auto, ScrollbarWidth::Thin}) {
            const bool thin = width == ScrollbarWidth::Thin;
            const QString name = thin ? QStringLiteral("firefox-thin") : QStringLiteral("firefox");
            const QString page = dir_.filePath(name + QStringLiteral(".html"));
            // Headless Firefox draws the scrollbars of elements only, not the window's: the
            // sheet's thin width reaches the body's bar as it reaches every element's.
            QVERIFY(
                Spit(page, TestPage(GenerateModernCSSCode(Styled(
                                        SevenColours(), [&](ModernStyle& s) { s.width = width; })),
                                    400)
                               .toStdString()));
            const Shot shot = Firefox(QUrl::fromLocalFile(page).toString(),
                                      dir_.filePath(name + QStringLiteral(".png")));
            if (!shot.skip.isEmpty())
                QSKIP(qPrintable(QStringLiteral("firefox cannot run here: ") + shot.skip));
            const QImage& s = shot.image;
            QCOMPARE(s.size(), QSize(kWidth, kHeight));

            // Firefox's scrollbar is narrower than the sheet's; look in the right-hand strip.
            const QRect vertical(kWidth - 20, 0, 20, kHeight - 20);
            const QRect top(vertical.x(), 0, vertical.width(), 60);
            const QRect bottom(vertical.x(), 110, vertical.width(), 60);
            QVERIFY2(CountNearColor(s, top, Part(ScrollbarPart::Face)) >= 30,
                     qPrintable(name + QStringLiteral(": no thumb in the face colour")));
            QCOMPARE(CountNearColor(s, bottom, Part(ScrollbarPart::Face)), 0);
            QVERIFY2(CountNearColor(s, bottom, Part(ScrollbarPart::Track)) >= 100,
                     qPrintable(name + QStringLiteral(": no track in the track colour")));
            const QRect horizontal(0, kHeight - 20, kWidth - 20, 20);
            QVERIFY2(CountNearColor(s, horizontal, Part(ScrollbarPart::Face)) >= 30,
                     qPrintable(name + QStringLiteral(": no horizontal thumb in the face colour")));
            thickness[thin ? 1 : 0] = Thickness(s, {kWidth - 1, 150}, {-1, 0});
        }
        QVERIFY2(
            thickness[1] > 0 && thickness[1] < thickness[0],
            qPrintable(
                QStringLiteral("thin is %1 px, auto %2 px").arg(thickness[1]).arg(thickness[0])));
    }

private:
    QStringList ChromiumFlags(const QString& name) const {
        return {QStringLiteral("--headless"),
                QStringLiteral("--no-sandbox"),
                QStringLiteral("--disable-gpu"),
                QStringLiteral("--disable-quic"),
                QStringLiteral("--no-first-run"),
                QStringLiteral("--disable-background-networking"),
                QStringLiteral("--disable-component-update"),
                QStringLiteral("--disable-sync"),
                QStringLiteral("--force-device-scale-factor=1"),
                QStringLiteral("--user-data-dir=") +
                    dir_.filePath(name + QStringLiteral("-profile")),
                QStringLiteral("--window-size=%1,%2").arg(kWidth).arg(kHeight)};
    }

    // A screenshot of the page, named name.png in the test's folder.
    Shot Chromium(const QString& url, const QString& name, const QStringList& more = {}) const {
        const QString png = dir_.filePath(name + QStringLiteral(".png"));
        return Screenshot(ChromiumProgram(),
                          ChromiumFlags(name) + more +
                              QStringList{QStringLiteral("--screenshot=") + png, url},
                          png, dir_.path());
    }

    // prefs are more lines of user.js, given a profile of their own.
    Shot Firefox(const QString& url, const QString& png, const QByteArray& prefs = {}) const {
        const QString profile = dir_.filePath(prefs.isEmpty() ? QStringLiteral("firefox-profile")
                                                              : QStringLiteral("firefox-prefs-") +
                                                                    QString::number(qHash(prefs)));
        QDir().mkpath(profile);
        // Classic (not overlay) scrollbars, so they show without the pointer over them.
        QFile user(profile + QStringLiteral("/user.js"));
        if (user.open(QIODevice::WriteOnly))
            user.write("user_pref(\"widget.gtk.overlay-scrollbars.enabled\", false);\n"
                       "user_pref(\"browser.shell.checkDefaultBrowser\", false);\n"
                       "user_pref(\"datareporting.policy.dataSubmissionEnabled\", false);\n"
                       "user_pref(\"app.update.enabled\", false);\n" +
                       prefs);
        user.close();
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
    QString oldUrl_;
    QString fixedUrl_;
};

QTEST_GUILESS_MAIN(TestBrowsers)
#include "test_browsers.moc"
