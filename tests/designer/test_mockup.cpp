// The scrollbar mock-up: piece geometry, part painting, stacking and hover reports.
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "ScrollbarMockup.h"

namespace {

// A distinct colour for each part, so a pixel tells which part's piece is frontmost there.
constexpr std::array<quillmere::ColorValue, 7> kPartPaint = {
    0x0000A0, 0x00A000, 0xA00000, 0x00A0A0, 0xA000A0, 0xA0A000, 0x404080,
};

// Counts the moves that reach a widget itself, as the main window's MouseMove handler would see
// them.
class MoveCounter : public QObject {
public:
    // Number of MouseMove events that reached the filtered object.
    int moves = 0;
    // Returning false lets every event go on to its target; the filter only counts.
    bool eventFilter(QObject*, QEvent* event) override {
        moves += event->type() == QEvent::MouseMove ? 1 : 0;
        return false;
    }
};

// Part colours are stored with red in the lowest byte: 0x0000A0 gives red A0, green 0, blue 0.
QColor PartPaint(int part) {
    const quillmere::ColorValue v = kPartPaint[part];
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

} // namespace

// Each slot builds its own ScrollbarMockup, so no state passes between slots.
class TestMockup : public QObject {
    Q_OBJECT
private slots:
    void geometry_data();
    void geometry();
    void piecePartTable();
    void paintPartTouchesOnlyItsPieces_data();
    void paintPartTouchesOnlyItsPieces();
    void frontmostPieceShows_data();
    void frontmostPieceShows();
    void frameShowsPlatformColoursUnderBlueParent();
    void moveReportsPieceUnderPointer_data();
    void moveReportsPieceUnderPointer();
    void moveOverEmptyFrameReportsNothing();
};

// One row per piece, 21 in all; pieces 16 to 18 are given relative to piece 4, whose origin is
// (48, 48), and the rest relative to the mock-up.
void TestMockup::geometry_data() {
    QTest::addColumn<int>("piece");
    QTest::addColumn<QRect>("rect");
    const QList<QRect> rects = {
        {33, 14, 129, 17},  {16, 14, 17, 121},   {33, 32, 113, 17},  {33, 48, 17, 73},
        {48, 48, 97, 73},   {145, 32, 17, 89},   {160, 14, 17, 353}, {33, 121, 129, 17},
        {16, 151, 146, 17}, {16, 168, 17, 185},  {33, 168, 113, 16}, {33, 184, 17, 153},
        {48, 183, 97, 153}, {145, 168, 17, 185}, {33, 336, 113, 17}, {16, 135, 145, 17},
        {40, 24, 9, 9},     {31, 32, 28, 9},     {24, 40, 41, 9},    {16, 350, 145, 17},
        {15, 367, 163, 67},
    };
    for (int i = 0; i < rects.size(); ++i) {
        QTest::addRow("piece %d", i) << i << rects[i];
    }
}

void TestMockup::geometry() {
    QFETCH(int, piece);
    QFETCH(QRect, rect);
    ScrollbarMockup mockup;
    // A freshly built mock-up is 192 by 447 pixels.
    QCOMPARE(mockup.size(), QSize(192, 447));
    QCOMPARE(mockup.Piece(piece)->geometry(), rect);
    // The three glyph pieces sit inside the face piece; every other piece is a direct child of the
    // mock-up.
    QWidget* expectedParent = piece >= 16 && piece <= 18 ? mockup.Piece(4) : &mockup;
    QCOMPARE(mockup.Piece(piece)->parentWidget(), expectedParent);
}

void TestMockup::piecePartTable() {
    // Index is the piece, value is its part from 0 to 6; for example pieces 16, 17 and 18 are part
    // 1.
    const std::array<int, 21> expected = {3, 3, 2, 2, 0, 4, 5, 4, 3, 3, 2,
                                          2, 0, 4, 4, 5, 1, 1, 1, 5, 6};
    QVERIFY(modMockup::PiecePart == expected);
    // Pieces start in the colours of the starting design.
    ScrollbarMockup mockup;
    // Each of these pieces stands for one part's starting colour: face C0C0C0, arrow black,
    // highlight white, shadow 808080, track E0E0E0.
    QCOMPARE(mockup.PieceColor(4), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(mockup.PieceColor(17), QColor(0, 0, 0));
    QCOMPARE(mockup.PieceColor(10), QColor(0xFF, 0xFF, 0xFF));
    QCOMPARE(mockup.PieceColor(13), QColor(0x80, 0x80, 0x80));
    QCOMPARE(mockup.PieceColor(20), QColor(0xE0, 0xE0, 0xE0));
}

void TestMockup::paintPartTouchesOnlyItsPieces_data() {
    QTest::addColumn<int>("part");
    QTest::addColumn<QList<int>>("pieces");
    QTest::newRow("face") << 0 << QList<int>{4, 12};
    QTest::newRow("arrow") << 1 << QList<int>{16, 17, 18};
    QTest::newRow("highlight") << 2 << QList<int>{2, 3, 10, 11};
    QTest::newRow("3dlight") << 3 << QList<int>{0, 1, 8, 9};
    QTest::newRow("shadow") << 4 << QList<int>{5, 7, 13, 14};
    QTest::newRow("darkshadow") << 5 << QList<int>{6, 15, 19};
    QTest::newRow("track") << 6 << QList<int>{20};
}

void TestMockup::paintPartTouchesOnlyItsPieces() {
    QFETCH(int, part);
    QFETCH(QList<int>, pieces);
    ScrollbarMockup mockup;
    // Every piece's colour is recorded first, so untouched pieces can be shown to keep it.
    std::array<QColor, 21> before;
    for (int i = 0; i < 21; ++i) {
        before[i] = mockup.PieceColor(i);
    }
    // With red in the low byte, 0x123456 is red 0x56, green 0x34, blue 0x12, the colour expected
    // below.
    mockup.PaintPart(part, 0x123456);
    for (int i = 0; i < 21; ++i) {
        // Pieces of the painted part take the new colour; every other piece must keep its earlier
        // one.
        const QColor want = pieces.contains(i) ? QColor(0x56, 0x34, 0x12) : before[i];
        QVERIFY2(mockup.PieceColor(i) == want, qPrintable(QStringLiteral("piece %1").arg(i)));
    }
}

void TestMockup::frontmostPieceShows_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("part");
    // Where two pieces overlap, the one with the lower stack number is in front.
    QTest::newRow("2 over 4") << QPoint(100, 48) << 2;
    QTest::newRow("2 over 5") << QPoint(145, 40) << 2;
    QTest::newRow("6 over 0") << QPoint(161, 20) << 5;
    QTest::newRow("6 over 5") << QPoint(161, 100) << 5;
    QTest::newRow("15 over 7") << QPoint(100, 136) << 5;
    QTest::newRow("8 over 15") << QPoint(40, 151) << 3;
    QTest::newRow("8 over 6") << QPoint(161, 155) << 3;
    QTest::newRow("12 over 10") << QPoint(100, 183) << 0;
    QTest::newRow("12 over 11") << QPoint(48, 250) << 0;
    QTest::newRow("13 over 10") << QPoint(145, 175) << 4;
    QTest::newRow("13 over 6") << QPoint(161, 250) << 4;
    QTest::newRow("14 over 11") << QPoint(40, 336) << 4;
    QTest::newRow("9 over 19") << QPoint(20, 351) << 3;
    QTest::newRow("14 over 19") << QPoint(100, 351) << 4;
    // The stepped arrow glyph on the button face.
    QTest::newRow("glyph top bar") << QPoint(48 + 44, 48 + 28) << 1;
    QTest::newRow("beside top bar") << QPoint(48 + 38, 48 + 28) << 0;
    QTest::newRow("glyph middle bar") << QPoint(48 + 31, 48 + 36) << 1;
    QTest::newRow("beside middle bar") << QPoint(48 + 29, 48 + 36) << 0;
    QTest::newRow("glyph bottom bar") << QPoint(48 + 64, 48 + 44) << 1;
    QTest::newRow("below the glyph") << QPoint(48 + 44, 48 + 50) << 0;
    // Piece 20 is the track, whose border is tested in the next slot.
    QTest::newRow("track inside its border") << QPoint(90, 400) << 6;
}

void TestMockup::frontmostPieceShows() {
    QFETCH(QPoint, at);
    QFETCH(int, part);
    ScrollbarMockup mockup;
    // Every part gets its own colour so the grabbed pixel tells which piece is in front.
    for (int p = 0; p < 7; ++p) {
        mockup.PaintPart(p, kPartPaint[p]);
    }
    const QImage image = mockup.grab().toImage();
    QCOMPARE(image.pixelColor(at), PartPaint(part));
}

// The main window is blue; the frame keeps the platform's window colour, its outline Shape1 the
// window-text colour, and the track its sunken border.
void TestMockup::frameShowsPlatformColoursUnderBlueParent() {
    // The parent's palette is changed so any inherited colour would show up as blue or as 123456.
    QWidget window;
    QPalette blue = window.palette();
    blue.setColor(QPalette::Window, QColor(0x9A, 0xC0, 0xED));
    blue.setColor(QPalette::WindowText, QColor(0x12, 0x34, 0x56));
    window.setPalette(blue);
    auto* mockup = new ScrollbarMockup(&window);
    const QImage image = mockup->grab().toImage();
    const QPalette platform = QApplication::palette();
    // Corners outside every piece show the platform's window colour, not the parent's blue.
    QCOMPARE(image.pixelColor(5, 5), platform.color(QPalette::Window));
    QCOMPARE(image.pixelColor(100, 440), platform.color(QPalette::Window));
    // These points lie on the outline around the pieces, drawn in the platform's window-text
    // colour.
    for (const QPoint at : {QPoint(15, 13), QPoint(15, 200), QPoint(177, 366), QPoint(100, 13)}) {
        QCOMPARE(image.pixelColor(at), platform.color(QPalette::WindowText));
    }
    // One pixel beyond the outline's corner is background again.
    QCOMPARE(image.pixelColor(14, 12), platform.color(QPalette::Window));
    QCOMPARE(image.pixelColor(178, 367 + 33), platform.color(QPalette::Window));
    // x = 15 is the track's left border and x = 20 its inside, so only the inside shows the track
    // colour E0E0E0.
    QVERIFY(image.pixelColor(15, 400) != QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(image.pixelColor(20, 400), QColor(0xE0, 0xE0, 0xE0));
}

void TestMockup::moveReportsPieceUnderPointer_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("piece");
    QTest::newRow("long right edge") << QPoint(168, 250) << 6;
    QTest::newRow("glyph middle bar") << QPoint(48 + 45, 48 + 36) << 17;
    QTest::newRow("glyph top bar") << QPoint(48 + 44, 48 + 28) << 16;
    QTest::newRow("face beside the glyph") << QPoint(48 + 20, 48 + 36) << 4;
    // At (161, 155) pieces 8 and 6 overlap; the report names piece 8, the one frontmost in
    // frontmostPieceShows.
    QTest::newRow("overlap goes to the front piece") << QPoint(161, 155) << 8;
    QTest::newRow("track") << QPoint(90, 400) << 20;
}

void TestMockup::moveReportsPieceUnderPointer() {
    QFETCH(QPoint, at);
    QFETCH(int, piece);
    ScrollbarMockup mockup;
    mockup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mockup));
    // One move over a shown mock-up gives exactly one signal whose first argument is the piece
    // number.
    QSignalSpy spy(&mockup, &ScrollbarMockup::scrollbar_MouseMove);
    QTest::mouseMove(mockup.windowHandle(), at);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), piece);
}

void TestMockup::moveOverEmptyFrameReportsNothing() {
    QWidget window;
    // Mouse tracking lets the window receive moves with no button held, so a zero count below
    // means the mock-up kept them.
    window.setMouseTracking(true);
    window.resize(300, 500);
    auto* mockup = new ScrollbarMockup(&window);
    // The mock-up is placed at (8, 44), so every point aimed at it adds that offset.
    mockup->move(8, 44);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MoveCounter windowMoves;
    window.installEventFilter(&windowMoves);
    QSignalSpy spy(mockup, &ScrollbarMockup::scrollbar_MouseMove);
    // (168, 250) in the mock-up lies on piece 6, so this move is reported.
    QTest::mouseMove(window.windowHandle(), QPoint(8 + 168, 44 + 250));
    QCOMPARE(spy.count(), 1);
    // Both points lie on the mock-up but off every piece: nothing is reported, and the moves do
    // not reach the window either.
    QTest::mouseMove(window.windowHandle(), QPoint(8 + 5, 44 + 5));
    QTest::mouseMove(window.windowHandle(), QPoint(8 + 100, 44 + 440));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(windowMoves.moves, 0);
    // The window's own background still gets its moves.
    QTest::mouseMove(window.windowHandle(), QPoint(250, 20));
    QCOMPARE(windowMoves.moves, 1);
}

QTEST_MAIN(TestMockup)
#include "test_mockup.moc"
