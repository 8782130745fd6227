#pragma once

#include <QString>

// What the process must settle before the application object exists: the
// page scheme of the HTML views, the shared GL contexts the web engine needs,
// the program folder's font configuration (for the widgets and the web
// engine alike, which both ask fontconfig) and, as root, the web engine
// without its sandbox, which refuses to start there. Also how the views draw:
// in software on a machine without a GPU, and all pages in one renderer.
void prepareProcessEnvironment(const QString& programFolder);

// A GPU the views can draw with: a render node among the devices.
bool machineHasGpu(const QString& deviceFolder = QStringLiteral("/dev/dri"));
