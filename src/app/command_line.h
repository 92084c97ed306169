#pragma once
// The game takes no arguments of its own; --help and --version answer and
// end the program, --help-all lists Qt's own options too, and everything else
// is ignored as it always was, or left to Qt: -reverse, -style,
// -stylesheet, -platform and the rest work as in every Qt program.

#include <optional>

// The exit status when the command line asked for help or the version (the
// answer already printed), nothing when the game should start.
std::optional<int> AnswerCommandLine(int argc, char** argv);
