#pragma once

#include "data/fb/FbError.h"

#include <QString>
#include <QStringList>

namespace Firebird {
class IMaster;
class IUtil;
class IStatus;
} // namespace Firebird

namespace fb {

// The client library, loaded once for the process. Before loading it the
// environment is prepared: FIREBIRD names the private Firebird root in the
// program folder (several copies may then open one file), FIREBIRD_LOCK a
// per-user lock folder, and the character type a UTF-8 locale.
class FbClient {
public:
    // Loads libfbclient.so from libraryFolder when present, else the system's.
    // Throws FbError with the loader's text.
    static FbClient& load(const QString& libraryFolder);
    static bool isLoaded();

    Firebird::IMaster* master() const { return master_; }
    Firebird::IUtil* util() const { return util_; }

    // The status of a failed call as Firebird words it.
    QString statusText(const Firebird::IStatus* status) const;

    // The private root that the build writes beside the program.
    static QString firebirdRoot(const QString& programFolder);

private:
    FbClient() = default;
    Firebird::IMaster* master_ = nullptr;
    Firebird::IUtil* util_ = nullptr;
};

// Throws LockFolderError when no lock folder can be used.
void prepareFirebirdEnvironment(const QString& programFolder);

// No folder for the engine's lock files could be made or written; the text
// names each folder tried and why it was refused.
class LockFolderError : public FbError {
public:
    explicit LockFolderError(const QStringList& refusals);
};

// The per-user folder of the engine's lock files, made if need be: under
// XDG_RUNTIME_DIR, else the cache folder, else a private folder of this user
// in the system's temporary folder. Every process that opens the dictionary
// must use the same one. Throws LockFolderError.
QString firebirdLockFolder();

} // namespace fb
