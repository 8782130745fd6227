#include "SenseFiles.h"

#include "SourceFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <stdexcept>

namespace builder {

namespace {

constexpr int kMaxCompounds = 5;

[[noreturn]] void fail(const QString& file, int line, const QString& why) {
    throw std::runtime_error(
        QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(why).toStdString());
}

bool holdsMarkup(const QString& text) {
    return text.contains(u'<') || text.contains(u'&');
}

} // namespace

std::vector<SenseBlock> readSenseFile(const QString& file, const QByteArray& content) {
    static const QRegularExpression senseLine(QStringLiteral(R"(^(\d+)\. (\S.*)$)"));
    static const QRegularExpression compoundLine(QStringLiteral(R"(^(\S+) ([^:]+): (\S.*)$)"));

    std::vector<SenseBlock> blocks;
    SenseBlock* block = nullptr;
    const auto close = [&](int line) {
        if (block && block->senses.isEmpty())
            fail(file, line, QStringLiteral("malformed block: %1 has no sense").arg(block->han));
        block = nullptr;
    };
    const QList<QByteArray> lines = content.split('\n');
    int number = 0;
    for (const QByteArray& raw : lines) {
        ++number;
        QString line = QString::fromUtf8(raw).normalized(QString::NormalizationForm_C);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(u'#'))
            continue;
        if (line.isEmpty()) {
            close(number);
            continue;
        }
        if (line != line.trimmed())
            fail(file, number, QStringLiteral("malformed block: blanks at the ends of the line"));
        if (!block) {
            if (line.toUcs4().size() != 1)
                fail(file, number,
                     QStringLiteral("malformed block: a block begins with its character alone"));
            blocks.push_back({file, number, line, {}, {}, {}});
            block = &blocks.back();
            continue;
        }
        if (const auto sense = senseLine.match(line); sense.hasMatch()) {
            const QString text = sense.captured(2);
            if (!block->compounds.empty())
                fail(file, number, QStringLiteral("malformed block: a sense after the compounds"));
            if (sense.captured(1) != QString::number(block->senses.size() + 1))
                fail(file, number,
                     QStringLiteral("sense numbers of %1 do not run 1..n").arg(block->han));
            if (!text.endsWith(u'.'))
                fail(file, number,
                     QStringLiteral("malformed block: a sense ends with a full stop"));
            if (holdsMarkup(text))
                fail(file, number,
                     QStringLiteral("a sense holds < or &, which the page would read "
                                    "as markup"));
            block->senses.append(text);
            block->senseLines.append(number);
        } else if (const auto compound = compoundLine.match(line); compound.hasMatch()) {
            const QString meaning = compound.captured(3);
            if (block->senses.isEmpty())
                fail(file, number, QStringLiteral("malformed block: a compound before the senses"));
            if (int(block->compounds.size()) == kMaxCompounds)
                fail(file, number,
                     QStringLiteral("malformed block: more than %1 compounds").arg(kMaxCompounds));
            if (!meaning.endsWith(u'.'))
                fail(file, number,
                     QStringLiteral("malformed block: a compound's meaning ends with a full stop"));
            if (holdsMarkup(meaning))
                fail(file, number,
                     QStringLiteral("a compound's meaning holds < or &, which the "
                                    "page would read as markup"));
            block->compounds.push_back({compound.captured(1),
                                        compound.captured(2).split(u' ', Qt::SkipEmptyParts),
                                        meaning, number});
        } else {
            fail(file, number,
                 QStringLiteral("malformed block: neither a numbered sense nor a compound"));
        }
    }
    close(number);
    return blocks;
}

std::vector<SenseBlock> readSenseFolder(const QString& folder) {
    std::vector<SenseBlock> blocks;
    const QDir dir(folder);
    if (!dir.exists())
        return blocks;
    for (const QString& name :
         dir.entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Readable, QDir::Name)) {
        const QString path = dir.filePath(name);
        for (SenseBlock& block : readSenseFile(path, readSourceFile(path)))
            blocks.push_back(std::move(block));
    }
    return blocks;
}

} // namespace builder
