#pragma once
// Keyframed animation data shared by Animator and Animation.
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AnimProperty { PositionX, PositionY, Scale, ScaleX, ScaleY, Rotation, ColorR, ColorG, ColorB, Alpha, Active };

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

/// Implemented by components that take animation events; the first one to return true stops the search.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(const std::string& function) = 0;
};

}  // namespace engine
