#pragma once

#include <optional>

// The arguments answered without a window, a display or the dictionary:
// --help (-h) and --version (-v) print to standard output. Returns the exit
// code when the run ends there, nothing when it goes on.
std::optional<int> answerInformationRequest(int argc, char* argv[]);
