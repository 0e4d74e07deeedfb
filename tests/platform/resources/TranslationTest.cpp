// The catalogue reader, the plural rules, the language the environment asks for and numbers as
// each language writes them. Catalogues are written here byte by byte, so damaged ones can be.
#include "platform/resources/Translation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace fs = std::filesystem;
using engine::Translation;

namespace {

// Russian picks among three forms: 21 ends in 1 and is not 11, so form 0; 22 ends in 2, so form 1;
// 12 also ends in 2, but n%100 lies in 10..19, so it falls to form 2.
constexpr const char* kRussianRule =
    "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";

// Appends the four bytes in the machine's own order. The magic number goes through here too, so it
// agrees with the order of the other words.
void Put(std::string& out, std::uint32_t v) {
    out.append(reinterpret_cast<const char*>(&v), 4);
}

// A compiled catalogue as msgfmt lays it out (without the optional hash table). A key holds
// "context\x04" before the message, and a plural message's two English forms and its
// translated forms are joined by NULs.
std::string MoFile(std::map<std::string, std::string> entries, const std::string& pluralForms) {
    // The header is the entry with the empty key. The map sorts it first and keeps the other keys
    // in order, as the format requires; the by-value parameter leaves the caller's entries alone.
    entries[""] = "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: " + pluralForms + "\n";
    const std::uint32_t n = static_cast<std::uint32_t>(entries.size());
    std::string head, ids, strs, strings;
    // Strings begin after the 28-byte header and two tables of 8 bytes an entry. With five entries
    // that is 28 + 80 = 108.
    const std::uint32_t start = 28 + 16 * n;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> idSpans, strSpans;
    for (const auto& [id, str] : entries) {
        // The span is taken before the string is appended, so its offset, counted from the start
        // of the file, points at the first byte. The length leaves out the closing NUL.
        idSpans.emplace_back(id.size(), start + strings.size());
        strings += id + '\0';
    }
    for (const auto& [id, str] : entries) {
        strSpans.emplace_back(str.size(), start + strings.size());
        strings += str + '\0';
    }
    // Seven words make up the 28 header bytes: magic, revision, entry count, the offsets of the
    // key and translation tables, then a size and offset of zero for the absent hash table.
    Put(head, 0x950412deu);
    Put(head, 0);
    Put(head, n);
    Put(head, 28);
    Put(head, 28 + 8 * n);
    Put(head, 0);
    Put(head, 0);
    // The comma keeps both writes in the loop body, giving each entry its length followed by its
    // offset.
    for (auto [len, off] : idSpans) Put(head, len), Put(head, off);
    for (auto [len, off] : strSpans) Put(head, len), Put(head, off);
    return head + strings;
}

// Joins the forms with NULs between them and none at the end, since MoFile adds the last one. It
// needs at least one part: pop_back on an empty string is undefined.
std::string Plural(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (std::string_view p : parts) joined += std::string(p) + '\0';
    joined.pop_back();
    return joined;
}

// Four messages, to which MoFile adds the header entry, making five; the byte-flipping test counts
// on that number. A \x escape takes in every hex digit after it, so "\x04Off" works because O is
// not one.
std::string RussianCatalogue() {
    return MoFile({{"Play", "Играть"},
                   {"Level : %s", "Уровень %s"},
                   {std::string("volume\x04Off"), "Выкл"},
                   {Plural({"Free %s squirrel", "Free %s squirrels"}),
                    Plural({"Освободи %s белку", "Освободи %s белки", "Освободи %s белок"})}},
                  kRussianRule);
}

// Gives each test its own catalogue folder. The language and the folder are set through static
// calls and outlive a test, so TearDown puts both back.
class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's in place, so it needs a string it can
        // change.
        std::string pattern = (fs::temp_directory_path() / "bubblegrove-locale-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        Translation::SetCatalogueFolder(folder_);
    }
    void TearDown() override {
        Translation::Use("en");
        Translation::SetCatalogueFolder({});
        // With an error code a failed clean-up does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path CataloguePath(const std::string& code) const {
        return folder_ / code / "LC_MESSAGES" / "bubblegrove.mo";
    }
    // Replaces any earlier catalogue of that language. Binary mode keeps the bytes as they are,
    // and the temporary stream closes at the end of the statement, so the whole file is on disk
    // before Use reads it.
    void Install(const std::string& code, const std::string& bytes) const {
        fs::create_directories(CataloguePath(code).parent_path());
        std::ofstream(CataloguePath(code), std::ios::binary) << bytes;
    }
    fs::path folder_;
};

TEST_F(TranslationTest, ACatalogueTranslatesMessagesContextsAndPluralsByItsOwnRule) {
    Install("ru", RussianCatalogue());
    ASSERT_TRUE(Translation::Use("ru"));
    EXPECT_EQ(Translation::Current(), "ru");
    EXPECT_EQ(engine::Tr("Play"), "Играть");
    EXPECT_EQ(engine::Fill(engine::Tr("Level : %s"), {"7"}), "Уровень 7");
    EXPECT_EQ(engine::TrC("volume", "Off"), "Выкл");
    EXPECT_EQ(engine::Tr("Off"), "Off") << "the context is part of the key";
    EXPECT_EQ(engine::Tr("Quit"), "Quit") << "an untranslated message stays English";
    // The teens are the traps: 111 ends in 1, but 111%100 is 11, so it takes the third form, while
    // 21 takes the first.
    const std::vector<std::pair<long long, std::string>> forms = {
        {1, "белку"},  {2, "белки"},  {4, "белки"},  {5, "белок"},   {11, "белок"}, {12, "белок"},
        {21, "белку"}, {22, "белки"}, {25, "белок"}, {111, "белок"}, {0, "белок"}};
    for (const auto& [n, word] : forms)
        EXPECT_EQ(engine::TrN("Free %s squirrel", "Free %s squirrels", n),
                  "Освободи " + Translation::Number(n) + " " + word)
            << n;
    EXPECT_EQ(engine::TrN("%s shot", "%s shots", 1), "1 shot") << "English plurals without a translation";
    EXPECT_EQ(engine::TrN("%s shot", "%s shots", 3), "3 shots");
}

TEST_F(TranslationTest, PluralRulesOfTheShippedLanguagesPickTheirForms) {
    struct Case {
        std::string rule;
        std::vector<std::pair<long long, int>> forms;  // n -> form
    };
    // In the three-form rule 22 gives form 1, but 112 gives form 2 because 112%100 is 12.
    const std::vector<Case> cases = {
        {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {101, 1}}},
        {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},
        {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {14, 2}, {21, 2}, {22, 1}, {112, 2}}},
        {"nplurals=1; plural=0;", {{1, 0}, {7, 0}}},
        {"nplurals=2; plural=n/0;", {{1, 0}, {5, 0}}},  // a division by zero picks the first form
    };
    for (const Case& c : cases) {
        // Each translated form is its own index as text, so the string that comes back names the
        // form the rule picked. The English "a" or "b" would show that the catalogue was not used.
        Install("pl", MoFile({{Plural({"a", "b"}), Plural({"0", "1", "2"})}}, c.rule));
        ASSERT_TRUE(Translation::Use("pl")) << c.rule;
        for (const auto& [n, form] : c.forms)
            EXPECT_EQ(Translation::GetPlural("a", "b", n), std::to_string(form)) << c.rule << " n=" << n;
        // Leaves the language between rules, because using the one already in use counts as no
        // change and the next catalogue has to be read anew.
        Translation::Use("en");
    }
}

TEST_F(TranslationTest, AMissingOrDamagedCatalogueLeavesEnglishWithOneLogLine) {
    const std::string good = RussianCatalogue();
    std::string badOffset = good;
    badOffset[28 + 4] = '\x7f';  // the first message's offset points far past the end
    struct Case {
        std::string what;
        std::optional<std::string> bytes;  // nothing: no file at all
        std::string logged;
    };
    // Each damage gets past the checks before its own: 64 bytes of x are long enough but lack the
    // magic number, and 60 bytes of a good file hold the whole header but end inside the key
    // table, which runs from 28 to 68.
    const std::vector<Case> cases = {
        {"missing", std::nullopt, "is missing"},
        {"empty", "", "too short"},
        {"not a catalogue", std::string(64, 'x'), "not a compiled catalogue"},
        {"cut short", good.substr(0, 60), "damaged"},
        {"an offset past the end", badOffset, "damaged"},
        {"a rule that is not one", MoFile({{"Play", "Играть"}}, "nplurals=3; plural=(n%10==1 ? 0 : ;"),
         "plural rule"},
        {"a rule of too many forms", MoFile({{"Play", "Играть"}}, "nplurals=99; plural=n;"), "plural rule"},
        {"a rule nested without end",
         MoFile({{"Play", "x"}}, "nplurals=2; plural=" + std::string(400, '(') + "n;"), "plural rule"},
    };
    for (const Case& c : cases) {
        // Clears the previous case's file, so that a case without bytes really has none.
        fs::remove_all(folder_ / "ru");
        if (c.bytes) Install("ru", *c.bytes);
        engine::LogCapture log;
        EXPECT_FALSE(Translation::Use("ru")) << c.what;
        EXPECT_EQ(Translation::Current(), "en") << c.what;
        EXPECT_EQ(engine::Tr("Play"), "Play") << c.what;
        // Stops here on a wrong count, since the message of the next check reads the first line.
        ASSERT_EQ(log.Lines().size(), 1u) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what << ": " << log.Lines()[0];
        EXPECT_TRUE(log.Contains("the game speaks English")) << c.what;
    }
}

// Every cut of a good catalogue and a flipped byte anywhere in its header and tables: read or
// refused, never read past the end (the sanitizer build checks that).
TEST_F(TranslationTest, AnyCutOrFlippedByteIsReadSafely) {
    const std::string good = RussianCatalogue();
    engine::LogCapture quiet;
    // The longest cut drops just the final NUL, and even that has to be refused.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        Install("ru", good.substr(0, cut));
        EXPECT_FALSE(Translation::Use("ru")) << "cut at " << cut;
    }
    // The header and both tables of RussianCatalogue, 108 bytes for its five entries. A message
    // added there changes the 5.
    const std::size_t tables = 28 + 16 * 5;
    for (std::size_t at = 0; at < tables; ++at) {
        std::string flipped = good;
        // XOR with a non-zero value changes the byte whatever it was, so no round tests the good
        // file by accident.
        flipped[at] = static_cast<char>(flipped[at] ^ 0xA5);
        Install("ru", flipped);
        // Some flips may leave a readable catalogue, so neither result is a failure. When it
        // loads, lookups are made as well, to follow the spans it was accepted with.
        if (Translation::Use("ru")) {
            (void)engine::Tr("Play");
            (void)engine::TrN("Free %s squirrel", "Free %s squirrels", 5);
        }
        EXPECT_TRUE(Translation::Use("en"));
    }
}

TEST_F(TranslationTest, ACatalogueThatIsAFolderOrAFifoIsRefusedWithoutBlocking) {
    fs::create_directories(CataloguePath("de"));
    fs::create_directories(CataloguePath("fr").parent_path());
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo(CataloguePath("fr").c_str(), 0600), 0);
    for (const char* code : {"de", "fr"}) {
        engine::LogCapture log;
        EXPECT_FALSE(Translation::Use(code)) << code;
        EXPECT_EQ(Translation::Current(), "en");
        EXPECT_TRUE(log.Contains("cannot be read")) << code;
    }
}

TEST_F(TranslationTest, TheEnvironmentNamesTheLanguage) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // LC_ALL wins over LC_MESSAGES, and that over LANG. LANGUAGE is a list tried in order before
    // LANG: "sr:tr:de" gives tr, the first one the game has, and a list with no match or an empty
    // one falls through to LANG.
    const std::vector<Case> cases = {
        {{}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
        {{{"LANG", "pt_PT.UTF-8"}}, "pt_BR"},
        {{{"LANG", "sr_RS.UTF-8"}}, "en"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "ru"},
        {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LC_ALL", "el_GR.UTF-8"}}, "el"},
        {{{"LC_ALL", "uk_UA.UTF-8@euro"}}, "uk"},
        {{{"LANGUAGE", "sr:tr:de"}, {"LANG", "nl_NL.UTF-8"}}, "tr"},
        {{{"LANGUAGE", "sr"}, {"LANG", "nl_NL.UTF-8"}}, "nl"},
        {{{"LANGUAGE", ""}, {"LANG", "it_IT"}}, "it"},
        {{{"LANG", "pl-PL"}}, "pl"},
    };
    // Static, so that the lambda can reach it without a capture. The pointers it hands out belong
    // to the case's map, which outlives the call.
    static const std::map<std::string, std::string>* current = nullptr;
    for (const Case& c : cases) {
        current = &c.env;
        const std::string got = Translation::FromEnvironment([](const char* name) -> const char* {
            auto found = current->find(name);
            return found == current->end() ? nullptr : found->second.c_str();
        });
        std::string shown;
        for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
        EXPECT_EQ(got, c.expected) << shown;
    }
    EXPECT_EQ(Translation::Match("es_MX"), "es");
    EXPECT_EQ(Translation::Match("xx"), std::nullopt);
    EXPECT_EQ(Translation::Match(""), std::nullopt);
}

TEST_F(TranslationTest, NumbersAreGroupedAsEachLanguageWritesThemAndEnglishKeepsThemPlain) {
    struct Case {
        std::string code;
        long long n;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"en", 1234567, "1234567"}, {"de", 1234567, "1.234.567"},   {"de", 999, "999"},
        {"de", 1000, "1.000"},      {"de", -12345, "-12.345"},      {"es", 1234, "1234"},
        {"es", 12345, "12.345"},    {"pl", 5000, "5000"},           {"pl", 200000, "200\u00a0000"},
        {"fr", 1234, "1\u00a0234"}, {"ru", 200000, "200\u00a0000"}, {"tr", 10, "10"},
    };
    for (const Case& c : cases) {
        // The catalogue is there just so that Use succeeds. It is the same for every language, so
        // the grouping cannot come from it.
        if (c.code != "en") Install(c.code, MoFile({{"Play", "x"}}, "nplurals=2; plural=(n != 1);"));
        ASSERT_TRUE(Translation::Use(c.code));
        EXPECT_EQ(Translation::Number(c.n), c.shown) << c.code << " " << c.n;
        EXPECT_EQ(engine::Num(c.n), c.shown);
    }
}

TEST_F(TranslationTest, PlaceholdersFillInTurnOrByNumber) {
    EXPECT_EQ(engine::Fill("%s of %s", {"2", "5"}), "2 of 5");
    EXPECT_EQ(engine::Fill("%2$s sincaptan %1$s", {"2", "5"}), "5 sincaptan 2");
    EXPECT_EQ(engine::Fill("%s%%", {"80"}), "80%");
    // Read from the left: the first two signs make one plain %, and the %s after them takes the
    // argument.
    EXPECT_EQ(engine::Fill("%%%s", {"80"}), "%80");
    EXPECT_EQ(engine::Fill("%s and %s", {"one"}), "one and ") << "a missing argument is left out";
    EXPECT_EQ(engine::Fill("100%", {}), "100%");
    // Numbered places count from 1, so %0$s names no argument and is kept as text.
    EXPECT_EQ(engine::Fill("%d %0$s", {"x"}), "%d %0$s") << "what is not a placeholder stays";
}

TEST_F(TranslationTest, OnScreenMessagesAreRelabelledInTheNewLanguage) {
    Install("ru", RussianCatalogue());
    Install("de", MoFile({{"Play", "Spielen"}}, "nplurals=2; plural=(n != 1);"));
    ASSERT_TRUE(Translation::Use("de"));
    EXPECT_EQ(Translation::Relabel("Play"), "Spielen") << "from English";
    EXPECT_EQ(Translation::Relabel("Score: 12"), std::nullopt) << "not a plain message";
    ASSERT_TRUE(Translation::Use("ru"));
    // The label still shows German while Russian is in use, so the lookup has to go from the words
    // of the language before, through the English message, to the new one.
    EXPECT_EQ(Translation::Relabel("Spielen"), "Играть") << "from German";
    const int generation = Translation::Generation();
    ASSERT_TRUE(Translation::Use("ru"));
    EXPECT_EQ(Translation::Generation(), generation) << "the same language is no change";
    Translation::Use("en");
    EXPECT_EQ(Translation::Relabel("Играть"), "Play") << "back to English";

    // German says "Resume" and "Next Stage" alike: the object's name tells them apart.
    Install("de", MoFile({{"Resume", "Weiter"}, {"Next Stage", "Weiter"}, {"Play", "Spielen"}},
                         "nplurals=2; plural=(n != 1);"));
    // Passing through German makes its words the ones to translate from once English is back.
    ASSERT_TRUE(Translation::Use("de"));
    ASSERT_TRUE(Translation::Use("en"));
    EXPECT_EQ(Translation::Relabel("Weiter", "Label/NextStageButton"), "Next Stage");
    EXPECT_EQ(Translation::Relabel("Weiter", "Label/ResumeButton"), "Resume");
    EXPECT_TRUE(Translation::Relabel("Weiter", "Label/Elsewhere").has_value()) << "one of them, at worst";
}

// A code the game does not know is logged differently from a known language whose catalogue is
// missing. English needs no catalogue, so it succeeds with the folder empty.
TEST_F(TranslationTest, UnknownLanguagesAreEnglish) {
    engine::LogCapture log;
    EXPECT_FALSE(Translation::Use("xx"));
    EXPECT_EQ(Translation::Current(), "en");
    EXPECT_TRUE(log.Contains("no language \"xx\""));
    EXPECT_TRUE(Translation::Use("en"));
}

}  // namespace
