#pragma once
// The layout walk shared by RectTransform, ScrollView and the UI service: each element's
// rectangle in canvas pixels and the accumulated scale (around each pivot) that maps it to
// where it is drawn.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;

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
    /// An object's node, found by laying out its parents from the nearest canvas down.
    static UiNode NodeOf(const GameObject& object, Vec2 canvasSize);
    /// Canvases to draw, in drawing order: active canvases with no canvas above them, of the
    /// persistent scene and then the active one, sorted by sortingOrder (stable).
    static std::vector<Canvas*> RootCanvases(Engine& engine);
    /// The overlap of two screen rectangles; an empty one stands for "no clip".
    static Rect IntersectClip(Rect clip, Rect with);
};

}  // namespace engine
