#pragma once
// The player's language: the message catalogues (GNU .mo files, read by our own reader through
// SafeFile, so the process locale plays no part), plural forms by each catalogue's own rule and
// numbers grouped as each language writes them. English is the game's own text and needs no
// catalogue.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A language the game ships.
struct LanguageInfo {
    std::string_view code;       ///< catalogue name and what --lang and the settings store: "de", "pt_BR"
    std::string_view name;       ///< the language's own name, for the settings
    std::string_view separator;  ///< between groups of three digits; empty: never grouped
    int minGroupDigits = 1;      ///< digits above the last group before grouping starts (2: 1234 stays)
};

class Translation {
public:
    static constexpr std::string_view CATALOGUE_NAME = "bubblegrove";
    static constexpr std::uintmax_t MAX_CATALOGUE_SIZE = 4u * 1024u * 1024u;

    /// Every shipped language, English first.
    static std::span<const LanguageInfo> Languages();
    static const LanguageInfo* Find(std::string_view code);

    /// The shipped language a locale name stands for ("de_DE.UTF-8@euro" -> "de", "pt-BR" and
    /// "pt" -> "pt_BR", "C" -> "en"), or nothing.
    static std::optional<std::string> Match(std::string_view locale);

    /// The language the environment asks for: the first shipped one in LANGUAGE's list, else
    /// what LC_ALL, LC_MESSAGES or LANG (the first that is set) names; English otherwise.
    /// `getenv` is a parameter for tests.
    static std::string FromEnvironment(const char* (*getenv)(const char*) = nullptr);

    /// Speaks `code` from now on. A missing or damaged catalogue logs one line and leaves the
    /// game in English (the result is then false). Unknown codes are English too.
    static bool Use(std::string_view code);
    /// The language in use ("en" when no catalogue is loaded).
    static const std::string& Current();
    /// Counts the changes of language, so a text can tell it was made in another one.
    static int Generation();

    /// Where the catalogues are: <folder>/<code>/LC_MESSAGES/bubblegrove.mo. The asset folder's
    /// `locale`, else `locale` beside the executable (the build tree); tests name their own.
    static std::filesystem::path CatalogueFolder();
    static void SetCatalogueFolder(std::filesystem::path folder);  ///< empty: the default again

    /// The message in the language in use; the English text itself when it has no translation.
    static std::string_view Get(std::string_view message, std::string_view context = {});
    /// The plural form for `n` of a message with a singular and a plural.
    static std::string_view GetPlural(std::string_view one, std::string_view many, long long n,
                                      std::string_view context = {});
    /// Every translation in the catalogue in use (a plural message's forms joined by NULs);
    /// none in English.
    static std::vector<std::string_view> Messages();
    /// The number as the language writes it (English: ungrouped, as always).
    static std::string Number(long long n);
    /// A text in the previous language that the current one says otherwise, for relabelling
    /// what is on screen when the language changes; nothing when it is not a known message.
    /// Where the previous language said two messages alike ("Weiter" for "Resume" and "Next"),
    /// the one whose English, without spaces, is in `hint` (the object's name) wins.
    static std::optional<std::string> Relabel(std::string_view shown, std::string_view hint = {});
};

/// `%s` and `%N$s` filled with the arguments in turn (or by number), `%%` a percent sign, as
/// the catalogues' c-format placeholders say.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);

/// The game's texts: Tr("Play"), TrC("volume", "Off"), TrN("Free %s squirrel", "Free %s squirrels", n).
/// TrN fills `%s` with the number as the language writes it.
inline std::string Tr(std::string_view message) {
    return std::string(Translation::Get(message));
}
inline std::string TrC(std::string_view context, std::string_view message) {
    return std::string(Translation::Get(message, context));
}
std::string TrN(std::string_view one, std::string_view many, long long n);
/// The same with other placeholders: the form is chosen by `n`, the pattern filled with `args`.
std::string TrN(std::string_view one, std::string_view many, long long n,
                std::initializer_list<std::string_view> args);
/// Marks a text in a table for the catalogues; it is translated where it is shown, by Tr.
constexpr std::string_view TrNoop(std::string_view message) {
    return message;
}
/// A number as the language writes it.
inline std::string Num(long long n) {
    return Translation::Number(n);
}

}  // namespace engine
