/*
 * Reads and writes .reg text as a list of entries, each holding the raw bytes of one logical line;
 * a hex value and its continuation lines count as one entry. parse deals with the byte-order mark,
 * converts UTF-16LE to WTF-8 and splits the text on line ends. It then classifies each entry
 * through parseEntry as a section header, a value or something else. serialize joins the raw bytes
 * with CR LF and restores the original encoding. An edit never patches raw bytes: createKey and
 * setValue build a fresh line and pass it through parseEntry, so an entry's raw bytes, kind and
 * fields always agree.
 */
#include "platform/registry/RegFile.h"

#include "platform/registry/Wtf8.h"

#include <QList>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>

namespace platform {

namespace {

// Written only when createKey starts a file that has no entries.
const QByteArray kFileHeader = "Windows Registry Editor Version 5.00";
const QByteArray kLineEnd = "\r\n";
// formatHex breaks a hex line once it grows past this many characters, the prefix included.
constexpr int kHexLineWidth = 76;

// Key paths and value names match case-insensitively in hasKey, value, setValue and
// lastLineOfSection.
bool sameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Stateless, so any invalid sequence sets hasError. parseEntry then leaves the entry as Other, and
// its bytes are written back untouched.
std::optional<QString> decodeUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Reads a quoted string starting at text[pos] == '"'; on success pos is past
// the closing quote.
std::optional<QString> readQuoted(const QString& text, qsizetype& pos) {
    if (pos >= text.size() || text[pos] != u'"')
        return std::nullopt;
    QString out;
    for (qsizetype i = pos + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size() && (text[i + 1] == u'\\' || text[i + 1] == u'"')) {
            out += text[++i];
        } else if (c == u'"') {
            pos = i + 1;
            return out;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

// The inverse of readQuoted. Backslashes are doubled before quotes are escaped, so the backslashes
// added for quotes are not doubled again.
QString quote(const QString& text) {
    QString out = text;
    out.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
    return u'"' + out + u'"';
}

// Spaces and tabs are dropped, then each comma-separated part must be one or two hex digits. "0a,
// ff" gives 0x0A 0xFF. "0a,,ff", a trailing comma or "100" gives nullopt, and an empty list gives
// no bytes.
std::optional<QByteArray> parseHexList(const QString& list) {
    QByteArray bytes;
    const QString compact = QString(list).remove(u' ').remove(u'\t');
    if (compact.isEmpty())
        return bytes;
    for (const QString& part : compact.split(u',')) {
        bool ok = false;
        const uint byte = part.toUInt(&ok, 16);
        if (!ok || part.size() > 2)
            return std::nullopt;
        bytes.append(char(byte));
    }
    return bytes;
}

// Bytes are paired low byte first; with an odd count the last byte is ignored. One trailing NUL is
// dropped to match the terminator textToUtf16le adds, so bytes 41 00 00 00 give "A".
QString utf16leToText(const QByteArray& bytes) {
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(uchar(bytes[2 * i]) | (uchar(bytes[2 * i + 1]) << 8)));
    if (text.endsWith(QChar(u'\0')))
        text.chop(1);
    return text;
}

// Writes UTF-16 code units as they are, followed by a two-byte NUL terminator.
QByteArray textToUtf16le(const QString& text) {
    QByteArray bytes;
    bytes.reserve((text.size() + 1) * 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    bytes.append(2, '\0');
    return bytes;
}

// Takes the text after '=': a quoted string with nothing after it, "dword:" with at most 8 hex
// digits, or "hex:" / "hex(n):" with a byte list. "dword:0000002a" gives 42; an empty "dword:"
// fails toUInt and gives nullopt.
std::optional<RegValue> parseData(const QString& data) {
    if (data.startsWith(u'"')) {
        qsizetype pos = 0;
        auto text = readQuoted(data, pos);
        if (!text || !data.mid(pos).trimmed().isEmpty())
            return std::nullopt;
        return RegValue::fromText(*text);
    }
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        const QString digits = data.mid(6).trimmed();
        bool ok = false;
        const uint number = digits.toUInt(&ok, 16);
        if (!ok || digits.size() > 8)
            return std::nullopt;
        return RegValue::fromDword(number);
    }
    if (!data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive))
        return std::nullopt;

    quint32 type = quint32(RegType::Binary);
    qsizetype colon = data.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    // For plain "hex:" the tag is empty and the type stays Binary. The number in parentheses is
    // read as hex, so "hex(b):" gives type 11.
    const QString typeTag = data.left(colon).mid(3); // "(2)" in "hex(2):"
    if (!typeTag.isEmpty()) {
        if (!typeTag.startsWith(u'(') || !typeTag.endsWith(u')'))
            return std::nullopt;
        bool ok = false;
        type = typeTag.mid(1, typeTag.size() - 2).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
    }
    auto bytes = parseHexList(data.mid(colon + 1));
    if (!bytes)
        return std::nullopt;
    switch (RegType(type)) {
    case RegType::Sz:
    case RegType::ExpandSz:
        // Text types need whole UTF-16 code units.
        if (bytes->size() % 2 != 0)
            return std::nullopt;
        return RegValue::fromText(utf16leToText(*bytes), RegType(type));
    case RegType::Dword:
        if (bytes->size() != 4)
            return std::nullopt;
        // Little-endian: 2a,00,00,00 gives 42. The top byte is widened to quint32 before the
        // shift, because a uchar promoted to int and shifted by 24 would overflow int for values
        // of 0x80 and above.
        return RegValue::fromDword(uchar((*bytes)[0]) | (uchar((*bytes)[1]) << 8) |
                                   (uchar((*bytes)[2]) << 16) |
                                   (quint32(uchar((*bytes)[3])) << 24));
    case RegType::Binary:
        return RegValue::fromBytes(*bytes);
    // A type number outside the named cases keeps its number and bytes, so formatValueLine can
    // write it back as the same hex(n).
    default: {
        RegValue v;
        v.type = RegType::Other;
        v.otherType = type;
        v.bytes = *bytes;
        return v;
    }
    }
}

// The UTF-32LE mark begins with the UTF-16LE mark, so parse must test it first.
const QByteArray kUtf8Mark = "\xEF\xBB\xBF";
const QByteArray kUtf16leMark = "\xFF\xFE";
const QByteArray kUtf16beMark = "\xFE\xFF";
const QByteArray kUtf32leMark("\xFF\xFE\0\0", 4);
const QByteArray kUtf32beMark("\0\0\xFE\xFF", 4);

// The file's ASCII text in UTF-16LE with no mark: nearly every second byte is
// a NUL after a byte that is not.
bool looksLikeUtf16le(const QByteArray& bytes) {
    constexpr qsizetype kSample = 512;
    // Samples at most 512 bytes, rounded down to an even count; fewer than 4 bytes is never taken
    // as UTF-16.
    const qsizetype end = std::min(bytes.size(), kSample) & ~qsizetype(1);
    if (end < 4)
        return false;
    qsizetype ascii = 0;
    for (qsizetype i = 0; i < end; i += 2)
        ascii += bytes[i] != '\0' && bytes[i + 1] == '\0';
    // Needs at least nine in ten pairs to look like ASCII. For a 512-byte sample that is 256
    // pairs, and 2304/10 means 231 pairs are required.
    return ascii * 10 >= (end / 2) * 9;
}

// Writes each byte as two lowercase hex digits, separated by commas. After a comma, a line longer
// than kHexLineWidth ends with a backslash and goes on, indented by two spaces. lineStart points
// at that indent, so the indent counts toward the next line's width. No break follows the last
// byte.
QByteArray formatHex(const QByteArray& prefix, const QByteArray& bytes) {
    QByteArray out = prefix;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        out += QByteArray::number(uchar(bytes[i]), 16).rightJustified(2, '0');
        if (i + 1 < bytes.size()) {
            out += ',';
            if (out.size() - lineStart > kHexLineWidth) {
                out += "\\\n  "; // serialize() turns \n into CR LF
                lineStart = out.size() - 2;
            }
        }
    }
    return out;
}

} // namespace

// Empty parts are dropped, so "\A\\B\" becomes "A\B" and a path made only of separators becomes
// empty.
QString RegFile::normalizeKeyPath(const QString& path) {
    return path.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

// raw is kept whatever happens. Any parse failure returns kind Other, so the line passes through
// serialize unchanged.
RegFile::Entry RegFile::parseEntry(const QByteArray& raw) {
    Entry entry;
    entry.raw = raw;
    auto decoded = decodeUtf8(raw);
    if (!decoded)
        return entry;
    // Join the continuation lines of hex data, dropping their trailing backslashes.
    const QStringList lines = decoded->split(u'\n');
    QString text;
    // Every line but the last loses its final character after trimming. parse only joins lines
    // that end with a backslash, and formatHex writes them the same way, so that character is the
    // continuation backslash.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i].trimmed();
        if (i + 1 < lines.size())
            line.chop(1);
        text += line;
    }

    // "[-...]" is a key deletion and stays Other. A header whose path normalizes to empty, such as
    // "[\]", is also left as Other.
    if (text.startsWith(u'[') && text.endsWith(u']') && !text.startsWith(QLatin1String("[-"))) {
        const QString key = normalizeKeyPath(text.mid(1, text.size() - 2));
        if (!key.isEmpty()) {
            entry.kind = Kind::Header;
            entry.key = key;
        }
        return entry;
    }

    qsizetype pos = 0;
    QString name;
    // '@' names the default value, held as an empty name; formatValueLine turns an empty name back
    // into '@'.
    if (text.startsWith(u'@')) {
        pos = 1;
    } else if (auto quoted = readQuoted(text, pos)) {
        name = *quoted;
    } else {
        return entry;
    }
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    if (pos >= text.size() || text[pos] != u'=')
        return entry;
    // A value line whose data does not parse stays Other, so types or forms it cannot read are
    // kept as written.
    auto value = parseData(text.mid(pos + 1).trimmed());
    if (!value)
        return entry;
    entry.kind = Kind::Value;
    entry.name = name;
    entry.value = *value;
    return entry;
}

// The mark checks run in order: UTF-32 and UTF-16BE only mark the file unwritable, and their bytes
// are split as they are. After that comes UTF-16LE with or without a mark, then UTF-8 with a mark;
// anything else is read as UTF-8.
RegFile RegFile::parse(const QByteArray& bytes) {
    RegFile file;
    QByteArray content = bytes;
    // The registry editor writes UTF-16LE with a byte-order mark, other
    // programs without; the file is read as UTF-8 and written back as it came.
    if (content.startsWith(kUtf32leMark) || content.startsWith(kUtf32beMark) ||
        content.startsWith(kUtf16beMark)) {
        file.knownEncoding_ = false;
    } else if (content.startsWith(kUtf16leMark) || looksLikeUtf16le(content)) {
        file.utf16le_ = true;
        if (content.startsWith(kUtf16leMark)) {
            file.mark_ = kUtf16leMark;
            content.remove(0, 2);
        }
        // A stray final byte is left out of the conversion and appended again by serialize.
        if (content.size() % 2 != 0)
            file.oddByte_ = content.right(1);
        // serialize converts back with wtf8ToUtf16le.
        content = utf16leToWtf8(content);
    } else if (content.startsWith(kUtf8Mark)) {
        file.mark_ = kUtf8Mark;
        content.remove(0, 3);
    }
    // NULs in text that is not UTF-16: some other encoding.
    if (!file.utf16le_ && content.contains('\0'))
        file.knownEncoding_ = false;
    // Example: "a\r\nb\r\n" splits into "a\r", "b\r" and "", which gives entries a and b. The
    // empty last piece is skipped, so serialize, which ends every entry with CR LF, rebuilds the
    // same bytes. A file without a final line end gains one.
    const QList<QByteArray> lines = content.split('\n');
    QByteArray pending;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (i == lines.size() - 1 && line.isEmpty() && pending.isEmpty())
            break; // the file's final line end
        pending += pending.isEmpty() ? line : "\n" + line;
        // A hex value goes on while its line ends with a backslash.
        if (line.trimmed().endsWith('\\') && pending.contains("=hex") && i + 1 < lines.size())
            continue;
        file.entries_.push_back(parseEntry(pending));
        pending.clear();
    }
    if (!pending.isEmpty())
        file.entries_.push_back(parseEntry(pending));
    return file;
}

// Continuation line ends stored as \n become CR LF. For a UTF-16LE file the whole text is
// converted at once, the mark goes in front and any stray odd byte goes at the end.
QByteArray RegFile::serialize() const {
    QByteArray out;
    for (const Entry& entry : entries_) {
        QByteArray raw = entry.raw;
        raw.replace("\n", kLineEnd);
        out += raw + kLineEnd;
    }
    if (utf16le_)
        return mark_ + wtf8ToUtf16le(out) + oddByte_;
    return mark_ + out;
}

// True also when only a descendant has a section: "A\B" is found through "[A\B\C]" even without
// "[A\B]". Appending the separator keeps "A\Bc" from matching.
bool RegFile::hasKey(const QString& keyPath) const {
    const QString key = normalizeKeyPath(keyPath);
    for (const Entry& entry : entries_) {
        if (entry.kind == Kind::Header &&
            (sameText(entry.key, key) || entry.key.startsWith(key + u'\\', Qt::CaseInsensitive)))
            return true;
    }
    return false;
}

// When a key has several sections, the result lies in the last one. Other entries (blank lines,
// comments, unparsed lines) are never the result, so a new value goes in before the blank line
// that separates sections. A section with no values returns its header.
int RegFile::lastLineOfSection(const QString& key) const {
    int last = -1;
    bool inSection = false;
    for (int i = 0; i < int(entries_.size()); ++i) {
        const Entry& entry = entries_[i];
        if (entry.kind == Kind::Header)
            inSection = sameText(entry.key, key);
        if (inSection && entry.kind != Kind::Other)
            last = i;
    }
    return last;
}

// Only an exact header counts here, unlike hasKey, so a key known only through its descendants
// still gets its own section.
void RegFile::createKey(const QString& keyPath) {
    const QString key = normalizeKeyPath(keyPath);
    if (lastLineOfSection(key) >= 0)
        return;
    // An Entry{} has empty raw bytes and serializes as a blank line, which separates the new
    // section from the one before. No blank line is added when the last entry is already blank.
    if (entries_.empty()) {
        entries_.push_back(parseEntry(kFileHeader));
        entries_.push_back(Entry{});
    } else if (!entries_.back().raw.trimmed().isEmpty()) {
        entries_.push_back(Entry{});
    }
    // Built as UTF-8 because raw holds UTF-8 for every file.
    entries_.push_back(parseEntry('[' + key.toUtf8() + ']'));
}

// Scans every section of the key, so a value repeated within or across sections reads as its last
// occurrence.
std::optional<RegValue> RegFile::value(const QString& keyPath, const QString& name) const {
    const QString key = normalizeKeyPath(keyPath);
    std::optional<RegValue> found;
    bool inSection = false;
    for (const Entry& entry : entries_) {
        if (entry.kind == Kind::Header)
            inSection = sameText(entry.key, key);
        else if (inSection && entry.kind == Kind::Value && sameText(entry.name, name))
            found = entry.value; // the last one wins, as on import
    }
    return found;
}

// Examples: name "n" with Dword 42 gives "n"=dword:0000002a. Sz "a\nb" cannot be quoted and is
// written as hex(1) with UTF-16LE bytes and the terminator. RegType::None writes name=-, which
// parseEntry then holds as Other.
QByteArray RegFile::formatValueLine(const QString& name, const RegValue& value) {
    const QByteArray lhs = (name.isEmpty() ? QString(u'@') : quote(name)).toUtf8() + '=';
    switch (value.type) {
    case RegType::Sz:
        // Only a text without line breaks or NULs fits the quoted form.
        if (!value.text.contains(u'\n') && !value.text.contains(u'\r') &&
            !value.text.contains(QChar(u'\0')))
            return lhs + quote(value.text).toUtf8();
        return formatHex(lhs + "hex(1):", textToUtf16le(value.text));
    case RegType::ExpandSz:
        return formatHex(lhs + "hex(2):", textToUtf16le(value.text));
    case RegType::Dword:
        return lhs + "dword:" + QByteArray::number(value.number, 16).rightJustified(8, '0');
    case RegType::Binary:
        return formatHex(lhs + "hex:", value.bytes);
    case RegType::Other:
        return formatHex(lhs + "hex(" + QByteArray::number(value.otherType, 16) + "):",
                         value.bytes);
    case RegType::None:
        break;
    }
    return lhs + "-";
}

// The last matching value anywhere in the key's sections is replaced, which is the same entry
// value() reads.
void RegFile::setValue(const QString& keyPath, const QString& name, const RegValue& value) {
    const QString key = normalizeKeyPath(keyPath);
    int existing = -1;
    bool inSection = false;
    for (int i = 0; i < int(entries_.size()); ++i) {
        const Entry& entry = entries_[i];
        if (entry.kind == Kind::Header)
            inSection = sameText(entry.key, key);
        else if (inSection && entry.kind == Kind::Value && sameText(entry.name, name))
            existing = i;
    }
    if (existing >= 0) {
        // An existing value keeps the spelling of its name.
        entries_[existing] = parseEntry(formatValueLine(entries_[existing].name, value));
        return;
    }
    // createKey appends a header when none exists, so lastLineOfSection then finds it and the new
    // value is inserted right after the section's last header or value.
    createKey(key);
    const int last = lastLineOfSection(key);
    entries_.insert(entries_.begin() + (last + 1), parseEntry(formatValueLine(name, value)));
}

} // namespace platform
