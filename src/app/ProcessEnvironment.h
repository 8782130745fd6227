#pragma once

#include <QString>

// What the process must settle before the application object exists: the
// page scheme of the HTML views, the shared GL contexts the web engine needs,
// the program folder's font configuration (for the widgets and the web
// engine alike, which both ask fontconfig) and, as root, the web engine
// without its sandbox, which refuses to start there.
void prepareProcessEnvironment(const QString& programFolder);
