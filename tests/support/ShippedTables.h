#pragma once
// A test that reads the game's own tables from the source tree's assets, as the game does at
// start, and leaves none loaded behind it.
#include <gtest/gtest.h>

#include "level/GlobalData.h"
#include "platform/resources/Resources.h"

class ShippedTablesTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetAssetRoot(BUBBLEGROVE_SOURCE_ASSETS);
        GlobalData::ResetForTests();
        GlobalData::LoadLevelData();
    }
    void TearDown() override { GlobalData::ResetForTests(); }
};
