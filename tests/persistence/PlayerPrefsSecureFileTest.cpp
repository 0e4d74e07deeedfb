// The secure save file against an independent DES implementation (the openssl tool), and the
// conversions between the secure and the plain file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "persistence/PlayerPrefs.h"
#include "persistence/PrefsCipher.h"
#include "persistence/TempDataFolder.h"
#include "platform/core/Log.h"

namespace {

using Utilities::PlayerPrefs;

// Each byte gives two digits, high half first, so 'a' (0x61) becomes "61". Reading the bytes as
// unsigned char matters: a negative char, shifted right, would index outside the digits.
std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

// The command goes through a shell, so the single quotes keep a path with spaces together as one
// argument. The path must not contain a single quote of its own.
std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Runs openssl's DES-CBC over a file; the key is given as the text of its eight bytes.
bool Openssl(bool decipher, std::string_view keyText, const std::filesystem::path& in,
             const std::filesystem::path& out, bool oneLine = true) {
    // One hex text serves as both key and IV, because PrefsCipher uses the key as its IV as well.
    const std::string key = Hex(keyText);
    // DES sits in openssl's legacy provider. Naming a provider stops the default one from loading
    // by itself, so both are named. With -A the Base64 is one line; without it openssl writes and
    // expects short lines. Error output is dropped, so the exit status is the sole sign of
    // failure.
    const std::string command = std::string("openssl enc ") + (decipher ? "-d " : "") +
                                "-des-cbc -provider legacy -provider default -K " + key + " -iv " + key +
                                " -base64" + (oneLine ? " -A" : "") + " -in " + Quoted(in) + " -out " +
                                Quoted(out) + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

bool OpensslHasLegacyDes() {
    // The static initializer runs the probe once per process, and later callers get the stored
    // answer without starting another shell.
    static const bool available = [] {
        const std::string probe =
            "printf x | openssl enc -des-cbc -provider legacy -provider default "
            "-K 0000000000000000 -iv 0000000000000000 -base64 -A >/dev/null 2>&1";
        return std::system(probe.c_str()) == 0;
    }();
    return available;
}

class PlayerPrefsSecureFileTest : public ::testing::Test {
protected:
    TempDataFolder folder;

    // Builds the cipher key as text: a four-character prefix plus the first four characters of the
    // device identifier, which makes the eight bytes that DES needs. A test that changes the
    // prefix has to pass the same one here.
    static std::string KeyText(std::string_view prefix = PlayerPrefs::DefaultCipherKeyPrefix()) {
        return std::string(prefix) + engine::Device::UniqueIdentifier().substr(0, 4);
    }

    void RequireOpenssl() {
        if (!OpensslHasLegacyDes())
            GTEST_SKIP() << "openssl with the legacy provider (for DES) is not available";
    }
};

TEST_F(PlayerPrefsSecureFileTest, StoreFileDeciphersWithOpenssl) {
    RequireOpenssl();
    PlayerPrefs::EnableEncryption(true);
    PlayerPrefs::SetInt("LevelStar-1", 3);
    PlayerPrefs::SetString("name", "a ; b : c\\");
    PlayerPrefs::Flush();
    ASSERT_TRUE(folder.Exists(TempDataFolder::SECURE));
    EXPECT_FALSE(folder.Exists(TempDataFolder::PLAIN));

    ASSERT_TRUE(Openssl(true, KeyText(), folder.File(TempDataFolder::SECURE), folder.File("deciphered")));
    // The entries are compared as a multiset, because the order in which the table is written is
    // not part of the format.
    EXPECT_EQ(TempDataFolder::Entries(folder.Read("deciphered").value()),
              (std::multiset<std::string>{"LevelStar-1 : 3 : System.Int32",
                                          "name : a \\; b \\: c\\\\ : System.String"}));
}

TEST_F(PlayerPrefsSecureFileTest, OpensslFileLoadsIntoTheStore) {
    RequireOpenssl();
    // The store has to accept Base64 both as one unbroken line and with line breaks inside. Each
    // pass uses its own folder, so the second cannot be answered from the first one's file.
    for (bool oneLine : {true, false}) {
        SCOPED_TRACE(oneLine ? "one line of Base64" : "Base64 in lines of 64");
        TempDataFolder own;
        // Long enough that openssl breaks its Base64 into lines when not told otherwise.
        own.Write("plain",
                  "AudioEnable : True : System.Boolean ; LevelHighScore-12 : 123456 : System.Int32 ; "
                  "note : one \\; two \\: three and some more text : System.String");
        ASSERT_TRUE(Openssl(false, KeyText(), own.File("plain"), own.File(TempDataFolder::SECURE), oneLine));
        // The capture must exist before the first getter, because that getter loads the file and
        // any complaint about the contents would be logged there.
        engine::LogCapture log;
        EXPECT_TRUE(PlayerPrefs::GetBool("AudioEnable"));
        EXPECT_EQ(PlayerPrefs::GetInt("LevelHighScore-12"), 123456);
        EXPECT_EQ(PlayerPrefs::GetString("note"), "one ; two : three and some more text");
        EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
        EXPECT_TRUE(log.Lines().empty()) << testing::PrintToString(log.Lines());
    }
}

// A prefix of the wrong length is refused with a log message, while a four-character one changes
// the key of the files written afterwards. Deciphering with openssl under the new prefix proves
// that the setting reaches the cipher.
TEST_F(PlayerPrefsSecureFileTest, KeyPrefixIsASetting) {
    RequireOpenssl();
    EXPECT_EQ(PlayerPrefs::DefaultCipherKeyPrefix().size(), 4u);
    {
        engine::LogCapture log;
        PlayerPrefs::SetCipherKeyPrefix("five!");
        EXPECT_TRUE(log.Contains("must have four characters"));
    }
    PlayerPrefs::SetCipherKeyPrefix("zq9x");
    PlayerPrefs::Unload();
    PlayerPrefs::EnableEncryption(true);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Flush();
    // The prefix is static state that would leak into later tests, so it goes back to the default
    // as soon as the file is written. The file itself stays under "zq9x", which is why KeyText
    // gets that prefix explicitly below.
    PlayerPrefs::SetCipherKeyPrefix(PlayerPrefs::DefaultCipherKeyPrefix());

    EXPECT_TRUE(
        Openssl(true, KeyText("zq9x"), folder.File(TempDataFolder::SECURE), folder.File("deciphered")));
    EXPECT_EQ(folder.Read("deciphered"), "a : 1 : System.Int32");
}

TEST_F(PlayerPrefsSecureFileTest, PlainFlushConvertsASecureFile) {
    const auto key = Utilities::PrefsCipher::MakeKey(PlayerPrefs::DefaultCipherKeyPrefix(),
                                                     engine::Device::UniqueIdentifier());
    // The file is made with the project's own cipher, so this test needs no openssl. The line end
    // inside the enciphered text checks that it is stripped after deciphering, before the type tag
    // is read.
    folder.Write(TempDataFolder::SECURE, Utilities::PrefsCipher::Encrypt("a : 1 : System.Int32\r\n", key));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
    PlayerPrefs::Flush();
    EXPECT_TRUE(folder.Exists(TempDataFolder::SECURE)) << "no change, no flush";

    // The new value marks the table as changed, so this flush does write. With encryption not
    // switched on it writes the plain file, carries over "a" from the secure file, and removes the
    // secure one so that a single save remains.
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::Flush();
    EXPECT_FALSE(folder.Exists(TempDataFolder::SECURE));
    EXPECT_EQ(TempDataFolder::Entries(folder.Read(TempDataFolder::PLAIN).value()),
              (std::multiset<std::string>{"a : 1 : System.Int32", "b : 2 : System.Int32"}));
    PlayerPrefs::Unload();
    EXPECT_FALSE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
}

TEST_F(PlayerPrefsSecureFileTest, SecureFlushRemovesThePlainFileAndReadsBack) {
    folder.Write(TempDataFolder::PLAIN, "a : 1 : System.Int32");
    PlayerPrefs::EnableEncryption(true);
    // The plain file must be loaded before the flush replaces it; otherwise "a" would be missing
    // from the new secure file.
    PlayerPrefs::SetFloat("f", 0.1f);
    PlayerPrefs::Flush();
    EXPECT_FALSE(folder.Exists(TempDataFolder::PLAIN));
    ASSERT_TRUE(folder.Exists(TempDataFolder::SECURE));
    // Each plain entry has colons between its fields, and the Base64 alphabet has no colon, so
    // finding none shows that no plain text was written.
    EXPECT_EQ(folder.Read(TempDataFolder::SECURE)->find(':'), std::string::npos) << "the file is Base64";

    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.1f);
    EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
}

TEST_F(PlayerPrefsSecureFileTest, EmptyTableIsAnEmptySecureFile) {
    PlayerPrefs::EnableEncryption(true);
    PlayerPrefs::SetInt("a", 1);
    // DeleteAll alone does not mark the table as changed. The SetInt before it does, and without
    // it the flush would write nothing.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Flush();
    // Empty text enciphers to empty text, not to a block of padding. A missing file would read as
    // no value and fail this comparison, so the file must exist with zero bytes.
    EXPECT_EQ(folder.Read(TempDataFolder::SECURE), "");
    PlayerPrefs::Unload();
    engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
