/*
 * Checks the text format of the preferences without the store or any file: escaping of single
 * fields, conversion between values and their text and tag, and the parsing and writing of whole
 * tables. Escaping is what makes the rest work, since a table is written with " ; " between
 * entries and " : " between fields, and those sequences must not appear inside a field.
 */
#include "persistence/PrefsSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {

using Utilities::PrefsSerializer;
using Utilities::PrefsTable;
using Utilities::PrefsValue;

TEST(PrefsSerializerTest, EscapingProtectsTheSeparatorCharacters) {
    struct Case {
        std::string plain;
        std::string escaped;
    };
    // A backslash is escaped as well, or a text containing \; could not be told from an escaped
    // semicolon. That two-character text becomes four characters, \\\; in the file.
    const std::vector<Case> cases = {
        {"", ""},
        {"plain", "plain"},
        {";", "\\;"},
        {":", "\\:"},
        {"\\", "\\\\"},
        {" ; ", " \\; "},
        {" : ", " \\: "},
        {"\\;", "\\\\\\;"},
        {"a\\:b", "a\\\\\\:b"},
        {"end\\", "end\\\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(PrefsSerializer::Escape(c.plain), c.escaped);
        EXPECT_EQ(PrefsSerializer::Unescape(c.escaped), c.plain);
        // With no separator left inside an escaped field, the parser can split on the separators
        // first and unescape the pieces afterwards.
        EXPECT_EQ(PrefsSerializer::Escape(c.plain).find(" ; "), std::string::npos);
        EXPECT_EQ(PrefsSerializer::Escape(c.plain).find(" : "), std::string::npos);
    }
}

TEST(PrefsSerializerTest, TextFormsAndTags) {
    struct Case {
        PrefsValue value;
        std::string text;
        std::string_view tag;
    };
    const std::vector<Case> cases = {
        {PrefsValue(std::in_place_type<std::string>, "x"), "x", "System.String"},
        {PrefsValue(std::in_place_type<std::int32_t>, -42), "-42", "System.Int32"},
        {PrefsValue(std::in_place_type<bool>, true), "True", "System.Boolean"},
        {PrefsValue(std::in_place_type<bool>, false), "False", "System.Boolean"},
        {PrefsValue(std::in_place_type<float>, 2.5f), "2.5", "System.Single"},
        {PrefsValue(std::in_place_type<float>, 0.1f), "0.1", "System.Single"},
        {PrefsValue(std::in_place_type<std::int64_t>, 9000000000), "9000000000", "System.Int64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PrefsSerializer::TextForm(c.value), c.text);
        EXPECT_EQ(PrefsSerializer::TypeTag(c.value), c.tag);
        // FromText must undo TextForm under the same tag, and the comparison covers the kind as
        // well as the value.
        EXPECT_EQ(PrefsSerializer::FromText(c.tag, c.text), c.value);
    }
    // Text that does not fit its tag gives no value, not a rounded or clipped one: a fraction for
    // an integer, a number one above the largest 64-bit integer, letters for a float, and an
    // unknown tag.
    EXPECT_EQ(PrefsSerializer::FromText("System.Int32", "1.0"), std::nullopt);
    EXPECT_EQ(PrefsSerializer::FromText("System.Int64", "9223372036854775808"), std::nullopt);
    EXPECT_EQ(PrefsSerializer::FromText("System.Single", "abc"), std::nullopt);
    EXPECT_EQ(PrefsSerializer::FromText("System.Char", "a"), std::nullopt);
}

TEST(PrefsSerializerTest, ParseSplitsEntriesAndDropsEmptyPieces) {
    PrefsTable table;
    engine::LogCapture log;
    // Splitting at " ; " gives four pieces here, three of them empty. The empty ones are skipped
    // without a message and do not make the parse fail.
    EXPECT_TRUE(PrefsSerializer::Parse(" ; a : 1 : System.Int32 ;  ; ", table))
        << testing::PrintToString(log.Lines());
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at("a"), PrefsValue(std::in_place_type<std::int32_t>, 1));
    EXPECT_TRUE(PrefsSerializer::Parse("", table));
    EXPECT_TRUE(log.Lines().empty());
}

// An empty table gives no separator and no line end, which is why the store's file is empty after
// everything has been deleted and flushed.
TEST(PrefsSerializerTest, SerializeOfAnEmptyTableIsEmpty) {
    EXPECT_EQ(PrefsSerializer::Serialize(PrefsTable{}), "");
}

}  // namespace
