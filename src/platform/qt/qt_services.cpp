/*
 * Installs the Qt dialog, help and sound services into the platform service seams, one setter
 * each.
 */
#include "platform/qt/qt_services.h"

#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_help.h"
#include "platform/qt/qt_sound.h"
#include "platform/services/services_p.h"

void InstallQtServices() {
  SetPlatformDialogService(&QtDialogService());
  SetPlatformHelpService(&QtHelpService());
  SetPlatformSoundService(&QtSoundService());
}
