// Where every control of the modern-style window sits: positions and sizes in pixels of the
// client area at its designed size. Growing, the window gives the view all it gains: the style's
// column keeps to the right edge, the commands to the bottom.
#include "frmModernStyle.h"

#include "BrowserArea.h"
#include "WindowLook.h"
#include "btn.h"
#include "quillmere/modern.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

using namespace quillmere;

namespace {
// The style's column, and how far the view and the commands keep from the edges.
constexpr int kColumnWidth = 232;
// The column's left edge sits this far from the client's right edge: its 232 px width plus a 16 px
// margin. With the column placed at x 392 in CreateStyleControls, this fits a client 392 + 248 =
// 640 px wide, and Close at 514 + 110 + 16 also ends at 640.
constexpr int kColumnFromRight = 248;
// The view's height is the client height minus this. At a client 452 px high it is 344 px, so it
// spans y 16 to 360, 8 px above the page row.
constexpr int kViewFromBottom = 108;
// 452 - 84 = 368, which is the y that CreateView gives the page buttons, so both place them the
// same at the designed size.
constexpr int kPageRowFromBottom = 84;
// 452 - 36 = 416, the y of the commands in CreateCommands. A 25 px button then leaves 11 px below
// it.
constexpr int kCommandsFromBottom = 36;

// The parent takes ownership through Qt's parent-child tree, so nothing here deletes the button.
// The access-key flag is set the same way on every button made here.
btn* MakeButton(const QString& caption, QWidget* parent, QRect geometry) {
    auto* b = new btn(caption, parent);
    b->setGeometry(geometry);
    b->SetAccessKeyRunsMouseDown(true);
    return b;
}

// Returns the label so that callers can chain setBuddy, which lets the label's & key move focus to
// the control it names.
QLabel* MakeLabel(const QString& caption, QWidget* parent, QRect geometry) {
    auto* label = new QLabel(caption, parent);
    label->setGeometry(geometry);
    return label;
}

// A colour swatch: a framed patch filled with the colour.
QLabel* MakeSwatch(QWidget* parent, QRect geometry, const QString& name) {
    // The label has no text. autoFillBackground makes it paint its palette's background, so a
    // colour set in its palette fills the framed patch.
    auto* swatch = new QLabel(parent);
    swatch->setGeometry(geometry);
    swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    swatch->setAutoFillBackground(true);
    swatch->setAccessibleName(name);
    return swatch;
}

// QSpinBox clamps its values to the inclusive range. The " px" suffix only changes the text shown;
// value() stays a plain int.
QSpinBox* MakeSpinBox(QWidget* parent, QRect geometry, int lowest, int highest) {
    auto* spin = new QSpinBox(parent);
    spin->setGeometry(geometry);
    spin->setRange(lowest, highest);
    spin->setSuffix(QStringLiteral(" px"));
    WindowLook::SetTextBoxBackground(spin);
    return spin;
}

QCheckBox* MakeCheckBox(const QString& caption, QWidget* parent, QRect geometry) {
    auto* box = new QCheckBox(caption, parent);
    box->setGeometry(geometry);
    return box;
}
} // namespace

// The view gets no geometry here: Form_Resize sets it from the client size. The page row uses the
// same 16, 134 and 252 x-positions as the commands: 110 px buttons with 8 px gaps.
void frmModernStyle::CreateView() {
    view = new BrowserArea(
        BrowserArea::Page::Own,
        QStringLiteral("No browser engine here: the sheet can still be copied and exported."),
        QString(), this);
    view->setObjectName(QStringLiteral("view"));
    view->SetAcceptsPages(true);
    view->setAccessibleName(QStringLiteral("Page with the design"));
    btnOpenPage = MakeButton(QStringLiteral("&Open Page..."), this, {16, 368, 110, 25});
    btnSamplePage = MakeButton(QStringLiteral("Sam&ple Page"), this, {134, 368, 110, 25});
    // Sits 4 px below the buttons so its 17 px text lines up inside their 25 px height.
    // Form_Resize keeps the same pageRow + 4.
    lblPage = MakeLabel(QString(), this, {252, 372, 124, 17});
    lblPage->setAccessibleName(QStringLiteral("Page shown"));
}

void frmModernStyle::CreateStyleControls() {
    fraStyle = new QWidget(this);
    // Every style control is a child of this widget and is placed relative to it, so Form_Resize
    // only has to move this one widget.
    fraStyle->setGeometry(392, 0, kColumnWidth, 410);
    // The combo box is created and stored in cboLook inside the argument, before it is made the
    // label's buddy.
    MakeLabel(QStringLiteral("&Look:"), fraStyle, {0, 18, 62, 17})
        ->setBuddy(cboLook = WindowLook::MakeDropDownList(fraStyle, {64, 16, 168, 21}));
    cboLook->addItems({QStringLiteral("Classic 3D"), QStringLiteral("Flat")});
    cboLook->setAccessibleName(QStringLiteral("Look"));

    MakeLabel(QStringLiteral("&Width:"), fraStyle, {0, 46, 62, 17})
        ->setBuddy(cboWidth = WindowLook::MakeDropDownList(fraStyle, {64, 44, 114, 21}));
    // The pixel counts are written into the captions once, when the list is built.
    cboWidth->addItems({QStringLiteral("Classic (%1 px)").arg(kAutoWidthPixels),
                        QStringLiteral("Thin (%1 px)").arg(kThinWidthPixels),
                        QStringLiteral("Pixels")});
    cboWidth->setAccessibleName(QStringLiteral("Width"));
    // Placed at 64 + 114 + 4 = 182 and 50 px wide, so it ends at 232, the column's right edge.
    spnWidth = MakeSpinBox(fraStyle, {182, 44, 50, 21}, kMinWidthPixels, kMaxWidthPixels);
    spnWidth->setAccessibleName(QStringLiteral("Width in pixels"));

    MakeLabel(QStringLiteral("&Radius:"), fraStyle, {0, 74, 62, 17})
        ->setBuddy(spnRadius = MakeSpinBox(fraStyle, {64, 72, 56, 21}, 0, kMaxRadius));
    spnRadius->setAccessibleName(QStringLiteral("Corner radius"));

    // The entries in the order of ScrollbarGutter.
    MakeLabel(QStringLiteral("&Gutter:"), fraStyle, {0, 102, 62, 17})
        ->setBuddy(cboGutter = WindowLook::MakeDropDownList(fraStyle, {64, 100, 168, 21}));
    cboGutter->addItems(
        {QStringLiteral("Auto"), QStringLiteral("Stable"), QStringLiteral("Both edges")});
    cboGutter->setAccessibleName(QStringLiteral("Gutter"));
    cboGutter->setToolTip(QStringLiteral("Room kept for the bar while nothing scrolls"));

    // Check boxes span the whole 232 px column.
    chkArrows = MakeCheckBox(QStringLiteral("&Arrow buttons"), fraStyle, {0, 128, 232, 19});
}

// The rows are 26 px apart. Each label sits 2 px below its swatch and each button 1 px above it,
// which centres 17, 19 and 21 px heights on one line. The columns are swatch 80–120, Pick 126–176
// and Derive 182–232.
void frmModernStyle::CreateStateControls() {
    chkStates =
        MakeCheckBox(QStringLiteral("&Hover and pressed colours"), fraStyle, {0, 152, 232, 19});
    MakeLabel(QStringLiteral("Hover:"), fraStyle, {16, 178, 60, 17});
    picHover = MakeSwatch(fraStyle, {80, 176, 40, 19}, QStringLiteral("Hover colour"));
    btnHover = MakeButton(QStringLiteral("Pick..."), fraStyle, {126, 175, 50, 21});
    btnHoverDerive = MakeButton(QStringLiteral("Derive"), fraStyle, {182, 175, 50, 21});
    MakeLabel(QStringLiteral("Pressed:"), fraStyle, {16, 204, 60, 17});
    picPressed = MakeSwatch(fraStyle, {80, 202, 40, 19}, QStringLiteral("Pressed colour"));
    btnPressed = MakeButton(QStringLiteral("Pick..."), fraStyle, {126, 201, 50, 21});
    btnPressedDerive = MakeButton(QStringLiteral("Derive"), fraStyle, {182, 201, 50, 21});
    // The captions "Pick..." and "Derive" repeat, so the accessible names tell the buttons apart.
    btnHover->setAccessibleName(QStringLiteral("Pick the hover colour"));
    btnHoverDerive->setAccessibleName(QStringLiteral("Derive the hover colour"));
    btnPressed->setAccessibleName(QStringLiteral("Pick the pressed colour"));
    btnPressedDerive->setAccessibleName(QStringLiteral("Derive the pressed colour"));
}

// The track row has no Derive button, but the thumb row does. Only the thumb's label is kept in a
// member.
void frmModernStyle::CreateDarkControls() {
    chkDark = MakeCheckBox(QStringLiteral("&Dark variant"), fraStyle, {0, 228, 232, 19});
    MakeLabel(QStringLiteral("Track:"), fraStyle, {16, 254, 60, 17});
    picDark = MakeSwatch(fraStyle, {80, 252, 40, 19}, QStringLiteral("Dark track colour"));
    btnDark = MakeButton(QStringLiteral("Pick..."), fraStyle, {126, 251, 50, 21});
    btnDark->setAccessibleName(QStringLiteral("Pick the dark track colour"));
    lblDarkThumb = MakeLabel(QStringLiteral("Thumb:"), fraStyle, {16, 280, 60, 17});
    picDarkThumb = MakeSwatch(fraStyle, {80, 278, 40, 19}, QStringLiteral("Dark thumb colour"));
    btnDarkThumb = MakeButton(QStringLiteral("Pick..."), fraStyle, {126, 277, 50, 21});
    btnDarkThumbDerive = MakeButton(QStringLiteral("Derive"), fraStyle, {182, 277, 50, 21});
    btnDarkThumb->setAccessibleName(QStringLiteral("Pick the dark thumb colour"));
    btnDarkThumbDerive->setAccessibleName(QStringLiteral("Derive the dark thumb colour"));
}

void frmModernStyle::CreateContrast() {
    // The frame spans y 306 to 406 inside the 410 px high column.
    fraContrast = WindowLook::MakeGroupFrame(fraStyle, {0, 306, 232, 100});
    MakeLabel(QStringLiteral("Contrast (3:1 needed)"), fraContrast, {8, 6, 128, 17});
    MakeLabel(QStringLiteral("Light"), fraContrast, {136, 6, 44, 17});
    MakeLabel(QStringLiteral("Dark"), fraContrast, {184, 6, 44, 17});
    const QString rows[] = {QStringLiteral("Thumb on track"), QStringLiteral("Arrow on face")};
    const QString columns[] = {QStringLiteral("light"), QStringLiteral("dark")};
    // Fills a 2 × 2 grid. The rows sit at y 30 + 24 × row, giving 30 and 54. The columns sit at x
    // 136 + 48 × column, giving 136 and 184, under the Light and Dark headings.
    for (int row = 0; row < 2; ++row) {
        MakeLabel(rows[row], fraContrast, {8, 30 + 24 * row, 124, 17});
        for (int column = 0; column < 2; ++column) {
            // The figures are left empty here and are reached later through
            // lblContrast[row][column].
            QLabel* figure =
                MakeLabel(QString(), fraContrast, {136 + 48 * column, 30 + 24 * row, 48, 17});
            // For example, row 0, column 1 gets the name "Thumb on track dark".
            figure->setAccessibleName(rows[row] + QLatin1Char(' ') + columns[column]);
            lblContrast[row][column] = figure;
        }
    }
    MakeLabel(QStringLiteral("WCAG 1.4.11, non-text contrast"), fraContrast, {8, 78, 216, 17});
}

// Close at 514 is 16 px from the right edge of a 640 px client. Form_Resize keeps it there by
// measuring from the right.
void frmModernStyle::CreateCommands() {
    btnCopy = MakeButton(QStringLiteral("Copy CS&S"), this, {16, 416, 110, 25});
    btnCopyVariables = MakeButton(QStringLiteral("Copy &Variables"), this, {134, 416, 110, 25});
    btnCopyVariables->setToolTip(
        QStringLiteral("Copy the sheet with its colours as CSS custom properties"));
    btnExport = MakeButton(QStringLiteral("&Export..."), this, {252, 416, 110, 25});
    btnClose = MakeButton(QStringLiteral("&Close"), this, {514, 416, 110, 25});
}

void frmModernStyle::Form_Resize() {
    // Clamping to the designed size means a smaller window keeps the designed layout instead of
    // shrinking it. For example, at 800 × 552 the view is 520 × 444, the column moves to x 552 and
    // the commands move to y 516.
    const int w = std::max(width(), kDesignedSize.width());
    const int h = std::max(height(), kDesignedSize.height());
    view->setGeometry(16, 16, w - 16 - kColumnFromRight - 16, h - kViewFromBottom);
    const int pageRow = h - kPageRowFromBottom;
    btnOpenPage->move(16, pageRow);
    btnSamplePage->move(134, pageRow);
    // right() is x + width - 1, so the + 1 gives the view's edge. At the designed size this is 376
    // - 252 = 124 px, the width CreateView gives.
    lblPage->setGeometry(252, pageRow + 4, view->geometry().right() + 1 - 252, 17);
    // Must come after the label is resized, because the file name is shortened to fit the label's
    // width.
    ShowPageName();
    fraStyle->move(w - kColumnFromRight, 0);
    const int commands = h - kCommandsFromBottom;
    // These buttons keep their x and only follow the bottom edge.
    for (btn* b : {btnCopy, btnCopyVariables, btnExport})
        b->move(b->x(), commands);
    btnClose->move(w - 16 - btnClose->width(), commands);
}
