// Random bytes through the preferences parser, the cipher and the store's load: none may
// crash (this also runs under the sanitizer preset). Random tables must survive a round trip.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "persistence/PlayerPrefs.h"
#include "persistence/PrefsCipher.h"
#include "persistence/PrefsSerializer.h"
#include "persistence/TempDataFolder.h"
#include "platform/core/Log.h"

namespace {

using Utilities::PrefsSerializer;
using Utilities::PrefsTable;
using Utilities::PrefsValue;

// Bytes biased towards the format's own pieces, so the cases reach the parser's branches.
std::string RandomText(std::mt19937& random, std::size_t maxLength) {
    // Whole separators and type tags are in the list because single random bytes would rarely form
    // them, and most cases would then end at the parser's first check.
    static const std::vector<std::string> pieces = {" ; ",
                                                    " : ",
                                                    ";",
                                                    ":",
                                                    "\\",
                                                    " ",
                                                    "1",
                                                    "-",
                                                    "x",
                                                    "System.String",
                                                    "System.Int32",
                                                    "System.Boolean",
                                                    "System.Single",
                                                    "System.Int64",
                                                    "True",
                                                    "1e9",
                                                    "\n",
                                                    "\r",
                                                    "\xEF\xBB\xBF"};
    // The limit counts pieces, not bytes: one piece can be as long as "System.Boolean", so 40
    // pieces may give several hundred bytes.
    std::uniform_int_distribution<std::size_t> count(0, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text;
    // About 70 percent of the draws (180 of 256) take a listed piece and the rest a single random
    // byte. Building that byte as a string of length one keeps a zero byte, which a C string would
    // lose.
    for (std::size_t n = count(random); n > 0; --n)
        text += byte(random) < 180 ? pieces[pick(random)] : std::string(1, static_cast<char>(byte(random)));
    return text;
}

// Picks one of the five kinds with equal chance. The alternative is named with in_place_type each
// time, so no implicit conversion can choose another one, such as bool in place of a number.
PrefsValue RandomValue(std::mt19937& random) {
    std::uniform_int_distribution<int> kind(0, 4);
    std::uniform_int_distribution<std::int64_t> number(std::numeric_limits<std::int64_t>::min(),
                                                       std::numeric_limits<std::int64_t>::max());
    std::uniform_int_distribution<std::uint32_t> bits;
    switch (kind(random)) {
        case 0:
            return PrefsValue(std::in_place_type<std::string>, RandomText(random, 6));
        case 1:
            return PrefsValue(std::in_place_type<std::int32_t>, static_cast<std::int32_t>(bits(random)));
        case 2:
            return PrefsValue(std::in_place_type<bool>, bits(random) % 2 == 0);
        case 3: {
            // Using raw bits reaches infinities, denormals and both zeros, which a uniform range
            // of floats would hardly ever produce.
            float value = std::bit_cast<float>(bits(random));
            if (value != value) value = 1.5f;  // NaN never equals itself; the game stores no floats
            return PrefsValue(std::in_place_type<float>, value);
        }
        default:
            return PrefsValue(std::in_place_type<std::int64_t>, number(random));
    }
}

TEST(PrefsFuzzTest, RandomTextNeverBreaksTheParserOrTheCipher) {
    // The fixed seed repeats the same sequence on every run, so the case number in a failure
    // message is enough to find the input again.
    std::mt19937 random(61);
    const auto key = Utilities::PrefsCipher::MakeKey("bgv1", "f00d");
    engine::LogCapture quiet;
    for (int i = 0; i < 3000; ++i) {
        const std::string text = RandomText(random, 40);
        PrefsTable table;
        // The result is ignored because random text may well be malformed. Whatever entries did
        // land in the table are checked next, and that second parse must succeed, since it reads
        // text the serializer wrote.
        PrefsSerializer::Parse(text, table);
        // Whatever was read writes out and reads back as the same table.
        PrefsTable again;
        ASSERT_TRUE(PrefsSerializer::Parse(PrefsSerializer::Serialize(table), again)) << "case " << i;
        ASSERT_EQ(again, table) << "case " << i;

        // Random text is seldom valid cipher text, so this call checks just that decryption
        // returns. The line after it checks the result, from encrypted text that must come back
        // byte for byte.
        Utilities::PrefsCipher::Decrypt(text, key);
        ASSERT_EQ(Utilities::PrefsCipher::Decrypt(Utilities::PrefsCipher::Encrypt(text, key), key), text);
        // Malformed input can log on each of the 3000 rounds, so the capture is emptied to keep it
        // from growing.
        quiet.Clear();
    }
}

TEST(PrefsFuzzTest, RandomTablesRoundTrip) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> size(0, 12);
    for (int i = 0; i < 1000; ++i) {
        PrefsTable table;
        // Random keys may repeat, and the later value then replaces the earlier one, so the table
        // can be smaller than the number drawn. A size of zero covers the empty table.
        for (int n = size(random); n > 0; --n)
            table.insert_or_assign(RandomText(random, 6), RandomValue(random));
        PrefsTable read;
        // A new capture for each case means that a failure prints the messages of that case alone.
        engine::LogCapture log;
        ASSERT_TRUE(PrefsSerializer::Parse(PrefsSerializer::Serialize(table), read))
            << "case " << i << ": " << testing::PrintToString(log.Lines());
        ASSERT_EQ(read, table) << "case " << i;
    }
}

TEST(PrefsFuzzTest, RandomSaveFilesLoadAndFlush) {
    std::mt19937 random(1234);
    engine::LogCapture quiet;
    for (int i = 0; i < 150; ++i) {
        // A new folder per case keeps the file one case flushes from being the input of the next.
        TempDataFolder folder;
        const std::string contents = RandomText(random, 30);
        // Every third case puts the random text where cipher text is expected, so loading has to
        // cope with a secure file that does not decipher.
        folder.Write(i % 3 == 0 ? TempDataFolder::SECURE : TempDataFolder::PLAIN, contents);
        // This loads the file and, when the key is not in it, stores the default of 0. That marks
        // the table as changed and makes the flush write a file.
        Utilities::PlayerPrefs::GetInt("LevelStar-1", 0);
        Utilities::PlayerPrefs::Flush();
        Utilities::PlayerPrefs::Unload();
        // The store was unloaded, so the key can come only from reading back what the flush wrote.
        // This shows that a damaged save does not prevent a later valid one.
        ASSERT_TRUE(Utilities::PlayerPrefs::HasKey("LevelStar-1")) << "case " << i;
        quiet.Clear();
    }
}

}  // namespace
