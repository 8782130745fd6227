#include "ConvertedForms.h"

#include <QDir>
#include <QHash>
#include <QStringList>
#include <stdexcept>

namespace builder {

namespace {

// Each form and the word a conversion may have meant.
const QHash<QString, QString>& suspectForms() {
    static const QHash<QString, QString> forms = {
        {QStringLiteral("幹"), QStringLiteral("干 or 乾")},
        {QStringLiteral("徵"), QStringLiteral("征")},
        {QStringLiteral("鍾"), QStringLiteral("鐘")},
        {QStringLiteral("鹹"), QStringLiteral("咸")},
        {QStringLiteral("后"), QStringLiteral("後")},
        {QStringLiteral("慾"), QStringLiteral("欲")},
    };
    return forms;
}

// 發 stands for 髮 after these: white, loose, in, the concubine's, temples...
const QString kHairBefore = QStringLiteral("白散插妾鬢華短亂蓬斷結被");

QString placeKey(const QString& place, const QString& form) {
    return place + u' ' + form;
}

} // namespace

QSet<QString> readReviewedForms(const QString& file, const QByteArray& content) {
    QSet<QString> reviewed;
    const QStringList lines = QString::fromUtf8(content).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 2 || fields[0].isEmpty() || fields[1].isEmpty())
            throw std::runtime_error(QStringLiteral("%1:%2: a line is place, TAB, form, TAB, why")
                                         .arg(file)
                                         .arg(i + 1)
                                         .toStdString());
        reviewed.insert(placeKey(fields[0], fields[1]));
    }
    return reviewed;
}

void checkConvertedForms(const std::vector<Work>& works, const QString& folder,
                         const QSet<QString>& reviewed) {
    const QDir root(folder);
    for (const Work& work : works) {
        const QString file = root.relativeFilePath(work.file);
        for (const WorkLine& line : work.lines) {
            const QList<uint> text = line.han.toUcs4();
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QString form =
                    QString::fromUcs4(reinterpret_cast<const char32_t*>(&text[i]), 1);
                QString meant = suspectForms().value(form);
                if (form == QStringLiteral("發") && i > 0 &&
                    kHairBefore.contains(QChar(text[i - 1])))
                    meant = QStringLiteral("髮");
                const QString place = QStringLiteral("%1:%2").arg(file).arg(line.line);
                if (meant.isEmpty() || reviewed.contains(placeKey(place, form)))
                    continue;
                throw std::runtime_error(
                    QStringLiteral("%1: %2 may stand for %3, as a conversion from simplified "
                                   "characters writes it; if it is right, list it in "
                                   "reviewed-forms.tsv")
                        .arg(place, form, meant)
                        .toStdString());
            }
        }
    }
}

} // namespace builder
