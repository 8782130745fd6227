#include "app/ProcessEnvironment.h"

#include "platform/htmlview/HtmlView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

void prepareProcessEnvironment(const QString& programFolder) {
    platform::HtmlView::registerScheme();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Maps the Windows face names to installed faces and puts the traditional
    // Chinese faces, then the faces of the rare extensions, first for Han text.
    const QString fonts = QDir(programFolder).filePath(QStringLiteral("fonts.conf"));
    if (!qEnvironmentVariableIsSet("FONTCONFIG_FILE") && QFileInfo::exists(fonts))
        qputenv("FONTCONFIG_FILE", QFile::encodeName(fonts));
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
