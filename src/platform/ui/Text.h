#pragma once
// A UI text: one or more lines (split at '\n') in DejaVu Sans, aligned as a block in the
// element's rectangle; it neither wraps nor clips. Does not catch presses unless asked to.
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 28;  ///< design pixels
    bool bold = false;
    /// Titles and numbers: the display face (bold on its own) in place of DejaVu Sans.
    bool display = false;
    TextAlign alignment = TextAlign::MiddleCenter;
    /// A dark outline drawn behind the text for legibility over art (the text drawn four times,
    /// offset diagonally, in outlineColor).
    bool outline = false;
    Color outlineColor{0, 0, 0, 0.6f};

    Text() { raycastTarget = false; }
    void EmitUi(UiContext& context) const override;
    /// The face the graphics draw it in (Graphics::FACE_*).
    int Face() const { return display ? 2 : bold ? 1 : 0; }
};

}  // namespace engine
