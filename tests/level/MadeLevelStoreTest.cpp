// The player's made levels on disk: kept, listed, copied and deleted in the data folder's own
// folder, and hostile files through import refused with a clear reason while nothing outside
// the data folder changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "level/MadeLevelStore.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace fs = std::filesystem;

namespace {

class MadeLevelStoreTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("bubblegrove-levels-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "outside");
        previousData = engine::Device::PersistentDataPath();
        engine::Device::SetPersistentDataPath(root / "data");
        level.grid = IntGrid(1, MapData::LEVEL_FILE_WIDTH);
        level.grid.at(0, 19) = 101;
    }
    void TearDown() override {
        engine::Device::SetPersistentDataPath(previousData);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path root, previousData;
    MadeLevel level;
};

TEST_F(MadeLevelStoreTest, LevelsAreKeptListedAndDeletedUnderTheirNames) {
    std::string error;
    EXPECT_TRUE(MadeLevelStore::List().empty());
    EXPECT_EQ(MadeLevelStore::FreeName(), "My level 1");
    ASSERT_TRUE(MadeLevelStore::Save("My level 1", level, error)) << error;
    EXPECT_EQ(MadeLevelStore::FreeName(), "My level 2");
    const MadeLevelStore::Loaded loaded = MadeLevelStore::Load("My level 1");
    ASSERT_TRUE(loaded.level) << loaded.error;
    EXPECT_EQ(*loaded.level, level);
    EXPECT_EQ(MadeLevelStore::List(), std::vector<std::string>{"My level 1"});
    for (const char* bad : {"", "../escape", "a/b", ".hidden", " padded", "x\n"})
        EXPECT_FALSE(MadeLevelStore::Save(bad, level, error)) << bad;
    EXPECT_FALSE(fs::exists(root / "escape.level"));

    // A link in the levels folder is replaced by the save, never written through; deleting it
    // removes the link, not what it points at.
    std::ofstream(root / "outside" / "precious.txt") << "keep me";
    fs::create_symlink(root / "outside" / "precious.txt", MadeLevelStore::Folder() / "Linked.level");
    EXPECT_EQ(MadeLevelStore::List(), std::vector<std::string>{"My level 1"});  // links are not listed
    ASSERT_TRUE(MadeLevelStore::Save("Linked", level, error)) << error;
    EXPECT_EQ(Read(root / "outside" / "precious.txt"), "keep me");
    fs::remove(MadeLevelStore::Folder() / "Linked.level");
    fs::create_symlink(root / "outside" / "precious.txt", MadeLevelStore::Folder() / "Linked.level");
    EXPECT_TRUE(MadeLevelStore::Delete("Linked", error)) << error;
    EXPECT_EQ(Read(root / "outside" / "precious.txt"), "keep me");

    EXPECT_TRUE(MadeLevelStore::Delete("My level 1", error));
    EXPECT_TRUE(MadeLevelStore::List().empty());
    EXPECT_FALSE(MadeLevelStore::Delete("My level 1", error));
    EXPECT_EQ(error, "there is no level My level 1");
}

TEST_F(MadeLevelStoreTest, ExportThenImportGivesTheSameLevelAndHostileFilesAreRefused) {
    std::string where, error;
    ASSERT_TRUE(MadeLevelStore::Export("Shared", level, where, error)) << error;
    const fs::path in = MadeLevelStore::ImportFolder();
    fs::copy_file(where, in / "Shared.level");

    // The attacks on a level file: a FIFO, a device, a folder, a link to a device, a huge
    // file, a malformed one, a binary one, an empty one; a link to a good file is read.
    ASSERT_EQ(::mkfifo((in / "fifo.level").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", in / "zero.level");
    fs::create_directory(in / "folder.level");
    std::ofstream(in / "huge.level") << std::string(MadeLevel::MAX_FILE_BYTES + 1, '1');
    std::ofstream(in / "malformed.level") << "bubblegrove-level\t1\nconfig_aim_data\t0\t0\t1\n";
    std::ofstream(in / "binary.level") << std::string("\0\xff\xfe garbage", 12);
    std::ofstream(in / "empty.level");
    fs::create_symlink(in / "Shared.level", in / "Linked.level");

    engine::LogCapture log;
    const MadeLevelStore::Imported imported = MadeLevelStore::ImportAll();
    EXPECT_EQ(imported.added, (std::vector<std::string>{"Linked 1", "Shared 1"}));
    ASSERT_EQ(imported.refused.size(), 7u);
    const std::pair<const char*, const char*> reasons[] = {
        {"binary.level", "not a level file"},
        {"empty.level", "not a level file"},
        {"fifo.level", "it is not a regular file"},
        {"folder.level", "it is not a regular file"},
        {"huge.level", "the file is too large for a level"},
        {"malformed.level", "line 2: config_aim_data needs 6 values"},
        {"zero.level", "it is not a regular file"},
    };
    for (std::size_t i = 0; i < std::size(reasons); ++i)
        EXPECT_EQ(imported.refused[i].rfind(std::string(reasons[i].first) + ": " + reasons[i].second, 0), 0u)
            << imported.refused[i];
    EXPECT_TRUE(log.Contains("malformed.level: line 2"));
    const MadeLevelStore::Loaded back = MadeLevelStore::Load("Shared 1");
    ASSERT_TRUE(back.level);
    EXPECT_EQ(*back.level, level);
    EXPECT_EQ(MadeLevelStore::List(), (std::vector<std::string>{"Linked 1", "Shared 1"}));
}

// A file handed over by the browser's file chooser: its name comes from outside, so it is kept
// under a plain one inside the import folder, never through a link there; it is bounded and
// read like any imported file.
TEST_F(MadeLevelStoreTest, AGivenFileIsKeptUnderAPlainNameAndImported) {
    const std::pair<const char*, const char*> names[] = {
        {"Shared.level", "Shared.level"},
        {"../../outside/x.level", "x.level"},
        {"C:\\dir\\Win.level", "Win.level"},
        {"a/b/..", "Imported.level"},
        {"", "Imported.level"},
        {"  odd\tna:me*.txt  ", "oddnametxt.level"},
    };
    for (const auto& [given, kept] : names) EXPECT_EQ(MadeLevelStore::GivenFileName(given), kept) << given;

    fs::create_directories(MadeLevelStore::ImportFolder());
    fs::create_symlink(root / "outside" / "target", MadeLevelStore::ImportFolder() / "Shared.level");
    const MadeLevelStore::Imported added = MadeLevelStore::ImportGiven("../Shared.level", level.Format());
    EXPECT_EQ(added.added, (std::vector<std::string>{"Shared 1"}));
    EXPECT_TRUE(added.refused.empty());
    EXPECT_FALSE(fs::exists(root / "outside" / "target")) << "written through the link";
    ASSERT_TRUE(MadeLevelStore::Load("Shared 1").level);
    EXPECT_EQ(*MadeLevelStore::Load("Shared 1").level, level);

    const MadeLevelStore::Imported huge =
        MadeLevelStore::ImportGiven("huge.level", std::string(MadeLevel::MAX_FILE_BYTES + 1, '1'));
    const MadeLevelStore::Imported bad = MadeLevelStore::ImportGiven("bad.level", "not a level\n");
    EXPECT_TRUE(huge.added.empty() && bad.added.empty());
    EXPECT_EQ(huge.refused, (std::vector<std::string>{"huge.level: the file is too large for a level"}));
    ASSERT_EQ(bad.refused.size(), 1u);
    EXPECT_EQ(bad.refused[0].rfind("bad.level: not a level file", 0), 0u) << bad.refused[0];
    EXPECT_EQ(MadeLevelStore::List(), (std::vector<std::string>{"Shared 1"}));
}

}  // namespace
