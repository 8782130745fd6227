#include "app/StudyWindows.h"

#include "platform/OwnedWindow.h"

#include <QApplication>
#include <QWidget>

QWidget* openStudyWindow(const QString& name, const std::function<QWidget*()>& create) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != name)
            continue;
        // Open but minimised or covered: it comes to the front.
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
        return window;
    }
    QWidget* window = nullptr;
    try {
        window = create();
        window->setObjectName(name);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        // After the show, which would clear it.
        if (QWidget* parent = window->parentWidget())
            platform::setWindowOwner(window, parent->window());
    } catch (...) {
        delete window;
        return nullptr;
    }
    return window;
}
