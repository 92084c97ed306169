#pragma once
// The real sound playback: libcanberra where it is available, silent otherwise.

#include <string>

#include "platform/services/sound.h"

ISoundService& QtSoundService();

// The desktop sound-theme event for a system sound name ("Minimize" ->
// "window-minimized"); empty when the name is not a system sound.
std::string SoundThemeEvent(const std::string& name);
