/*
 * Hands documents and addresses to the desktop, asks xdg-mime whether a MIME type has a default
 * application, and starts a program as root through pkexec. Opening and the query take their
 * environment from withUserEnvironment. runElevated first consults elevationAllowed, and the
 * marker it puts in the child's environment makes elevationAllowed false there.
 */
#include "platform/shell/Shell.h"

#include "platform/UserEnvironment.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <unistd.h>

namespace platform {

bool openDocument(const QString& pathOrAddress) {
    // An existing path becomes a file URL as it stands. Any other text goes through fromUserInput,
    // which makes a URL of text such as an address.
    const QUrl url = QFileInfo::exists(pathOrAddress) ? QUrl::fromLocalFile(pathOrAddress)
                                                      : QUrl::fromUserInput(pathOrAddress);
    // The handler is the user's: it gets the environment we were started with.
    bool opened = false;
    withUserEnvironment([&] { opened = QDesktopServices::openUrl(url); });
    return opened;
}

bool desktopOpens(const QString& mimeType) {
    constexpr int kQueryWaitMs = 5'000;
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    QProcess query;
    // systemEnvironment is read inside the wrapper, so the query runs with the environment
    // withUserEnvironment provides.
    withUserEnvironment(
        [&] { query.setProcessEnvironment(QProcessEnvironment::systemEnvironment()); });
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // A query still running after five seconds is killed, then reaped, and counts as no handler.
    if (!query.waitForFinished(kQueryWaitMs)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    // The answer's content is not examined beyond being non-empty.
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

bool elevationAllowed() {
    return geteuid() != 0 && !qEnvironmentVariableIsSet(kRelaunchMarker);
}

bool runElevated(QWidget* /*parent*/, const QString& program, const QString& parameters) {
    if (!elevationAllowed() || !QFileInfo(program).isExecutable())
        return false;
    const QString pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
    if (pkexec.isEmpty())
        return false;
    // pkexec clears the environment: the marker and the display go through env.
    QStringList arguments{QStringLiteral("env"), QString::fromLatin1(kRelaunchMarker) + "=1"};
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "XDG_RUNTIME_DIR"}) {
        if (qEnvironmentVariableIsSet(name))
            arguments << QString::fromLatin1(name) + u'=' + qEnvironmentVariable(name);
    }
    arguments << program;
    arguments += QProcess::splitCommand(parameters);
    // True once pkexec has started. Whether the user authorised it, or the program succeeded, is
    // not known here.
    return QProcess::startDetached(pkexec, arguments);
}

} // namespace platform
