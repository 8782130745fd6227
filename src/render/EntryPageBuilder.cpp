#include "render/EntryPageBuilder.h"

#include "render/CharacterLinking.h"
#include "render/PageFile.h"
#include "render/PageHead.h"
#include "render/PageLinks.h"
#include "settings/ColorAndFont.h"

#include <QRegularExpression>

namespace {

// A page stops growing here; what follows is left out behind a visible mark.
constexpr qsizetype kMaxPageBytes = 8 * 1024 * 1024;
const QByteArray kCutMark =
    "<ol><font color=\"#990000\">[Nội dung quá dài: phần còn lại không hiển thị]</font></ol>";

QString trimControls(const QString& line) {
    qsizetype start = 0, end = line.size();
    while (start < end && line[start].unicode() <= 0x20)
        ++start;
    while (end > start && line[end - 1].unicode() <= 0x20)
        --end;
    return line.mid(start, end - start);
}

bool allHan(const QString& text) {
    for (uint c : text.toUcs4())
        if (QChar::script(c) != QChar::Script_Han)
            return false;
    return !text.isEmpty();
}

// A compound's sense line (" 學生 học sinh: học trò.") with its reading made
// a link to the word's page.
QString linkedCompound(const QString& text, bool linkCompounds) {
    if (!linkCompounds)
        return text;
    static const QRegularExpression compound(QStringLiteral("^(\\s*)(\\S+) ([^:<>&\"]+):"));
    const QRegularExpressionMatch m = compound.match(text);
    if (!m.hasMatch() || !allHan(m.captured(2)))
        return text;
    return m.captured(1) + m.captured(2) + QStringLiteral(" <a href=\"") +
           PageLink::word(m.captured(2), m.captured(3)) + QStringLiteral("\">") + m.captured(3) +
           QStringLiteral("</a>:") + text.mid(m.capturedEnd());
}

} // namespace

EntryPageBuilder::EntryPageBuilder(const HanWordList& known, const PageFile& pageFile)
    : known_(known)
    , pageFile_(pageFile) {
}

QByteArray EntryPageBuilder::linkSense(const QByteArray& text, const PageSettings& settings) const {
    LinkLook look;
    look.colour = ColorToHTML(settings.hanColor);
    look.size = settings.hanSize;
    // Invalid UTF-8 becomes U+FFFD as it is decoded.
    return pageFile_.passThrough(linkCharacters(QString::fromUtf8(text), known_, look));
}

QByteArray EntryPageBuilder::build(const EntryWord& word, const PageSettings& settings) const {
    QByteArray page;
    const auto line = [&page](const QByteArray& text) {
        page += text + kPageLineEnd;
    };
    page += pageHead(settings);
    line("Bộ thủ: <font color=\"#990000\">" + QByteArray::number(word.bothu) +
         "</font>, Số nét: <font color=\"#990000\">" + QByteArray::number(word.sonet) +
         "</font><br/><hr>");
    line("Bộ: <font size=\"4\">" + word.boViet.toUtf8() +
         " <font color=\"#000099\"> <font size=\"5\">" + word.boHan.toUtf8() +
         "</font></font></font><br/><font size=\"7\">" + word.nameHan.toUtf8() +
         "</font> <font size=\"5\">" + word.nameViet.toUtf8() + "</font>");

    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    for (const QString& raw : QString::fromUtf8(word.content).split(lineBreak)) {
        const QString trimmed = trimControls(raw);
        if (trimmed.isEmpty() || trimmed[0] < u'1' || trimmed[0] > u'9')
            continue;
        if (page.size() > kMaxPageBytes) {
            line(kCutMark);
            break;
        }
        // The label is the first two characters (a character beyond the BMP
        // counts as one).
        const QList<uint> chars = trimmed.toUcs4();
        const qsizetype labelLength = std::min<qsizetype>(2, chars.size());
        const QString label =
            QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), labelLength);
        const QString rest = linkedCompound(trimmed.mid(label.size()), word.linkCompounds);
        line("<ol><font color=\"#0088cc\">" + label.toUtf8() + "</font>" +
             linkSense(rest.toUtf8(), settings) + "</ol>");
    }
    if (!word.usedIn.empty()) {
        line("<br/><font color=\"#990000\">Trong các tác phẩm:</font>");
        for (const WorkLineUse& use : word.usedIn)
            line("<ol>" + linkSense(use.han.toHtmlEscaped().toUtf8(), settings) +
                 "<br/><a href=\"" + PageLink::line(use.work, use.line).toUtf8() + "\">" +
                 use.reading.toHtmlEscaped().toUtf8() + "</a>&nbsp;— <i>" +
                 use.workName.toHtmlEscaped().toUtf8() + "</i></ol>");
        if (word.usedInTotal > int(word.usedIn.size())) {
            const QList<uint> han = word.nameHan.toUcs4();
            line("<ol><a href=\"" + PageLink::allLines(han.value(0)).toUtf8() + "\">Xem tất cả (" +
                 QByteArray::number(word.usedInTotal) + " dòng)</a></ol>");
        }
    }
    line("</FONT>");
    line("</BODY>");
    line("</HTML>");
    return page;
}
