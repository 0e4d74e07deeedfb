#pragma once
// The layout walk shared by RectTransform, ScrollView and the UI service: each element's
// rectangle in canvas pixels and the accumulated scale (around each pivot) that maps it to
// where it is drawn.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class RectTransform;
class ScrollView;

/// What a component is to the UI, as bits (a component can be none of them).
enum UiKind : unsigned {
    kUiCanvas = 1,
    kUiRectTransform = 2,
    kUiScrollView = 4,
    kUiButton = 8,
    kUiGraphic = 16,
};
/// The UI kinds of a component, judged once per type: the walks of the UI service visit every
/// element several times a frame, and a dynamic_cast per component and question showed as the
/// level map's main cost.
unsigned UiKindOf(const Component& component);

template <class T>
constexpr unsigned kUiKindOf = 0;
template <>
inline constexpr unsigned kUiKindOf<Canvas> = kUiCanvas;
template <>
inline constexpr unsigned kUiKindOf<RectTransform> = kUiRectTransform;
template <>
inline constexpr unsigned kUiKindOf<ScrollView> = kUiScrollView;
template <>
inline constexpr unsigned kUiKindOf<Button> = kUiButton;
template <>
inline constexpr unsigned kUiKindOf<Graphic> = kUiGraphic;

/// The same as object.GetComponent<T>() for the UI's own types, by the kind cache.
template <class T>
T* UiComponent(const GameObject& object) {
    static_assert(kUiKindOf<T> != 0);
    for (const auto& c : object.components())
        if (c->IsAlive() && (UiKindOf(*c) & kUiKindOf<T>)) return static_cast<T*>(c.get());
    return nullptr;
}

/// An object's UI components as GetComponent<T>() finds them, in one pass over its list.
struct UiParts {
    Canvas* canvas = nullptr;
    RectTransform* rectTransform = nullptr;
    ScrollView* scrollView = nullptr;
    Button* button = nullptr;  ///< the first
    unsigned kinds = 0;        ///< every UiKind among its live components
    static UiParts Of(const GameObject& object);
};

/// Calls visit(T&) for each of the object's live components of a UI type, in order (as
/// GetComponents<T>() lists them).
template <class T, class F>
void ForEachUiComponent(const GameObject& object, F&& visit) {
    static_assert(kUiKindOf<T> != 0);
    for (const auto& c : object.components())
        if (c->IsAlive() && (UiKindOf(*c) & kUiKindOf<T>)) visit(*static_cast<T*>(c.get()));
}

/// Per-axis scale and offset: the scales of an element and its parents, each about its pivot.
struct UiScaleMap {
    Vec2 factor{1, 1};
    Vec2 offset;

    Vec2 Apply(Vec2 p) const { return {p.x * factor.x + offset.x, p.y * factor.y + offset.y}; }
    Rect Apply(Rect r) const;
    /// This map after a further scale about a pivot (in the unscaled frame).
    UiScaleMap ScaledAbout(Vec2 pivot, Vec2 scale) const;
};

struct UiNode {
    Rect rect;       ///< canvas pixels, before scales
    Vec2 pivot;      ///< canvas point of the element's pivot, before scales
    UiScaleMap map;  ///< unscaled canvas point to drawn canvas point
    Rect Scaled() const { return map.Apply(rect); }
};

class UiLayout {
public:
    /// The whole canvas (the node of an object with a Canvas).
    static UiNode Root(Vec2 canvasSize);
    /// A child's node inside its parent's; extraScale multiplies the object's own scale
    /// (a pressed button's look).
    static UiNode Child(const UiNode& parent, const GameObject& object, Vec2 canvasSize,
                        float extraScale = 1);
    /// The same with the object's parts already found.
    static UiNode Child(const UiNode& parent, const GameObject& object, const UiParts& parts, Vec2 canvasSize,
                        float extraScale = 1);
    /// An object's node, found by laying out its parents from the nearest canvas down.
    static UiNode NodeOf(const GameObject& object, Vec2 canvasSize);
    /// The overlap of two screen rectangles; an empty one stands for "no clip".
    static Rect IntersectClip(Rect clip, Rect with);
};

}  // namespace engine
