// What a drag onto a window carries, as the windows that take dropped files read it.
#pragma once

#include <QString>

class QMimeData;

// The one local file a drag carries; empty for text, several files or remote addresses.
QString DraggedFile(const QMimeData* data);
