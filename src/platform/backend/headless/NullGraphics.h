#pragma once
// Graphics that rasterise nothing: every texture is a distinct id with the requested size,
// and text is measured from a fixed advance. Headless runs use it unless they take pictures.
#include <map>
#include <string>
#include <vector>

#include "platform/render/Graphics.h"

namespace engine {

class NullGraphics : public Graphics {
public:
    TextureId Svg(std::string_view assetName, int widthPx, int heightPx) override;
    TextureId Text(std::string_view utf8, int pixelSize, bool bold) override;
    Vec2 TextureSize(TextureId id) const override;
    Vec2 MeasureText(std::string_view utf8, int pixelSize, bool bold) override;

private:
    TextureId Intern(const std::string& key, Vec2 size);
    std::map<std::string, TextureId> ids_;
    std::vector<Vec2> sizes_{Vec2{}};
};

}  // namespace engine
