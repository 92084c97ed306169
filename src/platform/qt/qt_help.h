#pragma once
// The real help service: our own modeless HTML help viewer (the program's title and "Help").

#include "platform/services/help.h"

IHelpService& QtHelpService();
