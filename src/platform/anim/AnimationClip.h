#pragma once
// Keyframed animation data shared by Animator and Animation.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class GameObject;

enum class AnimProperty {
    PositionX,
    PositionY,
    Scale,
    ScaleX,
    ScaleY,
    Rotation,
    ColorR,
    ColorG,
    ColorB,
    Alpha,
    Active
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

/// Values of one property over time, linearly interpolated (Active steps: value > 0.5 is on).
struct AnimTrack {
    std::string path;  ///< child path from the animated object, "" for the object itself, "a/b" for deeper
    AnimProperty property = AnimProperty::Scale;
    std::vector<Keyframe> keys;
};

/// At `time`, calls the operation named `function` on the animated object's receivers.
struct AnimEvent {
    float time = 0;
    std::string function;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

/// A shared clip of `length` seconds made of `tracks` and `events`.
ClipPtr MakeClip(std::string name, float length, bool loop, std::vector<AnimTrack> tracks,
                 std::vector<AnimEvent> events = {});

/// The value of keys at `time`: linear between keys, held before the first and after the last.
float SampleKeys(const std::vector<Keyframe>& keys, float time);

/// Sets every track of the clip at `time` on `root` and the children its tracks name.
/// Colour and alpha go to the target's SpriteRenderer, else to its UI Graphic.
void ApplyClip(const AnimationClip& clip, float time, GameObject& root);

/// What AdvanceClip did: the new clip time, and whether a non-looping clip reached its end.
struct ClipStep {
    float time = 0;
    bool ended = false;
};

/// Moves a clip's time by `delta` (negative plays backwards), applies the pose at the new time
/// and fires, in the clip's order, each event passed over: once per pass, also when the step
/// jumps over it, a pass being [0, length] (a looping clip wraps into the next pass). A
/// non-looping clip stops at its end (0 when backwards). After each event `stillPlaying` is
/// asked; false (an event changed what plays, or destroyed the object) ends the step.
ClipStep AdvanceClip(const AnimationClip& clip, float time, float delta, GameObject& root,
                     const std::function<bool()>& stillPlaying);

/// Implemented by components whose own colour the colour and alpha tracks animate, ahead of
/// the object's SpriteRenderer or Graphic (a relay that passes the colour on to something else).
class AnimatedColorTarget {
public:
    virtual ~AnimatedColorTarget() = default;
    virtual Color& AnimatedColor() = 0;
};

/// Implemented by components that take animation events; the first one to return true stops the search.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(const std::string& function) = 0;
};

}  // namespace engine
