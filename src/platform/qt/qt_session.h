#pragma once
// The ends that come from outside the program (qt_session.cpp).

class QApplication;

// The exit statuses of an end from outside; 0 is a close by the player.
constexpr int kExitDisplayLost = 1;   // the display (X server, compositor) went away
constexpr int kExitSessionEnded = 0;  // the session manager ended the session
int ExitStatusForSignal(int sig);     // 128 + the signal, as a shell reports it

// Turns the ending signals and the session manager's end into
// TApplication::EndSession. Once per process.
void WatchForTheEnd(QApplication* app);
// From here on, an exit() while the loop runs (the X server gone) saves
// first. Called once the program is set up: exit handlers run in the reverse
// order of their making, so Qt's own (those of QSettings among them) must
// have been made before this one for the save to find them still there.
void WatchForExitInTheLoop();
// Cancels every open QDialog (message boxes among them).
void DismissQtBoxes();
