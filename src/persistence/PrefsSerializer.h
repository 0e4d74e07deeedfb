#pragma once
// The text form of the preferences table: entries joined by " ; ", fields joined
// by " : ", keys and values escaped, values tagged with their kind.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace Utilities {

/// One stored value; it remembers its kind.
using PrefsValue = std::variant<std::string, std::int32_t, bool, float, std::int64_t>;

/// Hashes std::string and std::string_view alike, so the table is searched without a copy.
struct PrefsKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using PrefsTable = std::unordered_map<std::string, PrefsValue, PrefsKeyHash, std::equal_to<>>;

class PrefsSerializer {
public:
    static constexpr std::string_view PARAMETERS_SEPERATOR = ";";
    static constexpr std::string_view KEY_VALUE_SEPERATOR = ":";
    static constexpr std::string_view ENTRY_SEPARATOR = " ; ";
    static constexpr std::string_view FIELD_SEPARATOR = " : ";

    static constexpr std::string_view STRING_TAG = "System.String";
    static constexpr std::string_view INT32_TAG = "System.Int32";
    static constexpr std::string_view BOOLEAN_TAG = "System.Boolean";
    static constexpr std::string_view SINGLE_TAG = "System.Single";
    static constexpr std::string_view INT64_TAG = "System.Int64";

    /// "\" → "\\", then ";" → "\;", then ":" → "\:".
    static std::string Escape(std::string_view text);
    /// "\;" → ";", then "\:" → ":", then "\\" → "\"; the inverse of Escape.
    static std::string Unescape(std::string_view text);

    /// The type tag of a value's kind, e.g. "System.Int32".
    static std::string_view TypeTag(const PrefsValue& value);
    /// The text form written for a value: the text itself, a decimal number, "True"/"False".
    /// A float is written in the shortest form that reads back to the same value.
    static std::string TextForm(const PrefsValue& value);
    /// Reads a text form under a type tag; nothing when the tag is none of the five or the
    /// text does not parse under it.
    static std::optional<PrefsValue> FromText(std::string_view tag, std::string_view text);

    /// The whole table as one line of text; an empty table gives an empty text.
    static std::string Serialize(const PrefsTable& table);
    /// Adds every well-formed entry of `text` to `table` and logs each bad one. Returns true
    /// when every entry was well-formed. Never throws on any input.
    static bool Parse(std::string_view text, PrefsTable& table);
};

}  // namespace Utilities
