// What the store does when the disk lets it down or a save file is damaged: no record that is
// still readable is lost.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "persistence/PlayerPrefs.h"
#include "persistence/PrefsCipher.h"
#include "persistence/TempDataFolder.h"
#include "platform/core/Log.h"

namespace {

using Utilities::PlayerPrefs;

class PlayerPrefsFileSafetyTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so no test sees files left by another.
    TempDataFolder folder;

    // The warning must name the full path of the file, so the expected text is built from the
    // folder of the running test.
    std::string FlushWarning(std::string_view file) const {
        return "PlayerPrefs::Flush() opening file for writing failed: " + folder.File(file).string();
    }
};

TEST_F(PlayerPrefsFileSafetyTest, FailedFlushLeavesTheOldFileAndRetries) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Flush();
    // These are the bytes the failed flush below must leave alone.
    const std::string before = folder.Read(TempDataFolder::PLAIN).value();

    // A full disk: the new text cannot be written.
    engine::SafeFile::InjectFaults({.writeError = ENOSPC});
    PlayerPrefs::SetInt("b", 2);
    {
        // The capture lives in its own block, so the warning it collects cannot count against the
        // later check that the retry logs nothing.
        engine::LogCapture log;
        PlayerPrefs::Flush();
        EXPECT_TRUE(log.Contains(FlushWarning(TempDataFolder::PLAIN))) << testing::PrintToString(log.Lines());
    }
    EXPECT_EQ(folder.Read(TempDataFolder::PLAIN), before) << "the old file stays byte for byte";
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2) << "the table keeps its values";

    EXPECT_EQ(PlayerPrefs::Status().problem, PlayerPrefs::SaveProblem::Unwritable) << "the player is told";
    engine::SafeFile::ClearFaults();
    engine::LogCapture log;
    // Nothing is set between the failed flush and this one. The store must still regard its table
    // as unsaved after a failure; if it did not, this flush would have nothing to do and b would
    // never reach the disk.
    PlayerPrefs::Flush();
    EXPECT_TRUE(log.Lines().empty());
    // Comparing as multisets ignores the order of the records but still notices one that was
    // written twice.
    EXPECT_EQ(TempDataFolder::Entries(folder.Read(TempDataFolder::PLAIN).value()),
              (std::multiset<std::string>{"a : 1 : System.Int32", "b : 2 : System.Int32"}))
        << "the next flush tries again";
}

TEST_F(PlayerPrefsFileSafetyTest, FailedPlainFlushKeepsTheSecureFile) {
    // The text is enciphered with the store's own key prefix and this device's identifier, so the
    // store can read it as a save of its own.
    const std::string secure = Utilities::PrefsCipher::Encrypt(
        "a : 1 : System.Int32", Utilities::PrefsCipher::MakeKey(PlayerPrefs::DefaultCipherKeyPrefix(),
                                                                engine::Device::UniqueIdentifier()));
    folder.Write(TempDataFolder::SECURE, secure);
    // This read loads the secure file before the fault is set, so only the writing fails.
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    engine::SafeFile::InjectFaults({.writeError = ENOSPC});
    PlayerPrefs::SetInt("b", 2);
    engine::LogCapture log;
    // Encryption is not switched on, so the flush goes to the plain file. The secure file is the
    // only copy of a at this moment; it may go only once the plain file is complete, and here that
    // never happens.
    PlayerPrefs::Flush();
    EXPECT_TRUE(log.Contains(FlushWarning(TempDataFolder::PLAIN)));
    EXPECT_EQ(folder.Read(TempDataFolder::SECURE), secure);
    EXPECT_FALSE(folder.Exists(TempDataFolder::PLAIN));
}

TEST_F(PlayerPrefsFileSafetyTest, DataFolderThatCannotExistLogsTheWarning) {
    // A regular file stands where a parent folder would have to be, so the data folder below it
    // cannot be created, whatever the user's rights.
    folder.Write("not a folder", "x");
    engine::Device::SetPersistentDataPath(folder.File("not a folder") / "data");
    // Unloading makes the next call load again, this time from the new path.
    PlayerPrefs::Unload();
    engine::LogCapture log;
    // No value has been read or set since the unload, so asking for the status must itself load
    // the store.
    EXPECT_EQ(PlayerPrefs::Status().problem, PlayerPrefs::SaveProblem::Unwritable)
        << "told as the store loads, before anything is saved";
    PlayerPrefs::SetBool("sound", true);
    PlayerPrefs::Flush();
    // A folder that takes no lock file takes no save either: that is said at the start.
    EXPECT_TRUE(log.Contains("PlayerPrefs: cannot take the lock: opening " +
                             (folder.File("not a folder") / "data" / ".lock").string()))
        << testing::PrintToString(log.Lines());
    EXPECT_EQ(PlayerPrefs::Status().problem, PlayerPrefs::SaveProblem::Unwritable);
    EXPECT_TRUE(PlayerPrefs::GetBool("sound"));
    EXPECT_EQ(folder.Read("not a folder"), "x");
}

TEST_F(PlayerPrefsFileSafetyTest, DamagedFileLoadsItsGoodEntriesAndIsKeptAside) {
    struct Case {
        const char* name;
        std::string text;
        std::set<std::string> goodKeys;
        std::string logFragment;
    };
    // Records are split at " ; " and must have three fields split at " : ", so "broken : 2" counts
    // two. 2147483648 is one more than the largest int32. A repeated key still counts as readable,
    // and the text that was cut off keeps three fields but fails on its tag "Syst".
    const std::vector<Case> cases = {
        {"entry of two fields",
         "a : 1 : System.Int32 ; broken : 2 ; c : x : System.String",
         {"a", "c"},
         "parameterContent has 2 elements"},
        {"entry of one field", "garbage ; c : x : System.String", {"c"}, "parameterContent has 1 elements"},
        {"value that does not parse",
         "a : one : System.Int32 ; c : x : System.String",
         {"c"},
         "the value of a does not read as System.Int32"},
        {"int32 out of range",
         "a : 2147483648 : System.Int32 ; c : 1 : System.Int32",
         {"c"},
         "does not read as"},
        {"boolean that is no boolean",
         "a : yes : System.Boolean ; c : 1 : System.Int32",
         {"c"},
         "does not read as"},
        {"unknown tag",
         "a : 1 : System.Decimal ; c : 1 : System.Int32",
         {"c"},
         "Unsupported type: System.Decimal"},
        {"a key twice",
         "a : 1 : System.Int32 ; a : 2 : System.Int32 ; c : 1 : System.Int32",
         {"a", "c"},
         "the key a occurs twice"},
        {"cut off in the middle",
         "a : 1 : System.Int32 ; c : 1 : System.Int32 ; d : 4 : Syst",
         {"a", "c"},
         "Unsupported type: Syst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder own;
        own.Write(TempDataFolder::PLAIN, c.text);
        // The capture must start before the first HasKey, because that call loads the file and
        // logs what is wrong with it.
        engine::LogCapture log;
        for (const std::string& key : c.goodKeys) EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(c.logFragment)) << testing::PrintToString(log.Lines());
        EXPECT_TRUE(log.Contains("is damaged; its readable entries are loaded"));

        // The new value gives the flush something to write. That flush first has to move the
        // damaged file aside, or its unreadable entries would be overwritten.
        PlayerPrefs::SetInt("new", 7);
        PlayerPrefs::Flush();
        EXPECT_EQ(own.Read("PlayerPrefs.txt.damaged"), c.text) << "the damaged file is kept as it was";
        // After the unload the keys come from the newly written file, which shows that the good
        // entries reached the disk and were not just held in memory.
        PlayerPrefs::Unload();
        for (const std::string& key : c.goodKeys) EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_EQ(PlayerPrefs::GetInt("new"), 7);
    }
}

TEST_F(PlayerPrefsFileSafetyTest, DamagedFileStaysInPlaceUntilAFlush) {
    const std::string damaged = "a : 1 : System.Int32 ; oops";
    folder.Write(TempDataFolder::PLAIN, damaged);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    // Nothing was set since the load, so unloading must leave the damaged file in place.
    PlayerPrefs::Unload();
    EXPECT_EQ(folder.Read(TempDataFolder::PLAIN), damaged) << "a load alone moves nothing";
    EXPECT_FALSE(folder.Exists("PlayerPrefs.txt.damaged"));

    // An earlier copy kept aside is not overwritten.
    folder.Write("PlayerPrefs.txt.damaged", "older damage");
    // This loads the damaged file again and changes it. The first name for a kept copy is taken,
    // so the flush has to use the name ending in .2.
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::Flush();
    EXPECT_EQ(folder.Read("PlayerPrefs.txt.damaged"), "older damage");
    EXPECT_EQ(folder.Read("PlayerPrefs.txt.damaged.2"), damaged);

    // The good file written now is not damaged: the next flush keeps nothing aside.
    PlayerPrefs::Unload();
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::Flush();
    EXPECT_FALSE(folder.Exists("PlayerPrefs.txt.damaged.3"));
}

TEST_F(PlayerPrefsFileSafetyTest, SecureFileThatDoesNotDecipherIsKeptAsideAndTheStoreStartsEmpty) {
    // Each content fails at a later stage than the one before: the decoding, the block length, and
    // at last the padding, where well-formed cipher text was made with another key.
    const std::vector<std::string> contents = {
        "this is not base64 at all!",
        "AAAAAAAA",  // six bytes: not whole blocks
        Utilities::PrefsCipher::Encrypt("a : 1 : System.Int32",
                                        Utilities::PrefsCipher::MakeKey("zzzz", "9999")),
    };
    for (const std::string& content : contents) {
        SCOPED_TRACE(content);
        TempDataFolder own;
        // A fixed identifier makes the wrong key of the last case certain to fail its padding.
        own.Write(".device-id", "abcd1234abcd1234\n");
        own.Write(TempDataFolder::SECURE, content);
        engine::LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        // The flag tells which file the load picked, so it is true even though nothing could be
        // deciphered from it.
        EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
        EXPECT_TRUE(log.Contains("does not decipher; starting empty"));

        // Having read a secure file does not switch encryption on for writing. The flush moves the
        // bad file aside and writes a plain save that holds only b.
        PlayerPrefs::SetInt("b", 2);
        PlayerPrefs::Flush();
        EXPECT_EQ(own.Read("AdvancedPlayerPrefs.txt.damaged"), content);
        EXPECT_FALSE(own.Exists(TempDataFolder::SECURE));
        EXPECT_EQ(own.Read(TempDataFolder::PLAIN), "b : 2 : System.Int32");
    }
}

TEST_F(PlayerPrefsFileSafetyTest, DeviceIdentifierIsNeverLogged) {
    // The capture opens before the identifier is asked for, so anything logged while obtaining it
    // is searched too.
    engine::LogCapture log;
    const std::string id = engine::Device::UniqueIdentifier();
    // The identifier is part of the cipher key, so an encrypted flush is a path on which it could
    // slip into a message. The broken secure file below adds the path of a failed load.
    PlayerPrefs::EnableEncryption(true);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Flush();
    PlayerPrefs::Unload();
    folder.Write(TempDataFolder::SECURE, "broken");
    PlayerPrefs::GetInt("a");
    PlayerPrefs::EnableEncryption(true);
    PlayerPrefs::SetInt("b", 1);
    PlayerPrefs::Flush();
    // Without at least one logged line, the check for the identifier would pass without having
    // looked at anything.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_FALSE(log.Contains(id));
}

}  // namespace
