#pragma once
// Graphics that rasterise nothing: every texture is a distinct id with the requested size,
// and text is measured from a fixed advance. Headless runs use it unless they take pictures.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Graphics.h"

namespace engine {

class NullGraphics : public Graphics {
public:
    TextureId Svg(std::string_view assetName, int widthPx, int heightPx) override;
    TextureId Text(std::string_view utf8, int pixelSize, int face) override;
    Vec2 TextureSize(TextureId id) const override;
    Vec2 MeasureText(std::string_view utf8, int pixelSize, int face) override;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    TextureId Intern(Vec2 size);
    std::unordered_map<std::string, TextureId, KeyHash, std::equal_to<>> ids_;
    std::vector<Vec2> sizes_{Vec2{}};
    std::string key_;  // reused so that a lookup allocates nothing
};

}  // namespace engine
