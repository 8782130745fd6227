#include "data/fb/FbClient.h"

#include "data/fb/FbError.h"
#include "platform/UserEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <dlfcn.h>
#include <firebird/Interface.h>
#include <langinfo.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace fb {

namespace {

FbClient* g_client = nullptr;
std::mutex g_loadMutex;

void refuse(QStringList& refusals, const QString& folder, int error) {
    const QString why =
        error ? QString::fromLocal8Bit(std::strerror(error)) : QStringLiteral("cannot be made");
    refusals << QStringLiteral("%1 (%2)").arg(folder, why);
}

// The folder exists (made now if need be) and this user may make files in it.
bool usableFolder(const QString& folder, QStringList& refusals) {
    errno = 0;
    if (QDir().mkpath(folder) && ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0)
        return true;
    refuse(refusals, folder, errno);
    return false;
}

// A folder of this user's own in the system's temporary folder: made 0700,
// and refused when it is not a real folder or someone else owns it (anyone
// may make that name first).
bool privateTempFolder(const QString& folder, QStringList& refusals) {
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        refuse(refusals, folder, errno);
        return false;
    }
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid()) {
        refusals << QStringLiteral("%1 (owned by another user or not a folder)").arg(folder);
        return false;
    }
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) {
        refuse(refusals, folder, errno);
        return false;
    }
    return true;
}

} // namespace

LockFolderError::LockFolderError(const QStringList& refusals)
    : FbError(QStringLiteral("no folder for Firebird's lock files can be used: ") +
              refusals.join(QStringLiteral(", "))) {
}

QString firebirdLockFolder() {
    const QString tail = QStringLiteral("/zentavo/firebird-lock");
    QStringList refusals;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Only the user's own runtime folder: the elevated relaunch carries the
    // user's, and a lock folder root made there would lock the user out.
    if (!runtime.isEmpty() && QFileInfo(runtime).ownerId() == ::geteuid() &&
        usableFolder(runtime + tail, refusals))
        return runtime + tail;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty() && usableFolder(cache + tail, refusals))
        return cache + tail;
    // No home to speak of (none, or not ours to write).
    const QString own =
        QDir::tempPath() + QStringLiteral("/zentavo-%1").arg(static_cast<qulonglong>(::geteuid()));
    const QString folder = own + QStringLiteral("/firebird-lock");
    if (privateTempFolder(own, refusals) && usableFolder(folder, refusals))
        return folder;
    throw LockFolderError(refusals);
}

QString FbClient::firebirdRoot(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("firebird"));
}

void prepareFirebirdEnvironment(const QString& programFolder) {
    if (!qEnvironmentVariableIsSet("FIREBIRD"))
        platform::setOwnVariable("FIREBIRD",
                                 QFile::encodeName(FbClient::firebirdRoot(programFolder)));
    if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        platform::setOwnVariable("FIREBIRD_LOCK", QFile::encodeName(firebirdLockFolder()));
    // Firebird converts file names through the locale's character set; under
    // the C locale a path with Vietnamese letters cannot be opened.
    std::setlocale(LC_CTYPE, "");
    if (QByteArray(nl_langinfo(CODESET)) != "UTF-8") {
        platform::setOwnVariable("LC_CTYPE", "C.UTF-8");
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

FbClient& FbClient::load(const QString& libraryFolder) {
    std::lock_guard guard(g_loadMutex);
    if (g_client)
        return *g_client;
    prepareFirebirdEnvironment(libraryFolder);

    const QString own = QDir(libraryFolder).filePath(QStringLiteral("libfbclient.so"));
    // A library in the program folder wins, even when it is a broken link:
    // what the folder ships is what must load.
    const QFileInfo ownInfo(own);
    const QByteArray name =
        ownInfo.exists() || ownInfo.isSymLink() ? QFile::encodeName(own) : "libfbclient.so.2";
    void* library = dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw FbError(QString::fromLocal8Bit(dlerror()));
    using GetMaster = Firebird::IMaster* (*)();
    auto getMaster = reinterpret_cast<GetMaster>(dlsym(library, "fb_get_master_interface"));
    if (!getMaster) {
        const QString why = QString::fromLocal8Bit(dlerror());
        dlclose(library);
        throw FbError(why);
    }
    // The library stays loaded for the rest of the process: the engine's
    // threads live in it.
    auto* client = new FbClient;
    client->master_ = getMaster();
    client->util_ = client->master_->getUtilInterface();
    g_client = client;
    return *g_client;
}

bool FbClient::isLoaded() {
    std::lock_guard guard(g_loadMutex);
    return g_client != nullptr;
}

QString FbClient::statusText(const Firebird::IStatus* status) const {
    char buffer[2048];
    util_->formatStatus(buffer, sizeof buffer, const_cast<Firebird::IStatus*>(status));
    return QString::fromUtf8(buffer).trimmed();
}

} // namespace fb
