#pragma once
// The real services, for the platform's Qt side to install when the
// application connects to it (TApplication::ConnectPlatform). Whatever a
// test installs with SetDialogService, SetHelpService or SetSoundService
// stands in front of them; before they are installed a box answers mrNone,
// and no help or sound comes.

#include "platform/services/dialogs.h"
#include "platform/services/help.h"
#include "platform/services/sound.h"

void SetPlatformDialogService(IDialogService* service);
void SetPlatformHelpService(IHelpService* service);
void SetPlatformSoundService(ISoundService* service);
