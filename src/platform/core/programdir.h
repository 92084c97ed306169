#pragma once
// The directory the program's pictures, sounds and word file live in.

#include <string>

// The executable's directory, ending in '/'; the override when one is set.
std::string ProgramDir();
// Tests point the program at a directory of their own; empty clears it.
void SetProgramDirOverride(const std::string& dir);
const std::string& ProgramDirOverride();
