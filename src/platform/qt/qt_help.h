#pragma once
// The real help service: our own modeless HTML help viewer ("Quorvel Help").

#include "platform/services/help.h"

IHelpService& QtHelpService();
