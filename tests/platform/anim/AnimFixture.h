#pragma once
// A headless engine with the animation service and one empty scene, and clip builders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationService.h"
#include "support/HeadlessEngine.h"

namespace anim_test {

using engine::MakeClip;

/// A track of one property going linearly from `from` at 0 to `to` at `length`.
inline engine::AnimTrack Ramp(engine::AnimProperty property, float from, float to, float length = 1,
                              std::string path = "") {
    return {std::move(path), property, {{0, from}, {length, to}}};
}

/// Records the animation events it takes; it takes those named in `accepts`.
struct EventLog : engine::Component, engine::AnimationEventReceiver {
    std::vector<std::string> accepts;
    std::vector<std::string> taken;
    bool OnAnimationEvent(const std::string& function) override {
        for (const auto& a : accepts)
            if (a == function) {
                taken.push_back(function);
                return true;
            }
        return false;
    }
};

class AnimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine->AddService<engine::AnimationService>();
        engine->RegisterScene("S", [](engine::Scene&) {});
        engine->LoadScene("S");
    }
    engine::Scene& scene() { return engine->ActiveScene(); }

    testing_support::HeadlessEngine engine;
};

}  // namespace anim_test
