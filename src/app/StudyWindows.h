#pragma once

#include <QString>
#include <functional>

class QWidget;

// A study window exists at most once and is found again by its name among
// the application's windows. A minimised one is brought back to its normal
// state and nothing else happens (an open one is not even raised); without
// one, a new one is made by create, named, and shown without being modal.
// create returns a window owned by the main window. An error while making
// or showing it is dropped: the command simply shows nothing, and the next
// run tries again. Returns the window found or made, or nullptr.
QWidget* openStudyWindow(const QString& name, const std::function<QWidget*()>& create);
