// The Save and Load commands of design files (.qmx).
#pragma once

#include "quillmere/core.h"

class QString;
class QWidget;
class CommonDialog;

namespace DesignFiles {

inline constexpr const char* kFilter = "Quillmere Files (*.qmx)";

// Asks for a name (and whether to replace an existing file) and writes the design. A save that
// fails says why, keeps the old file and leaves DesignChanged as it was.
void Save(QWidget* parent, CommonDialog& dialog, const quillmere::ScrollbarDesign& design);

// Asks for a file and applies it to the design. Returns true when the design was altered, so
// the window shows it again.
bool Load(QWidget* parent, CommonDialog& dialog, quillmere::ScrollbarDesign& design);

// Applies the named file as Load does once a name is chosen, with the same messages: the road
// of a file named on the command line or dropped on the window.
bool LoadFile(QWidget* parent, CommonDialog& dialog, quillmere::ScrollbarDesign& design,
              const QString& name);

} // namespace DesignFiles
