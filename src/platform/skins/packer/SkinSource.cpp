/*
 * Turns a hand-written skin source into a Skin. parseSkinSource reads "key: value" lines. It
 * refuses a source that lacks the name or a required key, holds a value that is not a colour,
 * pairs text and ground below 4.5:1, or leaves a check box under 3:1 on a window or bar.
 * composeSkin expects a source that passed these checks. It derives a full palette from the named
 * colours and fills the shared template's @key@ placeholders.
 */
#include "platform/skins/packer/SkinSource.h"

#include "platform/skins/SkinColours.h"

#include <QColor>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <utility>

using platform::skins::contrast;
using platform::skins::mix;

namespace {

// Keys a source must give. Any other keys are allowed, are colour-checked, and still reach the
// template.
const QStringList kRequired = {
    QStringLiteral("window"),
    QStringLiteral("window-text"),
    QStringLiteral("base"),
    QStringLiteral("alternate-base"),
    QStringLiteral("text"),
    QStringLiteral("button"),
    QStringLiteral("button-text"),
    QStringLiteral("highlight"),
    QStringLiteral("highlighted-text"),
    QStringLiteral("link"),
    QStringLiteral("tooltip-base"),
    QStringLiteral("tooltip-text"),
    QStringLiteral("bar-top"),
    QStringLiteral("bar-bottom"),
    QStringLiteral("bar-text"),
    QStringLiteral("border"),
    QStringLiteral("hover"),
    QStringLiteral("hover-text"),
    QStringLiteral("pressed"),
    QStringLiteral("frame"),
};

// Text and the ground it is drawn on, wherever the template puts them: each
// pair must be readable (4.5:1, as for body text).
const std::pair<const char*, const char*> kReadablePairs[] = {
    {"text", "base"},          {"text", "alternate-base"},        {"window-text", "window"},
    {"button-text", "button"}, {"highlighted-text", "highlight"}, {"tooltip-text", "tooltip-base"},
    {"bar-text", "bar-top"},   {"bar-text", "bar-bottom"},        {"bar-text", "pressed"},
    {"hover-text", "hover"},
};
constexpr double kLeastContrast = 4.5;

bool isDark(const QColor& c) {
    return c.lightnessF() < 0.5;
}

} // namespace

SkinSource parseSkinSource(const QString& text, const QString& file) {
    SkinSource source;
    // Trimming each line lets CRLF files through. i + 1 in messages is the 1-based line number.
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype colon = line.indexOf(u':');
        // Rejects a line with no colon or one that starts with it. A later repeat of a key
        // replaces the earlier value.
        if (colon <= 0)
            throw SkinSourceError{
                QStringLiteral("%1:%2: expected \"key: value\"").arg(file).arg(i + 1)};
        const QString key = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        // name is kept apart from values, so it is never substituted as @name@.
        if (key == QStringLiteral("name"))
            source.name = value;
        else
            source.values.insert(key, value);
    }
    if (source.name.isEmpty())
        throw SkinSourceError{file + QStringLiteral(": no name")};
    for (const QString& key : kRequired)
        if (!source.values.contains(key))
            throw SkinSourceError{file + QStringLiteral(": no ") + key};
    for (auto it = source.values.cbegin(); it != source.values.cend(); ++it)
        if (it.key() != QStringLiteral("frame") && !QColor::fromString(it.value()).isValid())
            throw SkinSourceError{file + QStringLiteral(": not a colour: ") + it.key()};
    // Each key read through this lambda is required, so it exists and passed the colour check
    // above.
    const auto value = [&source](const char* key) {
        return QColor::fromString(source.values.value(QLatin1String(key)));
    };
    for (const auto& [fg, bg] : kReadablePairs) {
        // contrast is symmetric, so the order of a pair does not matter. Grey #777777 on white
        // gives 1.05 / 0.2345, about 4.48:1, and is refused.
        const double ratio = contrast(value(fg), value(bg));
        if (ratio < kLeastContrast)
            throw SkinSourceError{QStringLiteral("%1: %2 on %3 is %4:1, below %5:1")
                                      .arg(file, QLatin1String(fg), QLatin1String(bg))
                                      .arg(ratio, 0, 'f', 2)
                                      .arg(kLeastContrast)};
    }
    // A check box (drawn in text on base, ticked or not) sits on a window or a
    // bar: its frame or its inside must stand out there. Its tick is text on
    // base, checked above.
    for (const char* ground : {"window", "bar-top", "bar-bottom"}) {
        const double frame = contrast(value("text"), value(ground));
        const double inside = contrast(value("base"), value(ground));
        // Either part standing out is enough. Black text on a black window gives a 1:1 frame, but
        // a white base inside gives 21:1 and passes.
        if (std::max(frame, inside) < platform::skins::kLeastControlContrast)
            throw SkinSourceError{
                QStringLiteral("%1: a check box on %2 is not seen: frame %3:1, inside %4:1, "
                               "below %5:1")
                    .arg(file, QLatin1String(ground))
                    .arg(frame, 0, 'f', 2)
                    .arg(inside, 0, 'f', 2)
                    .arg(platform::skins::kLeastControlContrast)};
    }
    return source;
}

platform::Skin composeSkin(const SkinSource& source, const QString& styleTemplate) {
    const auto color = [&](const char* key) {
        return QColor::fromString(source.values.value(QLatin1String(key)));
    };
    QHash<QString, QString> values = source.values;

    QPalette p;
    const QColor window = color("window");
    const QColor base = color("base");
    const QColor text = color("text");
    const QColor button = color("button");
    // The lightness of base sets which way derived shades move; below 0.5 counts as dark.
    const bool dark = isDark(base);
    for (const QPalette::ColorGroup g :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::WindowText, color("window-text"));
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::AlternateBase, color("alternate-base"));
        p.setColor(g, QPalette::Text, text);
        p.setColor(g, QPalette::Button, button);
        p.setColor(g, QPalette::ButtonText, color("button-text"));
        p.setColor(g, QPalette::Highlight, color("highlight"));
        p.setColor(g, QPalette::HighlightedText, color("highlighted-text"));
        p.setColor(g, QPalette::Link, color("link"));
        // Visited links move away from the ground: lighter by 20% on a dark base, darker on a
        // light one.
        p.setColor(g, QPalette::LinkVisited,
                   dark ? color("link").lighter(120) : color("link").darker(130));
        p.setColor(g, QPalette::ToolTipBase, color("tooltip-base"));
        p.setColor(g, QPalette::ToolTipText, color("tooltip-text"));
        p.setColor(g, QPalette::BrightText, dark ? QColor(Qt::black) : QColor(Qt::white));
        // Bevel shades come from button: on a light skin, Light is lighter(150) and Dark is
        // darker(200), which halves the button's value.
        p.setColor(g, QPalette::Light, button.lighter(dark ? 140 : 150));
        p.setColor(g, QPalette::Midlight, button.lighter(dark ? 120 : 115));
        p.setColor(g, QPalette::Mid, button.darker(dark ? 120 : 140));
        p.setColor(g, QPalette::Dark, button.darker(dark ? 150 : 200));
        p.setColor(g, QPalette::Shadow, dark ? QColor(Qt::black) : button.darker(300));
        p.setColor(g, QPalette::PlaceholderText, mix(text, base, 0.45));
    }
    // Set after the loop, so these Disabled entries overwrite what the loop gave that group.
    // Disabled text sits halfway between text and window.
    const QColor disabledText = mix(text, window, 0.5);
    for (const QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    p.setColor(QPalette::Disabled, QPalette::Highlight, mix(color("highlight"), window, 0.5));
    // Passed to the template as @disabled-text@, as an upper-case #RRGGBB name.
    values.insert(QStringLiteral("disabled-text"), disabledText.name().toUpper());

    QString sheet = styleTemplate;
    // Every key in values, extras included, replaces each of its @key@ occurrences in the
    // template.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        sheet.replace(u'@' + it.key() + u'@', it.value());
    // A remaining @name@ of lowercase letters and hyphens means the template asks for a value the
    // source lacks. Only the first one is reported.
    static const QRegularExpression leftOver(QStringLiteral("@[a-z-]+@"));
    const QRegularExpressionMatch unknown = leftOver.match(sheet);
    if (unknown.hasMatch())
        throw SkinSourceError{source.name + QStringLiteral(": the template asks for ") +
                              unknown.captured()};
    // trimmed drops the template's leading and trailing blank lines.
    return {source.name, p, sheet.trimmed()};
}
