#pragma once
// Points the asset folder at tests/fixtures (small art files) for a test's lifetime.
#include <filesystem>

#include "platform/resources/Resources.h"

namespace testing_support {

class FixtureArt {
public:
    FixtureArt() : previous_(engine::Resources::AssetRoot()) {
        engine::Resources::SetAssetRoot(BUBBLEGROVE_FIXTURES);
    }
    ~FixtureArt() { engine::Resources::SetAssetRoot(previous_); }
    FixtureArt(const FixtureArt&) = delete;
    FixtureArt& operator=(const FixtureArt&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace testing_support
