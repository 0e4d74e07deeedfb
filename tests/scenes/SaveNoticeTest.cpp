// The home screen tells the player when the save is in trouble, once per run.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "persistence/PlayerPrefs.h"
#include "platform/resources/SafeFile.h"
#include "scenes/SaveNotice.h"
#include "scenes/SceneFixture.h"

namespace {

using Utilities::PlayerPrefs;

class SaveNoticeTest : public SceneFixture {};

TEST_F(SaveNoticeTest, ADamagedSaveIsShownOnceWithTheCopysName) {
    // A good entry followed by junk: the file exists and begins well, but cannot be read as a
    // whole.
    data.Write(TempDataFolder::PLAIN, "LevelStar-1 : 3 : System.Int32 ; junk");
    Load("HomeScene");
    EXPECT_NE(SaveNotice::Showing().find("Your save was damaged"), std::string::npos)
        << SaveNotice::Showing();
    EXPECT_NE(SaveNotice::Showing().find("PlayerPrefs.txt.damaged"), std::string::npos);
    // Frames are 1/60 s long, so this is the notice's full time and ten frames to spare.
    engine.Frames(static_cast<int>(SaveNotice::SHOW_SECONDS * 60) + 10);
    EXPECT_EQ(SaveNotice::Showing(), "") << "the notice goes by itself";

    // Leaving and coming back builds a new home screen, which must not repeat the notice.
    Load("LevelSelect");
    Load("HomeScene");
    EXPECT_EQ(SaveNotice::Showing(), "") << "once per run";
}

// Each case sets up its trouble and relies on an Unload before it, so that the save is loaded
// afresh and the status is not left from the case before.
TEST_F(SaveNoticeTest, EachProblemHasItsNotice) {
    EXPECT_EQ(SaveNotice::TextForStatus(), "") << "a good save says nothing";
    PlayerPrefs::Unload();

    data.Write(TempDataFolder::PLAIN, "a : 1 : System.Int32");
    engine::SafeFile::InjectFaults({.openError = EACCES});
    EXPECT_NE(SaveNotice::TextForStatus().find("could not be read"), std::string::npos);
    engine::SafeFile::ClearFaults();
    PlayerPrefs::Unload();

    // A flock belongs to the opened file, not to the process, so this second opening stands in for
    // another running game; closing it frees the lock.
    const int other = ::open(data.File(".lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_NE(SaveNotice::TextForStatus().find("already running"), std::string::npos);
    ::close(other);
    PlayerPrefs::Unload();

    // A folder that cannot be written (made here as a folder under a file: a root run ignores
    // read-only modes) is told at the start, before anything was played.
    data.Write("not a folder", "x");
    engine::Device::SetPersistentDataPath(data.File("not a folder") / "data");
    PlayerPrefs::Unload();
    Load("HomeScene");
    EXPECT_NE(SaveNotice::Showing().find("cannot be saved"), std::string::npos) << SaveNotice::Showing();
    engine::Device::SetPersistentDataPath(data.Path());
    PlayerPrefs::Unload();

    // Only writing fails here, so loading shows nothing until Flush tries to write the changed
    // value.
    engine::SafeFile::InjectFaults({.writeError = ENOSPC});
    Load("HomeScene");
    EXPECT_EQ(SaveNotice::Showing(), "");
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Flush();
    engine.Frames(1);
    EXPECT_NE(SaveNotice::Showing().find("cannot be saved"), std::string::npos)
        << "a failed write is shown while the home screen is up";
}

}  // namespace
