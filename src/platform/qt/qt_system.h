#pragma once
// The Qt window system behind the controls (platform/controls/peer_p.h).

#include "platform/controls/peer_p.h"

TWindowSystem& QtWindowSystem();
