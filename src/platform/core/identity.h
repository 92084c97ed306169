#pragma once
// What the toolkit needs to know of the program it runs: its name and where
// its files are. The program gives it once at start-up, before a window, a
// sound or a file is asked for; the toolkit itself names no program.

#include <string>

struct TProgramIdentity {
  std::string Title;         // shown to people: the help window, the sound system
  std::string Command;       // the command's name, Qt's argv[0] when given none
  std::string DataFolder;    // share/<DataFolder>/ installed; the player's files
                             // in $XDG_DATA_HOME/<DataFolder>/
  std::string WordFileName;  // the word file, beside the program or the player's
  // A file every copy of the data has: a folder holding it (or the word file)
  // holds its own data.
  std::string SampleDataFile;
};

void SetProgramIdentity(const TProgramIdentity& identity);
const TProgramIdentity& ProgramIdentity();
