#include "platform/htmlview/LayoutMends.h"

#include <cstring>
#include <el_text.h>

namespace platform {

namespace {

bool isOutOfFlow(const litehtml::element::ptr& e) {
    const litehtml::element_position position = e->get_element_position();
    return position == litehtml::element_position_absolute ||
           position == litehtml::element_position_fixed || e->get_float() != litehtml::float_none;
}

bool isBlockBox(litehtml::style_display d) {
    return d == litehtml::display_block || d == litehtml::display_list_item ||
           d == litehtml::display_table || d == litehtml::display_table_row ||
           d == litehtml::display_table_caption;
}

bool isCollapsibleSpace(const litehtml::element::ptr& e) {
    if (!dynamic_cast<litehtml::el_text*>(e.get()) || !e->is_white_space())
        return false;
    const litehtml::white_space ws = e->get_white_space();
    return ws == litehtml::white_space_normal || ws == litehtml::white_space_nowrap;
}

// Puts an element before the index-th child of parent.
void insertAt(const litehtml::element::ptr& parent, size_t index,
              const litehtml::element::ptr& element) {
    std::vector<litehtml::element::ptr> after;
    while (parent->get_children_count() > index) {
        after.push_back(parent->get_child(int(index)));
        parent->removeChild(after.back());
    }
    parent->appendChild(element);
    for (const auto& e : after)
        parent->appendChild(e);
}

// A paragraph with nothing in it and nothing to draw.
bool isEmptyParagraph(const litehtml::element::ptr& e) {
    const char* tag = e->get_tagName();
    if (!tag || std::strcmp(tag, "p") != 0 || !e->get_css_height().is_predefined() ||
        e->get_paddings().height() != 0 || e->get_borders().height() != 0)
        return false;
    for (size_t i = 0; i < e->get_children_count(); ++i)
        if (!isCollapsibleSpace(e->get_child(int(i))))
            return false;
    return true;
}

struct Line {
    litehtml::element::ptr lastSpace; // the space that ends the content so far
    bool afterSpace = true;           // as at the start of a line
    bool empty = true;                // nothing on the line yet
};

void mend(const litehtml::document::ptr& document, const litehtml::element::ptr& e, Line& line) {
    const auto dropLastSpace = [&line] {
        if (line.lastSpace)
            if (const auto parent = line.lastSpace->parent())
                parent->removeChild(line.lastSpace);
        line.lastSpace.reset();
    };
    for (size_t i = 0; i < e->get_children_count();) {
        const litehtml::element::ptr child = e->get_child(int(i));
        const litehtml::style_display display = child->get_display();
        if (display == litehtml::display_none) {
            ++i;
            continue;
        }
        if (isOutOfFlow(child)) {
            Line inside;
            mend(document, child, inside);
            ++i;
            continue;
        }
        if (dynamic_cast<litehtml::el_text*>(child.get())) {
            if (isCollapsibleSpace(child)) {
                if (line.afterSpace) {
                    e->removeChild(child);
                    continue;
                }
                line.afterSpace = true;
                line.lastSpace = child;
            } else {
                line.afterSpace = false;
                line.empty = false;
                line.lastSpace.reset();
            }
            ++i;
            continue;
        }
        if (child->is_break()) {
            dropLastSpace();
            if (line.empty) {
                const auto holder = std::make_shared<litehtml::el_text>("\u200b", document);
                insertAt(e, i, holder);
                holder->parse_styles(false);
                ++i;
            }
            line = Line{};
            ++i;
            continue;
        }
        if (display == litehtml::display_inline && !child->is_replaced()) {
            mend(document, child, line);
            ++i;
            continue;
        }
        const bool block = isBlockBox(display);
        if (block && isEmptyParagraph(child)) {
            e->removeChild(child);
            continue;
        }
        if (block)
            dropLastSpace();
        Line inside;
        mend(document, child, inside);
        if (block) {
            line = Line{};
        } else {
            line.afterSpace = line.empty = false;
            line.lastSpace.reset();
        }
        ++i;
    }
    // The end of a box's own content ends its last line.
    if (e->get_display() != litehtml::display_inline)
        dropLastSpace();
}

} // namespace

void mendForLayout(const litehtml::document::ptr& document) {
    if (!document || !document->root())
        return;
    Line line;
    mend(document, document->root(), line);
}

} // namespace platform
