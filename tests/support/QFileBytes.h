// FileBytes.h for files named by Qt, and programs the tests write for the code under test to run.
#pragma once

#include "FileBytes.h"

#include <QString>

std::string Slurp(const QString& path);
bool Spit(const QString& path, std::string_view bytes);

// A stand-in program (a script with its "#!" line): the bytes, then read, write and execute for
// the owner alone. False when it could not be written.
bool SpitExecutable(const QString& path, std::string_view bytes);
