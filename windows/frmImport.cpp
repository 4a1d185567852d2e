/*
 * Lets the user pick one of several scrollbar rules found in an imported file. Each rule becomes a
 * row showing its selector, its line number, a strip of colour swatches and the colours as text,
 * with the rule's notes as tool tips. ChooseRule runs the window modally and maps the current row
 * back to its index in the rules vector, which holds because rows are appended as top-level items
 * in vector order. Cancel or closing the window gives -1.
 */
#include "frmImport.h"

#include "WindowLook.h"
#include "btn.h"
#include "modCenter.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTreeWidget>

using namespace quillmere;

namespace {
// Side of one colour square in pixels; each square sits in a slot 2 pixels larger, so a slot is 14
// pixels wide.
constexpr int kSwatch = 12;

// One square for each colour of the rule, face to track and then the base; a colour the rule
// leaves out is an empty frame.
QPixmap Swatches(const ScrollbarRule& rule) {
    // One 14-pixel slot per colour, so the strip is kRuleColorCount times 14 pixels wide and 14
    // high; the transparent fill leaves unset squares empty inside their frames.
    QPixmap strip(kRuleColorCount * (kSwatch + 2), kSwatch + 2);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (int i = 0; i < kRuleColorCount; ++i) {
        // A square starts at its slot's left edge and 1 pixel down, leaving 2 pixels between
        // neighbours.
        const QRect square(i * (kSwatch + 2), 1, kSwatch, kSwatch);
        if (rule.colors[i])
            p.fillRect(square, WindowLook::ToQColor(rule.colors[i]->value));
        p.setPen(QColor(0x80, 0x80, 0x80));
        // Shrinking by one pixel keeps the outline on the fill's pixels, since a one-pixel pen
        // draws a rectangle one pixel wider and taller than its size.
        p.drawRect(square.adjusted(0, 0, -1, -1));
    }
    return strip;
}

QString ColourText(const ScrollbarRule& rule) {
    QStringList parts;
    for (int i = 0; i < kRuleColorCount; ++i)
        if (rule.colors[i])
            parts << QString::fromUtf8(RuleColorWord(i).data(), RuleColorWord(i).size()) +
                         QLatin1Char(' ') + QString::fromUtf8(rule.colors[i]->text);
    return parts.join(QStringLiteral(", "));
}
} // namespace

frmImport::frmImport(const std::vector<ScrollbarRule>& rules, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Quillmere - Import Scrollbar Colours"));
    WindowLook::SetWindowBackground(this);

    lblRules = new QLabel(QStringLiteral("The file sets scrollbar colours in %1 rules. "
                                         "Choose the one to make the design of:")
                              .arg(rules.size()),
                          this);
    lblRules->setGeometry(16, 8, 520, 17);
    lblRules->setFont(WindowLook::DialogFont(8.25, true));
    WindowLook::SetHighlightText(lblRules);

    lstRules = new QTreeWidget(this);
    lstRules->setGeometry(16, 32, 520, 217);
    lstRules->setRootIsDecorated(false);
    lstRules->setUniformRowHeights(true);
    lstRules->setHeaderLabels({QStringLiteral("Selector"), QStringLiteral("Line"),
                               QStringLiteral("Colours (face to track, then base)")});
    // The icon size matches the strip Swatches returns, so the strip is shown at its own size.
    lstRules->setIconSize(QSize(kRuleColorCount * (kSwatch + 2), kSwatch + 2));
    WindowLook::SetTextBoxBackground(lstRules);
    for (const ScrollbarRule& rule : rules) {
        auto* item = new QTreeWidgetItem(lstRules);
        item->setText(0, QString::fromUtf8(rule.selector));
        item->setText(1, QString::number(rule.line));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setIcon(2, Swatches(rule));
        item->setText(2, ColourText(rule));
        QStringList notes;
        for (const std::string& note : rule.notes)
            notes << QString::fromUtf8(note);
        // The notes go on all three columns, so they show wherever the pointer rests on the row.
        if (!notes.isEmpty())
            for (int column = 0; column < 3; ++column)
                item->setToolTip(column, notes.join(QLatin1Char('\n')));
    }
    lstRules->setColumnWidth(0, 150);
    lstRules->setColumnWidth(1, 40);
    // The first row starts current, so Import works without a click; with no rules topLevelItem(0)
    // is null, no row is current and btnImport_MouseDown does nothing.
    lstRules->setCurrentItem(lstRules->topLevelItem(0));

    btnImport = new btn(QStringLiteral("&Import"), this);
    btnImport->setGeometry(264, 260, 129, 25);
    btnCancel = new btn(QStringLiteral("&Cancel"), this);
    btnCancel->setGeometry(407, 260, 129, 25);
    btnImport->SetAccessKeyRunsMouseDown(true);
    btnCancel->SetAccessKeyRunsMouseDown(true);

    connect(btnImport, &btn::MouseDown, this, &frmImport::btnImport_MouseDown);
    connect(btnCancel, &btn::MouseDown, this, &frmImport::btnCancel_MouseDown);
    // Activating a row acts like pressing Import.
    connect(lstRules, &QTreeWidget::itemActivated, this, &frmImport::btnImport_MouseDown);
    Form_Load();
}

void frmImport::Form_Load() {
    modCenter::SetOuterSize(this, QSize(560, 330));
    setFixedSize(size());
    modCenter::CenterOnScreen(this);
}

int frmImport::ChooseRule(QWidget* owner, const std::vector<ScrollbarRule>& rules) {
    frmImport window(rules, owner);
    if (window.exec() != QDialog::Accepted)
        return -1;
    // indexOfTopLevelItem gives -1 for a null item, the same value as a cancelled choice.
    return window.lstRules->indexOfTopLevelItem(window.lstRules->currentItem());
}

void frmImport::btnImport_MouseDown() {
    // Without a current row there is nothing to return, so the window stays open.
    if (lstRules->currentItem())
        accept();
}

void frmImport::btnCancel_MouseDown() {
    reject();
}
