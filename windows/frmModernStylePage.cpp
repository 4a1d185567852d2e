// The modern-style window's page and its sheet: the sample page or a page of the user's own in
// the view, with the design's rules following every change, and the sheet taken away as it is
// or as custom properties.
#include "frmModernStyle.h"

#include "BrowserArea.h"
#include "Dialogs.h"
#include "ModernSample.h"
#include "btn.h"
#include "frmExport.h"
#include "quillmere/modern.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>

using namespace quillmere;

// A page of the user's own gets the design's sheet as the designer exports it, after the page's
// own sheets; the sample has a dark box of its own, which gets the dark variant whatever scheme
// the engine prefers.
void frmModernStyle::ShowRules() {
    const QString rules = QString::fromStdString(
        ownPage_.isEmpty() ? ModernSample::Rules(design_) : GenerateModernCSSCode(design_));
    if (rules == shownRules_)
        return;
    shownRules_ = rules;
    view->SetUserStyleSheet(rules);
    emit RulesShown();
}

void frmModernStyle::ShowPage() {
    ShowRules();
    if (ownPage_.isEmpty())
        view->ShowHtml(QString::fromStdString(ModernSample::Page()));
    else
        view->Navigate(ownPage_);
    ShowPageName();
    view_Started();
}

// The file's name, shortened in the middle to the room the window gives it; the whole path in
// its tip.
void frmModernStyle::ShowPageName() {
    lblPage->setText(ownPage_.isEmpty()
                         ? QStringLiteral("Sample page")
                         : lblPage->fontMetrics().elidedText(QFileInfo(ownPage_).fileName(),
                                                             Qt::ElideMiddle, lblPage->width()));
    lblPage->setToolTip(ownPage_);
}

// Pages need the engine: where only the line stands, there is nothing to show them in.
void frmModernStyle::view_Started() {
    const bool line = view->View() && !view->Browser();
    btnOpenPage->SetEnabled(!line);
    btnSamplePage->SetEnabled(!line && !ownPage_.isEmpty());
}

void frmModernStyle::ShowOwnPage(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        dialogs_.Message(this, QMessageBox::Warning, QStringLiteral("Quillmere"),
                         QStringLiteral("The page %1 cannot be read.").arg(path), QMessageBox::Ok);
        return;
    }
    if (view->View() && !view->Browser())
        return;
    ownPage_ = file.absoluteFilePath();
    ShowPage();
}

void frmModernStyle::btnOpenPage_MouseDown() {
    const QString name = dialogs_.OpenFileName(this, QStringLiteral("Open Page"),
                                               BrowserArea::PageFilter(), QString());
    if (!name.isEmpty())
        ShowOwnPage(name);
}

void frmModernStyle::btnSamplePage_MouseDown() {
    ownPage_.clear();
    ShowPage();
}

// ---- Taking the sheet away ----

// The design's sheet alone: the sample page's rules for its dark box are the window's own.
void frmModernStyle::btnCopy_MouseDown() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(GenerateModernCSSCode(design_)));
    sheetForm_ = ExportType::ModernStyleSheet;
}

void frmModernStyle::btnCopyVariables_MouseDown() {
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(GenerateModernCSSWithVariables(design_)));
    sheetForm_ = ExportType::ModernVariablesSheet;
}

void frmModernStyle::btnExport_MouseDown() {
    frmExport window(design_, dialogs_, this);
    window.filetype->setCurrentIndex(static_cast<int>(sheetForm_));
    window.exec();
}
