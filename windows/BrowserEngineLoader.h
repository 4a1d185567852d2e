// Finds and loads the browser engine module the first time a page is to be shown.
#pragma once

#include <QString>

class BrowserEngine;

namespace BrowserEngineLoader {

// The module's file name, looked for in the program directory.
inline constexpr const char* kModuleName = "quillmere_webengine.so";

// The engine, loaded on the first call and kept for the run; nullptr when the module cannot be
// loaded, and then error says why (the same answer every time).
BrowserEngine* Engine(QString* error = nullptr);

// Whether Engine() has been called since the module file was last set: the answer is then at hand.
bool Tried();
// Whether the module file is there; without it, Engine() fails at once.
bool ModuleExists();

// Loads from this file instead of the program directory's module; for tests, which give a
// missing file to stand for a machine without the engine. Forgets an earlier failure.
void SetModuleFile(const QString& path);

} // namespace BrowserEngineLoader
