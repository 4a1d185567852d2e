// The modern-style window: the design's modern style sheet seen live in the browser engine on a
// small sample page, the style's own controls, the contrast figures, and the sheet to take away.
// Modeless: it follows every change of the design while it is open.
#pragma once

#include "quillmere/core.h"

#include <QDialog>
#include <array>

class btn;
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

    // The view of the sample page, or in its place the line saying why there is none; a blank
    // area stands there while the engine of the first view loads.
    QWidget* view = nullptr;
    QComboBox* cboLook;
    QComboBox* cboWidth;
    QSpinBox* spnWidth;
    QSpinBox* spnRadius;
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
    QGroupBox* fraContrast;
    // [row][column]: rows thumb on track, arrow on face; columns light, dark.
    std::array<std::array<QLabel*, 2>, 2> lblContrast{};
    btn* btnCopy;
    btn* btnExport;
    btn* btnClose;

    // nullptr until the engine has loaded, and when it cannot run here.
    BrowserView* Browser() const { return browser_; }
    // The rules the view was last given.
    const QString& ShownRules() const { return shownRules_; }

    // The design changed in the owner's window: shown at the next turn of the event loop, so
    // that a burst of changes (a loaded file) reaches the engine once.
    void Design_Change();

signals:
    // The style was changed in this window.
    void StyleChanged();
    // The view was given new rules (after a change of the design or the style).
    void RulesShown();
    void PageLoaded(bool ok);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateStyleControls();
    void CreateStateControls();
    void CreateContrast();
    void ConnectHandlers();
    void Form_Load();

    void cboLook_Click();
    void cboWidth_Click();
    void spnWidth_Change();
    void spnRadius_Change();
    void chkArrows_Click();
    void chkStates_Click();
    void btnHover_MouseDown();
    void btnHoverDerive_MouseDown();
    void btnPressed_MouseDown();
    void btnPressedDerive_MouseDown();
    void chkDark_Click();
    void btnDark_MouseDown();
    void btnCopy_MouseDown();
    void btnExport_MouseDown();
    void btnClose_MouseDown();

    // Writes the style into the design and shows it.
    void ChangeStyle(const quillmere::ModernStyle& style);
    std::optional<quillmere::ColorValue> PickColor(quillmere::ColorValue start);
    void ShowStyle();
    void ShowContrast();
    void ShowRules();
    void StartBrowser();
    void Browser_Start();

    quillmere::ScrollbarDesign& design_;
    Dialogs& dialogs_;
    BrowserView* browser_ = nullptr;
    QString shownRules_;
    bool browserPending_ = false;
    bool refreshPending_ = false;
    bool showing_ = false; // the controls are being set from the design, not by the user
};
