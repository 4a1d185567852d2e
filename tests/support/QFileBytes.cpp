/*
 * Forwards Qt-named files to the std::filesystem byte helpers, converting each name with QFile's
 * local encoding.
 */
#include "QFileBytes.h"

#include <QFile>

namespace {
std::filesystem::path Native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
} // namespace

std::string Slurp(const QString& path) {
    return Slurp(Native(path));
}

bool Spit(const QString& path, std::string_view bytes) {
    return Spit(Native(path), bytes);
}

bool SpitExecutable(const QString& path, std::string_view bytes) {
    // Permissions are set only once the bytes were written; either failure gives false.
    return Spit(path, bytes) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
