#pragma once

class QWidget;

namespace platform {

// Makes a top-level window owned by another, as the desktop sees it: a
// window manager keeps it above its owner and with it. It stays a normal
// window (it can be minimised and maximised), which Qt's own transient
// windows on X11 (dialogs, tools) are not.
void setWindowOwner(QWidget* window, QWidget* owner);

} // namespace platform
