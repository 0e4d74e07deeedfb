/*
 * Checks text lookup by asset name and the lasting device identifier against real files in a
 * temporary folder. The fixture points the shared asset root and data path at that folder before a
 * test and puts the earlier values back afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root = fs::temp_directory_path() / ("bubblegrove-resources-" + std::to_string(::getpid()));
        fs::create_directories(root / "MapData");
        std::ofstream(root / "MapData" / "table.txt") << "1\t2\n";
        // Both paths are read before they are replaced, as TearDown restores them from these
        // copies.
        previousRoot = Resources::AssetRoot();
        previousData = Device::PersistentDataPath();
        Resources::SetAssetRoot(root);
        Device::SetPersistentDataPath(root / "data");
    }
    void TearDown() override {
        Resources::SetAssetRoot(previousRoot);
        Device::SetPersistentDataPath(previousData);
        // With an error_code, remove_all reports a failed cleanup there instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root, previousRoot, previousData;
};

TEST_F(ResourcesTest, TextByNameAndAMissingOneLogged) {
    EXPECT_EQ(Resources::LoadText("MapData/table"), "1\t2\n");
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("MapData/absent"));
    EXPECT_TRUE(log.Contains("Resource not found: MapData/absent"));
}

TEST_F(ResourcesTest, DeviceIdentifierIsKeptInTheDataFolder) {
    const std::string first = Device::UniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    Device::SetPersistentDataPath(root / "data");  // forgets the remembered one
    EXPECT_EQ(Device::UniqueIdentifier(), first);
    Device::SetPersistentDataPath(root / "elsewhere");
    EXPECT_NE(Device::UniqueIdentifier(), first);
}

}  // namespace
