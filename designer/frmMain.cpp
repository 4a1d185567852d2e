/*
 * Runs the designer's main window around one ScrollbarDesign record, design_. Colour dialogs,
 * screen capture, the text boxes and the base-colour box write into the record. They then refresh
 * only the affected controls through ShowPart, ShowBase and ApplyMode and emit DesignEdited, which
 * an open modern-style window follows. Opening, importing, saving, export, code and previews are
 * handed to other modules together with the record and the shared dialog object; after a load or
 * import DesignReplaced redraws everything. The shared DesignChanged flag decides whether New and
 * closing ask to save.
 */
#include "frmMain.h"

#include "DesignFiles.h"
#include "ImportStyles.h"
#include "PreviewCommands.h"
#include "ScrollbarMockup.h"
#include "WindowLook.h"
#include "btn.h"
#include "frmAbout.h"
#include "frmCode.h"
#include "frmColorCapture.h"
#include "frmExport.h"
#include "frmImport.h"
#include "frmModernStyle.h"
#include "modBeside.h"
#include "modCenter.h"
#include "modHTMLHelp.h"
#include "modMsgBox.h"
#include "modShellExecute.h"
#include "pictures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolBar>

using namespace quillmere;
using quillmere::modModified::DesignChanged;

namespace {
// Part labels are blue at rest and red while the pointer is over a piece of their part.
constexpr QColor kLabelRest{0x00, 0x00, 0xFF};
constexpr QColor kLabelHighlight{0xFF, 0x00, 0x00};

// Control index i stands for kAllParts[i], so every row of controls must follow that order.
ScrollbarPart Part(int index) {
    return kAllParts.at(static_cast<std::size_t>(index));
}

// Fits ShellOpenDocument to the callback the preview commands take, with no parameters and the
// show value fixed at 1.
void ShellOpen(const QString& verb, const QString& document, const QString& directory) {
    modShellExecute::ShellOpenDocument(verb, document, QString(), directory, 1);
}

} // namespace

// Menus and controls are made before anything names or connects them, and Form_Load runs last so
// the first design, the size and the status lights are set on finished controls.
frmMain::frmMain(Dialogs& dialogs, QWidget* parent) : QMainWindow(parent), dlgOpenDialog(dialogs) {
    setWindowTitle(QStringLiteral("Quillmere"));
    setWindowIcon(pictures::WindowIcon());
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    CreateMenus();
    CreateControls();
    SetAccessibleNames();
    ConnectHandlers();
    setAcceptDrops(true);
    Form_Load();
}

// textEdited is used rather than textChanged, so the setText calls of ShowPart and ShowBase are
// not taken for typing; each row's lambda carries its own index.
void frmMain::ConnectHandlers() {
    connect(mnuFileNew, &QAction::triggered, this, &frmMain::mnuFileNew_Click);
    connect(mnuFileOpen, &QAction::triggered, this, &frmMain::mnuFileOpen_Click);
    connect(mnuFileSave, &QAction::triggered, this, &frmMain::mnuFileSave_Click);
    connect(mnuFileExport, &QAction::triggered, this, &frmMain::mnuFileExport_Click);
    connect(mnuFileImport, &QAction::triggered, this, &frmMain::mnuFileImport_Click);
    connect(mnuFileGenerateCode, &QAction::triggered, this, &frmMain::mnuFileGenerateCode_Click);
    connect(mnuFileExit, &QAction::triggered, this, &frmMain::mnuFileExit_Click);
    connect(mnuPreviewWindow, &QAction::triggered, this, &frmMain::mnuPreviewWindow_Click);
    connect(mnuPreviewModernStyle, &QAction::triggered, this,
            &frmMain::mnuPreviewModernStyle_Click);
    connect(mnuPreviewInDefaultBrowser, &QAction::triggered, this,
            &frmMain::mnuPreviewInDefaultBrowser_Click);
    connect(mnuPreviewInInternetExplorer, &QAction::triggered, this,
            &frmMain::mnuPreviewInInternetExplorer_Click);
    connect(mnuHelpContents, &QAction::triggered, this, &frmMain::mnuHelpContents_Click);
    connect(mnuHelpIndex, &QAction::triggered, this, &frmMain::mnuHelpIndex_Click);
    connect(mnuHelpSearch, &QAction::triggered, this, &frmMain::mnuHelpSearch_Click);
    connect(mnuHelpVisit, &QAction::triggered, this, &frmMain::mnuHelpVisit_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);

    connect(btnLoad, &btn::MouseDown, this, &frmMain::btnLoad_MouseDown);
    connect(btnSave, &btn::MouseDown, this, &frmMain::btnSave_MouseDown);
    connect(btnSave, &btn::Click, this, &frmMain::btnSave_Click);
    connect(btnGenerateCode, &btn::MouseDown, this, &frmMain::btnGenerateCode_MouseDown);
    connect(btnShowPreviewWindow, &btn::MouseDown, this, &frmMain::btnShowPreviewWindow_MouseDown);
    for (int i = 0; i < kPartCount; ++i) {
        connect(btnSelectColor[i], &btn::MouseDown, this,
                [this, i] { btnSelectColor_MouseDown(i); });
        connect(txtHTML[i], &QLineEdit::textEdited, this, [this, i] { txtHTML_Change(i); });
        connect(btnCaptureColor[i], &btn::MouseDown, this,
                [this, i] { btnCaptureColor_MouseDown(i); });
    }
    connect(btnCaptureBaseColor, &btn::MouseDown, this, &frmMain::btnCaptureBaseColor_MouseDown);
    connect(btnSelectBaseColor, &btn::MouseDown, this, &frmMain::btnSelectBaseColor_MouseDown);
    connect(txtHTMLBase, &QLineEdit::textEdited, this, &frmMain::txtHTMLBase_Change);
    connect(chkBaseColor, &QCheckBox::clicked, this, &frmMain::chkBaseColor_Click);
    connect(Frame1, &ScrollbarMockup::scrollbar_MouseMove, this, &frmMain::scrollbar_MouseMove);
    connect(modMsgBox::Notifier(), &MsgBoxNotifier::Opened, this, &frmMain::MsgBox_Opened);
    connect(modMsgBox::Notifier(), &MsgBoxNotifier::Closed, this, &frmMain::MsgBox_Closed);
}

void frmMain::Form_Load() {
    // The menu bar lies inside Qt's client area, so it is added to the designed client size.
    resize(575, 514 + menuBar()->sizeHint().height());
    modCenter::CenterOnScreen(this);
    // Starts from a default record; DesignChanged is cleared after it is shown, and MsgBox_Closed
    // puts the lights in their resting state.
    design_ = ScrollbarDesign{};
    ShowDesign();
    DesignChanged = false;
    MsgBox_Closed();
}

// Finds the toolbar action whose data holds the key, or null when none does.
QAction* frmMain::ToolButton(const QString& key) const {
    for (QAction* action : Tool->actions())
        if (action->data().toString() == key)
            return action;
    return nullptr;
}

// ---- Keeping the controls in step with the record ----

void frmMain::ShowPart(int index) {
    txtHTML[index]->setText(QString::fromStdString(design_.PartText(Part(index))));
    // The mock-up numbers parts as the controls do, so the row index is passed straight to
    // PaintPart.
    Frame1->PaintPart(index, design_.PartColor(Part(index)));
}

void frmMain::ShowBase() {
    txtHTMLBase->setText(QString::fromStdString(design_.BaseText()));
    QPalette pal = picColor->palette();
    pal.setColor(QPalette::Window, WindowLook::ToQColor(design_.BaseColor()));
    picColor->setPalette(pal);
    // The swatch shows no text, so its colour is also given as '#' and the HTML form for screen
    // readers.
    picColor->setAccessibleDescription(QLatin1Char('#') +
                                       QString::fromStdString(ColorToHtml(design_.BaseColor())));
}

void frmMain::ApplyMode() {
    // Base mode disables each part row and enables the base controls, and the other way round; the
    // product panel picture is loaded the first time base mode is shown and kept after.
    const bool on = design_.BaseMode();
    chkBaseColor->setChecked(on);
    for (int i = 0; i < kPartCount; ++i) {
        scpart[i]->setEnabled(!on);
        txtHTML[i]->setEnabled(!on);
        btnSelectColor[i]->SetEnabled(!on);
        lblHex[i]->setEnabled(!on);
    }
    for (btn* b : btnCaptureColor)
        b->SetEnabled(!on);
    if (on && picQMX->pixmap().isNull())
        picQMX->setPixmap(pictures::ProductPanel());
    picQMX->setVisible(on);
    picColor->setVisible(on);
    lblBaseColor->setEnabled(on);
    lblHexBase->setEnabled(on);
    txtHTMLBase->setEnabled(on);
    btnSelectBaseColor->SetEnabled(on);
    btnCaptureBaseColor->SetEnabled(on);
}

void frmMain::ShowDesign() {
    for (int i = 0; i < kPartCount; ++i)
        ShowPart(i);
    ShowBase();
    // Last, so the enabled states follow the values just shown.
    ApplyMode();
}

// The change is told once, where the record changed: showing it is no change, and a whole design
// shown part by part would be told nine times over.
void frmMain::DesignReplaced() {
    ShowDesign();
    emit DesignEdited();
}

// ---- Commands of the window itself ----

void frmMain::mnuFileNew_Click() {
    // Asks only when DesignChanged is set; a Yes saves through btnSave_Click, whose button guard
    // does not apply since the sender here is the menu action. Then each part goes back to its
    // starting colour.
    if (DesignChanged &&
        dlgOpenDialog.Use().Message(
            this, QMessageBox::Information, QStringLiteral("Quillmere"),
            QStringLiteral("You have made changes in the current scrollbar design. Would you "
                           "like to save it before existing?"),
            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        btnSave_Click();
    for (int i = 0; i < kPartCount; ++i) {
        design_.SetPartColor(Part(i), StartingColor(Part(i)));
        ShowPart(i);
    }
    // A new design starts from the classic style, as a design file without one does.
    design_.SetStyle(ModernStyle{});
    emit DesignEdited();
    // Cleared after the emit, so the fresh design does not count as unsaved.
    DesignChanged = false;
}

void frmMain::mnuFileExit_Click() {
    close();
}

void frmMain::closeEvent(QCloseEvent* event) {
    Form_Unload();
    // Accepted after Form_Unload whatever the answer.
    event->accept();
}

void frmMain::Form_Unload() {
    if (DesignChanged) {
        modMsgBox::SetHeading(QStringLiteral("Save Changes ??"));
        modMsgBox::ShowMsgBox(QStringLiteral("You have made changes in the current Scrollbar "
                                             "Design. Would you like to save it before existing?"),
                              MsgButtonSet::YesNo, MsgIcon::YellowBlock);
        // The answer is read from modMsgBox::LastMsgResult once ShowMsgBox has returned; any
        // answer but Yes closes without saving.
        if (modMsgBox::LastMsgResult == static_cast<short>(MsgResult::Yes))
            btnSave_Click();
    }
    // Closing is never cancelled: every other window goes with this one, and the program ends
    // when the last window has closed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
}

// ---- Commands owned elsewhere ----

void frmMain::mnuFileOpen_Click() {
    // When Load returns false nothing is reshown or emitted, and the window stays as it was.
    if (DesignFiles::Load(this, dlgOpenDialog, design_))
        DesignReplaced();
}

void frmMain::mnuFileImport_Click() {
    if (ImportStyles::Import(this, dlgOpenDialog, design_, frmImport::ChooseRule))
        DesignReplaced();
}

void frmMain::mnuFileSave_Click() {
    DesignFiles::Save(this, dlgOpenDialog, design_);
}

void frmMain::mnuFileGenerateCode_Click() {
    frmCode::ShowCode(this, QString::fromStdString(GenerateHTMLCode(design_)));
}

void frmMain::mnuHelpVisit_Click() {
    // The address is converted with its length, so it need not end in a null character.
    modShellExecute::ShellOpenDocument(
        QStringLiteral("Open"), QString::fromUtf8(kMakerAddress.data(), kMakerAddress.size()),
        QString(), QString(), 1);
}

void frmMain::mnuFileExport_Click() {
    frmExport::ShowExport(this, dlgOpenDialog.Use(), design_);
}

void frmMain::mnuPreviewWindow_Click() {
    PreviewCommands::PreviewWindow(this, dlgOpenDialog.Use(), design_,
                                   QCoreApplication::applicationDirPath());
}

void frmMain::mnuPreviewModernStyle_Click() {
    // The modern-style window is made once per run and then reused; its connection to DesignEdited
    // makes it follow every change this window emits, and it is placed only when made.
    if (!modernStyle_) {
        modernStyle_ = new frmModernStyle(design_, dlgOpenDialog.Use(), this);
        connect(this, &frmMain::DesignEdited, modernStyle_, &frmModernStyle::Design_Change);
        // Beside this window, so the colours can be changed while the page shows them; where
        // the user moves it from there, it stays for the run.
        modBeside::PlaceBeside(modernStyle_, this, ColourBoxesArea());
    }
    modernStyle_->show();
    modernStyle_->raise();
    modernStyle_->activateWindow();
}

QRect frmMain::ColourBoxesArea() const {
    // The union, in screen coordinates, of every colour text box and capture button, base ones
    // included; it starts as a null rectangle, which the first union replaces.
    QRect area;
    const auto add = [&](const QWidget* w) {
        area |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    };
    for (int i = 0; i < kPartCount; ++i) {
        add(txtHTML[i]);
        add(btnCaptureColor[i]);
    }
    add(txtHTMLBase);
    add(btnCaptureBaseColor);
    return area;
}

void frmMain::mnuPreviewInDefaultBrowser_Click() {
    PreviewCommands::PreviewInDefaultBrowser(this, dlgOpenDialog.Use(), design_,
                                             QCoreApplication::applicationDirPath(), ShellOpen);
}

void frmMain::mnuPreviewInInternetExplorer_Click() {
    PreviewCommands::PreviewInInternetExplorer(this, dlgOpenDialog.Use(), design_,
                                               QCoreApplication::applicationDirPath(), ShellOpen);
}

void frmMain::mnuHelpContents_Click() {
    modHTMLHelp::ShowHelpContents(this);
}

void frmMain::mnuHelpIndex_Click() {
    modHTMLHelp::ShowHelpIndex(this);
}

void frmMain::mnuHelpSearch_Click() {
    modHTMLHelp::ShowHelpSearch(this);
}

void frmMain::mnuHelpAbout_Click() {
    frmAbout::ShowAbout(this, dlgOpenDialog.Use());
}

void frmMain::Tool_ButtonClick(const QString& key) {
    // Looks the key up in ToolbarCommands and calls the first matching entry that has a handler;
    // an unknown key or an entry without handler does nothing.
    for (const ToolbarCommand& command : ToolbarCommands())
        if (command.handler && key == QLatin1String(command.key))
            return (this->*command.handler)();
}

void frmMain::btnLoad_MouseDown() {
    // The toolbar buttons act on press, each doing what its menu command does.
    mnuFileOpen_Click();
}
void frmMain::btnSave_MouseDown() {
    mnuFileSave_Click();
}
void frmMain::btnGenerateCode_MouseDown() {
    mnuFileGenerateCode_Click();
}
void frmMain::btnShowPreviewWindow_MouseDown() {
    mnuPreviewWindow_Click();
}

void frmMain::btnSave_Click() {
    // New and the close question save through here. From the button itself, the click that
    // ends a mouse press comes after the release has set it back to normal, and that press has
    // saved already; the access key saves through MouseDown.
    if (sender() == btnSave && btnSave->State() != ButtonState::Pressed)
        return;
    mnuFileSave_Click();
}

// ---- Colour selection and base-colour mode ----

void frmMain::btnSelectColor_MouseDown(int index) {
    dlgOpenDialog.Flags = CommonDialog::cdlCCRGBInit | CommonDialog::cdlCCFullOpen;
    const auto chosen = dlgOpenDialog.ShowColor(this);
    // An empty result means no colour was chosen, and nothing changes.
    if (!chosen)
        return;
    design_.SetPartColor(Part(index), WindowLook::ToColorValue(*chosen));
    // Marks the design unsaved before it is shown and announced.
    DesignChanged = true;
    ShowPart(index);
    emit DesignEdited();
}

void frmMain::btnSelectBaseColor_MouseDown() {
    const auto chosen = dlgOpenDialog.ShowColor(this);
    if (!chosen)
        return;
    design_.SetBaseColor(WindowLook::ToColorValue(*chosen));
    DesignChanged = true;
    ShowBase();
    emit DesignEdited();
}

// ---- Screen colour capture ----

void frmMain::btnCaptureColor_MouseDown(int index) {
    OpenCapture(modCapture::PartTarget(index));
}

void frmMain::btnCaptureBaseColor_MouseDown() {
    OpenCapture(CaptureTarget::Base);
}

void frmMain::OpenCapture(CaptureTarget target) {
    // This window hides while the capture window is up and shows again when that window reports
    // Unloaded; a new capture window is made for each capture.
    hide();
    auto* capture = new frmColorCapture(target);
    connect(capture, &frmColorCapture::Applied, this, &frmMain::CaptureColor_Applied);
    connect(capture, &frmColorCapture::Unloaded, this, &QWidget::show);
    capture->show();
}

void frmMain::CaptureColor_Applied(CaptureTarget target, const QString& text, ColorValue colour) {
    modCapture::WriteCapture(design_, target, text, colour);
    // WriteCapture puts the colour and text in the record; a part target is cast straight to the
    // part index, so only that one row is reshown.
    if (target == CaptureTarget::Base)
        ShowBase();
    else
        ShowPart(static_cast<int>(target));
    emit DesignEdited();
}

void frmMain::chkBaseColor_Click() {
    // The record's mode is set from the box first, so ApplyMode reads the new state.
    design_.SetBaseMode(chkBaseColor->isChecked());
    ApplyMode();
    emit DesignEdited();
}

void frmMain::txtHTML_Change(int index) {
    // Only the record changes; the box is not refilled, so the cursor and typed text stay as they
    // are.
    design_.SetPartText(Part(index), txtHTML[index]->text().toStdString());
    emit DesignEdited();
}

void frmMain::txtHTMLBase_Change() {
    design_.SetBaseText(txtHTMLBase->text().toStdString());
    emit DesignEdited();
}

// ---- Hover feedback ----

void frmMain::scrollbar_MouseMove(int piece) {
    // A piece number becomes its part through PiecePart: moving over piece 4, the button face,
    // gives PiecePart[4] = 0, so label 0 turns red and every other label blue.
    HighlightLabel(modMockup::PiecePart[piece]);
}

void frmMain::HighlightLabel(int part) {
    for (int j = 0; j < kPartCount; ++j)
        if (j != part)
            WindowLook::SetTextColor(scpart[j], kLabelRest);
    WindowLook::SetTextColor(scpart[part], kLabelHighlight);
}

void frmMain::Form_MouseMove(const QPoint& pos) {
    // Only the bare background resets the labels; over any control the highlight stays.
    if (client->childAt(pos))
        return;
    for (QLabel* label : scpart)
        WindowLook::SetTextColor(label, kLabelRest);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // Events of any control other than the client area are first offered to TextBoxDrag; one it
    // takes goes no further.
    if (watched != client && TextBoxDrag(event))
        return true;
    // A text box claims keys such as Ctrl+E (end of line) before the menu sees them; the menu's
    // commands win, as they do in any window of the program.
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit*>(watched)) {
        // The pressed keys are compared with each shortcut of the menu bar's actions, skipping
        // actions without one; on a match, ignoring the override and stopping it leaves the key to
        // the shortcut, so the text box never handles it.
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* action : menuBar()->findChildren<QAction*>())
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed) {
                event->ignore();
                return true;
            }
    }
    // Mouse moves and resizes of the client area reach their handlers and still pass on to
    // QMainWindow.
    if (watched == client && event->type() == QEvent::MouseMove)
        Form_MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (watched == client && event->type() == QEvent::Resize)
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

// ---- Status lights ----

void frmMain::MsgBox_Opened() {
    // Panels 1 and 2 change picture while a message box is open; MsgBox_Closed restores them, and
    // Form_Load calls it for the first state.
    StatusPanel[1]->setPixmap(pictures::Light(1));
    StatusPanel[2]->setPixmap(pictures::Light(4));
}

void frmMain::MsgBox_Closed() {
    StatusPanel[1]->setPixmap(pictures::Light(2));
    StatusPanel[2]->setPixmap(pictures::Light(1));
}
