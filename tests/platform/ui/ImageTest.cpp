/*
 * Checks what an Image puts into the display list: its rectangle, tint, source crop and texture.
 * Each test sets up images on a 480 x 800 canvas, calls Draw and reads the items, asking the
 * backend for a texture's real size to see how large the art was rasterised.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/render/Graphics.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestScene.h"

using namespace engine;
using namespace ui_test;

namespace {

class ImageTest : public UiTest {
protected:
    // The sprite gets the layout's size as its own, so its aspect matches the element; a null
    // asset leaves the image without a sprite.
    Image& AddImage(const Layout& layout, const char* asset = "art/bar.svg") {
        Image& image = AddElement(scene(), canvas(), layout).AddComponent<Image>();
        if (asset) image.sprite = MakeSprite(asset, layout.size);
        return image;
    }
    Vec2 TextureSize(const DrawItem& item) { return engine.backend().graphics().TextureSize(item.texture); }
};

TEST_F(ImageTest, HorizontalFillCropsTheArtFromTheLeft) {
    // The width is 200 times the fill amount held to 0..1: 0.25 gives 50, and 1.5 draws like 1. At
    // 0 nothing is drawn at all.
    struct Case {
        float fillAmount;
        size_t items;
        float width;
        Rect source;  ///< empty: the whole texture
    } cases[] = {{1, 1, 200, {}},
                 {0.25f, 1, 50, {0, 0, 50, 100}},
                 {0.5f, 1, 100, {0, 0, 100, 100}},
                 {0, 0, 0, {}},
                 {1.5f, 1, 200, {}}};
    Image& bar = AddImage({.size = {200, 100}});  // screen {140, 350, 200, 100}
    bar.filled = true;
    for (const Case& c : cases) {
        bar.fillAmount = c.fillAmount;
        const DisplayList& list = Draw();
        ASSERT_EQ(list.items.size(), c.items) << c.fillAmount;
        // An empty bar has no item to look at.
        if (!c.items) continue;
        const DrawItem& item = list.items[0];
        ExpectRect(item.destination, {140, 350, c.width, 100}, "destination");
        EXPECT_EQ(item.source, c.source) << c.fillAmount;
        EXPECT_EQ(TextureSize(item), (Vec2{200, 100})) << "rasterised at the full size, then cropped";
    }
}

TEST_F(ImageTest, DrawsTintedArtPlainRectanglesAndKeptAspects) {
    Image& plain = AddImage({.size = {480, 800}}, nullptr);
    plain.color = {0, 0, 0, 0.5f};
    Image& art = AddImage({.size = {200, 200}}, "art/wide.svg");
    // Replaces the square sprite from AddImage. A 100 x 50 sprite in a 200 x 200 box grows to 200
    // x 100, and the spare 100 is split above and below, so y is 300 + 50 = 350.
    art.sprite = MakeSprite("art/wide.svg", {100, 50});
    art.preserveAspect = true;
    const DisplayList& list = Draw();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].texture, 0u) << "no sprite: a plain rectangle";
    EXPECT_EQ(list.items[0].color, (Color{0, 0, 0, 0.5f}));
    ExpectRect(list.items[0].destination, {0, 0, 480, 800});
    ExpectRect(list.items[1].destination, {140, 350, 200, 100}, "kept 2:1, centred");
    EXPECT_EQ(TextureSize(list.items[1]), (Vec2{200, 100}));
}

TEST_F(ImageTest, ScaleTweensReuseAFewRasterSizes) {
    Image& popup = AddImage({.size = {200, 100}});
    std::set<TextureId> textures;
    for (int step = 1; step <= 60; ++step) {
        float s = static_cast<float>(step) / 60;
        popup.transform().localScale = {s, s, 1};
        const DisplayList& list = Draw();
        ASSERT_EQ(list.items.size(), 1u);
        const DrawItem& item = list.items[0];
        EXPECT_NEAR(item.destination.w, 200 * s, 1e-3);
        Vec2 raster = TextureSize(item);
        // The half pixel allows for a raster size rounded to whole pixels.
        EXPECT_GE(raster.x + 0.5f, item.destination.w) << "never drawn larger than rasterised";
        textures.insert(item.texture);
    }
    // 60 different scales may use at most 18 textures, so neighbouring sizes have to share one.
    EXPECT_LE(textures.size(), 18u);
    // The last step left the scale at 60 / 60 = 1, where the raster must match the element
    // exactly.
    EXPECT_EQ(TextureSize(Draw().items[0]), (Vec2{200, 100})) << "at rest: exactly the drawn size";
}

}  // namespace
