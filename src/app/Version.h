#pragma once

#include <QString>

// The program's version as the build names it (the project's version in
// CMake): what --version prints and the About window shows.
QString programVersion();
