// The Import command: the scrollbar colours of an old style sheet or page become the design.
#pragma once

#include "quillmere/oldrules.h"

#include <functional>
#include <vector>

class QString;
class QWidget;
class CommonDialog;

namespace ImportStyles {

inline constexpr const char* kTitle = "Import Style Sheet or Page";
// "Style Sheets and Pages (*.css *.scss ...);;Style Sheets (*.css *.scss *.less);;All Files (*)":
// the first filter takes every file the reader knows by its name, as qmxc's walk does.
QString Filter();

// Which of several rules to take: its index, or -1 to take none. The window asks the user.
using RuleChooser =
    std::function<int(QWidget* owner, const std::vector<quillmere::ScrollbarRule>& rules)>;

// Asks for a file and makes its rule (the chosen one where it has several) the design. Returns
// true when the design was altered; it then counts as changed, as it is saved nowhere yet.
bool Import(QWidget* parent, CommonDialog& dialog, quillmere::ScrollbarDesign& design,
            const RuleChooser& choose);
// Whether the name is one of the types the Import dialog offers (its first filter), so that a
// file dropped on the window is imported rather than loaded.
bool IsStyleSheetOrPage(const QString& name);

// The same for a file already named (dropped on the window): no dialog asks for it.
bool ImportFile(QWidget* parent, CommonDialog& dialog, quillmere::ScrollbarDesign& design,
                const QString& name, const RuleChooser& choose);

} // namespace ImportStyles
