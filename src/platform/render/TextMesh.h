#pragma once
// World-space text (e.g. the shots-left number by the launcher), centred on its object.
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/TextFit.h"

namespace engine {

class TextMesh : public Renderer {
public:
    std::string text;
    float characterSize = 0.4f;  ///< line height in world units (before the object's scale)
    bool bold = true;
    /// Numbers by the launcher: the display face in place of DejaVu Sans.
    bool display = false;
    /// 0 centre, -1 left edge at the object, 1 right edge at the object.
    int alignment = 0;
    /// The room it has, in world units before the object's scale (a side of 0: no limit): a line
    /// wider or taller is drawn smaller, down to kSmallestTextShare of its size.
    Vec2 box;

    /// One item: the line rendered at the font size whose line is characterSize x scale tall,
    /// drawn at its own pixel size (sharp), turned with the object.
    void Emit(RenderContext& context) const override;
    /// How the line lays out in its box at `pixelsPerUnit` (a label test measures it).
    FittedText LayOut(Graphics& graphics, float pixelsPerUnit) const;

    /// DejaVu Sans lines are about 1.17 font sizes tall.
    static constexpr float kLineHeightPerFontSize = 1.17f;
};

}  // namespace engine
