#pragma once
// The program's texts in the player's language: the translations compiled
// into the program (translations/), loaded into the running application.
// Every application object the program makes calls it once it exists.

void InstallProgramTranslations();
