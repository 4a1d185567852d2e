// The designer window: lays out the controls, keeps them in step with the design, and forwards
// each command to the code that owns it.
#pragma once

#include <QMainWindow>
#include <array>
#include <span>

#include "CaptureTarget.h"
#include "CommonDialog.h"
#include "quillmere/core.h"

class btn;
class ScrollbarMockup;
class frmModernStyle;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(Dialogs& dialogs = RealDialogs(), QWidget* parent = nullptr);

    const quillmere::ScrollbarDesign& Design() const { return design_; }
    // Loads the named design file as Load does after its dialog (the command line, a drop).
    void OpenDesignFile(const QString& name);
    // The toolbar button with this key, for the dispatch and for tests.
    QAction* ToolButton(const QString& key) const;
    // The modern-style window once it has been opened; it is kept for the run.
    frmModernStyle* ModernStyleWindow() const { return modernStyle_; }
    // Where the colour boxes are on the screen, from the parts' text boxes to their Capture Color
    // buttons and the base colour's: what a window opened beside this one leaves uncovered.
    QRect ColourBoxesArea() const;

    // Controls, with the names the rest of the program knows them by.
    QWidget* client; // the area below the menu bar that every position is measured in
    QToolBar* Tool;
    QWidget* StatusBar;
    std::array<QLabel*, 3> StatusPanel{};
    QFrame* Shape2;
    ScrollbarMockup* Frame1;
    QLabel* picQMX;
    std::array<QLabel*, quillmere::kPartCount> scpart{};
    std::array<QLabel*, quillmere::kPartCount> lblHex{};
    std::array<QLineEdit*, quillmere::kPartCount> txtHTML{};
    std::array<btn*, quillmere::kPartCount> btnSelectColor{};
    std::array<btn*, quillmere::kPartCount> btnCaptureColor{}; // btnCaptureColor0 .. 6
    QGroupBox* Frame2;
    QCheckBox* chkBaseColor;
    QLabel* lblBaseColor;
    QLabel* picColor;
    QLabel* lblHexBase;
    QLineEdit* txtHTMLBase;
    btn* btnSelectBaseColor;
    btn* btnCaptureBaseColor;
    btn* btnLoad;
    btn* btnSave;
    btn* btnShowPreviewWindow;
    btn* btnGenerateCode;

    QMenu* mnuFile;
    QAction* mnuFileNew;
    QAction* mnuFileOpen;
    QAction* mnuFileSave;
    QAction* mnuFileExport;
    QAction* mnuFileImport;
    QAction* mnuFileGenerateCode;
    QAction* mnuFileExit;
    QMenu* mnuPreview;
    QAction* mnuPreviewWindow;
    QAction* mnuPreviewModernStyle;
    QMenu* mnuPreviewInBrowser;
    QAction* mnuPreviewInDefaultBrowser;
    QAction* mnuPreviewInInternetExplorer;
    QMenu* mnuHelp;
    QAction* mnuHelpContents;
    QAction* mnuHelpIndex;
    QAction* mnuHelpSearch;
    QAction* mnuHelpVisit;
    QAction* mnuHelpAbout;

    CommonDialog dlgOpenDialog;

    // Handlers.
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileExport_Click();
    void mnuFileImport_Click();
    void mnuFileGenerateCode_Click();
    void mnuFileExit_Click();
    void mnuPreviewWindow_Click();
    void mnuPreviewModernStyle_Click();
    void mnuPreviewInDefaultBrowser_Click();
    void mnuPreviewInInternetExplorer_Click();
    void mnuHelpContents_Click();
    void mnuHelpIndex_Click();
    void mnuHelpSearch_Click();
    void mnuHelpVisit_Click();
    void mnuHelpAbout_Click();
    void Tool_ButtonClick(const QString& key);
    void btnLoad_MouseDown();
    void btnSave_MouseDown();
    void btnSave_Click();
    void btnGenerateCode_MouseDown();
    void btnShowPreviewWindow_MouseDown();
    void btnSelectColor_MouseDown(int index);
    void btnSelectBaseColor_MouseDown();
    void btnCaptureColor_MouseDown(int index);
    void btnCaptureBaseColor_MouseDown();
    void CaptureColor_Applied(CaptureTarget target, const QString& text,
                              quillmere::ColorValue colour);
    void chkBaseColor_Click();
    void txtHTML_Change(int index);
    void txtHTMLBase_Change();
    void scrollbar_MouseMove(int piece);
    void Form_MouseMove(const QPoint& pos);
    void HighlightLabel(int part);

signals:
    // The design changed here: a colour, a text, the mode, or a whole design loaded or imported.
    void DesignEdited();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct ToolbarCommand {
        const char* key; // the picture's key; a separator has no tip and no handler
        const char* tip;
        void (frmMain::*handler)();
    };
    static std::span<const ToolbarCommand> ToolbarCommands();

    void CreateControls();
    void CreatePartRows();
    void CreateBaseGroup();
    void CreateMenus();
    void CreateToolbar();
    void CreateStatusBar();
    void ConnectHandlers();
    void Form_Resize();
    bool TextBoxDrag(QEvent* event);
    void SetAccessibleNames();

    void Form_Load();
    void Form_Unload();
    void MsgBox_Opened();
    void MsgBox_Closed();
    void OpenCapture(CaptureTarget target);

    // Keep the controls in step with the record.
    void ShowPart(int index);
    void ShowBase();
    void ApplyMode();
    void ShowDesign();
    // A whole design was read into the record (Load, Import, a file dropped or named).
    void DesignReplaced();

    quillmere::ScrollbarDesign design_;
    frmModernStyle* modernStyle_ = nullptr;
};
