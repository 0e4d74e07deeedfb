#pragma once
// Legacy clip player: clips by name, play, time, speed (negative plays backwards), length,
// is-playing, and a default clip played by Play() with no name. One clip plays at a time; a
// non-looping clip stops at its end holding its last pose, and its time goes back to 0 so that
// the next Play runs it again (to play backwards, set time to length and speed to -1 first).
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
    ClipPtr clip;  ///< the default clip (also playable by its name)
    /// Plays the default clip from its start each time the component is enabled.
    bool playAutomatically = false;

    /// Adds a clip under its name (one of the same name is replaced).
    void AddClip(ClipPtr clip);
    /// Plays the default clip or a named one from its current time; false when absent.
    bool Play();
    bool Play(const std::string& name);
    /// Stops and rewinds the playing clip; the pose stays as it is.
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(const std::string& name) const;
    /// The state of a clip (time, speed, length); nullptr when absent.
    AnimationState* operator[](const std::string& name);

    /// Advances the playing clip (called by the animation service).
    void Advance(float dt);
    void OnEnable() override;
    void OnDisable() override;

private:
    AnimationState* Find(const std::string& name);
    std::map<std::string, AnimationState> states_;
    AnimationState* playing_ = nullptr;
    unsigned plays_ = 0;  ///< counts Play and Stop calls, so an event that changes them ends the advance
};

}  // namespace engine
