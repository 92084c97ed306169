/*
 * The one shared control set, with every pointer starting null.
 */
#include "game/gameview.h"

GameControls GameView;
