#pragma once
// A UI text: one or more lines (split at '\n') in DejaVu Sans, aligned as a block in the
// element's rectangle and fitted to it (see TextFit: made smaller, or its lines broken at
// spaces, never clipped). Does not catch presses unless asked to.
#include <string>

#include "platform/render/TextFit.h"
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
    /// How it keeps to its rectangle (an element of no size sets no limit).
    TextFit fit = TextFit::Shrink;
    /// The smallest share of fontSize it is made to fit.
    float smallestShare = kSmallestTextShare;

    Text() { raycastTarget = false; }
    void EmitUi(UiContext& context) const override;
    /// The face the graphics draw it in (Graphics::FACE_*).
    int Face() const { return display ? 2 : bold ? 1 : 0; }
    /// How the text lays out in its rectangle at `canvasScale` screen pixels a canvas pixel, as
    /// drawn at rest (a label test measures every label with it).
    FittedText LayOut(Graphics& graphics, float canvasScale = 1) const;
    /// Where lines laid out at canvas scale 1 lie in the element's canvas rectangle (canvas
    /// pixels, y up, as RectTransform::CanvasRect).
    Rect CanvasTextRect(const FittedText& fitted) const;

private:
    /// The last layout, kept while the text, its size and its box stay the same.
    const FittedText& Fitted(Graphics& graphics, int pixelSize, Vec2 box) const;
    struct FitKey {
        std::string text;
        int pixelSize = 0, face = 0;
        Vec2 box;
        TextFit fit = TextFit::Shrink;
        float smallestShare = 0;
        bool operator==(const FitKey&) const = default;
    };
    mutable FitKey fittedFor_;
    mutable FittedText fitted_;
};

}  // namespace engine
