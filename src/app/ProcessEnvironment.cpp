#include "app/ProcessEnvironment.h"

#include "platform/htmlview/HtmlView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {

void setUnlessSet(const char* name, const QByteArray& value) {
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}

} // namespace

bool machineHasGpu(const QString& deviceFolder) {
    return !QDir(deviceFolder)
                .entryList({QStringLiteral("renderD*")}, QDir::Files | QDir::System)
                .isEmpty();
}

void prepareProcessEnvironment(const QString& programFolder) {
    platform::HtmlView::registerScheme();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Without a GPU every pixel is drawn on the processor anyway; drawing
    // without GL then spares each process the software GL driver (70 MiB in
    // all with every window open) at no cost in speed. With a GPU the views
    // keep their GL.
    if (!machineHasGpu()) {
        setUnlessSet("QT_QUICK_BACKEND", "software");
        setUnlessSet("QT_XCB_GL_INTEGRATION", "none");
    }
    // All our pages are one site: one renderer process serves every view.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--process-per-site"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --process-per-site").trimmed());
    // Maps the Windows face names to installed faces and puts the traditional
    // Chinese faces, then the faces of the rare extensions, first for Han text.
    const QString fonts = QDir(programFolder).filePath(QStringLiteral("fonts.conf"));
    if (!qEnvironmentVariableIsSet("FONTCONFIG_FILE") && QFileInfo::exists(fonts))
        qputenv("FONTCONFIG_FILE", QFile::encodeName(fonts));
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
