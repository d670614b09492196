// A file the layer check must refuse: engine code that includes the game.
#pragma once

#include "game/Scripts/Player/Sanity.h"
