#pragma once

#include <litehtml.h>
#include <memory>

namespace platform {

// The elements whose attributes set their look (<body bgcolor>, <font face
// size color>), read as a browser reads them: the attributes weigh less than
// any style rule, and font sizes 1 to 7 are a browser's sizes.
std::shared_ptr<litehtml::element>
createPresentationalElement(const char* tag, const std::shared_ptr<litehtml::document>& document);

} // namespace platform
