/*
 * Checks only that the display variable is set and non-empty.
 */
#include "TestMain.h"

bool HaveDisplay(DisplayServer server) {
    return !qEnvironmentVariableIsEmpty(server == DisplayServer::X11 ? "DISPLAY"
                                                                     : "WAYLAND_DISPLAY");
}
