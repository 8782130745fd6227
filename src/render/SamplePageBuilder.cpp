#include "render/SamplePageBuilder.h"

#include "render/PageHead.h"
#include "settings/ColorAndFont.h"

namespace {

QByteArray trimControls(const QByteArray& line) {
    qsizetype start = 0, end = line.size();
    while (start < end && quint8(line[start]) <= 0x20)
        ++start;
    while (end > start && quint8(line[end - 1]) <= 0x20)
        --end;
    return line.mid(start, end - start);
}

// A character marked in its line: the reader was sent to it.
const QByteArray kMarkOpen = "<span class=\"mark\" style=\"background-color: #ffe680\">";
const QByteArray kMarkClose = "</span>";

} // namespace

QList<QByteArray> SamplePageBuilder::lines(const QByteArray& text) {
    QList<QByteArray> out;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        out << trimControls(text.mid(start, i - start));
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // What follows the last break; nothing when the text ends with one.
    if (start < n)
        out << trimControls(text.mid(start));
    return out;
}

QByteArray SamplePageBuilder::build(const SampleTexts& texts, bool withReading,
                                    bool withTranslation, const PageSettings& settings,
                                    const SampleMark& mark) {
    QByteArray page;
    page.reserve(4096 + 2 * (texts.han.size() + texts.reading.size() + texts.translation.size()));
    const auto line = [&page](const QByteArray& text) {
        page += text;
        page += kPageLineEnd;
    };
    const auto textLines = [&line](const QByteArray& text) {
        for (const QByteArray& l : lines(text))
            line(l + "</br>");
    };

    page += pageHead(settings);
    line("<P STYLE=\"margin-top: 0.1in\">");
    line("<P STYLE=\"margin-left: 0.2in\">");
    line("<font color=\"#990000\">Nguyên văn chữ Hán:</font><br/><br/>");
    line("<font color=\"" + ColorToHTML(settings.hanColor).toUtf8() + "\"><font size=\"" +
         QByteArray::number(settings.hanSize) + "\">");
    if (mark.line < 0 || mark.character.isEmpty()) {
        textLines(texts.han);
    } else {
        const QByteArray marked = kMarkOpen + mark.character.toUtf8() + kMarkClose;
        const QList<QByteArray> han = lines(texts.han);
        for (qsizetype i = 0; i < han.size(); ++i)
            line((i == mark.line ? QByteArray(han[i]).replace(mark.character.toUtf8(), marked)
                                 : han[i]) +
                 "</br>");
    }
    line("</font></font><br/>");
    if (withReading) {
        line("<font color=\"#990000\">Phiên âm:</font><br/><br/>");
        textLines(texts.reading);
        line("<br/>");
    }
    if (withTranslation) {
        line("<font color=\"#990000\">Dịch nghĩa:</font><br/><br/>");
        textLines(texts.translation);
        line("<br/>");
    }
    line("</FONT>");
    line("</BODY>");
    line("</HTML>");
    return page;
}
