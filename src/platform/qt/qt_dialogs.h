#pragma once
// The real message boxes (QMessageBox) and beep.

#include "platform/services/dialogs.h"

IDialogService& QtDialogService();
