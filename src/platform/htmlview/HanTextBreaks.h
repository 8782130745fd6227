#pragma once

#include <functional>

namespace platform {

// Splits a run of page text into the pieces a line may break between. Words
// of alphabetic text end at spaces, each space a piece of its own; Han text,
// written without spaces, may break between any two characters, but never
// before a closing mark (，。、？！」…) or after an opening one, and a
// no-break space binds what stands on both of its sides.
void splitPageText(const char* utf8, const std::function<void(const char*)>& onWord,
                   const std::function<void(const char*)>& onSpace);

// Whether a line may break on both sides of this character, as between Han
// characters.
bool isIdeographic(char32_t c);

} // namespace platform
