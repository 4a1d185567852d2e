/*
 * Loads the browser engine plugin once and keeps the engine or the error in file-local state.
 * Engine() loads on its first call. Tried() and ModuleExists() tell whether that call can answer
 * without loading. SetModuleFile() points to another file and allows a retry.
 */
#include "BrowserEngineLoader.h"

#include "BrowserEngine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPluginLoader>

namespace BrowserEngineLoader {

namespace {
QString g_moduleFile;
bool g_tried = false;
BrowserEngine* g_engine = nullptr;
QString g_error;

QString ModuleFile() {
    if (!g_moduleFile.isEmpty())
        return g_moduleFile;
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kModuleName);
}
} // namespace

BrowserEngine* Engine(QString* error) {
    if (!g_tried) {
        g_tried = true;
        // Never unloaded: the engine keeps threads and a helper process for the whole run.
        auto* loader = new QPluginLoader(ModuleFile(), QCoreApplication::instance());
        QObject* plugin = loader->instance();
        g_engine = plugin ? qobject_cast<BrowserEngine*>(plugin) : nullptr;
        if (!plugin)
            g_error = loader->errorString();
        else if (!g_engine)
            g_error = QStringLiteral("%1 is not a browser engine").arg(loader->fileName());
    }
    if (error)
        *error = g_error;
    return g_engine;
}

bool Tried() {
    return g_tried;
}

bool ModuleExists() {
    return QFileInfo::exists(ModuleFile());
}

void SetModuleFile(const QString& path) {
    g_moduleFile = path;
    // A loaded engine is never dropped, so only a failure is forgotten and tried again.
    if (!g_engine) {
        g_tried = false;
        g_error.clear();
    }
}

} // namespace BrowserEngineLoader
