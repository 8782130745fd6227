/*
 * Stores settings in .reg files, one per root, and gives RegistryKey reads and writes on them.
 * Every read parses the whole file afresh through readFile, with nothing cached. Every write goes
 * through modifyFile: it takes a lock file beside the settings file, rereads the file, applies the
 * change to the RegFile and replaces the file through QSaveFile. Failures throw RegistryError,
 * which carries a code and a Vietnamese message built by fileError or registryErrorText. Key paths
 * are stored with the root's name in front.
 */
#include "platform/registry/RegistryStore.h"

#include "platform/registry/RegFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <cerrno>
#include <functional>

namespace platform {

namespace {

// How long a writer waits for another holder of the lock before giving up.
constexpr int kLockWaitMs = 10'000;
// A live holder keeps its lock file locked (flock) and is never robbed of it,
// however old the file; so a lock file left by a writer that was killed (empty
// when it died before writing its id, or naming a process that has ended, on
// this machine or under another host name) is taken after a moment.
constexpr int kStaleLockMs = 200;

// Any root other than CurrentUser maps to the local-machine name.
QString rootName(RegRoot root) {
    return root == RegRoot::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER")
                                        : QStringLiteral("HKEY_LOCAL_MACHINE");
}

enum class FileAction { Read, Write };

// What the user is told when the settings file cannot be used: the file,
// why, and what to do, in the interface's language.
RegistryError fileError(FileAction action, const QString& path, int err) {
    const bool reading = action == FileAction::Read;
    QString why;
    QString todo = QStringLiteral("Hãy kiểm tra tệp và thư mục chứa nó rồi thử lại.");
    int code = reading ? kErrorBadRegistryRead : kErrorBadRegistryWrite;
    switch (err) {
    case EACCES:
    case EPERM:
        code = kErrorAccessDenied;
        why = reading ? QStringLiteral("tài khoản này không có quyền đọc")
                      : QStringLiteral("tài khoản này không có quyền ghi");
        todo = reading ? QStringLiteral("Hãy cho tài khoản của bạn quyền đọc tệp và thư mục "
                                        "chứa nó rồi mở lại chương trình.")
                       : QStringLiteral("Hãy cho tài khoản của bạn quyền ghi tệp và thư mục "
                                        "chứa nó rồi thử lại.");
        break;
    case EROFS:
        code = kErrorAccessDenied;
        why = QStringLiteral("ổ đĩa chứa tệp chỉ cho phép đọc");
        todo = QStringLiteral("Hãy cho phép ghi trên ổ đĩa đó, hoặc đặt thư mục thiết lập "
                              "(biến môi trường XDG_CONFIG_HOME) trên một ổ ghi được, rồi "
                              "thử lại.");
        break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        why = QStringLiteral("ổ đĩa đã hết chỗ trống hoặc tệp đã chạm giới hạn dung lượng");
        todo = QStringLiteral("Hãy giải phóng chỗ trống trên ổ đĩa rồi thử lại. Tệp cũ vẫn "
                              "được giữ nguyên.");
        break;
    case ENOTDIR:
    case EISDIR:
        why = QStringLiteral("đường dẫn tới tệp không phải là một thư mục bình thường");
        todo = QStringLiteral("Hãy dời thứ đang chiếm chỗ của tệp hoặc thư mục chứa nó rồi "
                              "thử lại.");
        break;
    case 0:
        why = reading ? QStringLiteral("không đọc được nội dung")
                      : QStringLiteral("không ghi được hết nội dung");
        break;
    default:
        // An errno with no case of its own is shown by its number.
        why = QStringLiteral("lỗi hệ thống số %1").arg(err);
        break;
    }
    const QString what = reading ? QStringLiteral("Không đọc được tệp thiết lập")
                                 : QStringLiteral("Không ghi được tệp thiết lập");
    return RegistryError(code, QStringLiteral("%1 \"%2\": %3.\n\n%4")
                                   .arg(what, QDir::toNativeSeparators(path), why, todo));
}

// The whole file, or an empty one when it does not exist yet.
RegFile readFile(RegRoot root) {
    const QString path = registryFilePath(root);
    QFile file(path);
    if (!file.exists())
        return {};
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw fileError(FileAction::Read, path, errno);
    return RegFile::parse(file.readAll());
}

// Read, change and replace the file under the store's lock.
void modifyFile(RegRoot root, const std::function<void(RegFile&)>& change) {
    const QString path = registryFilePath(root);
    const QString dir = QFileInfo(path).absolutePath();
    errno = 0;
    // The directory must exist before the lock file can be made beside the settings file. When
    // mkpath sets no errno, EACCES is assumed.
    if (!QDir().mkpath(dir))
        throw fileError(FileAction::Write, path, errno ? errno : EACCES);

    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    // Wait only while another copy holds the lock; any other failure is final.
    if (!lock.tryLock(0) &&
        (lock.error() != QLockFile::LockFailedError || !lock.tryLock(kLockWaitMs))) {
        if (lock.error() == QLockFile::PermissionError)
            throw fileError(FileAction::Write, path, EACCES);
        throw RegistryError(kErrorBadRegistryWrite,
                            QStringLiteral("Tệp thiết lập \"%1\" đang được một chương trình "
                                           "khác ghi.\n\nHãy đợi một lát rồi thử lại.")
                                .arg(QDir::toNativeSeparators(path)));
    }

    // The file is reread under the lock so changes other writers made after the caller's own read
    // are kept. An unwritable encoding throws before anything is written.
    RegFile file = readFile(root);
    if (!file.canBeWritten())
        throw RegistryError(
            kErrorBadRegistryWrite,
            QStringLiteral("Không ghi vào tệp thiết lập \"%1\": không nhận ra bảng mã của tệp, "
                           "ghi vào có thể làm hỏng nó.\n\nHãy lưu tệp lại ở dạng UTF-8 hoặc "
                           "UTF-16LE rồi thử lại.")
                .arg(QDir::toNativeSeparators(path)));
    change(file);

    // QSaveFile writes to a temporary file and puts it in place only at commit; a throw before
    // commit leaves the old file as it was.
    QSaveFile out(path);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly))
        throw fileError(FileAction::Write, path, errno ? errno : EACCES);
    const QByteArray bytes = file.serialize();
    // The write is buffered: a short write (a full disk) shows only at the
    // flush, and commit would then put the cut file in place.
    errno = 0;
    if (out.write(bytes) != bytes.size() || !out.flush() || !out.commit())
        throw fileError(FileAction::Write, path, errno);
}

} // namespace

// Messages for the store's own codes; any other code is shown with its number.
QString registryErrorText(int code) {
    switch (code) {
    case kErrorFileNotFound:
        return QStringLiteral("Không tìm thấy khóa thiết lập đã chỉ định.");
    case kErrorAccessDenied:
        return QStringLiteral("Không được phép truy cập.");
    case kErrorBadRegistryRead:
        return QStringLiteral("Không đọc được khóa thiết lập.");
    case kErrorBadRegistryWrite:
        return QStringLiteral("Không ghi được khóa thiết lập.");
    default:
        return QStringLiteral("Lỗi hệ thống. Mã lỗi: %1.").arg(code);
    }
}

// what() carries the text converted by toStdString; code_ keeps the numeric code for callers.
RegistryError::RegistryError(int code, const QString& text)
    : std::runtime_error(text.toStdString())
    , code_(code) {
}

RegistryError::RegistryError(int code)
    : RegistryError(code, registryErrorText(code)) {
}

// ZENTAVO_REGISTRY_DIR overrides the directory for both roots. Otherwise local machine uses
// /etc/zentavo/system.reg, and the current user uses $XDG_CONFIG_HOME/zentavo/user.reg, or
// ~/.config when that variable is empty.
QString registryFilePath(RegRoot root) {
    const QString file =
        root == RegRoot::CurrentUser ? QStringLiteral("user.reg") : QStringLiteral("system.reg");
    const QString override = qEnvironmentVariable("ZENTAVO_REGISTRY_DIR");
    if (!override.isEmpty())
        return QDir(override).filePath(file);
    if (root == RegRoot::LocalMachine)
        return QStringLiteral("/etc/zentavo/") + file;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return QDir(config).filePath(QStringLiteral("zentavo/") + file);
}

// Example: CurrentUser with "\Software\X\" becomes "HKEY_CURRENT_USER\Software\X". Because hasKey
// counts descendants, a key that only has subkey sections opens without a section of its own, and
// setValue adds one later through createKey.
RegistryKey RegistryKey::open(RegRoot root, const QString& keyPath, bool create) {
    const QString path = RegFile::normalizeKeyPath(rootName(root) + u'\\' + keyPath);
    if (!readFile(root).hasKey(path)) {
        if (!create)
            throw RegistryError(kErrorFileNotFound);
        // createKey does nothing when the header already exists, so another writer creating the
        // key between the check and the lock does no harm.
        modifyFile(root, [&](RegFile& file) { file.createKey(path); });
    }
    return RegistryKey(root, path);
}

// Any RegistryError, such as an unreadable file, reads as a missing key; hasKey normalizes the
// path itself.
bool RegistryKey::exists(RegRoot root, const QString& keyPath) {
    try {
        return readFile(root).hasKey(rootName(root) + u'\\' + keyPath);
    } catch (const RegistryError&) {
        return false;
    }
}

// Rereads the whole file on every call, so writes by other processes show at once.
std::optional<RegValue> RegistryKey::value(const QString& name) const {
    return readFile(root_).value(path_, name);
}

RegType RegistryKey::valueType(const QString& name) const {
    const auto v = value(name);
    return v ? v->type : RegType::None;
}

// -1 stands for a missing value.
qsizetype RegistryKey::valueSize(const QString& name) const {
    const auto v = value(name);
    return v ? v->size() : -1;
}

void RegistryKey::setValue(const QString& name, const RegValue& value) const {
    modifyFile(root_, [&](RegFile& file) { file.setValue(path_, name, value); });
}

// A missing value or any type but Dword throws. The number is reinterpreted as signed, so ffffffff
// reads as -1.
qint32 RegistryKey::readInteger(const QString& name) const {
    const auto v = value(name);
    if (!v || v->type != RegType::Dword)
        throw RegistryError(kErrorBadRegistryRead);
    return qint32(v->number);
}

// A missing value reads as empty text rather than throwing; the text is cut at its first NUL.
QString RegistryKey::readString(const QString& name) const {
    const auto v = value(name);
    if (!v)
        return {};
    if (v->type != RegType::Sz && v->type != RegType::ExpandSz)
        throw RegistryError(kErrorBadRegistryRead);
    const qsizetype nul = v->text.indexOf(QChar(u'\0'));
    return nul < 0 ? v->text : v->text.left(nul);
}

// Only Binary is accepted; values held as Other throw even though they carry bytes.
QByteArray RegistryKey::readBinary(const QString& name) const {
    const auto v = value(name);
    if (!v || v->type != RegType::Binary)
        throw RegistryError(kErrorBadRegistryRead);
    return v->bytes;
}

// Negative numbers are stored as their two's-complement bits, so -1 is written as dword:ffffffff.
void RegistryKey::writeInteger(const QString& name, qint32 number) const {
    setValue(name, RegValue::fromDword(quint32(number)));
}

// Text with line breaks or NULs is written in hex(1) form by formatValueLine.
void RegistryKey::writeString(const QString& name, const QString& text) const {
    setValue(name, RegValue::fromText(text, RegType::Sz));
}

void RegistryKey::writeExpandString(const QString& name, const QString& text) const {
    setValue(name, RegValue::fromText(text, RegType::ExpandSz));
}

void RegistryKey::writeBinary(const QString& name, const QByteArray& bytes) const {
    setValue(name, RegValue::fromBytes(bytes));
}

} // namespace platform
