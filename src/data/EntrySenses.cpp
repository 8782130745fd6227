#include "data/EntrySenses.h"

#include <QRegularExpression>
#include <QString>

namespace {

const QString kEnglishLabel = QStringLiteral("Nghĩa tiếng Anh: ");

bool isFact(const QString& text) {
    static const QStringList labels = {
        QStringLiteral("Âm Hán Việt: "), QStringLiteral("Âm Nôm: "),
        QStringLiteral("Bính âm: "),     QStringLiteral("Phồn thể: "),
        QStringLiteral("Giản thể: "),    QStringLiteral("Dị thể: "),
        QStringLiteral("Mã Unicode: "),  kEnglishLabel};
    static const QRegularExpression radical(QStringLiteral("^Bộ \\S+ \\(.*\\), thêm \\d+ nét"));
    for (const QString& label : labels)
        if (text.startsWith(label))
            return true;
    return radical.match(text).hasMatch();
}

// "Dị thể của 爲 (vi):", "Phồn thể 發 (phát):": whose senses follow.
bool isFormHeading(const QString& text) {
    return text.endsWith(u':') && (text.startsWith(QStringLiteral("Dị thể của ")) ||
                                   text.startsWith(QStringLiteral("Phồn thể ")));
}

bool startsWithHan(const QString& text) {
    const QList<uint> first = text.left(2).toUcs4();
    return !first.isEmpty() && QChar::script(first.first()) == QChar::Script_Han;
}

} // namespace

QStringList entrySenses(const QByteArray& content, int most) {
    static const QRegularExpression numbered(QStringLiteral("^\\s*\\d+\\.\\s*(.*?)\\s*$"));
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList senses;
    QString english;
    for (const QString& line : QString::fromUtf8(content).split(lineBreak)) {
        const QRegularExpressionMatch m = numbered.match(line);
        if (!m.hasMatch())
            continue;
        const QString text = m.captured(1);
        if (text.startsWith(kEnglishLabel))
            english = text;
        if (text.isEmpty() || isFact(text) || isFormHeading(text) || startsWithHan(text))
            continue;
        if (senses.size() < most)
            senses.append(text);
    }
    if (senses.isEmpty() && !english.isEmpty())
        senses.append(english);
    return senses;
}
