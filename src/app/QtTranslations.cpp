#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QTranslator>

bool installQtTranslations(const QString& programFolder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qt_vi"), programFolder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
