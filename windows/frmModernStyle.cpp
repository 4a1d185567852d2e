#include "frmModernStyle.h"

#include "BrowserEngine.h"
#include "BrowserEngineLoader.h"
#include "Dialogs.h"
#include "ModernSample.h"
#include "WindowLook.h"
#include "btn.h"
#include "frmExport.h"
#include "modCenter.h"
#include "quillmere/modern.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QSpinBox>

#include <cmath>

using namespace quillmere;

namespace {
constexpr QRect kViewArea{16, 16, 360, 316};
constexpr int kWidthAuto = 0, kWidthThin = 1, kWidthPixels = 2;
const QColor kLowContrastInk{0xA0, 0x00, 0x00};

btn* MakeButton(const QString& caption, QWidget* parent, QRect geometry) {
    auto* b = new btn(caption, parent);
    b->setGeometry(geometry);
    b->SetAccessKeyRunsMouseDown(true);
    return b;
}

QLabel* MakeLabel(const QString& caption, QWidget* parent, QRect geometry) {
    auto* label = new QLabel(caption, parent);
    label->setGeometry(geometry);
    return label;
}

// A colour swatch: a framed patch filled with the colour.
QLabel* MakeSwatch(QWidget* parent, QRect geometry, const QString& name) {
    auto* swatch = new QLabel(parent);
    swatch->setGeometry(geometry);
    swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    swatch->setAutoFillBackground(true);
    swatch->setAccessibleName(name);
    return swatch;
}

void PaintSwatch(QLabel* swatch, ColorValue value) {
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, WindowLook::ToQColor(value));
    swatch->setPalette(palette);
    swatch->setAccessibleDescription(QLatin1Char('#') +
                                     QString::fromStdString(ColorToHtml(value & 0xFFFFFF)));
}

QSpinBox* MakeSpinBox(QWidget* parent, QRect geometry, int lowest, int highest) {
    auto* spin = new QSpinBox(parent);
    spin->setGeometry(geometry);
    spin->setRange(lowest, highest);
    spin->setSuffix(QStringLiteral(" px"));
    WindowLook::SetTextBoxBackground(spin);
    return spin;
}
} // namespace

frmModernStyle::frmModernStyle(ScrollbarDesign& design, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      design_(design), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Quillmere - Modern Style"));
    WindowLook::SetWindowBackground(this);

    // The window comes up at once; an engine not yet loaded is loaded once the window is on the
    // screen, and the page fills in when it is ready.
    if (BrowserEngineLoader::Tried() || !BrowserEngineLoader::ModuleExists()) {
        StartBrowser();
    } else {
        view = new QWidget(this);
        QPalette page = view->palette();
        page.setColor(QPalette::Window, Qt::white);
        view->setPalette(page);
        view->setAutoFillBackground(true);
        view->setGeometry(kViewArea);
        browserPending_ = true;
    }
    CreateStyleControls();
    CreateStateControls();
    CreateContrast();
    btnCopy = MakeButton(QStringLiteral("Copy CS&S"), this, {16, 344, 110, 25});
    btnExport = MakeButton(QStringLiteral("&Export..."), this, {134, 344, 110, 25});
    btnClose = MakeButton(QStringLiteral("&Close"), this, {514, 344, 110, 25});
    ConnectHandlers();
    Form_Load();
}

void frmModernStyle::CreateStyleControls() {
    MakeLabel(QStringLiteral("&Look:"), this, {392, 18, 62, 17})
        ->setBuddy(cboLook = WindowLook::MakeDropDownList(this, {456, 16, 168, 21}));
    cboLook->addItems({QStringLiteral("Classic 3D"), QStringLiteral("Flat")});
    cboLook->setAccessibleName(QStringLiteral("Look"));

    MakeLabel(QStringLiteral("&Width:"), this, {392, 46, 62, 17})
        ->setBuddy(cboWidth = WindowLook::MakeDropDownList(this, {456, 44, 114, 21}));
    cboWidth->addItems({QStringLiteral("Classic (%1 px)").arg(kAutoWidthPixels),
                        QStringLiteral("Thin (%1 px)").arg(kThinWidthPixels),
                        QStringLiteral("Pixels")});
    cboWidth->setAccessibleName(QStringLiteral("Width"));
    spnWidth = MakeSpinBox(this, {574, 44, 50, 21}, kMinWidthPixels, kMaxWidthPixels);
    spnWidth->setAccessibleName(QStringLiteral("Width in pixels"));

    MakeLabel(QStringLiteral("&Radius:"), this, {392, 74, 62, 17})
        ->setBuddy(spnRadius = MakeSpinBox(this, {456, 72, 56, 21}, 0, kMaxRadius));
    spnRadius->setAccessibleName(QStringLiteral("Corner radius"));
    chkArrows = new QCheckBox(QStringLiteral("&Arrow buttons"), this);
    chkArrows->setGeometry(392, 100, 232, 19);
}

void frmModernStyle::CreateStateControls() {
    chkStates = new QCheckBox(QStringLiteral("&Hover and pressed colours"), this);
    chkStates->setGeometry(392, 124, 232, 19);
    MakeLabel(QStringLiteral("Hover:"), this, {408, 150, 60, 17});
    picHover = MakeSwatch(this, {472, 148, 40, 19}, QStringLiteral("Hover colour"));
    btnHover = MakeButton(QStringLiteral("Pick..."), this, {518, 147, 50, 21});
    btnHoverDerive = MakeButton(QStringLiteral("Derive"), this, {574, 147, 50, 21});
    MakeLabel(QStringLiteral("Pressed:"), this, {408, 176, 60, 17});
    picPressed = MakeSwatch(this, {472, 174, 40, 19}, QStringLiteral("Pressed colour"));
    btnPressed = MakeButton(QStringLiteral("Pick..."), this, {518, 173, 50, 21});
    btnPressedDerive = MakeButton(QStringLiteral("Derive"), this, {574, 173, 50, 21});
    btnHover->setAccessibleName(QStringLiteral("Pick the hover colour"));
    btnHoverDerive->setAccessibleName(QStringLiteral("Derive the hover colour"));
    btnPressed->setAccessibleName(QStringLiteral("Pick the pressed colour"));
    btnPressedDerive->setAccessibleName(QStringLiteral("Derive the pressed colour"));

    chkDark = new QCheckBox(QStringLiteral("&Dark variant"), this);
    chkDark->setGeometry(392, 202, 78, 19);
    picDark = MakeSwatch(this, {472, 202, 40, 19}, QStringLiteral("Dark track colour"));
    btnDark = MakeButton(QStringLiteral("Pick..."), this, {518, 201, 50, 21});
    btnDark->setAccessibleName(QStringLiteral("Pick the dark track colour"));
}

void frmModernStyle::CreateContrast() {
    fraContrast = WindowLook::MakeGroupFrame(this, {392, 232, 232, 100});
    MakeLabel(QStringLiteral("Contrast (3:1 needed)"), fraContrast, {8, 6, 128, 17});
    MakeLabel(QStringLiteral("Light"), fraContrast, {136, 6, 44, 17});
    MakeLabel(QStringLiteral("Dark"), fraContrast, {184, 6, 44, 17});
    const QString rows[] = {QStringLiteral("Thumb on track"), QStringLiteral("Arrow on face")};
    const QString columns[] = {QStringLiteral("light"), QStringLiteral("dark")};
    for (int row = 0; row < 2; ++row) {
        MakeLabel(rows[row], fraContrast, {8, 30 + 24 * row, 124, 17});
        for (int column = 0; column < 2; ++column) {
            QLabel* figure =
                MakeLabel(QString(), fraContrast, {136 + 48 * column, 30 + 24 * row, 48, 17});
            figure->setAccessibleName(rows[row] + QLatin1Char(' ') + columns[column]);
            lblContrast[row][column] = figure;
        }
    }
    MakeLabel(QStringLiteral("WCAG 1.4.11, non-text contrast"), fraContrast, {8, 78, 216, 17});
}

void frmModernStyle::ConnectHandlers() {
    connect(cboLook, &QComboBox::activated, this, &frmModernStyle::cboLook_Click);
    connect(cboWidth, &QComboBox::activated, this, &frmModernStyle::cboWidth_Click);
    connect(spnWidth, &QSpinBox::valueChanged, this, &frmModernStyle::spnWidth_Change);
    connect(spnRadius, &QSpinBox::valueChanged, this, &frmModernStyle::spnRadius_Change);
    connect(chkArrows, &QCheckBox::clicked, this, &frmModernStyle::chkArrows_Click);
    connect(chkStates, &QCheckBox::clicked, this, &frmModernStyle::chkStates_Click);
    connect(chkDark, &QCheckBox::clicked, this, &frmModernStyle::chkDark_Click);
    connect(btnHover, &btn::MouseDown, this, &frmModernStyle::btnHover_MouseDown);
    connect(btnHoverDerive, &btn::MouseDown, this, &frmModernStyle::btnHoverDerive_MouseDown);
    connect(btnPressed, &btn::MouseDown, this, &frmModernStyle::btnPressed_MouseDown);
    connect(btnPressedDerive, &btn::MouseDown, this, &frmModernStyle::btnPressedDerive_MouseDown);
    connect(btnDark, &btn::MouseDown, this, &frmModernStyle::btnDark_MouseDown);
    connect(btnCopy, &btn::MouseDown, this, &frmModernStyle::btnCopy_MouseDown);
    connect(btnExport, &btn::MouseDown, this, &frmModernStyle::btnExport_MouseDown);
    connect(btnClose, &btn::MouseDown, this, &frmModernStyle::btnClose_MouseDown);
}

void frmModernStyle::Form_Load() {
    modCenter::SetOuterSize(this, QSize(640, 380) + modCenter::kTypicalFrame);
    setFixedSize(size());
    modCenter::CenterOnScreen(this);
    ShowStyle();
    ShowContrast();
    ShowRules();
}

// ---- The engine's view ----

// The browser control in the view's place, or the line saying why there is none.
void frmModernStyle::StartBrowser() {
    QWidget* placeholder = view;
    QString missing;
    QString why = QStringLiteral("No browser engine here: the sheet can still be copied and "
                                 "exported.");
    if (BrowserEngine* engine = BrowserEngineLoader::Engine(&missing)) {
        browser_ = engine->CreateOwnView(this);
        if (!browser_) {
            const QString problem = engine->Problem();
            why = QStringLiteral("The browser engine cannot run here: %1.")
                      .arg(problem.isEmpty() ? QStringLiteral("it did not start") : problem);
            missing = why;
        }
    }
    if (browser_) {
        browser_->SetLoadFinished([this](bool ok) { emit PageLoaded(ok); });
        view = browser_->Widget();
    } else {
        auto* line = new QLabel(why, this);
        line->setAlignment(Qt::AlignCenter);
        line->setWordWrap(true);
        line->setToolTip(missing);
        view = line;
    }
    view->setObjectName(QStringLiteral("view"));
    view->setGeometry(kViewArea);
    if (!placeholder) {
        if (browser_)
            browser_->ShowHtml(QString::fromStdString(ModernSample::Page()));
        return;
    }
    setTabOrder(view, cboLook);
    if (!browser_) {
        view->show();
        delete placeholder;
        return;
    }
    // Shown in a window already on the screen before its page has loaded, the view would start
    // drawing an empty page and delay the loading: it takes the blank area's place once loaded.
    view->hide();
    connect(this, &frmModernStyle::PageLoaded, placeholder, [this, placeholder] {
        view->show();
        placeholder->deleteLater();
    });
    shownRules_.clear();
    ShowRules();
    browser_->ShowHtml(QString::fromStdString(ModernSample::Page()));
}

void frmModernStyle::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // Queued, so the engine loads once this first frame has been handed to the window system.
    if (browserPending_) {
        browserPending_ = false;
        QMetaObject::invokeMethod(this, &frmModernStyle::Browser_Start, Qt::QueuedConnection);
    }
}

void frmModernStyle::Browser_Start() {
    StartBrowser();
}

void frmModernStyle::ShowRules() {
    const QString rules = QString::fromStdString(ModernSample::Rules(design_));
    if (rules == shownRules_)
        return;
    shownRules_ = rules;
    if (browser_)
        browser_->SetUserStyleSheet(rules);
    emit RulesShown();
}

// ---- Keeping the controls in step with the design ----

void frmModernStyle::Design_Change() {
    if (refreshPending_)
        return;
    refreshPending_ = true;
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
    showing_ = true;
    cboLook->setCurrentIndex(flat ? 1 : 0);
    cboWidth->setCurrentIndex(style.width == ScrollbarWidth::Auto   ? kWidthAuto
                              : style.width == ScrollbarWidth::Thin ? kWidthThin
                                                                    : kWidthPixels);
    spnWidth->setValue(WidthInPixels(style));
    spnWidth->setEnabled(style.width == ScrollbarWidth::Pixels);
    spnRadius->setValue(style.radius);
    spnRadius->setEnabled(flat);
    chkArrows->setChecked(flat ? style.arrows : true);
    chkArrows->setEnabled(flat);
    const bool answers = EffectiveStates(style);
    chkStates->setChecked(answers);
    const ThumbStates states = ThumbStateColors(design_);
    PaintSwatch(picHover, states.hover);
    PaintSwatch(picPressed, states.pressed);
    for (QWidget* w : {static_cast<QWidget*>(picHover), static_cast<QWidget*>(picPressed)})
        w->setEnabled(answers);
    btnHover->SetEnabled(answers);
    btnPressed->SetEnabled(answers);
    btnHoverDerive->SetEnabled(answers && style.hover.has_value());
    btnPressedDerive->SetEnabled(answers && style.pressed.has_value());
    const bool dark = HasDarkVariant(style);
    chkDark->setChecked(dark);
    picDark->setVisible(dark);
    if (dark)
        PaintSwatch(picDark,
                    ModernPartValues(*DarkVariant(design_))[PartIndex(ScrollbarPart::Track)]);
    btnDark->SetEnabled(dark);
    showing_ = false;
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
                label->setText(QStringLiteral("-"));
                label->setAccessibleDescription(none ? QStringLiteral("no dark variant")
                                                     : QStringLiteral("no arrows"));
                WindowLook::SetTextColor(label, WindowLook::kInk);
                continue;
            }
            // Rounded down, so a figure just under the line never shows as 3.0:1.
            const double ratio = std::floor(*rows[row] * 10) / 10;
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
    if (style == design_.Style())
        return;
    design_.SetStyle(style);
    modModified::DesignChanged = true;
    ShowStyle();
    ShowContrast();
    ShowRules();
    emit StyleChanged();
}

std::optional<ColorValue> frmModernStyle::PickColor(ColorValue start) {
    const auto chosen = dialogs_.ChooseColor(this, WindowLook::ToQColor(start), true, false);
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
    style.dark.reset();
    style.darkThumb.reset();
    // A dark grey track to start from; Pick... makes it the user's own.
    style.darkTrack = chkDark->isChecked() ? std::optional<ColorValue>(0x302B2B) : std::nullopt;
    ChangeStyle(style);
}

void frmModernStyle::btnDark_MouseDown() {
    const ModernStyle shown = WithNewDarkForm(design_.Style());
    if (const auto chosen = PickColor(shown.darkTrack.value_or(0x302B2B))) {
        ModernStyle style = shown;
        style.darkTrack = *chosen;
        ChangeStyle(style);
    }
}

// ---- Taking the sheet away ----

void frmModernStyle::btnCopy_MouseDown() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(GenerateModernCSSCode(design_)));
}

void frmModernStyle::btnExport_MouseDown() {
    frmExport window(design_, dialogs_, this);
    window.filetype->setCurrentIndex(static_cast<int>(ExportType::ModernStyleSheet));
    window.exec();
}

void frmModernStyle::btnClose_MouseDown() {
    close();
}
