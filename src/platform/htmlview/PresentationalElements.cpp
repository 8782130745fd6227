/*
 * Builds litehtml elements for `<font>` and `<body>` that turn their look-setting attributes into
 * style properties. createPresentationalElement picks the class by tag name. Each class's
 * parse_attributes adds the properties first and then runs the base class's own attribute
 * handling. fontSize maps a `<font size>` value to one of seven pixel sizes.
 */
#include "platform/htmlview/PresentationalElements.h"

#include <cstdlib>
#include <cstring>
#include <el_body.h>
#include <string>

namespace platform {

namespace {

// <font size>: 1 to 7, or a step from 3 such as "+1".
const char* fontSize(const char* value) {
    // Indexed by size minus 1, so size 3 is the middle entry and the start point for relative
    // steps.
    static const char* const sizes[] = {"10px", "13px", "16px", "18px", "24px", "32px", "48px"};
    while (*value == ' ')
        ++value;
    // Examples: "+1" gives 1+3=4 and "18px"; "-1" gives 2 and "13px"; "5" gives "24px"; "0" and
    // "9" are clamped to 1 and 7. A bare "+" parses as 0 and lands on 3.
    const bool relative = *value == '+' || *value == '-';
    int n = std::atoi(value);
    if (relative)
        n += 3;
    // atoi returns 0 for text that is no number, so only a literal leading '0' may mean zero;
    // "abc" adds no font-size at all.
    if (!relative && n == 0 && *value != '0')
        return nullptr; // not a number
    return sizes[std::clamp(n, 1, 7) - 1];
}

class FontElement : public litehtml::html_tag {
public:
    using html_tag::html_tag;

    void parse_attributes() override {
        if (const char* color = get_attr("color"))
            m_style.add_property("color", color, nullptr, false, this);
        if (const char* face = get_attr("face"))
            m_style.add_property("font-family", face, nullptr, false, this);
        if (const char* size = get_attr("size"))
            if (const char* px = fontSize(size))
                m_style.add_property("font-size", px, nullptr, false, this);
        html_tag::parse_attributes();
    }
};

class BodyElement : public litehtml::el_body {
public:
    using el_body::el_body;

    void parse_attributes() override {
        if (const char* color = get_attr("bgcolor"))
            m_style.add_property("background-color", color, nullptr, false, this);
        if (const char* color = get_attr("text"))
            m_style.add_property("color", color, nullptr, false, this);
        el_body::parse_attributes();
    }
};

} // namespace

// Returns nullptr for any tag other than these two, leaving the element to the caller's usual
// path. Matching is exact and case-sensitive.
std::shared_ptr<litehtml::element>
createPresentationalElement(const char* tag, const std::shared_ptr<litehtml::document>& document) {
    if (std::strcmp(tag, "font") == 0)
        return std::make_shared<FontElement>(document);
    if (std::strcmp(tag, "body") == 0)
        return std::make_shared<BodyElement>(document);
    return nullptr;
}

} // namespace platform
