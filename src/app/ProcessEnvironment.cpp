#include "app/ProcessEnvironment.h"

#include "platform/UserEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

void prepareProcessEnvironment(const QString& programFolder) {
    const QString fonts = QDir(programFolder).filePath(QStringLiteral("fonts.conf"));
    if (!qEnvironmentVariableIsSet("FONTCONFIG_FILE") && QFileInfo::exists(fonts))
        platform::setOwnVariable("FONTCONFIG_FILE", QFile::encodeName(fonts));
    // A skin is a style sheet; without this, fonts set on the tool bar and the
    // panels no longer reach their items once a skin is picked at run time.
    QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
}
