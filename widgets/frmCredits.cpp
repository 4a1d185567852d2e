/*
 * Builds the credits window: a navy background, two columns of eight globe pictures, and a frame,
 * fme, holding centred captions. A 50 ms timer calls Timer1_Timer, which moves top_ up by kStep
 * fifteenths of a pixel per tick, and PlaceFrame turns top_ into pixels. Once the frame has passed
 * the top edge it restarts at kRestartTop. ShowCredits runs the window modally; the timer is its
 * child and goes with it.
 */
#include "frmCredits.h"

#include "about_pictures.h"
#include "modCenter.h"

#include <QLabel>
#include <QTimer>
#include <cmath>

namespace {

// Used for both the window and fme, so the frame's edges do not show against the background.
const QColor kNavy(0x00, 0x00, 0x80);

QFont NamedFont(const char* family, qreal points, bool boldItalic = false) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(boldItalic);
    font.setItalic(boldItalic);
    return font;
}

// A caption as written for the window: "&&" shows one "&".
QString Shown(QString caption) {
    // Every "&&" pair becomes "&": "Testing && Promotions" shows as "Testing & Promotions".
    return caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QLabel* Caption(QWidget* frame, const QString& text, QRect place, QColor color, QFont font) {
    auto* label = new QLabel(Shown(text), frame);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setGeometry(place);
    label->setFont(font);
    // The column reads as centred lines, also where a heading wraps.
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

} // namespace

frmCredits::frmCredits(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Credits"));
    QPalette navy = palette();
    navy.setColor(QPalette::Window, kNavy);
    setPalette(navy);
    setAutoFillBackground(true);

    const QPixmap globe = pictures::CreditsGlobe();
    // The y of each globe in a column: i 0 to 7 go in the left column at x 10 and i 8 to 15 in the
    // right at x 352, both reading ys at i % 8.
    const int ys[] = {0, 30, 60, 90, 120, 152, 184, 216};
    for (int i = 0; i < 16; ++i) {
        img[i] = new QLabel(this);
        img[i]->setPixmap(globe);
        img[i]->setGeometry(i < 8 ? 10 : 352, ys[i % 8], 32, 33);
    }

    fme = new QWidget(this);
    fme->setPalette(navy);
    fme->setAutoFillBackground(true);
    const QColor cyan(0xC0, 0xFF, 0xFF);
    lblTitle = Caption(fme, QStringLiteral("Credits "), {104, 8, 76, 28}, QColor(0xFF, 0x80, 0x80),
                       NamedFont("Times New Roman", 18, true));
    // Turning wrapping off keeps the title on one line, even if it is wider than its 76-pixel box.
    lblTitle->setWordWrap(false);
    // Forty hyphens as a divider, wrapped within 283 pixels if the font makes them wider.
    lblDotLine = Caption(fme, QString(40, QLatin1Char('-')), {8, 48, 283, 41}, Qt::white,
                         NamedFont("Verdana", 9.75));
    lblProduct = Caption(fme, QStringLiteral("Product Concept / Design && Programming"),
                         {16, 88, 263, 41}, cyan, NamedFont("Arial", 9.75, true));
    // The names are the teams of the maker, each centred under its heading across the frame.
    lblContributor1 = Caption(fme, QStringLiteral("Tarnwell Development Team"), {8, 144, 264, 17},
                              Qt::white, NamedFont("Verdana", 9.75));
    lblInterface = Caption(fme, QStringLiteral("Interface Graphic Design"), {48, 208, 175, 41},
                           cyan, NamedFont("Arial", 11.25, true));
    lblContributor2 = Caption(fme, QStringLiteral("Tarnwell Graphics Studio"), {8, 272, 264, 17},
                              Qt::white, NamedFont("Verdana", 9.75));
    lblTesting = Caption(fme, QStringLiteral("Testing && Promotions"), {64, 328, 159, 41}, cyan,
                         NamedFont("Arial", 11.25, true));
    lblContributor3 = Caption(fme, QStringLiteral("Tarnwell Quality Team"), {8, 392, 264, 17},
                              Qt::white, NamedFont("Verdana", 9.75));
    Label2 =
        Caption(fme, QStringLiteral("Thanks to everybody who supports us!"), {16, 448, 255, 25},
                QColor(0xFF, 0xC0, 0xC0), NamedFont("Times New Roman", 12, true));
    // One line, like the title, whatever the width of the text.
    Label2->setWordWrap(false);

    Timer1 = new QTimer(this);
    // 20 ticks a second; at kStep 33 the frame moves 660 fifteenths, 44 pixels, each second.
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &frmCredits::Timer1_Timer);
    Form_Load();
    // Placed before the timer starts, so the first frame shown is at kStartTop, 4200 / 15 = 280
    // pixels down.
    PlaceFrame();
    Timer1->start();
}

void frmCredits::Form_Load() {
    modCenter::SetOuterSize(this, QSize(403, 280));
    setFixedSize(size());
    modCenter::CenterOnScreen(this);
}

void frmCredits::ShowCredits(QWidget* owner) {
    frmCredits window(owner);
    window.exec();
}

void frmCredits::Timer1_Timer() {
    // The next pass starts only once the bottom edge has gone above the top of the window.
    if (top_ + kHeight >= 0)
        top_ -= kStep;
    else
        top_ = kRestartTop;
    PlaceFrame();
}

void frmCredits::PlaceFrame() {
    // top_ is rounded to the nearest pixel, e.g. -7878 / 15 = -525.2 gives -525; the height 7860 /
    // 15 is exactly 524. The x of 48 and width of 296 never change.
    fme->setGeometry(48, static_cast<int>(std::lround(top_ / 15.0)), 296, kHeight / 15);
}
