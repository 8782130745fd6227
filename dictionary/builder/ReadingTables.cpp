#include "ReadingTables.h"

#include "SourceFiles.h"
#include "data/VietnameseSpelling.h"

#include <QDir>
#include <QList>
#include <stdexcept>

namespace builder {

CorrectionTable readCorrectionTable(const QString& file, const QByteArray& content,
                                    bool oneReading) {
    CorrectionTable table;
    forEachTableLine(file, content, [&](const QString& where, const QStringList& fields) {
        const auto fail = [&](const QString& why) {
            throw std::runtime_error(QStringLiteral("%1: %2").arg(where, why).toStdString());
        };
        const QList<uint> han = fields[0].toUcs4();
        if (fields.size() < 2 || fields.size() > 3 || han.size() != 1)
            fail(QStringLiteral("expected a character, its readings and a reason, tab-separated"));
        ReadingCorrection correction{{}, where};
        for (const QString& reading : fields[1].split(QStringLiteral(", "))) {
            if (!spelling::isSyllable(reading) || reading != reading.trimmed())
                fail(QStringLiteral("\"%1\" is not a reading").arg(reading));
            correction.readings.append(spelling::canonicalSyllable(reading));
        }
        if (oneReading && correction.readings.size() != 1)
            fail(QStringLiteral("one reading per line here"));
        const auto [at, fresh] = table.emplace(char32_t(han[0]), correction);
        if (!fresh)
            fail(QStringLiteral("%1 stands at %2 already").arg(fields[0], at->second.where));
    });
    return table;
}

ReadingTables readReadingTables(const QString& folder) {
    const QDir dir(folder);
    const auto read = [&](const char* name, bool oneReading) {
        const QString path = dir.filePath(QLatin1String(name));
        return readCorrectionTable(path, readSourceFile(path), oneReading);
    };
    return {read("added.tsv", false), read("dropped.tsv", false), read("first.tsv", true)};
}

} // namespace builder
