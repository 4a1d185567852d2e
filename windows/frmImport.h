// The list of rules an imported style sheet or page holds, when it holds more than one: each
// with its selector, its line and its colours as swatches and text; the chosen one is taken.
#pragma once

#include "quillmere/oldrules.h"

#include <QDialog>
#include <vector>

class btn;
class QLabel;
class QTreeWidget;

class frmImport : public QDialog {
    Q_OBJECT
public:
    frmImport(const std::vector<quillmere::ScrollbarRule>& rules, QWidget* parent = nullptr);

    // The index of the rule the user chose, or -1 when the window was closed without a choice.
    static int ChooseRule(QWidget* owner, const std::vector<quillmere::ScrollbarRule>& rules);

    QLabel* lblRules;
    QTreeWidget* lstRules;
    btn* btnImport;
    btn* btnCancel;

private:
    void Form_Load();
    void btnImport_MouseDown();
    void btnCancel_MouseDown();
};
