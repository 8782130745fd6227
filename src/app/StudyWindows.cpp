#include "app/StudyWindows.h"

#include <QApplication>
#include <QWidget>

QWidget* openStudyWindow(const QString& name, const std::function<QWidget*()>& create) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != name)
            continue;
        if (window->isMinimized())
            window->showNormal();
        return window;
    }
    QWidget* window = nullptr;
    try {
        window = create();
        window->setObjectName(name);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    } catch (...) {
        delete window;
        return nullptr;
    }
    return window;
}
