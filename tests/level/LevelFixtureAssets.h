/*
 * Swaps the process-wide asset root for the lifetime of an object and puts the old one back in the
 * destructor, so the root is restored even when a failed ASSERT leaves the test early.
 */
#pragma once
// Points the asset root at tests/fixtures/leveldata while a test runs.
#include <filesystem>

#include "platform/resources/Resources.h"

class LevelFixtureAssets {
public:
    explicit LevelFixtureAssets(std::filesystem::path root = std::filesystem::path(BUBBLEGROVE_FIXTURES) /
                                                             "leveldata")
        : previous_(engine::Resources::AssetRoot()) {
        engine::Resources::SetAssetRoot(std::move(root));
    }
    ~LevelFixtureAssets() { engine::Resources::SetAssetRoot(previous_); }
    // A copy would restore the root a second time, perhaps while another folder is in use.
    LevelFixtureAssets(const LevelFixtureAssets&) = delete;
    LevelFixtureAssets& operator=(const LevelFixtureAssets&) = delete;

private:
    std::filesystem::path previous_;
};
