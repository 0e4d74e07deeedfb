/*
 * Turns a table of typed preferences into one string of escaped entries and reads such a string
 * back. On the way out, Serialize gives each value its text form and type tag, and escapes key and
 * value so that they cannot be mistaken for separators. On the way in, Parse cuts the text into
 * entries, and each is split into fields, unescaped and converted according to its tag before it
 * enters the caller's table. A bad entry is logged and costs only itself, while the boolean result
 * tells the caller that something was wrong. No state is kept between calls.
 */
#include "persistence/PrefsSerializer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Log.h"

namespace Utilities {

namespace {

// The search resumes behind each match in the source, so inserted text is not scanned again; that
// is why doubling a backslash comes to an end. An empty `from` would match forever at the same
// place.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(from, start)) != std::string_view::npos;
         start = found + from.size()) {
        out.append(text.substr(start, found - start));
        out.append(to);
    }
    out.append(text.substr(start));
    return out;
}

// The pieces are views into `text`, which must outlive them. With keepEmpty false, leading,
// trailing and doubled separators leave no piece behind. The separator must not be empty, or the
// loop would not advance.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator, bool keepEmpty) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = text.find(separator, start);
        const std::string_view piece =
            text.substr(start, found == std::string_view::npos ? found : found - start);
        if (keepEmpty || !piece.empty()) pieces.push_back(piece);
        if (found == std::string_view::npos) return pieces;
        start = found + separator.size();
    }
}

// Unlike std::isspace, this does not depend on the locale and is defined for negative char values,
// as in UTF-8 bytes.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A leading '+' is allowed like a '-', but only before a digit: from_chars knows only '-'.
std::string_view WithoutPlus(std::string_view text) {
    if (text.size() >= 2 && text.front() == '+' && text[1] >= '0' && text[1] <= '9') text.remove_prefix(1);
    return text;
}

#if defined(__cpp_lib_to_chars)
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
#else
// C++ libraries without floating-point charconv (the browser build's): strtof on a copy, with
// what from_chars refuses refused here too (blanks, a leading '+', hexadecimal), and the shortest
// printf form that reads back to the same float.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    const std::string copy(first, last);
    const bool refused =
        copy.empty() || copy.front() == '+' || copy.find_first_of(" \t\n\v\f\rxX") != std::string::npos;
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    const float parsed = refused ? 0.0f : std::strtof(copy.c_str(), &end);
    if (refused || end == copy.c_str()) return {first, std::errc::invalid_argument};
    // The end found in the copy is carried over to the caller's range, because ParseNumber
    // compares it with its own end pointer.
    const char* stop = first + (end - copy.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc{}};
}
std::to_chars_result FloatToChars(char* first, char* last, float value) {
    std::array<char, 64> text{};
    int length = 0;
    // Nine significant digits are enough to tell any two floats apart, so the loop ends there at
    // the latest. 0.1f already reads back equal at precision 1 and is written as "0.1".
    for (int precision = 1; precision <= 9; ++precision) {
        length = std::snprintf(text.data(), text.size(), "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text.data(), nullptr) == value) break;
    }
    if (length <= 0 || length > last - first) return {last, std::errc::value_too_large};
    std::copy(text.data(), text.data() + length, first);
    return {first + length, std::errc{}};
}
#endif

// Reads a number that must fill the whole text, apart from blanks around it and one leading plus:
// " +5 " gives 5, while "+-5" keeps its plus and is refused.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = WithoutPlus(Trim(text));
    Number value{};
    const char* end = text.data() + text.size();
    std::from_chars_result result{};
    if constexpr (std::is_same_v<Number, float>)
        result = FloatFromChars(text.data(), end, value);
    else
        result = std::from_chars(text.data(), end, value);
    // Stopping early counts as failure, so "12abc" is refused rather than read as 12; so is a
    // number outside the type's range, such as 3000000000 for an int32.
    if (text.empty() || result.ec != std::errc{} || result.ptr != end) return std::nullopt;
    return value;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        const char w = word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
        if (c != w) return false;
    }
    return true;
}

// Accepts only the two words, in any ASCII letter case; "1" and "0" are not read as booleans.
std::optional<PrefsValue> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "True")) return PrefsValue(std::in_place_type<bool>, true);
    if (EqualsIgnoringCase(text, "False")) return PrefsValue(std::in_place_type<bool>, false);
    return std::nullopt;
}

// The alternative is named explicitly so that the stored kind is exactly Number and does not
// depend on the variant's converting constructor.
template <class Number>
std::optional<PrefsValue> ParseAs(std::string_view text) {
    if (auto number = ParseNumber<Number>(text)) return PrefsValue(std::in_place_type<Number>, *number);
    return std::nullopt;
}

// Keep this list in step with TypeTag and FromText: a tag missing here makes ParseEntry drop its
// entries.
bool IsKnownTag(std::string_view tag) {
    return tag == PrefsSerializer::STRING_TAG || tag == PrefsSerializer::INT32_TAG ||
           tag == PrefsSerializer::BOOLEAN_TAG || tag == PrefsSerializer::SINGLE_TAG ||
           tag == PrefsSerializer::INT64_TAG;
}

// Reads one " : "-separated entry into the table; false when the entry is not well-formed.
bool ParseEntry(std::string_view piece, PrefsTable& table) {
    // Empty fields are kept, so an entry with an empty string value still has its three fields.
    const std::vector<std::string_view> fields = Split(piece, PrefsSerializer::FIELD_SEPARATOR, true);
    const std::string count =
        "PlayerPrefs::Deserialize() parameterContent has " + std::to_string(fields.size()) + " elements";
    if (fields.size() < 3) {
        engine::Log::Write(count + "; the entry is skipped");
        return false;
    }
    bool wellFormed = true;
    // Surplus fields are ignored: the entry is still stored from its first three, but reported as
    // not well-formed.
    if (fields.size() > 3) {
        engine::Log::Write(count);
        wellFormed = false;
    }
    const std::string key = PrefsSerializer::Unescape(fields[0]);
    const std::string_view tag = fields[2];
    // FromText returns nothing both for an unknown tag and for an unreadable value; testing the
    // tag first lets the log tell the two apart.
    if (!IsKnownTag(tag)) {
        engine::Log::Error("Unsupported type: " + std::string(tag));
        return false;
    }
    std::optional<PrefsValue> value = PrefsSerializer::FromText(tag, PrefsSerializer::Unescape(fields[1]));
    if (!value) {
        engine::Log::Write("PlayerPrefs::Deserialize() the value of " + key + " does not read as " +
                           std::string(tag) + "; the entry is skipped");
        return false;
    }
    // This also fires for keys that were in the table before parsing began, since Parse does not
    // empty it.
    if (table.contains(key)) {
        engine::Log::Write("PlayerPrefs::Deserialize() the key " + key +
                           " occurs twice; the later entry is kept");
        wellFormed = false;
    }
    table.insert_or_assign(key, std::move(*value));
    return wellFormed;
}

}  // namespace

// Backslashes are doubled before the separators get theirs; in the other order the backslash added
// to a separator would be doubled too, and Unescape could not restore the text.
std::string PrefsSerializer::Escape(std::string_view text) {
    std::string escaped = ReplaceAll(text, "\\", "\\\\");
    escaped = ReplaceAll(escaped, PARAMETERS_SEPERATOR, "\\;");
    return ReplaceAll(escaped, KEY_VALUE_SEPERATOR, "\\:");
}

// In escaped text a separator follows an odd run of backslashes, the last of which is its own.
// That one is removed first and the remaining pairs are halved: three backslashes and a separator
// become two, then one.
std::string PrefsSerializer::Unescape(std::string_view text) {
    std::string plain = ReplaceAll(text, "\\;", PARAMETERS_SEPERATOR);
    plain = ReplaceAll(plain, "\\:", KEY_VALUE_SEPERATOR);
    return ReplaceAll(plain, "\\\\", "\\");
}

std::string_view PrefsSerializer::TypeTag(const PrefsValue& value) {
    // Indexed by the variant's alternative, so the order must match PrefsValue's. An alternative
    // added there without a tag here would silently get an empty one.
    static constexpr std::array<std::string_view, std::variant_size_v<PrefsValue>> tags = {
        STRING_TAG, INT32_TAG, BOOLEAN_TAG, SINGLE_TAG, INT64_TAG};
    return tags[value.index()];
}

std::string PrefsSerializer::TextForm(const PrefsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    // Ample room for integers: the longest int64, -9223372036854775808, takes 20 characters.
    std::array<char, 64> digits{};
    char* const first = digits.data();
    char* const last = first + digits.size();
    std::to_chars_result written{first, std::errc{}};
    if (const auto* number = std::get_if<std::int32_t>(&value)) written = std::to_chars(first, last, *number);
    if (const auto* number = std::get_if<std::int64_t>(&value)) written = std::to_chars(first, last, *number);
    // The shortest digits that read back to the same float.
    if (const auto* number = std::get_if<float>(&value)) written = FloatToChars(first, last, *number);
    return std::string(first, written.ptr);
}

// Expects text that is already unescaped. Strings are taken as they are, blanks included, while
// numbers and booleans are trimmed first.
std::optional<PrefsValue> PrefsSerializer::FromText(std::string_view tag, std::string_view text) {
    if (tag == STRING_TAG) return PrefsValue(std::in_place_type<std::string>, text);
    if (tag == INT32_TAG) return ParseAs<std::int32_t>(text);
    if (tag == BOOLEAN_TAG) return ParseBool(text);
    if (tag == SINGLE_TAG) return ParseAs<float>(text);
    if (tag == INT64_TAG) return ParseAs<std::int64_t>(text);
    return std::nullopt;
}

// Separators go only between entries, so an empty table gives an empty text. The tag is written
// unescaped, and ParseEntry reads it back the same way.
std::string PrefsSerializer::Serialize(const PrefsTable& table) {
    std::string out;
    bool first = true;
    for (const auto& [key, value] : table) {
        if (!first) out.append(ENTRY_SEPARATOR);
        first = false;
        out.append(Escape(key)).append(FIELD_SEPARATOR);
        out.append(Escape(TextForm(value))).append(FIELD_SEPARATOR);
        out.append(TypeTag(value));
    }
    return out;
}

// Adds to the table without clearing it, so after a false result it still holds the entries that
// could be read. Empty pieces are passed over without counting as damage, and an empty text gives
// true.
bool PrefsSerializer::Parse(std::string_view text, PrefsTable& table) {
    engine::LogLimit limit("PlayerPrefs::Deserialize()");
    bool wellFormed = true;
    for (std::string_view piece : Split(text, ENTRY_SEPARATOR, false))
        wellFormed = ParseEntry(piece, table) && wellFormed;
    return wellFormed;
}

}  // namespace Utilities
