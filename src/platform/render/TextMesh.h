#pragma once
// World-space text (e.g. the shots-left number by the launcher), centred on its object.
#include <string>

#include "platform/render/Renderer.h"

namespace engine {

class TextMesh : public Renderer {
public:
    std::string text;
    float characterSize = 0.4f;  ///< line height in world units
    bool bold = true;
    /// 0 centre, -1 left edge at the object, 1 right edge at the object.
    int alignment = 0;

    void Emit(RenderContext& context) const override;
};

}  // namespace engine
