#pragma once
// The gallows picture advancing with each wrong guess, by skill level.

#include <string>

// Counts one more miss and shows, sounds and announces what the level's
// table gives for it. level is 10, 8, 6 or 4.
void AdvanceGallows(int level);
// File name of gallows stage n (0 to 10) in the program directory.
std::string GallowsPicturePath(int stage);
