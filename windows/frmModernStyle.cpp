/*
 * Runs the modern-style window, which edits the ModernStyle held in the owner's design and keeps
 * its controls, contrast figures and shown rules in step with that design. Each user edit copies
 * the current style, changes one field and hands it to ChangeStyle, which drops edits that change
 * nothing, writes the style back, marks the design modified, refreshes everything and emits
 * StyleChanged. Changes made in the owner's window come through Design_Change, which gathers them
 * into one queued refresh. While ShowStyle sets controls from the design, showing_ is raised so
 * the spin boxes' signals are not taken as edits.
 */
#include "frmModernStyle.h"

#include "BrowserArea.h"
#include "Dialogs.h"
#include "ModernSample.h"
#include "WindowLook.h"
#include "btn.h"
#include "modCenter.h"
#include "quillmere/modern.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include <cmath>

using namespace quillmere;

namespace {
// Indexes of the width list's entries; ShowStyle and cboWidth_Click both map between them and
// ScrollbarWidth, so the list must keep this order.
constexpr int kWidthAuto = 0, kWidthThin = 1, kWidthPixels = 2;
// Text colour for a contrast figure below kNonTextContrast.
const QColor kLowContrastInk{0xA0, 0x00, 0x00};
// A dark grey track to start the dark variant from; Pick... makes it the user's own.
constexpr ColorValue kStartingDarkTrack = 0x302B2B;

// Besides filling the swatch, this gives it the colour as #-prefixed text for its accessible
// description, so it can be read without seeing it; only the low 24 bits are formatted.
void PaintSwatch(QLabel* swatch, ColorValue value) {
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, WindowLook::ToQColor(value));
    swatch->setPalette(palette);
    swatch->setAccessibleDescription(QLatin1Char('#') +
                                     QString::fromStdString(ColorToHtml(value & 0xFFFFFF)));
}
} // namespace

frmModernStyle::frmModernStyle(ScrollbarDesign& design, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      design_(design), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Quillmere - Modern Style"));
    WindowLook::SetWindowBackground(this);
    CreateView();
    CreateStyleControls();
    CreateStateControls();
    CreateDarkControls();
    CreateContrast();
    CreateCommands();
    // Controls stay greyed out for a while as the style is worked on: their captions must read.
    WindowLook::UseLegibleDisabledInk(this);
    ConnectHandlers();
    Form_Load();
}

void frmModernStyle::ConnectHandlers() {
    connect(view, &BrowserArea::PageLoaded, this, &frmModernStyle::PageLoaded);
    connect(view, &BrowserArea::Started, this, &frmModernStyle::view_Started);
    connect(view, &BrowserArea::PageDropped, this, &frmModernStyle::ShowOwnPage);
    connect(btnOpenPage, &btn::MouseDown, this, &frmModernStyle::btnOpenPage_MouseDown);
    connect(btnSamplePage, &btn::MouseDown, this, &frmModernStyle::btnSamplePage_MouseDown);
    connect(cboLook, &QComboBox::activated, this, &frmModernStyle::cboLook_Click);
    connect(cboWidth, &QComboBox::activated, this, &frmModernStyle::cboWidth_Click);
    connect(spnWidth, &QSpinBox::valueChanged, this, &frmModernStyle::spnWidth_Change);
    connect(spnRadius, &QSpinBox::valueChanged, this, &frmModernStyle::spnRadius_Change);
    connect(cboGutter, &QComboBox::activated, this, &frmModernStyle::cboGutter_Click);
    connect(chkArrows, &QCheckBox::clicked, this, &frmModernStyle::chkArrows_Click);
    connect(chkStates, &QCheckBox::clicked, this, &frmModernStyle::chkStates_Click);
    connect(chkDark, &QCheckBox::clicked, this, &frmModernStyle::chkDark_Click);
    connect(btnHover, &btn::MouseDown, this, &frmModernStyle::btnHover_MouseDown);
    connect(btnHoverDerive, &btn::MouseDown, this, &frmModernStyle::btnHoverDerive_MouseDown);
    connect(btnPressed, &btn::MouseDown, this, &frmModernStyle::btnPressed_MouseDown);
    connect(btnPressedDerive, &btn::MouseDown, this, &frmModernStyle::btnPressedDerive_MouseDown);
    connect(btnDark, &btn::MouseDown, this, &frmModernStyle::btnDark_MouseDown);
    connect(btnDarkThumb, &btn::MouseDown, this, &frmModernStyle::btnDarkThumb_MouseDown);
    connect(btnDarkThumbDerive, &btn::MouseDown, this,
            &frmModernStyle::btnDarkThumbDerive_MouseDown);
    connect(btnCopy, &btn::MouseDown, this, &frmModernStyle::btnCopy_MouseDown);
    connect(btnCopyVariables, &btn::MouseDown, this, &frmModernStyle::btnCopyVariables_MouseDown);
    connect(btnExport, &btn::MouseDown, this, &frmModernStyle::btnExport_MouseDown);
    connect(btnClose, &btn::MouseDown, this, &frmModernStyle::btnClose_MouseDown);
}

void frmModernStyle::Form_Load() {
    // kDesignedSize is a client size: the outer size adds the typical frame, while the minimum is
    // set on the client size alone.
    modCenter::SetOuterSize(this, kDesignedSize + modCenter::kTypicalFrame);
    setMinimumSize(kDesignedSize);
    modCenter::CenterOnScreen(this);
    // Lays the controls out for the starting size; later sizes come through resizeEvent.
    Form_Resize();
    // The handlers are already connected, so the spin box values set here fire valueChanged;
    // showing_ keeps them from being written back.
    ShowStyle();
    ShowContrast();
    ShowRules();
    ShowPage();
}

void frmModernStyle::resizeEvent(QResizeEvent* event) {
    // The base class handles the event first, then the controls are laid out for the new size.
    QDialog::resizeEvent(event);
    Form_Resize();
}

BrowserView* frmModernStyle::Browser() const {
    return view->Browser();
}

// ---- Keeping the controls in step with the design ----

void frmModernStyle::Design_Change() {
    // A refresh already queued covers this change too, so a burst of calls queues one lambda.
    if (refreshPending_)
        return;
    refreshPending_ = true;
    // The flag is cleared inside the lambda before the Show calls, so a change arriving during
    // them queues another refresh; with this as context, the lambda does not run if the window is
    // destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            refreshPending_ = false;
            ShowStyle();
            ShowContrast();
            ShowRules();
        },
        Qt::QueuedConnection);
}

void frmModernStyle::ShowStyle() {
    const ModernStyle& style = design_.Style();
    const bool flat = style.look == ScrollbarLook::Flat;
    // Only the spin boxes need this guard: the lists and check boxes are wired to activated and
    // clicked, which setCurrentIndex and setChecked do not emit.
    showing_ = true;
    // Index 1 is Flat and any other index Classic, the same mapping cboLook_Click uses.
    cboLook->setCurrentIndex(flat ? 1 : 0);
    cboWidth->setCurrentIndex(style.width == ScrollbarWidth::Auto   ? kWidthAuto
                              : style.width == ScrollbarWidth::Thin ? kWidthThin
                                                                    : kWidthPixels);
    // The spin box shows the width in pixels even for Auto or Thin; it can be edited only when the
    // width is Pixels.
    spnWidth->setValue(WidthInPixels(style));
    spnWidth->setEnabled(style.width == ScrollbarWidth::Pixels);
    spnRadius->setValue(style.radius);
    spnRadius->setEnabled(flat);
    // The gutter list's indexes are the ScrollbarGutter values, cast both ways here and in
    // cboGutter_Click.
    cboGutter->setCurrentIndex(static_cast<int>(style.gutter));
    // Only a flat bar offers the arrows choice; for a classic bar the box shows ticked and greyed
    // out.
    chkArrows->setChecked(flat ? style.arrows : true);
    chkArrows->setEnabled(flat);
    // Unsaid, the look decides: a flat thumb answers the pointer, the classic bar does not.
    const bool answers = EffectiveStates(style);
    chkStates->setChecked(answers);
    const ThumbStates states = ThumbStateColors(design_);
    PaintSwatch(picHover, states.hover);
    PaintSwatch(picPressed, states.pressed);
    for (QWidget* w : {static_cast<QWidget*>(picHover), static_cast<QWidget*>(picPressed)})
        w->setEnabled(answers);
    btnHover->SetEnabled(answers);
    btnPressed->SetEnabled(answers);
    // A Derive button is enabled only when the style holds its own colour for that state, since
    // all it does is reset that colour.
    btnHoverDerive->SetEnabled(answers && style.hover.has_value());
    btnPressedDerive->SetEnabled(answers && style.pressed.has_value());
    ShowDarkStyle();
    showing_ = false;
}

void frmModernStyle::ShowDarkStyle() {
    const ModernStyle& style = design_.Style();
    const std::optional<ScrollbarDesign> dark = DarkVariant(design_);
    chkDark->setChecked(dark.has_value());
    for (QLabel* swatch : {picDark, picDarkThumb})
        swatch->setVisible(dark.has_value());
    lblDarkThumb->setEnabled(dark.has_value());
    btnDark->SetEnabled(dark.has_value());
    btnDarkThumb->SetEnabled(dark.has_value());
    // A thumb of the old form is derived from its colour too: only a picked one goes back.
    btnDarkThumbDerive->SetEnabled(dark && style.darkThumb.has_value());
    if (!dark)
        return;
    // The dark variant's track and face colours fill the two dark swatches.
    const auto values = ModernPartValues(*dark);
    PaintSwatch(picDark, values[PartIndex(ScrollbarPart::Track)]);
    PaintSwatch(picDarkThumb, values[PartIndex(ScrollbarPart::Face)]);
}

void frmModernStyle::ShowContrast() {
    const std::optional<ScrollbarDesign> dark = DarkVariant(design_);
    const ContrastFigures figures[] = {ModernContrast(design_),
                                       dark ? ModernContrast(*dark) : ContrastFigures{}};
    for (int column = 0; column < 2; ++column) {
        const bool none = column == 1 && !dark;
        const std::optional<double> rows[] = {figures[column].thumbOnTrack,
                                              figures[column].arrowOnFace};
        for (int row = 0; row < 2; ++row) {
            QLabel* label = lblContrast[row][column];
            if (none || !rows[row]) {
                // A dash stands for a column with no dark variant or a figure that is empty.
                label->setText(QStringLiteral("-"));
                label->setAccessibleDescription(none ? QStringLiteral("no dark variant")
                                                     : QStringLiteral("no arrows"));
                WindowLook::SetTextColor(label, WindowLook::kInk);
                continue;
            }
            // Rounded down, so a figure just under the line never shows as 3.0:1.
            const double ratio = std::floor(*rows[row] * 10) / 10;
            // The mark tests the unrounded figure against kNonTextContrast, while the text shows
            // it rounded down: 2.97 becomes floor(29.7) / 10 = 2.9 and reads "2.9:1".
            const bool low = *rows[row] < kNonTextContrast;
            label->setText(QStringLiteral("%1:1%2")
                               .arg(ratio, 0, 'f', 1)
                               .arg(low ? QStringLiteral(" !") : QString()));
            label->setAccessibleDescription(low ? QStringLiteral("below 3:1")
                                                : QStringLiteral("enough"));
            WindowLook::SetTextColor(label, low ? kLowContrastInk : WindowLook::kInk);
        }
    }
}

// ---- The style's controls ----

void frmModernStyle::ChangeStyle(const ModernStyle& style) {
    // Equal styles return early, so choosing the entry already shown neither marks the design
    // modified nor emits StyleChanged.
    if (style == design_.Style())
        return;
    design_.SetStyle(style);
    modModified::DesignChanged = true;
    // The controls and figures are refreshed at once here, not through the queued Design_Change.
    ShowStyle();
    ShowContrast();
    ShowRules();
    emit StyleChanged();
}

std::optional<ColorValue> frmModernStyle::PickColor(ColorValue start) {
    const auto chosen = dialogs_.ChooseColor(this, WindowLook::ToQColor(start), true, false);
    // A cancelled colour dialog gives nullopt, and the callers then leave the style as it is.
    if (!chosen)
        return std::nullopt;
    return WindowLook::ToColorValue(*chosen);
}

void frmModernStyle::cboLook_Click() {
    ModernStyle style = design_.Style();
    style.look = cboLook->currentIndex() == 1 ? ScrollbarLook::Flat : ScrollbarLook::Classic;
    ChangeStyle(style);
}

void frmModernStyle::cboWidth_Click() {
    ModernStyle style = design_.Style();
    const int index = cboWidth->currentIndex();
    style.width = index == kWidthThin     ? ScrollbarWidth::Thin
                  : index == kWidthPixels ? ScrollbarWidth::Pixels
                                          : ScrollbarWidth::Auto;
    // Pixels start from the width the bar has now, so choosing it changes nothing yet.
    if (style.width == ScrollbarWidth::Pixels && design_.Style().width != ScrollbarWidth::Pixels)
        style.pixels = WidthInPixels(design_.Style());
    ChangeStyle(style);
}

void frmModernStyle::spnWidth_Change() {
    if (showing_)
        return;
    ModernStyle style = design_.Style();
    // Any edit of the pixel count also switches the width to Pixels.
    style.width = ScrollbarWidth::Pixels;
    style.pixels = spnWidth->value();
    ChangeStyle(style);
}

void frmModernStyle::spnRadius_Change() {
    if (showing_)
        return;
    ModernStyle style = design_.Style();
    style.radius = spnRadius->value();
    ChangeStyle(style);
}

void frmModernStyle::cboGutter_Click() {
    ModernStyle style = design_.Style();
    style.gutter = static_cast<ScrollbarGutter>(cboGutter->currentIndex());
    ChangeStyle(style);
}

void frmModernStyle::chkArrows_Click() {
    ModernStyle style = design_.Style();
    style.arrows = chkArrows->isChecked();
    ChangeStyle(style);
}

void frmModernStyle::chkStates_Click() {
    ModernStyle style = design_.Style();
    style.states = chkStates->isChecked();
    ChangeStyle(style);
}

void frmModernStyle::btnHover_MouseDown() {
    // The dialog starts from the hover colour in effect now, whether picked or not.
    if (const auto chosen = PickColor(ThumbStateColors(design_).hover)) {
        ModernStyle style = design_.Style();
        style.hover = *chosen;
        ChangeStyle(style);
    }
}

void frmModernStyle::btnHoverDerive_MouseDown() {
    ModernStyle style = design_.Style();
    style.hover.reset();
    ChangeStyle(style);
}

void frmModernStyle::btnPressed_MouseDown() {
    if (const auto chosen = PickColor(ThumbStateColors(design_).pressed)) {
        ModernStyle style = design_.Style();
        style.pressed = *chosen;
        ChangeStyle(style);
    }
}

void frmModernStyle::btnPressedDerive_MouseDown() {
    ModernStyle style = design_.Style();
    style.pressed.reset();
    ChangeStyle(style);
}

void frmModernStyle::chkDark_Click() {
    ModernStyle style = design_.Style();
    // Ticking or unticking clears any picked dark colours; ticking starts the track from
    // kStartingDarkTrack, and unticking leaves all three empty.
    style.dark.reset();
    style.darkThumb.reset();
    style.darkTrack =
        chkDark->isChecked() ? std::optional<ColorValue>(kStartingDarkTrack) : std::nullopt;
    ChangeStyle(style);
}

void frmModernStyle::btnDark_MouseDown() {
    const ModernStyle shown = WithNewDarkForm(design_.Style());
    // The dialog starts from the track of the style WithNewDarkForm returns, or from
    // kStartingDarkTrack when that style has none; the picked colour goes into that returned
    // style.
    if (const auto chosen = PickColor(shown.darkTrack.value_or(kStartingDarkTrack))) {
        ModernStyle style = shown;
        style.darkTrack = *chosen;
        ChangeStyle(style);
    }
}

void frmModernStyle::btnDarkThumb_MouseDown() {
    const std::optional<ScrollbarDesign> dark = DarkVariant(design_);
    // Without a dark variant there is no thumb to start from, so nothing happens; ShowDarkStyle
    // disables the button in that case.
    if (!dark)
        return;
    // The dialog starts from the dark variant's face colour as it is now, which may be derived
    // rather than picked.
    const ColorValue thumb = ModernPartValues(*dark)[PartIndex(ScrollbarPart::Face)];
    if (const auto chosen = PickColor(thumb)) {
        ModernStyle style = WithNewDarkForm(design_.Style());
        style.darkThumb = *chosen;
        ChangeStyle(style);
    }
}

void frmModernStyle::btnDarkThumbDerive_MouseDown() {
    ModernStyle style = design_.Style();
    style.darkThumb.reset();
    ChangeStyle(style);
}

void frmModernStyle::btnClose_MouseDown() {
    // The window is modeless, so it is closed rather than ended with accept or reject.
    close();
}
