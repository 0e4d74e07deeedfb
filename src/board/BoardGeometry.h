#pragma once
// The grid's geometry under the name the boards use; it lives with the rules (play/Grid.h).
#include "play/Grid.h"

using BoardGeometry = play::Grid;
