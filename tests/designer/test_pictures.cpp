// The program's drawn pictures: sizes, transparency, and that each one is its own picture.
#include <QIcon>
#include <QImage>
#include <QTest>

#include "picture_drawings.h"
#include "pictures.h"

namespace {

// The eleven toolbar keys are checked twice: each must give a distinct icon, and each shipped icon
// must match its drawing. Their count must also equal the drawing code's own key list.
const QStringList kToolbarKeys = {"new",     "load",     "save",  "export", "generate", "show",
                                  "default", "explorer", "visit", "about",  "exit"};

// Only pixels with alpha exactly 255 count, so half-transparent edge pixels do not. A fully opaque
// 32×32 icon gives 1024.
int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
        }
    }
    return count;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void toolbarIconsAreDistinctPicturesOnTransparency();
    void unknownKeysAndLightsGiveNothing();
    void lightsShowTheirColours();
    void productPanelCoversTheMockup();
    void windowIconHasSmallAndLargeSizes();
    void shippedPixelsAreTheDrawingsExactly();
};

// A duplicate icon fails because each new image is compared pixel for pixel with every earlier
// one. Each icon must have a transparent corner and more than 150 but fewer than 1024 opaque
// pixels, so it is neither blank nor a filled square.
void TestPictures::toolbarIconsAreDistinctPicturesOnTransparency() {
    QList<QImage> seen;
    for (const QString& key : kToolbarKeys) {
        const QImage icon = pictures::ToolbarIcon(key).toImage();
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        const int opaque = OpaquePixels(icon);
        QVERIFY2(opaque > 150 && opaque < 32 * 32, qPrintable(key));
        QVERIFY2(!seen.contains(icon), qPrintable(key));
        seen.append(icon);
    }
}

void TestPictures::unknownKeysAndLightsGiveNothing() {
    // Keys match case by case: "New" gives nothing, while "new" is a real key.
    for (const char* key : {"ph01", "ph02", "ph03", "New", ""}) {
        QVERIFY(pictures::ToolbarIcon(QString::fromLatin1(key)).isNull());
    }
    // Lights run from 1 to 4, so 0 and 5 are the first indexes outside that range.
    QVERIFY(pictures::Light(0).isNull());
    QVERIFY(pictures::Light(5).isNull());
}

void TestPictures::lightsShowTheirColours() {
    // The centre of each light, below its highlight: grey, green, blue, red.
    auto dominant = [](int index) {
        const QColor c = pictures::Light(index).toImage().pixelColor(9, 10);
        return std::array<int, 3>{c.red(), c.green(), c.blue()};
    };
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(pictures::Light(i).size(), QSize(16, 16));
        QCOMPARE(qAlpha(pictures::Light(i).toImage().pixel(0, 0)), 0);
    }
    const auto grey = dominant(1);
    // Grey means all three channels lie within 8 of each other. Each other colour needs its own
    // channel to lead both others by more than 60.
    QVERIFY(std::abs(grey[0] - grey[1]) < 8 && std::abs(grey[1] - grey[2]) < 8);
    const auto green = dominant(2);
    QVERIFY(green[1] > green[0] + 60 && green[1] > green[2] + 60);
    const auto blue = dominant(3);
    QVERIFY(blue[2] > blue[0] + 60 && blue[2] > blue[1] + 60);
    const auto red = dominant(4);
    QVERIFY(red[0] > red[1] + 60 && red[0] > red[2] + 60);
}

void TestPictures::productPanelCoversTheMockup() {
    const QImage panel = pictures::ProductPanel().toImage();
    QCOMPARE(panel.size(), QSize(192, 446));
    // 192 × 446 = 85632, so every pixel of the panel is fully opaque.
    QCOMPARE(OpaquePixels(panel), 192 * 446);
    // Light blue at the edge, dark lettering across the middle.
    const QColor edge = panel.pixelColor(2, 223);
    QVERIFY(edge.blue() > 200 && edge.blue() > edge.red());
    int dark = 0;
    // Rows 40 to 399 of column 84 must hold more than 30 pixels with lightness under 110.
    for (int y = 40; y < 400; ++y) {
        dark += panel.pixelColor(84, y).lightness() < 110 ? 1 : 0;
    }
    QVERIFY(dark > 30);
}

void TestPictures::windowIconHasSmallAndLargeSizes() {
    const QIcon icon = pictures::WindowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(32, 32)));
}

// The pictures are drawn at build time and shipped as pixels: what the program shows must be what
// the drawing code draws, to the bit.
void TestPictures::shippedPixelsAreTheDrawingsExactly() {
    const auto same = [](const QPixmap& shipped, const QImage& drawn) {
        // The shipped pixels are put into the premultiplied ARGB32 layout so that both sides are
        // compared in one format.
        return shipped.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) == drawn;
    };
    // A key drawn but left out of kToolbarKeys makes the counts differ and fails here.
    QCOMPARE(pictures::drawn::ToolbarKeys().size(), kToolbarKeys.size());
    for (const QString& key : kToolbarKeys)
        QVERIFY2(same(pictures::ToolbarIcon(key), pictures::drawn::ToolbarIcon(key)),
                 qPrintable(key));
    for (int i = 1; i <= 4; ++i)
        QVERIFY(same(pictures::Light(i), pictures::drawn::Light(i)));
    const QIcon icon = pictures::WindowIcon();
    // Every size the drawing code lists for the window icon is taken from the shipped icon and
    // compared.
    for (const int size : pictures::drawn::kWindowIconSizes)
        QVERIFY(same(icon.pixmap(size), pictures::drawn::WindowPicture(size)));
}

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
