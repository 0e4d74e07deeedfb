/*
 * Builds the cameras, canvases and interface elements that scenes are put together from. The
 * functions stack: CreateElement makes a child object with its rectangle, CreateImage and
 * CreateText add a graphic to it, and the buttons, dimmer and focus ring start from CreateImage. A
 * change low in the stack therefore reaches everything above it. The results are references to
 * objects or components placed in the given scene, ready for the caller to adjust.
 */
#include "scenes/UiFactory.h"

#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {
// A button's label keeps this share of the button's height clear at each end.
constexpr float kLabelInset = 0.2f;
}  // namespace

Camera& CreateMainCamera(Scene& scene) {
    GameObject& obj = scene.CreateObject("MainCamera");
    obj.tag = "MainCamera";
    obj.transform().localPosition = {0, 0, -10};
    return obj.AddComponent<Camera>();
}

GameObject& CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& obj = scene.CreateObject(name);
    obj.AddComponent<Canvas>().sortingOrder = sortingOrder;
    auto& rect = obj.AddComponent<RectTransform>();
    // Anchors in opposite corners with no extra size make the rectangle cover the whole area.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return obj;
}

GameObject& CreateElement(Scene& scene, GameObject& parent, const ElementDef& def) {
    GameObject& obj = scene.CreateObject(def.name, &parent.transform());
    auto& rect = obj.AddComponent<RectTransform>();
    rect.anchorMin = def.anchorMin;
    rect.anchorMax = def.anchorMax;
    rect.pivot = def.pivot;
    rect.anchoredPosition = def.position;
    // Where the two anchors coincide this is the element's size; where they are apart it is added
    // to the span between them, so a negative value shrinks the element.
    rect.sizeDelta = def.size;
    return obj;
}

Image& CreateImage(Scene& scene, GameObject& parent, const ElementDef& def, const std::string& asset,
                   Color color) {
    GameObject& obj = CreateElement(scene, parent, def);
    auto& image = obj.AddComponent<Image>();
    // Without an asset the image gets no sprite and only its colour; the dimmer is made this way.
    if (!asset.empty()) image.sprite = MakeSprite(asset, def.size);
    image.color = color;
    return image;
}

Text& CreateText(Scene& scene, GameObject& parent, const ElementDef& def, const TextDef& textDef) {
    GameObject& obj = CreateElement(scene, parent, def);
    auto& text = obj.AddComponent<Text>();
    text.text = textDef.text;
    text.fontSize = textDef.fontSize;
    text.color = textDef.color;
    text.alignment = textDef.alignment;
    text.bold = textDef.bold;
    text.display = textDef.display;
    text.outline = textDef.outline;
    text.fit = textDef.fit;
    return text;
}

Button& CreateButton(Scene& scene, GameObject& parent, const ElementDef& def, const std::string& asset,
                     const std::string& label, std::function<void()> onClick) {
    Image& image = CreateImage(scene, parent, def, asset);
    auto& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    // An empty function is not bound, so a caller may pass none and add its listener later.
    if (onClick) button.AddListener(std::move(onClick));
    if (!label.empty()) {
        // The cast drops the fraction: a button 60 high gets 25.2, so size 25.
        int fontSize = static_cast<int>(def.size.y * 0.42f);
        // The label keeps off the button's rounded ends.
        ElementDef inside = Stretch("Label");
        // The label stretches with the button, so its negative width is an inset: at height 60 it
        // is 60 * 0.2 * 2 = 24, or 12 at each end.
        inside.size = {-def.size.y * kLabelInset * 2, 0};
        CreateText(scene, image.gameObject(), inside, {.text = label, .fontSize = fontSize});
    }
    return button;
}

Button& CreateIconButton(Scene& scene, GameObject& parent, const ElementDef& def, const std::string& icon,
                         std::function<void()> onClick) {
    // The empty label means no text child is made; the glyph takes its place.
    Button& button = CreateButton(scene, parent, def, "art/button_round.svg", "", std::move(onClick));
    // The glyph sits a little above the centre, over the button's raised face.
    constexpr float kIconShare = 0.72f;
    Vec2 iconSize = def.size * kIconShare;
    // The icon is a bare name completed to a path here, so "home" would become
    // "art/icon_home.svg". On a button 100 high the glyph is 72 high and shifted by 3.
    Image& glyph = CreateImage(scene, button.gameObject(),
                               {.name = "Icon", .position = {0, def.size.y * 0.03f}, .size = iconSize},
                               "art/icon_" + icon + ".svg");
    // The glyph covers much of the button and must leave the press to it.
    glyph.raycastTarget = false;
    return button;
}

Image& CreateDimmer(Scene& scene, GameObject& parent, float alpha) {
    Image& dimmer = CreateImage(scene, parent, Stretch("Dimmer"), "", Color{0.05f, 0.08f, 0.15f, alpha});
    dimmer.coverWindow = true;  // in a wide window too, the game beside the dialog is dimmed
    return dimmer;
}

// Fills a focus group on the holder with the buttons in the order given. An empty list, or a null
// first entry, leaves the group without a ring.
FocusGroup& AddMenuFocus(Scene& scene, GameObject& holder, std::vector<Button*> buttons, Button* first) {
    auto& focus = holder.AddComponent<FocusGroup>();
    for (Button* button : buttons) focus.buttons.emplace_back(button);
    if (!buttons.empty() && buttons.front()) {
        // The ring sits among the buttons' siblings (the group moves it to the focused one's parent).
        GameObject* parent = &holder;
        // A button with no parent leaves the ring under the holder.
        if (auto* up = buttons.front()->transform().parent()) parent = &up->gameObject();
        Image& ring = CreateImage(scene, *parent, {.name = "FocusRing"}, "art/focus_ring.svg");
        ring.raycastTarget = false;
        // The ring starts hidden; from here on the group has charge of it.
        ring.gameObject().SetActive(false);
        focus.ring = &ring.gameObject();
    }
    // Comes last, so that the group already has its buttons and its ring when it takes the first
    // focus.
    if (first) focus.Focus(*first);
    return focus;
}
