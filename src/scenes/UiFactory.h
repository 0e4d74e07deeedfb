#pragma once
// Small builders for the scenes' cameras and UI elements, so scene builders read as layouts.
//   auto& title = CreateImage(scene, canvas, {.name = "Title", .position = {0, 120}, .size = {400, 200}},
//                             "art/title.svg");
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace engine {
class FocusGroup;
class Button;
class Camera;
class Image;
}  // namespace engine

struct ElementDef {
    std::string name = "Element";
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 position;  ///< anchored position, design pixels, y up
    engine::Vec2 size{100, 100};
};

/// Anchors that stretch an element over its whole parent.
inline ElementDef Stretch(std::string name) {
    return {.name = std::move(name), .anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}};
}

struct TextDef {
    std::string text;
    int fontSize = 28;
    engine::Color color = engine::Color::White();
    engine::TextAlign alignment = engine::TextAlign::MiddleCenter;
    bool bold = true;
    bool outline = true;
    /// Titles and numbers: the display face.
    bool display = false;
    /// How it keeps to its box: smaller, or (a sentence) broken into lines.
    engine::TextFit fit = engine::TextFit::Shrink;
};

/// The camera every scene has: named "MainCamera", at (0, 0, -10).
engine::Camera& CreateMainCamera(engine::Scene& scene);
/// A screen-space canvas object.
engine::GameObject& CreateCanvas(engine::Scene& scene, const std::string& name, int sortingOrder = 0);
engine::GameObject& CreateElement(engine::Scene& scene, engine::GameObject& parent, const ElementDef& def);
engine::Image& CreateImage(engine::Scene& scene, engine::GameObject& parent, const ElementDef& def,
                           const std::string& asset, engine::Color color = engine::Color::White());
engine::Text& CreateText(engine::Scene& scene, engine::GameObject& parent, const ElementDef& def,
                         const TextDef& text);
/// A button made of an image (asset) with an optional label, calling onClick when pressed.
engine::Button& CreateButton(engine::Scene& scene, engine::GameObject& parent, const ElementDef& def,
                             const std::string& asset, const std::string& label,
                             std::function<void()> onClick);
/// A round button (art/button_round.svg) with an icon from art/icon_<icon>.svg on it.
engine::Button& CreateIconButton(engine::Scene& scene, engine::GameObject& parent, const ElementDef& def,
                                 const std::string& icon, std::function<void()> onClick);
/// A full-screen shade that catches presses, so that a pop-up over it is modal.
engine::Image& CreateDimmer(engine::Scene& scene, engine::GameObject& parent, float alpha = 0.55f);

/// Keyboard and gamepad focus over a pop-up's buttons, in the order the arrows walk them: a
/// FocusGroup on `holder` with the focus ring (art/focus_ring.svg) laid over the focused one.
/// `first` (when given) is where the focus starts.
engine::FocusGroup& AddMenuFocus(engine::Scene& scene, engine::GameObject& holder,
                                 std::vector<engine::Button*> buttons, engine::Button* first = nullptr);
