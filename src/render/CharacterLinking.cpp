#include "render/CharacterLinking.h"

#include "data/HanWordList.h"

#include <vector>

namespace {

// One character of the text: where it starts, how many UTF-16 units it
// takes, and whether the dictionary knows it.
struct Unit {
    qsizetype at;
    qsizetype length;
    char32_t code;
    bool known;
};

} // namespace

QString linkCharacters(const QString& text, const HanWordList& known, const LinkLook& look) {
    // Characters, not UTF-16 units: one beyond the BMP is one character.
    std::vector<Unit> units;
    units.reserve(size_t(text.size()));
    qsizetype knownCount = 0;
    for (qsizetype i = 0; i < text.size();) {
        const QChar first = text[i];
        const bool pair =
            first.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(first, text[i + 1]) : first.unicode();
        const bool isKnown = known.isKnown(code);
        knownCount += isKnown;
        units.push_back({i, pair ? 2 : 1, code, isKnown});
        i += pair ? 2 : 1;
    }

    // The fixed parts of a link, made once.
    const QString head =
        QStringLiteral("<a href=\"\" style=\"text-decoration: none\"> <font color=\"") +
        look.colour + QStringLiteral("\"><font size=\"") + QString::number(look.size) +
        QStringLiteral("\"><a href=\"\" style=\"text-decoration: none\" "
                       "class=\"tooltip\"><font color=\"") +
        look.colour + QStringLiteral("\">");
    const QString spacedMiddle = QStringLiteral("&nbsp;</font><span class=\"tooltiptext\">");
    const QStringView closeMiddle = QStringView(spacedMiddle).sliced(6);
    const QString tail = QStringLiteral("</span> </a></font></font></a>");

    QString out;
    out.reserve(text.size() + knownCount * (head.size() + spacedMiddle.size() + tail.size() + 2));
    const size_t n = units.size();
    for (size_t i = 0; i < n; ++i) {
        const Unit& u = units[i];
        const QStringView ch = QStringView(text).sliced(u.at, u.length);
        if (!u.known) {
            out += ch;
            continue;
        }
        // The following character; at the end it is the character itself
        // (for two or more characters), or none.
        bool close = false;
        if (i + 1 < n) {
            const Unit& next = units[i + 1];
            close = next.known || next.code == U'.' || next.code == U',';
        } else if (n >= 2) {
            close = true; // the character itself, known
        }
        out += head;
        out += ch;
        out += close ? closeMiddle : QStringView(spacedMiddle);
        out += ch;
        out += tail;
    }
    return out;
}
