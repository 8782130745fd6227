#include "app/ProcessEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void prepareProcessEnvironment(const QString& programFolder) {
    const QString fonts = QDir(programFolder).filePath(QStringLiteral("fonts.conf"));
    if (!qEnvironmentVariableIsSet("FONTCONFIG_FILE") && QFileInfo::exists(fonts))
        qputenv("FONTCONFIG_FILE", QFile::encodeName(fonts));
}
