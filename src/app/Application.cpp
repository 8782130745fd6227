#include "app/Application.h"

#include <QMessageBox>
#include <exception>

ZentavoApplication::ZentavoApplication(int& argc, char** argv)
    : QApplication(argc, argv) {
    // No display name: on X11 Qt would add it to every window's title.
    setApplicationName(QStringLiteral("Zentavo"));
    // Names the installed desktop entry (the Wayland app id, startup notice).
    setDesktopFileName(QStringLiteral("io.github.zentavo.Zentavo"));
}

bool ZentavoApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    }
    return false;
}

void ZentavoApplication::showError(const QString& text) {
    QMessageBox::critical(activeWindow(), applicationDisplayName(), text);
}
