#include "render/WordPageBuilder.h"

#include "render/EntryPageBuilder.h"
#include "render/PageFile.h"
#include "render/PageHead.h"

namespace {

constexpr int kCharacterHanSize = 6;

} // namespace

WordPageBuilder::WordPageBuilder(const EntryPageBuilder& entryPages)
    : entryPages_(entryPages) {
}

QByteArray WordPageBuilder::build(const WordPageContent& word, const PageSettings& settings) const {
    QByteArray page;
    const auto line = [&page](const QByteArray& text) {
        page += text + kPageLineEnd;
    };
    const auto escaped = [](const QString& text) {
        return text.toHtmlEscaped().toUtf8();
    };
    page += pageHead(settings);
    line("Từ ghép<br/><hr>");
    line("<font size=\"7\">" + escaped(word.han) + "</font> <font size=\"5\">" +
         escaped(word.reading) + "</font><br/>");
    if (!word.meaning.isEmpty())
        line("<ol><font color=\"#0088cc\">Nghĩa:</font> " +
             entryPages_.linkSense(escaped(word.meaning), settings) + "</ol>");
    // Each character heads its part, a link as large as the reading beside it.
    PageSettings heading = settings;
    heading.hanSize = kCharacterHanSize;
    for (const WordPageContent::Character& c : word.characters) {
        line("<br/>" + entryPages_.linkSense(escaped(c.han), heading) + " <font size=\"5\">" +
             escaped(c.reading) + "</font>");
        int n = 0;
        for (const QString& sense : c.senses)
            line("<ol><font color=\"#0088cc\">" + QByteArray::number(++n) + ".</font> " +
                 entryPages_.linkSense(escaped(sense), settings) + "</ol>");
    }
    line("</FONT>");
    line("</BODY>");
    line("</HTML>");
    return page;
}
