// The modern-style window: the design's modern style sheet seen live in the browser engine, on a
// small sample page or on a page of the user's own, the style's own controls, the contrast
// figures, and the sheet to take away. Modeless and resizable: it stays open beside the designer
// and follows every change of the design.
#pragma once

#include "quillmere/core.h"

#include <QDialog>
#include <array>

class btn;
class BrowserArea;
class BrowserView;
class Dialogs;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;

class frmModernStyle : public QDialog {
    Q_OBJECT
public:
    // The window works on the owner's design: its style changes there, and it shows the design's
    // colours as they change there.
    frmModernStyle(quillmere::ScrollbarDesign& design, Dialogs& dialogs, QWidget* parent = nullptr);

    // The smallest client size, which the controls were placed for; the view takes what the
    // window grows by.
    static constexpr QSize kDesignedSize{640, 452};

    // The page with the design on it, or the line saying why there is none.
    BrowserArea* view;
    btn* btnOpenPage;
    btn* btnSamplePage;
    QLabel* lblPage;
    // The style's controls stand in one column at the window's right edge.
    QWidget* fraStyle;
    QComboBox* cboLook;
    QComboBox* cboWidth;
    QSpinBox* spnWidth;
    QSpinBox* spnRadius;
    QComboBox* cboGutter;
    QCheckBox* chkArrows;
    QCheckBox* chkStates;
    QLabel* picHover;
    btn* btnHover;
    btn* btnHoverDerive;
    QLabel* picPressed;
    btn* btnPressed;
    btn* btnPressedDerive;
    QCheckBox* chkDark;
    QLabel* picDark;
    btn* btnDark;
    QLabel* lblDarkThumb;
    QLabel* picDarkThumb;
    btn* btnDarkThumb;
    btn* btnDarkThumbDerive;
    QGroupBox* fraContrast;
    // [row][column]: rows thumb on track, arrow on face; columns light, dark.
    std::array<std::array<QLabel*, 2>, 2> lblContrast{};
    btn* btnCopy;
    btn* btnCopyVariables;
    btn* btnExport;
    btn* btnClose;

    // nullptr until the engine has loaded, and when it cannot run here.
    BrowserView* Browser() const;
    // The rules the view was last given.
    const QString& ShownRules() const { return shownRules_; }
    // The user's own page shown in the view (an absolute path); empty for the sample page.
    const QString& OwnPage() const { return ownPage_; }
    // The export type Export opens with: the form of the sheet last taken from this window.
    quillmere::ExportType SheetForm() const { return sheetForm_; }

    // The design changed in the owner's window: shown at the next turn of the event loop, so
    // that a burst of changes (a loaded file) reaches the engine once.
    void Design_Change();
    // Shows the page file with the design's sheet; the file itself is only read.
    void ShowOwnPage(const QString& path);

signals:
    // The style was changed in this window.
    void StyleChanged();
    // The view was given new rules (after a change of the design or the style, or another page).
    void RulesShown();
    void PageLoaded(bool ok);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateView();
    void CreateStyleControls();
    void CreateStateControls();
    void CreateDarkControls();
    void CreateContrast();
    void CreateCommands();
    void ConnectHandlers();
    void Form_Load();
    void Form_Resize();

    void cboLook_Click();
    void cboWidth_Click();
    void spnWidth_Change();
    void spnRadius_Change();
    void cboGutter_Click();
    void chkArrows_Click();
    void chkStates_Click();
    void btnHover_MouseDown();
    void btnHoverDerive_MouseDown();
    void btnPressed_MouseDown();
    void btnPressedDerive_MouseDown();
    void chkDark_Click();
    void btnDark_MouseDown();
    void btnDarkThumb_MouseDown();
    void btnDarkThumbDerive_MouseDown();
    void btnOpenPage_MouseDown();
    void btnSamplePage_MouseDown();
    void btnCopy_MouseDown();
    void btnCopyVariables_MouseDown();
    void btnExport_MouseDown();
    void btnClose_MouseDown();
    void view_Started();

    // Writes the style into the design and shows it.
    void ChangeStyle(const quillmere::ModernStyle& style);
    std::optional<quillmere::ColorValue> PickColor(quillmere::ColorValue start);
    void ShowStyle();
    void ShowDarkStyle();
    void ShowContrast();
    void ShowRules();
    void ShowPage();
    void ShowPageName();

    quillmere::ScrollbarDesign& design_;
    Dialogs& dialogs_;
    QString shownRules_;
    QString ownPage_;
    quillmere::ExportType sheetForm_ = quillmere::ExportType::ModernStyleSheet;
    bool refreshPending_ = false;
    bool showing_ = false; // the controls are being set from the design, not by the user
};
