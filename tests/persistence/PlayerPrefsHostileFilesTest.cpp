// Saves that the game cannot read, or that someone else put there: the store never replaces a
// save whose records it could not see, never writes through a link, and never shares the save
// with a second copy of the game.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "persistence/PlayerPrefs.h"
#include "persistence/PrefsCipher.h"
#include "persistence/TempDataFolder.h"
#include "platform/core/Log.h"
#include "platform/resources/SafeFile.h"

namespace {

namespace fs = std::filesystem;
using Utilities::PlayerPrefs;
using Problem = PlayerPrefs::SaveProblem;

// A save of `count` records, about 24 bytes each.
std::string ManyRecords(int count) {
    // The separator goes between records only, so the text splits into exactly count entries.
    // Record i holds 1000 + i, so LevelHighScore-142 reads as 1142.
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += " ; ";
        text += "LevelHighScore-" + std::to_string(i) + " : " + std::to_string(1000 + i) + " : System.Int32";
    }
    return text;
}

std::string Secure(std::string_view text) {
    // The identifier is asked for at each call, so the result opens only for a store that sees the
    // same one. The tests also compare a file with a second call's result, which needs Encrypt to
    // give the same output for the same input.
    return Utilities::PrefsCipher::Encrypt(
        text, Utilities::PrefsCipher::MakeKey(PlayerPrefs::DefaultCipherKeyPrefix(),
                                              engine::Device::UniqueIdentifier()));
}

// The folder's names, less the lock and identifier files that any run makes.
std::vector<std::string> SaveNames(const TempDataFolder& folder) {
    // Both skipped files can appear during a run without any save being touched, so they would
    // spoil a comparison of the names before and after.
    std::vector<std::string> names;
    for (const std::string& name : folder.Names())
        if (name != ".lock" && name != ".device-id") names.push_back(name);
    return names;
}

TEST(PlayerPrefsHostileFilesTest, ASaveThatCannotBeReadIsNeverReplaced) {
    struct Case {
        const char* name;
        // The function puts the folder into the bad state and may also arm a fault. It has to run
        // after the folder is made and before the first call to the store.
        std::function<void(TempDataFolder&)> prepare;
    };
    // At 38 characters or more each, 2001 records come to over 76,000 bytes, so a read error at
    // 8192 strikes with part of the save already read.
    const std::string save = ManyRecords(2001);
    // The errors are injected instead of made with file modes, which would not stop a test run as
    // root.
    const std::vector<Case> cases = {
        {"no permission",
         [&](TempDataFolder& f) {
             f.Write(TempDataFolder::PLAIN, save);
             engine::SafeFile::InjectFaults({.openError = EACCES});
         }},
        {"a read error after the first 8 KB",
         [&](TempDataFolder& f) {
             f.Write(TempDataFolder::PLAIN, save);
             engine::SafeFile::InjectFaults({.readErrorAt = 8192});
         }},
        {"an unreadable secure file and no plain one",
         [&](TempDataFolder& f) {
             f.Write(TempDataFolder::SECURE, Secure(save));
             engine::SafeFile::InjectFaults({.openError = EIO});
         }},
        {"a folder", [](TempDataFolder& f) { fs::create_directory(f.File(TempDataFolder::PLAIN)); }},
        // Opening a FIFO for reading waits for a writer: the game froze here.
        {"a FIFO",
         [](TempDataFolder& f) { ASSERT_EQ(::mkfifo(f.File(TempDataFolder::PLAIN).c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder folder;
        c.prepare(folder);
        // The names are taken before the store's first call, so a file moved by the load would be
        // noticed as well as one moved by the flush.
        const auto before = SaveNames(folder);
        engine::LogCapture log;
        // This gives the flush a change to write. The load brought in no records, so a flush that
        // did write would replace 2001 records with this single one.
        PlayerPrefs::SetInt("LevelHighScore-1", 5);
        PlayerPrefs::Flush();
        // The fault ends before the status is asked for, so Unreadable must be what the store
        // remembers from its load and not the result of a new attempt.
        engine::SafeFile::ClearFaults();
        EXPECT_TRUE(log.Contains("progress is not saved this run")) << testing::PrintToString(log.Lines());
        EXPECT_EQ(PlayerPrefs::Status().problem, Problem::Unreadable);
        EXPECT_FALSE(PlayerPrefs::Status().saving);
        EXPECT_EQ(SaveNames(folder), before) << "nothing is written, moved or removed";
        // The check for a regular file skips the folder and the FIFO, whose reading would wait for
        // a writer, and the case that has no plain file.
        if (fs::is_regular_file(folder.File(TempDataFolder::PLAIN))) {
            EXPECT_EQ(folder.Read(TempDataFolder::PLAIN), save);
        }
        if (fs::is_regular_file(folder.File(TempDataFolder::SECURE))) {
            EXPECT_EQ(folder.Read(TempDataFolder::SECURE), Secure(save));
        }
    }
}

TEST(PlayerPrefsHostileFilesTest, ABadSecureFileFallsBackToThePlainSave) {
    struct Case {
        const char* name;
        std::function<void(TempDataFolder&)> prepare;
        bool keptAside;  // a folder cannot be kept aside: it stays where it is
    };
    // An empty secure file counts as bad as well: it must not be taken for a valid save without
    // records, or it would hide the plain one.
    const std::vector<Case> cases = {
        {"does not decipher", [](TempDataFolder& f) { f.Write(TempDataFolder::SECURE, "not base64!"); },
         true},
        {"empty", [](TempDataFolder& f) { f.Write(TempDataFolder::SECURE, ""); }, true},
        {"unreadable",
         [](TempDataFolder& f) {
             f.Write(TempDataFolder::SECURE, Secure("x : 1 : System.Int32"));
             // The fault is limited to the secure file. Without that the plain save could not be
             // opened either, and there would be nothing to fall back to.
             engine::SafeFile::InjectFaults({.openError = EACCES, .only = f.File(TempDataFolder::SECURE)});
         },
         true},
        {"a folder", [](TempDataFolder& f) { fs::create_directory(f.File(TempDataFolder::SECURE)); }, false},
    };
    // The records run from 0 to 142, so reading the last one shows that the plain save was loaded
    // to its end.
    const std::string plain = ManyRecords(143);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder folder;
        folder.Write(TempDataFolder::PLAIN, plain);
        c.prepare(folder);
        // The content is taken now because the flush will move the file to another name.
        const std::optional<std::string> secureBefore = folder.Read(TempDataFolder::SECURE);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelHighScore-142"), 1142) << "the plain save is loaded";
        EXPECT_FALSE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
        EXPECT_EQ(PlayerPrefs::Status().problem, Problem::Damaged);
        // The disk is healthy again by the time of the flush. The secure file must still be kept
        // aside because of what the load found.
        engine::SafeFile::ClearFaults();

        PlayerPrefs::SetInt("new", 1);
        PlayerPrefs::Flush();
        // The 143 records of the plain save and the new one make 144.
        EXPECT_EQ(TempDataFolder::Entries(folder.Read(TempDataFolder::PLAIN).value()).size(), 144u);
        if (c.keptAside) {
            EXPECT_EQ(folder.Read("AdvancedPlayerPrefs.txt.damaged"), secureBefore);
            EXPECT_FALSE(folder.Exists(TempDataFolder::SECURE));
        } else {
            EXPECT_TRUE(fs::is_directory(folder.File(TempDataFolder::SECURE)));
        }
        // The second load must find the new plain save. In the folder case the secure name is
        // still occupied, so the fallback has to work again.
        PlayerPrefs::Unload();
        EXPECT_EQ(PlayerPrefs::GetInt("new"), 1) << "the next start loads the new save";
    }
}

TEST(PlayerPrefsHostileFilesTest, ASaveOverSixtyFourMegabytesIsDamagedAndNotRead) {
    TempDataFolder folder;
    // The file has to exist before resize_file can make it larger.
    folder.Write(TempDataFolder::PLAIN, "");
    // A sparse file: its size is what counts, not its bytes.
    fs::resize_file(folder.File(TempDataFolder::PLAIN), engine::SafeFile::MAX_SAVE_SIZE + 1);
    engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(log.Contains("is larger than")) << testing::PrintToString(log.Lines());
    EXPECT_EQ(PlayerPrefs::Status().problem, Problem::Damaged);
    // The name of the copy is already known after the load, although the file is moved only by the
    // flush below.
    EXPECT_EQ(PlayerPrefs::Status().file, "PlayerPrefs.txt.damaged");
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Flush();
    // The size shows that the whole file was moved, not a shortened copy of it.
    EXPECT_EQ(fs::file_size(folder.File("PlayerPrefs.txt.damaged")), engine::SafeFile::MAX_SAVE_SIZE + 1);
    EXPECT_EQ(folder.Read(TempDataFolder::PLAIN), "a : 1 : System.Int32");
}

TEST(PlayerPrefsHostileFilesTest, LinksAreNeverWrittenThrough) {
    // The store works in the folder made last, so the one that stands for a foreign place has to
    // come first.
    TempDataFolder elsewhere, folder;
    elsewhere.Write("victim", "short");
    const fs::path victim = elsewhere.File("victim");

    // The temporary file's old fixed name, and a short device identifier that gets rewritten.
    fs::create_symlink(victim, folder.File("PlayerPrefs.txt.tmp"));
    // create_symlink fails if the name exists. Removing a file that is not there is no error, so
    // this works whether or not an identifier was already written.
    fs::remove(folder.File(".device-id"));
    fs::create_symlink(victim, folder.File(".device-id"));
    // The cipher key needs the device identifier, so encryption makes the store read .device-id.
    // Through the link it finds "short" and has to write a longer one, which is the moment the
    // victim could be overwritten.
    PlayerPrefs::EnableEncryption(true);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Flush();
    // One comparison covers both links, since both lead to the same file.
    EXPECT_EQ(elsewhere.Read("victim"), "short");
    EXPECT_FALSE(fs::is_symlink(folder.File(".device-id"))) << "the identifier replaced the link";
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST(PlayerPrefsHostileFilesTest, ASaveThatIsALinkStaysThatLink) {
    TempDataFolder elsewhere, folder;
    elsewhere.Write("save.txt", "a : 1 : System.Int32");
    fs::create_symlink(elsewhere.File("save.txt"), folder.File(TempDataFolder::PLAIN));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::Flush();
    // Renaming a new file over the link's name would leave a regular file here and an outdated
    // save at the target, so the new text has to go to the target itself.
    EXPECT_TRUE(fs::is_symlink(folder.File(TempDataFolder::PLAIN)));
    EXPECT_EQ(TempDataFolder::Entries(elsewhere.Read("save.txt").value()).size(), 2u);

    // A link to nothing is not followed: nothing is written anywhere.
    TempDataFolder dangling;
    fs::create_symlink(elsewhere.File("gone.txt"), dangling.File(TempDataFolder::PLAIN));
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::Flush();
    // Opening a dangling link for writing with O_CREAT creates its target, so a careless flush
    // would leave this file behind.
    EXPECT_FALSE(elsewhere.Exists("gone.txt"));
    EXPECT_FALSE(PlayerPrefs::Status().saving);
}

TEST(PlayerPrefsHostileFilesTest, ADanglingDamagedLinkDoesNotStopTheFlush) {
    TempDataFolder folder;
    // A check that follows links reports this name as free, because the target is missing, yet the
    // name is taken. The search for a free name must look at the link itself and go on to .2.
    fs::create_symlink(folder.File("nowhere"), folder.File("PlayerPrefs.txt.damaged"));
    folder.Write(TempDataFolder::PLAIN, "a : 1 : System.Int32 ; broken");
    EXPECT_EQ(PlayerPrefs::Status().file, "PlayerPrefs.txt.damaged.2") << "the copy's name, for the notice";
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::Flush();
    EXPECT_EQ(folder.Read("PlayerPrefs.txt.damaged.2"), "a : 1 : System.Int32 ; broken");
    // The two records are a, saved from the damaged file, and b; the entry "broken" lives on only
    // in the copy.
    EXPECT_EQ(TempDataFolder::Entries(folder.Read(TempDataFolder::PLAIN).value()).size(), 2u);
}

TEST(PlayerPrefsHostileFilesTest, ASecondCopyOfTheGameSavesNothing) {
    TempDataFolder folder;
    folder.Write(TempDataFolder::PLAIN, "a : 1 : System.Int32");
    // The first copy: the lock that a running game holds.
    const int first = ::open(folder.File(".lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(first, 0);
    // A flock lock belongs to the open file, not to the process, so the store's own open of .lock
    // conflicts with this one. That lets a single test process play both copies. LOCK_NB makes the
    // call fail at once instead of waiting.
    ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0);
    engine::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << "the second copy still shows the progress";
    EXPECT_TRUE(log.Contains("another copy of the game is using"));
    EXPECT_EQ(PlayerPrefs::Status().problem, Problem::InUse);
    // The new value changes only the table in memory; the flush must not bring it to the file the
    // other copy is using.
    PlayerPrefs::SetInt("a", 9);
    PlayerPrefs::Flush();
    EXPECT_EQ(folder.Read(TempDataFolder::PLAIN), "a : 1 : System.Int32");

    // The first copy ends (or is killed): its lock goes with it, the lock file stays.
    ::close(first);
    // Unloading drops the unsaved 9 and the verdict that the save is in use. The next call loads
    // again and can now take the lock.
    PlayerPrefs::Unload();
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Flush();
    EXPECT_TRUE(PlayerPrefs::Status().saving);
    EXPECT_EQ(folder.Read(TempDataFolder::PLAIN), "a : 2 : System.Int32");
}

// The XDG rules: XDG_DATA_HOME counts only as an absolute path; a relative one (which would put
// the save wherever the game happened to be started) is ignored.
TEST(PlayerPrefsHostileFilesTest, ARelativeXdgDataHomeIsIgnored) {
    TempDataFolder temp;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    // The values are copied into strings because a later setenv or unsetenv may invalidate what
    // getenv returned. An empty optional records a variable that was not set, which is different
    // from one set to an empty text.
    for (const char* name : {"HOME", "XDG_DATA_HOME", "BUBBLEGROVE_DATA"}) {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    ::unsetenv("BUBBLEGROVE_DATA");
    ::setenv("HOME", temp.Path().c_str(), 1);
    const fs::path absolute = temp.File("xdg");
    struct Case {
        std::string xdg;
        fs::path expected;
    };
    // An absolute value is used directly, with the game's folder below it. The relative and the
    // empty value both lead to .local/share under HOME, which points into the test's folder here.
    for (const Case& c : {Case{absolute.string(), absolute / "bubblegrove"},
                          Case{"relative/data", temp.Path() / ".local" / "share" / "bubblegrove"},
                          Case{"", temp.Path() / ".local" / "share" / "bubblegrove"}}) {
        ::setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
        // The path is remembered once it has been found. Without forgetting it, the second and
        // third case would get the answer of the first.
        engine::Device::ForgetPersistentDataPath();
        EXPECT_EQ(engine::Device::PersistentDataPath(), c.expected) << "XDG_DATA_HOME=" << c.xdg;
    }
    // The environment belongs to the whole process, so later tests would otherwise run with the
    // values of this one.
    for (const auto& [name, value] : saved) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // The path of the last case is still remembered, so the test's own folder is set again
    // explicitly.
    engine::Device::SetPersistentDataPath(temp.Path());
}

// Without HOME and XDG_DATA_HOME the save falls back to the temporary folder, which anyone can
// write into: the folder there must be this user's own.
TEST(PlayerPrefsHostileFilesTest, TheFallbackDataFolderIsPrivate) {
    TempDataFolder temp;
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    // All five are removed, so that TMPDIR, set again below, is the one place left to choose.
    for (const char* name : {"HOME", "XDG_DATA_HOME", "BUBBLEGROVE_DATA", "XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        ::unsetenv(name);
    }
    ::setenv("TMPDIR", temp.Path().c_str(), 1);
    // The user's number is part of the name, so users who share a temporary folder do not meet in
    // the same data folder.
    const fs::path own = temp.File("bubblegrove-" + std::to_string(::getuid()));

    engine::Device::ForgetPersistentDataPath();
    EXPECT_EQ(engine::Device::PersistentDataPath(), own);
    EXPECT_FALSE(engine::Device::PersistentDataProblem());
    // The permissions can be read only because the lookup has created the folder. The mask keeps
    // the nine access bits, and owner_all means 0700: no access for the group or others.
    EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_all);

    // Someone else was there first: a link to their folder.
    fs::remove_all(own);
    TempDataFolder theirs;
    fs::create_symlink(theirs.Path(), own);
    // The path found above is forgotten, so the lookup runs again and meets the link.
    engine::Device::ForgetPersistentDataPath();
    PlayerPrefs::Unload();
    engine::LogCapture log;
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Flush();
    EXPECT_TRUE(log.Contains("is not a private folder")) << testing::PrintToString(log.Lines());
    EXPECT_EQ(PlayerPrefs::Status().problem, Problem::Unwritable);
    // The test made the target folder itself and could write to it, so it stays empty only if the
    // store refuses the link.
    EXPECT_TRUE(theirs.Names().empty()) << "nothing is written into their folder";

    for (const Saved& s : saved) {
        if (s.value)
            ::setenv(s.name, s.value->c_str(), 1);
        else
            ::unsetenv(s.name);
    }
    // What the store holds belongs to the refused folder, so it is dropped before the path
    // changes.
    PlayerPrefs::Unload();
    engine::Device::SetPersistentDataPath(temp.Path());
}

// A save with thousands of bad entries, and keys that hold terminal escapes, logs twenty lines
// and a count, each one line with its control characters escaped.
TEST(PlayerPrefsHostileFilesTest, ADamagedSaveLogsTwentyEscapedLinesAndACount) {
    TempDataFolder folder;
    std::string save = "a : 1 : System.Int32";
    // Every entry has its own key, with an escape sequence that sets a terminal's title and a line
    // break inside it. The three fields are intact and only the tag System.Int9 is unknown, so
    // each of the 5000 would log a line.
    for (int i = 0; i < 5000; ++i) save += " ; key\x1b]0;" + std::to_string(i) + "\x07\n : 1 : System.Int9";
    folder.Write(TempDataFolder::PLAIN, save);
    engine::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    // Twenty of the 5000 lines are shown, which leaves 4980 for the count.
    EXPECT_TRUE(log.Contains("PlayerPrefs::Deserialize(): 4980 more lines like these are not shown"))
        << testing::PrintToString(log.Lines());
    // Twenty lines and the count make 21, which leaves room for two more messages about the file
    // as a whole.
    EXPECT_LE(log.Lines().size(), 23u);
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and fail
    // the comparison although they are not control characters.
    for (const std::string& line : log.Lines())
        for (const char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << line;
    EXPECT_TRUE(log.Contains("Unsupported type: System.Int9"));
}

}  // namespace
