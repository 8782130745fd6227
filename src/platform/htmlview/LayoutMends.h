#pragma once

#include <QChar>
#include <litehtml.h>

namespace platform {

// Holds an otherwise empty line open: it has no width and is never read.
inline constexpr QChar kLineHolder(0x200B);

// Where litehtml would lay a page out otherwise than a browser does, the
// tree is mended before it runs:
//  - spaces: where spaces of neighbouring elements meet, with only element
//    edges or boxes out of the flow between them, one space; at the start
//    and the end of a box's lines, none;
//  - a line break on an empty line still makes a line of the text's height;
//  - an empty paragraph takes no room.
void mendForLayout(const litehtml::document::ptr& document);

} // namespace platform
