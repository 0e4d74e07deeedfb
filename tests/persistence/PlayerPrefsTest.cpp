/*
 * Checks the PlayerPrefs store against its plain save file in a scratch folder. Setters fill an
 * in-memory table, Flush writes it out once something has changed, and Unload drops it so that the
 * next access reads the file again. The tests therefore either set, flush, unload and read back,
 * or write a file by hand and look at what the getters make of it. The store is static, so a table
 * already loaded hides later edits of the file until Unload. Log captures are opened before the
 * access that loads the file, to show that a load was silent or gave a certain warning.
 */
#include "persistence/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "persistence/TempDataFolder.h"
#include "platform/core/Log.h"

namespace {

using Utilities::PlayerPrefs;

class PlayerPrefsTest : public ::testing::Test {
protected:
    TempDataFolder folder;

    // A missing file gives the same result here as an empty one, so tests that care about the
    // difference ask the folder directly. The multiset ignores the order of entries but still
    // counts duplicates.
    std::multiset<std::string> FileEntries() const {
        return TempDataFolder::Entries(folder.Read(TempDataFolder::PLAIN).value_or(""));
    }
};

TEST_F(PlayerPrefsTest, FilesLiveInThePersistentDataFolder) {
    EXPECT_EQ(PlayerPrefs::PlainFilePath(), folder.File("PlayerPrefs.txt"));
    EXPECT_EQ(PlayerPrefs::SecureFilePath(), folder.File("AdvancedPlayerPrefs.txt"));
}

TEST_F(PlayerPrefsTest, TheFileHoldsKeyValueTagEntriesJoinedBySemicolons) {
    PlayerPrefs::SetInt("LevelStar-1", 3);
    PlayerPrefs::SetBool("AudioEnable", true);
    PlayerPrefs::Flush();
    const std::string text = folder.Read(TempDataFolder::PLAIN).value();
    // The table promises no order, so both are accepted. Comparing the whole text also pins the
    // exact spacing and shows that no separator or line end follows the last entry.
    EXPECT_TRUE(text == "LevelStar-1 : 3 : System.Int32 ; AudioEnable : True : System.Boolean" ||
                text == "AudioEnable : True : System.Boolean ; LevelStar-1 : 3 : System.Int32")
        << text;
}

TEST_F(PlayerPrefsTest, EscapedKeysAndValuesReadBackUnchanged) {
    // Texts that could be mistaken for the format's own syntax: bare and spaced separators,
    // backslashes before separators and at the end, a text shaped like a complete entry, and plain
    // spaces, which would be lost if fields were trimmed. The last one checks that UTF-8 bytes
    // pass through.
    const std::vector<std::string> texts = {
        ";",   ":",    "\\",        " ; ",          " : ",         "\\;",
        "\\:", "\\\\", "a\\",       "\\ ; \\ : \\", ";;::",        "k : v : System.Int32",
        " ",   "  ",   "x ; y : z", "\\\\;\\\\:",   "ünïcødé ; ✓",
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Each text is used as a key and as a value, since both fields are escaped. The numbered
        // keys keep the value check independent of whether the odd key survived.
        PlayerPrefs::SetString(texts[i], texts[i]);
        PlayerPrefs::SetString("value " + std::to_string(i), texts[i]);
    }
    PlayerPrefs::Flush();
    const std::string file = folder.Read(TempDataFolder::PLAIN).value();
    // With 17 texts the file must split into 34 entries. A separator left unescaped would change
    // that count.
    EXPECT_EQ(TempDataFolder::Entries(file).size(), 2 * texts.size())
        << "separators inside texts are escaped";

    PlayerPrefs::Unload();
    // Opened after Unload and before the first HasKey, so it covers the reload of the whole file.
    engine::LogCapture log;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("text \"" + texts[i] + "\"");
        EXPECT_TRUE(PlayerPrefs::HasKey(texts[i]));
        EXPECT_EQ(PlayerPrefs::GetString(texts[i]), texts[i]);
        EXPECT_EQ(PlayerPrefs::GetString("value " + std::to_string(i)), texts[i]);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerPrefsTest, EmptyTextIsAnEmptyField) {
    PlayerPrefs::SetString("name", "");
    PlayerPrefs::SetString("", "empty key");
    PlayerPrefs::Flush();
    // An empty field leaves its separators in place: an empty value shows as two spaces between
    // the colons, and an empty key as a space at the start of the entry.
    EXPECT_EQ(FileEntries(),
              (std::multiset<std::string>{"name :  : System.String", " : empty key : System.String"}));
    PlayerPrefs::Unload();
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));
    // A stored empty text is a real value, so the default passed here must not replace it.
    EXPECT_EQ(PlayerPrefs::GetString("name", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
}

// A getter called without a default leaves the table alone, while one called with a default stores
// that default when the key is missing. That counts as a change, so the next flush writes it.
TEST_F(PlayerPrefsTest, DefaultedReadsCreateRecordsThatReachTheFile) {
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_FALSE(PlayerPrefs::GetBool("missing too"));
    EXPECT_FALSE(PlayerPrefs::HasKey("missing")) << "a read without a default adds nothing";
    PlayerPrefs::Flush();
    EXPECT_FALSE(folder.Exists(TempDataFolder::PLAIN)) << "nothing changed, nothing written";

    EXPECT_EQ(PlayerPrefs::GetInt("stars", 5), 5);
    EXPECT_TRUE(PlayerPrefs::GetBool("sound", true));
    EXPECT_EQ(PlayerPrefs::GetLong("big", -7), -7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("speed", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name", "cat"), "cat");
    EXPECT_TRUE(PlayerPrefs::HasKey("stars"));
    EXPECT_EQ(PlayerPrefs::GetInt("stars", 9), 5) << "the stored value wins over a later default";
    PlayerPrefs::Flush();
    // All five records come from getters alone; nothing in this test calls a setter. Each tag
    // follows the getter that made the record, so -7 read through GetLong is stored as
    // System.Int64.
    EXPECT_EQ(FileEntries(),
              (std::multiset<std::string>{"stars : 5 : System.Int32", "sound : True : System.Boolean",
                                          "big : -7 : System.Int64", "speed : 1.5 : System.Single",
                                          "name : cat : System.String"}));
}

TEST_F(PlayerPrefsTest, GettersReturnTheStoredKindOrTheirFallback) {
    PlayerPrefs::SetInt("int", -12);
    PlayerPrefs::SetLong("long", std::numeric_limits<std::int64_t>::min());
    PlayerPrefs::SetBool("bool", false);
    PlayerPrefs::SetFloat("float", 0.25f);
    PlayerPrefs::SetString("text", "hello");
    EXPECT_EQ(PlayerPrefs::GetInt("int"), -12);
    EXPECT_EQ(PlayerPrefs::GetLong("long"), std::numeric_limits<std::int64_t>::min());
    // The default is the opposite of the stored value, so a getter that ignored the record would
    // be caught.
    EXPECT_FALSE(PlayerPrefs::GetBool("bool", true));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("float"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("text"), "hello");
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));

    // GetString gives the text form of any kind.
    PlayerPrefs::SetInt("twelve", 12);
    EXPECT_EQ(PlayerPrefs::GetString("twelve"), "12");
    EXPECT_EQ(PlayerPrefs::GetString("bool"), "False");
    // Reading a number as text is not a mismatch: GetString converts the stored value, and the
    // default "x" stays unused.
    EXPECT_EQ(PlayerPrefs::GetString("int", "x"), "-12");

    // A setter replaces the kind too.
    PlayerPrefs::SetString("int", "now text");
    EXPECT_EQ(PlayerPrefs::GetString("int"), "now text");
    engine::LogCapture log;
    // Unlike a missing key, a key of another kind does not take the default as its new value. The
    // caller gets 4, the log names both types, and the text stays stored.
    EXPECT_EQ(PlayerPrefs::GetInt("int", 4), 4) << "a kind mismatch returns the fallback";
    EXPECT_EQ(PlayerPrefs::GetString("int"), "now text") << "and does not overwrite";
    EXPECT_TRUE(log.Contains("holds System.String, not System.Int32"));
}

TEST_F(PlayerPrefsTest, ASaveReadsBackUnchangedAfterARestart) {
    // Values that expose a lossy text form: 0.1 and 1/3 have no exact binary form, the extremes
    // need an exponent or many digits, and the smallest denormal can collapse to zero. 16777217 is
    // one above 2^24, so the literal is already rounded to 16777216, and that is the value
    // expected back.
    const std::vector<float> floats = {0.1f,
                                       -3.5e-20f,
                                       1e30f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min(),
                                       -0.0f,
                                       16777217.0f,
                                       1.0f / 3.0f};
    for (std::size_t i = 0; i < floats.size(); ++i)
        PlayerPrefs::SetFloat("float " + std::to_string(i), floats[i]);
    PlayerPrefs::SetInt("int max", std::numeric_limits<std::int32_t>::max());
    PlayerPrefs::SetInt("int min", std::numeric_limits<std::int32_t>::min());
    PlayerPrefs::SetLong("long max", std::numeric_limits<std::int64_t>::max());
    PlayerPrefs::SetLong("long min", std::numeric_limits<std::int64_t>::min());
    PlayerPrefs::SetBool("yes", true);
    PlayerPrefs::SetBool("no", false);
    PlayerPrefs::SetString("tricky", "a ; b : c \\ d\\;");
    PlayerPrefs::Flush();

    PlayerPrefs::Unload();
    engine::LogCapture log;
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float read = PlayerPrefs::GetFloat("float " + std::to_string(i));
        // Negative zero equals positive zero, so the comparison below would miss a lost sign.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i]));
        // Exact equality is intended: the written text must have enough digits to give back the
        // same float, not one close to it.
        EXPECT_EQ(read, floats[i]) << i;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("int max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetInt("int min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetLong("long max"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(PlayerPrefs::GetLong("long min"), std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(PlayerPrefs::GetBool("yes"));
    EXPECT_FALSE(PlayerPrefs::GetBool("no", true));
    EXPECT_EQ(PlayerPrefs::GetString("tricky"), "a ; b : c \\ d\\;");
    EXPECT_TRUE(log.Lines().empty()) << "every kind came back as itself";
    EXPECT_FALSE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
}

TEST_F(PlayerPrefsTest, LineEndsAndByteOrderMarkAreAccepted) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The byte-order mark is a literal of its own because a hex escape takes in every hex digit
    // after it: written together, \xBF followed by "a" would be read as one longer escape.
    const std::vector<Case> cases = {
        {"plain", "a : 1 : System.Int32"},
        {"line feed", "a : 1 : System.Int32\n"},
        {"carriage return and line feed", "a : 1 : System.Int32\r\n"},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "a : 1 : System.Int32"},
        {"mark and line end",
         "\xEF\xBB\xBF"
         "a : 1 : System.Int32\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the table loaded for the previous case would answer, and the new file would
        // not be read.
        PlayerPrefs::Unload();
        folder.Write(TempDataFolder::PLAIN, c.text);
        engine::LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
        EXPECT_TRUE(log.Lines().empty());
    }
    // Only one line end is removed: a lone carriage return stays part of the type tag.
    PlayerPrefs::Unload();
    // The tag is then "System.Int32" plus a carriage return, which matches no known type, so the
    // entry is dropped and the key does not exist.
    folder.Write(TempDataFolder::PLAIN, "a : 1 : System.Int32\r");
    engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(log.Contains("Unsupported type: System.Int32\\r")) << "written escaped";
}

TEST_F(PlayerPrefsTest, FlushWritesOnlyAfterAChangeAndThenEveryTime) {
    // A text that our own writer would not produce byte for byte: any rewrite would show.
    const std::string original =
        "\xEF\xBB\xBF"
        "a : 1 : System.Int32 ; b :  +2  : System.Int32\r\n";
    folder.Write(TempDataFolder::PLAIN, original);
    // The key exists, so the default of 0 adds no record and the table stays unchanged.
    EXPECT_EQ(PlayerPrefs::GetInt("b", 0), 2);
    PlayerPrefs::Flush();
    EXPECT_EQ(folder.Read(TempDataFolder::PLAIN), original);

    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::Flush();
    EXPECT_EQ(FileEntries(), (std::multiset<std::string>{"a : 1 : System.Int32", "b : 2 : System.Int32",
                                                         "c : 3 : System.Int32"}));
    // The store does not notice this edit, because its table is still loaded. The next flush
    // replaces the text with the three known entries.
    folder.Write(TempDataFolder::PLAIN, "replaced by hand");
    PlayerPrefs::Flush();
    EXPECT_EQ(FileEntries().size(), 3u) << "the table stays marked changed, so every flush writes";
    // The dot at the end of the prefix leaves the save file itself out of the check and matches
    // names that extend it with a suffix.
    for (const std::string& name : folder.Names())
        EXPECT_FALSE(name.starts_with("PlayerPrefs.txt.")) << name << ": no temporary file is left";
}

// Deleting changes the table in memory without marking it as changed. A flush straight after a
// deletion leaves the file as it was, so the deleted key would be back after a reload; a later Set
// makes the next flush write the reduced table.
TEST_F(PlayerPrefsTest, DeletionsReachTheFileOnlyWithALaterChange) {
    folder.Write(TempDataFolder::PLAIN, "a : 1 : System.Int32 ; b : 2 : System.Int32");
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteKey("never there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::Flush();
    EXPECT_EQ(FileEntries().size(), 2u);

    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::Flush();
    EXPECT_EQ(FileEntries(), (std::multiset<std::string>{"b : 2 : System.Int32", "c : 3 : System.Int32"}));

    // This deletion does reach the file, because the mark left by SetInt("c", 3) survives the
    // flush that followed it.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::Flush();
    EXPECT_EQ(folder.Read(TempDataFolder::PLAIN), "") << "the table was marked changed earlier";
}

TEST_F(PlayerPrefsTest, FourFieldEntryKeepsItsFirstThreeAndWarns) {
    // The second entry shows that a surplus field spoils neither its own entry nor the parsing of
    // those after it.
    folder.Write(TempDataFolder::PLAIN, "a : 1 : System.Int32 : extra ; b : x : System.String");
    engine::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "x");
    EXPECT_TRUE(log.Contains("PlayerPrefs::Deserialize() parameterContent has 4 elements"));
}

TEST_F(PlayerPrefsTest, ValuesParseUnderTheirTags) {
    // Numbers may have spaces around them and a leading plus, and booleans are read in any letter
    // case. 9000000000 does not fit in 32 bits, so it also shows that the Int64 tag is parsed at
    // full width. The last entry has a tag the store does not know: it is dropped with a log
    // message while the others load.
    folder.Write(TempDataFolder::PLAIN,
                 "i :  -5  : System.Int32 ; p : +5 : System.Int32 ; t : tRUE : System.Boolean ; "
                 "f : FALSE : System.Boolean ; s : 2.5 : System.Single ; l : 9000000000 : System.Int64 ; "
                 "u : 1 : System.Double");
    engine::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("i"), -5);
    EXPECT_EQ(PlayerPrefs::GetInt("p"), 5);
    EXPECT_TRUE(PlayerPrefs::GetBool("t"));
    EXPECT_FALSE(PlayerPrefs::GetBool("f", true));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("s"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetLong("l"), 9000000000);
    EXPECT_FALSE(PlayerPrefs::HasKey("u"));
    EXPECT_TRUE(log.Contains("Unsupported type: System.Double"));
}

}  // namespace
