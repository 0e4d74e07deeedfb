#pragma once
// Legacy clip player: clips by name, play, time, speed (negative plays backwards), length,
// is-playing, and a default clip played by Play() with no name.
#include <map>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace engine {

struct AnimationState {
    ClipPtr clip;
    float time = 0;
    float speed = 1;
    float length() const { return clip ? clip->length : 0; }
};

class Animation : public Component {
public:
    ClipPtr clip;  ///< the default clip
    bool playAutomatically = false;

    void AddClip(ClipPtr clip);
    /// Plays the default clip or a named one from its current time; false when absent.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(const std::string& name) const;
    /// The state of a clip (time, speed, length); nullptr when absent.
    AnimationState* operator[](const std::string& name);

    void Advance(float dt);
    void Start() override;

private:
    void ApplyPose(const AnimationState& state);
    std::map<std::string, AnimationState> states_;
    AnimationState* playing_ = nullptr;
};

}  // namespace engine
