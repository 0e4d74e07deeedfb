#pragma once
// The kind codes of bubbles under the name the bubble, the board and the shot queue use; the
// table itself is play/Kinds.def.
#include "play/Kinds.h"

namespace BubbleKind = play::kind;
