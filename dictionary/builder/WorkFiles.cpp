#include "WorkFiles.h"

#include "SourceFiles.h"

#include <QDir>
#include <QList>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <stdexcept>

namespace builder {

namespace {

[[noreturn]] void fail(const QString& file, int line, const QString& why) {
    throw std::runtime_error(
        QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(why).toStdString());
}

QString nfc(const QString& text) {
    return text.normalized(QString::NormalizationForm_C);
}

} // namespace

Work readWorkFile(const QString& file, const QByteArray& content) {
    static const QRegularExpression headerLine(QStringLiteral(R"(^([a-z]+):(?: (.*))?$)"));
    static const QStringList keys{QStringLiteral("kind"), QStringLiteral("title"),
                                  QStringLiteral("author"), QStringLiteral("form"),
                                  QStringLiteral("name")};

    QList<QByteArray> raw = content.split('\n');
    QStringList lines;
    for (const QByteArray& bytes : raw) {
        QString line = QString::fromUtf8(bytes);
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines.append(line);
    }
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // Some editors begin a UTF-8 file with a byte-order mark.
    if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF)))
        lines.first().remove(0, 1);

    Work work;
    work.file = file;
    std::map<QString, int> seen; // header key → its line
    int at = 0;
    for (; at < lines.size() && !lines[at].isEmpty(); ++at) {
        const auto match = headerLine.match(lines[at]);
        if (!match.hasMatch())
            fail(file, at + 1, QStringLiteral("malformed header line, expected \"key: value\""));
        const QString key = match.captured(1);
        const QString value = nfc(match.captured(2).trimmed());
        if (!keys.contains(key))
            fail(file, at + 1, QStringLiteral("unknown header %1:").arg(key));
        if (const auto [was, fresh] = seen.emplace(key, at + 1); !fresh)
            fail(file, at + 1,
                 QStringLiteral("%1: stands at line %2 already").arg(key).arg(was->second));
        if (key == QLatin1String("kind")) {
            bool number = false;
            work.kind = value.toInt(&number);
            if (!number || work.kind < 1 || work.kind > 4)
                fail(file, at + 1, QStringLiteral("kind: is 1, 2, 3 or 4"));
        } else if (key == QLatin1String("name")) {
            if (value.isEmpty())
                fail(file, at + 1, QStringLiteral("empty name:"));
            work.name = value;
        } else {
            (key == QLatin1String("title")    ? work.title
             : key == QLatin1String("author") ? work.author
                                              : work.form) = value;
        }
    }
    for (const QString& key : keys) {
        if (key != QLatin1String("form") && !seen.count(key))
            fail(file, at + 1, QStringLiteral("the header lacks %1:").arg(key));
    }
    for (const QString& key : {QStringLiteral("title"), QStringLiteral("author")}) {
        if ((key == QLatin1String("title") ? work.title : work.author).isEmpty())
            fail(file, seen[key], QStringLiteral("empty %1:").arg(key));
    }

    for (++at; at < lines.size(); ++at) {
        const QString& line = lines[at];
        const qsizetype tab = line.indexOf(u'\t');
        const QString han = (tab < 0 ? line : line.left(tab)).trimmed();
        if (han.isEmpty())
            fail(file, at + 1, QStringLiteral("a verse line without Han text"));
        work.lines.push_back({at + 1, han, tab < 0 ? QString() : nfc(line.mid(tab + 1).trimmed())});
    }
    if (work.lines.empty())
        fail(file, at + 1, QStringLiteral("no verses after the header"));

    const auto translated = [](const WorkLine& l) {
        return !l.translation.isEmpty();
    };
    const auto first = std::find_if(work.lines.begin(), work.lines.end(), translated);
    if (first != work.lines.end()) {
        const auto missing = std::find_if_not(work.lines.begin(), work.lines.end(), translated);
        if (missing != work.lines.end())
            fail(file, missing->line,
                 QStringLiteral("no translation, while line %1 has one: translate every line "
                                "or none")
                     .arg(first->line));
    }
    return work;
}

std::vector<Work> readWorkFolder(const QString& folder) {
    static const QRegularExpression numbered(QStringLiteral(R"(^(\d+)\.txt$)"));
    std::vector<Work> works;
    const QDir dir(folder);
    if (!dir.exists())
        return works;
    for (const QString& collection :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name)) {
        const QDir sub(dir.filePath(collection));
        std::vector<std::pair<int, QString>> files;
        for (const QString& name : sub.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
            const auto match = numbered.match(name);
            if (!match.hasMatch())
                throw std::runtime_error(
                    QStringLiteral("%1: a work file is named by its number, as 007.txt")
                        .arg(sub.filePath(name))
                        .toStdString());
            files.emplace_back(match.captured(1).toInt(), name);
        }
        std::sort(files.begin(), files.end());
        for (const auto& [number, name] : files) {
            const QString path = sub.filePath(name);
            works.push_back(readWorkFile(path, readSourceFile(path)));
        }
    }
    return works;
}

} // namespace builder
