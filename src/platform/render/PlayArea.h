#pragma once
// The play area: the largest rectangle of the design shape (480 x 800, 3 : 5) centred in the
// screen. The camera and the UI canvas draw into it unstretched at any window shape; what lies
// beside it (a wide window) or above and below it (a tall one) shows the backdrop (Letterbox).
#include "platform/core/Math.h"

namespace engine {

class PlayArea {
public:
    static constexpr Vec2 kDesignSize{480, 800};

    /// The area in screen pixels (top-left origin) of a screen of this size.
    static Rect Of(Vec2 screenSize);
    /// Screen pixels per design pixel (1 on a 480 x 800 screen).
    static float Scale(Vec2 screenSize);
    /// The area covers the whole screen (within a pixel): the screen has the design shape.
    static bool FillsScreen(Vec2 screenSize);
};

}  // namespace engine
