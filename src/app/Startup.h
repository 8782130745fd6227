#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class TfrmMain;

// Whether there is a display to open windows on (or a platform chosen by
// the caller, such as offscreen).
bool displayAvailable();

// The Windows face names the interface and the pages ask for, each with the
// installed faces that stand in for it.
const std::vector<std::pair<QString, QStringList>>& windowsFaces();

// Process set-up once the application object exists.
void registerFontSubstitutes();

// Called once the main window is shown, before the message loop: lets a
// test program watch a real start.
using MainWindowShown = std::function<void(TfrmMain&)>;

// The whole run: the data modules, the main window and the message loop, or
// the failure path when the dictionary cannot be opened. Returns the exit code.
int runZentavo(int argc, char* argv[], const MainWindowShown& shown = {});
