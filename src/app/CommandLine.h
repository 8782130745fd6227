#pragma once

#include <QString>
#include <optional>

// The arguments answered without a window, a display or the dictionary:
// --help (-h) and --version (-v) print to standard output; an option the
// program does not know is refused on standard error. Returns the exit code
// when the run ends there, nothing when it goes on.
std::optional<int> answerInformationRequest(int argc, char* argv[]);

// The text to look up at start: the first argument that is no option
// ("zentavo 水", "zentavo thủy"); empty when there is none.
QString searchTextOf(int argc, char* argv[]);
