// The start-up routine: everything the program does before its event loop. The program and the
// start-up benchmark both start the designer through it, so what is measured is what runs.
#pragma once

#include <memory>

class frmMain;

namespace modMain {
// Needs the QApplication; prepares the program's look and shows the main window, which lives as
// long as the returned object.
std::unique_ptr<frmMain> StartUp();
} // namespace modMain
