/*
 * Reads and writes the skin package text format. readSkinPackage opens the file without blocking
 * and refuses anything that is not a regular file or is over 8 MiB. It passes the bytes to
 * parseSkinPackage, whose Reader splits them into line views and walks them with one cursor.
 * Reader throws SkinPackageError, with the line number, at the first problem. writeSkinPackage
 * writes every role of the three groups and the style sheet in the same form, so its output reads
 * back.
 */
#include "platform/skins/SkinPackage.h"

#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QMetaEnum>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The package is a few hundred KB; anything far larger is not ours.
constexpr qint64 kMaxPackageBytes = 8 * 1024 * 1024;

const QByteArray kHeader = "Zentavo skin package 1";

// The colour groups a package names; the rest of QPalette's groups are
// aliases of these.
constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive,
                                            QPalette::Disabled};

// Enum names of QPalette, looked up once.
const QHash<QByteArray, int>& enumValues(const QMetaEnum& e) {
    // Tables are keyed by the enum's name pointer and filled on first request. Both callers keep
    // the returned reference in a static, so each table is built once.
    static QHash<const char*, QHash<QByteArray, int>> tables;
    QHash<QByteArray, int>& table = tables[e.name()];
    if (table.isEmpty())
        for (int i = 0; i < e.keyCount(); ++i)
            table.insert(e.key(i), e.value(i));
    return table;
}

// "#RRGGBB" only: what the package writer writes.
bool parseColor(QByteArrayView text, QColor& color) {
    // Accepts exactly '#' and six hex digits. QColor::fromRgb(QRgb) makes the colour opaque
    // whatever the number.
    if (text.size() != 7 || text[0] != '#')
        return false;
    bool ok = false;
    const uint rgb = text.sliced(1).toByteArray().toUInt(&ok, 16);
    if (ok)
        color = QColor::fromRgb(QRgb(rgb));
    return ok;
}

// Holds views into the caller's bytes, so those bytes must outlive it. next_ is the index of the
// next line to take. After a take it equals the 1-based number of the line just taken, which
// messages report.
class Reader {
public:
    Reader(const QByteArray& bytes, const QString& path)
        : path_(path) {
        // Splits on '\n' and drops one trailing '\r'. A final newline adds no empty line, so
        // "a\nb\n" gives two lines.
        for (QByteArrayView rest(bytes); !rest.isEmpty();) {
            const qsizetype end = rest.indexOf('\n');
            QByteArrayView line = end < 0 ? rest : rest.first(end);
            if (line.endsWith('\r'))
                line.chop(1);
            lines_.push_back(line);
            rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        }
    }

    std::vector<Skin> read() {
        // A bad header fails while next_ is still 0, so that message carries no line number.
        if (lines_.empty() || lines_.front() != kHeader)
            fail(QStringLiteral("không phải là gói giao diện của Zentavo"));
        next_ = 1;
        std::vector<Skin> skins;
        // Each pass reads one whole block, so any line left after an "end" must open another skin.
        while (next_ < lines_.size())
            skins.push_back(readSkin());
        if (skins.empty())
            fail(QStringLiteral("không có giao diện nào"));
        return skins;
    }

private:
    [[noreturn]] void fail(const QString& why) const {
        QString where;
        if (next_ > 0)
            where = QStringLiteral(" (dòng %1)").arg(std::min(next_, lines_.size()));
        throw SkinPackageError{QStringLiteral("Tệp \"%1\" %2%3.").arg(path_, why, where)};
    }

    QByteArrayView take() {
        // Running out of lines inside a block is reported at the last line.
        if (next_ >= lines_.size())
            fail(QStringLiteral("bị cắt cụt"));
        return lines_[next_++];
    }

    Skin readSkin() {
        const QByteArrayView opening = take();
        // Requires "skin " followed by at least one character of name.
        if (!opening.startsWith("skin ") || opening.size() <= 5)
            fail(QStringLiteral("hỏng: thiếu tên giao diện"));
        Skin skin;
        skin.name = QString::fromUtf8(opening.sliced(5));
        bool styled = false;
        for (;;) {
            const QByteArrayView line = take();
            if (line == "end")
                break;
            if (line.startsWith("color ")) {
                readColor(line, skin.palette);
            } else if (line.startsWith("style ") && !styled) {
                bool ok = false;
                const int count = line.sliced(6).toByteArray().toInt(&ok);
                if (!ok || count < 0)
                    fail(QStringLiteral("hỏng: số dòng không hợp lệ"));
                QByteArray sheet;
                // The counted lines are taken verbatim, even one reading "end", and joined with
                // '\n'. A count of 0 gives an empty sheet.
                for (int i = 0; i < count; ++i) {
                    if (i > 0)
                        sheet += '\n';
                    sheet += take();
                }
                skin.styleSheet = QString::fromUtf8(sheet);
                styled = true;
            } else {
                fail(QStringLiteral("hỏng: dòng không đọc được"));
            }
        }
        return skin;
    }

    void readColor(QByteArrayView line, QPalette& palette) const {
        static const QHash<QByteArray, int>& groups =
            enumValues(QMetaEnum::fromType<QPalette::ColorGroup>());
        static const QHash<QByteArray, int>& roles =
            enumValues(QMetaEnum::fromType<QPalette::ColorRole>());
        QList<QByteArrayView> parts;
        // Splits on single spaces, so a doubled space yields an empty part. Any line with other
        // than four parts fails.
        for (QByteArrayView rest = line;;) {
            const qsizetype space = rest.indexOf(' ');
            parts << (space < 0 ? rest : rest.first(space));
            if (space < 0)
                break;
            rest = rest.sliced(space + 1);
        }
        QColor color;
        const int group = parts.size() == 4 ? groups.value(parts[1].toByteArray(), -1) : -1;
        const int role = parts.size() == 4 ? roles.value(parts[2].toByteArray(), -1) : -1;
        // Enum names that exist but lie past the real groups or roles, such as the count
        // constants, are refused by these bounds.
        if (group < 0 || group >= QPalette::NColorGroups || role < 0 ||
            role >= QPalette::NColorRoles || !parseColor(parts[3], color))
            fail(QStringLiteral("hỏng: màu không đọc được"));
        palette.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role), color);
    }

    std::vector<QByteArrayView> lines_;
    QString path_;
    size_t next_ = 0;
};

} // namespace

std::vector<Skin> parseSkinPackage(const QByteArray& bytes, const QString& path) {
    return Reader(bytes, path).read();
}

std::vector<Skin> readSkinPackage(const QString& path) {
    // Opened without waiting: a FIFO or a device in the package's place is
    // refused at once, not read for ever.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw SkinPackageError{QStringLiteral("Không mở được tệp \"%1\".\n%2")
                                   .arg(path, QString::fromLocal8Bit(std::strerror(errno)))};
    QFile file;
    // From here on QFile owns the descriptor and closes it when destroyed, so the throws below do
    // not leak it. Only this failed open needs the manual close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw SkinPackageError{
            QStringLiteral("Không mở được tệp \"%1\".\n%2").arg(path, file.errorString())};
    }
    struct stat info;
    // Directories, FIFOs and devices fail the mode check. The size limit is checked from fstat
    // before anything is read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        throw SkinPackageError{
            QStringLiteral("Tệp \"%1\" không phải là gói giao diện: nó không phải một tệp thường.")
                .arg(path)};
    if (info.st_size > kMaxPackageBytes)
        throw SkinPackageError{
            QStringLiteral("Tệp \"%1\" không phải là gói giao diện: nó quá lớn (%2 byte).")
                .arg(path)
                .arg(qint64(info.st_size))};
    return parseSkinPackage(file.readAll(), path);
}

void writeSkinPackage(QIODevice& out, const std::vector<Skin>& skins) {
    const QMetaEnum groups = QMetaEnum::fromType<QPalette::ColorGroup>();
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    QByteArray text = kHeader + '\n';
    for (const Skin& skin : skins) {
        text += "skin " + skin.name.toUtf8() + '\n';
        // Every group in kGroups and every role but NoRole is written, so a skin's palette reads
        // back in full.
        for (const QPalette::ColorGroup group : kGroups)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                if (role == QPalette::NoRole)
                    continue;
                const QColor color = skin.palette.color(group, QPalette::ColorRole(role));
                // name() gives "#rrggbb"; upper-cased, it is the form parseColor accepts.
                text += QByteArray("color ") + groups.valueToKey(group) + ' ' +
                        roles.valueToKey(role) + ' ' + color.name().toUpper().toUtf8() + '\n';
            }
        // The count comes from the split, so an empty sheet is written as "style 1" and one empty
        // line. It reads back as an empty sheet.
        const QStringList sheet = skin.styleSheet.split(u'\n');
        text += "style " + QByteArray::number(sheet.size()) + '\n';
        text += sheet.join(u'\n').toUtf8() + '\n';
        text += "end\n";
    }
    out.write(text);
}

} // namespace platform
