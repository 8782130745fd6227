/*
 * Gives a top-level window an owner: it sets Qt's transient parent, then on X11 writes
 * WM_TRANSIENT_FOR itself through the application's XCB connection. A null argument does nothing,
 * and without an X11 connection only the Qt step runs.
 */
#include "platform/OwnedWindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace platform {

void setWindowOwner(QWidget* window, QWidget* owner) {
    if (!window || !owner)
        return;
    // winId() creates both native windows, so the window handles and ids exist before they are
    // used.
    window->winId();
    owner->winId();
    window->windowHandle()->setTransientParent(owner->windowHandle());
    // On X11 Qt writes WM_TRANSIENT_FOR only for dialogs and tools.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    const auto ownerId = xcb_window_t(owner->winId());
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
    xcb_flush(x11->connection());
}

} // namespace platform
