/*
 * Looks up the game's texts in a compiled catalogue, picks plural forms, groups digits and fills
 * placeholders. Use() reads and parses a catalogue and, when the language really changes, swaps it
 * into one shared state, which the lookups then read. A null catalogue stands for English, where
 * the message passed in is its own text. The plural rule is parsed once into a flat list of nodes
 * and evaluated for each count. The catalogue in use before the last change is kept as well, so
 * that Relabel() can trace a text already shown back to its message.
 */
#include "platform/resources/Translation.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SafeFile.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Groups: Latin languages with a dot, the Slavic ones and French with a no-break space (the
// display face has U+00A0 but not the narrow one). Spanish and Polish leave four digits alone.
constexpr std::array<LanguageInfo, 12> kLanguages{{
    {"en", "English", "", 1},
    {"de", "Deutsch", ".", 1},
    {"fr", "Français", "\u00a0", 1},
    {"es", "Español", ".", 2},
    {"it", "Italiano", ".", 1},
    {"pt_BR", "Português (BR)", ".", 1},
    {"nl", "Nederlands", ".", 1},
    {"pl", "Polski", "\u00a0", 2},
    {"ru", "Русский", "\u00a0", 1},
    {"uk", "Українська", "\u00a0", 1},
    {"tr", "Türkçe", ".", 1},
    {"el", "Ελληνικά", ".", 1},
}};

// --- The plural rule: a C expression in n, parsed once into a small tree. -------------------

struct PluralNode {
    enum Kind { Number, N, Not, Binary, Choice } kind = Number;
    unsigned long value = 0;
    std::string op;  // for Binary
    // Indexes into the node list, not pointers, because the list moves as it grows. Not uses a;
    // Binary uses a and b; Choice tests a, then takes b or c. -1 means no child.
    int a = -1, b = -1, c = -1;
};

// A recursive descent parser: each method consumes text from pos_ and returns the index of the
// node it added. After a failure ok_ stays false, so a -1 stored as a child is never evaluated:
// Parse() then returns -1 for the whole rule.
class PluralParser {
public:
    explicit PluralParser(std::string_view text) : text_(text) {}

    // The root's index, or -1 when the expression is not one.
    int Parse(std::vector<PluralNode>& nodes) {
        nodes_ = &nodes;
        const int root = Conditional(0);
        Skip();
        // Text left over fails the rule too, so "n 1" is refused although "n" alone would parse.
        return ok_ && pos_ == text_.size() ? root : -1;
    }

private:
    // Bounds the recursion through brackets, "!" and nested choices, so a hostile or broken rule
    // cannot exhaust the stack.
    static constexpr int MAX_DEPTH = 64;

    void Skip() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // Skips blanks, then consumes the token only if it stands next. On false just the blanks are
    // gone, so the caller can try another token.
    bool Take(std::string_view token) {
        Skip();
        if (text_.substr(pos_, token.size()) != token) return false;
        // "<" must not take the first half of "<=", nor "!" of "!=".
        if (token.size() == 1 && pos_ + 1 < text_.size() && text_[pos_ + 1] == '=' &&
            (token == "<" || token == ">" || token == "!" || token == "="))
            return false;
        pos_ += token.size();
        return true;
    }
    // Children are added before their parent, so the root of a finished rule is the last node.
    int Add(PluralNode node) {
        nodes_->push_back(std::move(node));
        return static_cast<int>(nodes_->size()) - 1;
    }
    int Fail() {
        ok_ = false;
        return -1;
    }
    // Without a "?" this is just the binary expression. The last branch recurses, so "a ? 0 : b ?
    // 1 : 2" groups to the right, as in C.
    int Conditional(int depth) {
        if (depth > MAX_DEPTH) return Fail();
        const int test = Binary(0, depth);
        if (!ok_ || !Take("?")) return test;
        const int yes = Conditional(depth + 1);
        if (!ok_ || !Take(":")) return Fail();
        const int no = Conditional(depth + 1);
        return Add({.kind = PluralNode::Choice, .a = test, .b = yes, .c = no});
    }
    // Levels from the loosest: || && (== !=) (< > <= >=) (+ -) (* / %).
    int Binary(int level, int depth) {
        // Each level calls the next tighter one for its operands, which gives the precedence: in
        // "n%10==1" the "%" is bound at level 5 before "==" at level 2 sees it.
        static const std::array<std::vector<std::string_view>, 6> kOps{
            {{"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}}};
        if (level == static_cast<int>(kOps.size())) return Unary(depth);
        int left = Binary(level + 1, depth);
        while (ok_) {
            std::string_view found;
            for (std::string_view op : kOps[level])
                if (Take(op)) {
                    found = op;
                    break;
                }
            if (found.empty()) break;
            const int right = Binary(level + 1, depth);
            // The node built so far becomes the left operand, so equal operators group to the
            // left: 8-3-2 is (8-3)-2 = 3.
            left = Add({.kind = PluralNode::Binary, .op = std::string(found), .a = left, .b = right});
        }
        return left;
    }
    int Unary(int depth) {
        if (depth > MAX_DEPTH) return Fail();
        // The operand is a Unary, not a Binary, so "!n==1" means (!n)==1, as in C.
        if (Take("!")) return Add({.kind = PluralNode::Not, .a = Unary(depth + 1)});
        if (Take("(")) {
            const int inner = Conditional(depth + 1);
            return Take(")") ? inner : Fail();
        }
        Skip();
        if (pos_ < text_.size() && text_[pos_] == 'n') {
            ++pos_;
            return Add({.kind = PluralNode::N});
        }
        unsigned long value = 0;
        std::size_t digits = 0;
        // Nine digits fit even a 32-bit unsigned long. A tenth stays unread, matches no operator
        // and makes the rule fail.
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])) && digits < 9) {
            value = value * 10 + static_cast<unsigned long>(text_[pos_++] - '0');
            ++digits;
        }
        return digits ? Add({.kind = PluralNode::Number, .value = value}) : Fail();
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    bool ok_ = true;
    std::vector<PluralNode>* nodes_ = nullptr;
};

// Walks the tree from node `at` for the count n. The index must come from a successful Parse().
// Arithmetic is unsigned: n-1 at n = 0 wraps to the largest value. With "n%10==1 ? 0 : 1" and n =
// 21, 21%10 is 1, the test gives 1 and the result is form 0.
unsigned long Evaluate(const std::vector<PluralNode>& nodes, int at, unsigned long n) {
    const PluralNode& node = nodes[static_cast<std::size_t>(at)];
    switch (node.kind) {
        case PluralNode::Number:
            return node.value;
        case PluralNode::N:
            return n;
        case PluralNode::Not:
            return !Evaluate(nodes, node.a, n);
        case PluralNode::Choice:
            return Evaluate(nodes, node.a, n) ? Evaluate(nodes, node.b, n) : Evaluate(nodes, node.c, n);
        case PluralNode::Binary:
            break;
    }
    const unsigned long l = Evaluate(nodes, node.a, n);
    // The right side of || and && is evaluated only when the left has not settled the answer, so
    // these two come before r is computed.
    if (node.op == "||") return l || Evaluate(nodes, node.b, n);
    if (node.op == "&&") return l && Evaluate(nodes, node.b, n);
    const unsigned long r = Evaluate(nodes, node.b, n);
    if (node.op == "==") return l == r;
    if (node.op == "!=") return l != r;
    if (node.op == "<") return l < r;
    if (node.op == ">") return l > r;
    if (node.op == "<=") return l <= r;
    if (node.op == ">=") return l >= r;
    if (node.op == "+") return l + r;
    if (node.op == "-") return l - r;
    if (node.op == "*") return l * r;
    // A rule that divides by zero picks the first form rather than stopping the game.
    if (node.op == "/") return r ? l / r : 0;
    return r ? l % r : 0;
}

// --- A compiled catalogue. ------------------------------------------------------------------

struct Catalogue {
    std::unordered_map<std::string, std::string> messages;  // key: [context \x04] msgid
    // A singular translation -> its messages (more than one where a language says two alike).
    std::unordered_map<std::string, std::vector<std::string>> originals;
    std::vector<PluralNode> plural;
    // -1 while the catalogue has given no rule; Form() then uses one form for 1 and another for
    // the rest.
    int pluralRoot = -1;
    unsigned long forms = 2;

    // Gives the index of the form for n, judged by its size without the sign: -1 takes the same
    // form as 1. A rule that yields an index outside the declared forms falls back to form 0.
    unsigned long Form(long long n) const {
        const unsigned long un = static_cast<unsigned long>(n < 0 ? -n : n);
        const unsigned long form = pluralRoot < 0 ? (un == 1 ? 0 : 1) : Evaluate(plural, pluralRoot, un);
        return form < forms ? form : 0;
    }
};

// Copies four bytes, since the offset need not be aligned. The caller must have checked that at +
// 4 lies within the data.
std::uint32_t Word(std::string_view data, std::size_t at, bool swapped) {
    std::uint32_t value = 0;
    std::memcpy(&value, data.data() + at, 4);
    return swapped ? __builtin_bswap32(value) : value;
}

// The plural rule from the header's "Plural-Forms: nplurals=3; plural=...;".
bool ReadPluralForms(std::string_view header, Catalogue& catalogue, std::string& error) {
    const std::size_t line = header.find("Plural-Forms:");
    if (line == std::string_view::npos) return true;  // the Germanic rule
    std::string_view rest = header.substr(line);
    // The header holds one field per line, so the search stops at the line's end and cannot pick
    // up text from another field.
    rest = rest.substr(0, rest.find('\n'));
    const std::size_t count = rest.find("nplurals=");
    const std::size_t rule = rest.find("plural=", count == std::string_view::npos ? 0 : count + 9);
    if (count == std::string_view::npos || rule == std::string_view::npos) {
        error = "its Plural-Forms line is not understood";
        return false;
    }
    // Three characters hold the count and what follows it: from "nplurals=3; plural=" they are "3;
    // ", and strtoul stops at the semicolon. Text without a number gives 0, which the check below
    // refuses.
    catalogue.forms = std::strtoul(std::string(rest.substr(count + 9, 3)).c_str(), nullptr, 10);
    std::string_view expression = rest.substr(rule + 7);
    expression = expression.substr(0, expression.find(';'));
    // Real rules are a line; a long one would only nest the evaluation deeper.
    constexpr std::size_t kLongestRule = 512;
    if (catalogue.forms < 1 || catalogue.forms > 6 || expression.size() > kLongestRule ||
        (catalogue.pluralRoot = PluralParser(expression).Parse(catalogue.plural)) < 0) {
        error = "its plural rule is not understood";
        return false;
    }
    return true;
}

// Builds a catalogue from the file's bytes, or gives nothing and a reason worded to follow the
// file's name in the log. Keys and texts are copied, so the data may go afterwards.
std::optional<Catalogue> ParseCatalogue(std::string_view data, std::string& error) {
    // Seven 32-bit words make up the header, so every fixed offset read below is in range.
    if (data.size() < 28) {
        error = "is too short to be a catalogue";
        return std::nullopt;
    }
    // Read in this machine's byte order first: if the mark appears reversed, the file was written
    // in the other order and each later word is swapped.
    const std::uint32_t magic = Word(data, 0, false);
    const bool swapped = magic == 0xde120495u;
    if (!swapped && magic != 0x950412deu) {
        error = "is not a compiled catalogue";
        return std::nullopt;
    }
    // The upper half is the major revision; 0 and 1 are accepted, whatever the minor one.
    if ((Word(data, 4, swapped) >> 16) > 1) {
        error = "is of an unknown revision";
        return std::nullopt;
    }
    // Widened to 64 bits so that the sums below cannot wrap. Each table entry takes 8 bytes: 3
    // messages with a table at 28 need 28 + 24 = 52 bytes.
    const std::uint64_t count = Word(data, 8, swapped);
    const std::uint64_t originals = Word(data, 12, swapped);
    const std::uint64_t translations = Word(data, 16, swapped);
    if (originals + count * 8 > data.size() || translations + count * 8 > data.size()) {
        error = "is damaged (its tables run past the end)";
        return std::nullopt;
    }
    // Fetches string i of a table, whose entries are a length and then an offset. The length
    // leaves out the closing NUL, so that byte must also lie inside the data and be zero;
    // otherwise nothing is returned.
    auto text = [&](std::uint64_t table, std::uint64_t i) -> std::optional<std::string_view> {
        const std::uint64_t length = Word(data, table + i * 8, swapped);
        const std::uint64_t offset = Word(data, table + i * 8 + 4, swapped);
        if (offset + length >= data.size() || data[offset + length] != '\0') return std::nullopt;
        return data.substr(offset, length);
    };
    Catalogue catalogue;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::optional<std::string_view> id = text(originals, i);
        const std::optional<std::string_view> str = text(translations, i);
        if (!id || !str) {
            error = "is damaged (message " + std::to_string(i) + " runs past the end)";
            return std::nullopt;
        }
        // The empty message carries the catalogue's header. It is read for its plural rule and not
        // stored as a message.
        if (id->empty()) {
            if (!ReadPluralForms(*str, catalogue, error)) return std::nullopt;
            continue;
        }
        // A plural message's key is its singular; its forms stay joined by NULs.
        std::string key(id->substr(0, id->find('\0')));
        // An untranslated message is left out, so a lookup misses it and shows the English.
        if (str->empty()) continue;
        // Only messages with neither context nor plural can be traced back by Relabel(). This has
        // to run before the key is moved into the map below.
        if (key.find('\x04') == std::string::npos && id->find('\0') == std::string_view::npos)
            catalogue.originals[std::string(*str)].push_back(key);
        // If a key occurs twice, the first translation stays.
        catalogue.messages.emplace(std::move(key), std::string(*str));
    }
    return catalogue;
}

struct State {
    std::string current = "en";
    std::shared_ptr<const Catalogue> catalogue;  // null: English
    // The catalogue before the last change; null when that was English or nothing has changed yet.
    std::shared_ptr<const Catalogue> previous;
    // Goes up by one with each real change of language, so text cached under an older number can
    // be told apart.
    int generation = 0;
    std::optional<fs::path> folder;
};

State& S() {
    static State state;
    return state;
}

// Must build the same key that the catalogue file uses, or a message with a context would never be
// found.
std::string Key(std::string_view context, std::string_view message) {
    if (context.empty()) return std::string(message);
    std::string key(context);
    key += '\x04';
    key += message;
    return key;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::span<const LanguageInfo> Translation::Languages() {
    return kLanguages;
}

// The code must match exactly, case included. The pointer is into the constant table and stays
// valid; null means the language is not shipped.
const LanguageInfo* Translation::Find(std::string_view code) {
    for (const LanguageInfo& language : kLanguages)
        if (language.code == code) return &language;
    return nullptr;
}

// Reduces a locale name to a shipped code, trying language and region, then the language alone,
// then any region of it. "de_AT.UTF-8" loses its encoding, "de_AT" is not shipped, so "de" is
// given; "pt-br" becomes "pt_BR". A language with no catalogue gives nothing.
std::optional<std::string> Translation::Match(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return std::string("en");
    const std::size_t cut = locale.find_first_of("_-");
    const std::string language = Lower(locale.substr(0, cut));
    if (language.empty()) return std::nullopt;
    std::string region;
    if (cut != std::string_view::npos) {
        for (char c : locale.substr(cut + 1))
            region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (Find(language + "_" + region)) return language + "_" + region;
    }
    if (Find(language)) return language;
    // Portuguese of anywhere reads the Brazilian catalogue rather than English.
    for (const LanguageInfo& shipped : kLanguages)
        if (shipped.code.starts_with(language + "_")) return std::string(shipped.code);
    return std::nullopt;
}

// LANGUAGE is a list in order of preference, separated by colons: entries that are not shipped are
// passed over. `getenv` may be null, which reads the real environment.
std::string Translation::FromEnvironment(const char* (*getenv)(const char*)) {
    auto get = [getenv](const char* name) -> std::string_view {
        const char* value = getenv ? getenv(name) : std::getenv(name);
        return value ? value : "";
    };
    std::string_view list = get("LANGUAGE");
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        if (std::optional<std::string> code = Match(list.substr(0, colon))) return *code;
        list = colon == std::string_view::npos ? "" : list.substr(colon + 1);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view value = get(name);
        if (value.empty()) continue;
        // The first variable that is set decides, even if its language is not shipped:
        // LC_ALL=ja_JP gives English although LANG says de_DE.
        return Match(value).value_or("en");
    }
    return "en";
}

// A folder that was set wins, then the assets, then one beside the executable.
fs::path Translation::CatalogueFolder() {
    if (S().folder) return *S().folder;
    std::error_code ec;
    fs::path inAssets = Resources::AssetPath("locale");
    if (fs::is_directory(inAssets, ec)) return inAssets;
    const fs::path& exe = Resources::ExecutablePath();
    if (!exe.empty() && fs::is_directory(exe.parent_path() / "locale", ec))
        return exe.parent_path() / "locale";
    // Neither folder exists: the assets path is still given, so that the failed read in Use() logs
    // where a catalogue was expected.
    return inAssets;
}

void Translation::SetCatalogueFolder(fs::path folder) {
    if (folder.empty())
        S().folder.reset();
    else
        S().folder = std::move(folder);
}

// The texts are views into the current catalogue, with plural forms still joined by NULs. English
// gives an empty list.
std::vector<std::string_view> Translation::Messages() {
    std::vector<std::string_view> all;
    if (const Catalogue* catalogue = S().catalogue.get())
        for (const auto& [key, text] : catalogue->messages) all.push_back(text);
    return all;
}

// Switches to `code`, or to English with a log line when it is unknown or its catalogue cannot be
// used; false reports that fallback. The state is touched only at the end, after parsing has
// succeeded or failed.
bool Translation::Use(std::string_view code) {
    State& s = S();
    std::shared_ptr<const Catalogue> loaded;
    std::string now = "en";
    bool good = true;
    if (!Find(code)) {
        Log::Write("Translation: no language \"" + Log::Printable(code) +
                   "\" is shipped; the game speaks English");
        good = false;
    } else if (code != "en") {
        const fs::path file =
            CatalogueFolder() / std::string(code) / "LC_MESSAGES" / (std::string(CATALOGUE_NAME) + ".mo");
        const FileRead read = SafeFile::Read(file, MAX_CATALOGUE_SIZE);
        std::string error;
        std::optional<Catalogue> parsed;
        if (read.status == ReadStatus::Ok)
            parsed = ParseCatalogue(read.contents, error);
        else
            error = read.status == ReadStatus::Missing ? "is missing" : "cannot be read (" + read.error + ")";
        if (parsed) {
            loaded = std::make_shared<const Catalogue>(std::move(*parsed));
            now = std::string(code);
        } else {
            Log::Write("Translation: the " + std::string(code) + " catalogue " + file.string() + " " + error +
                       "; the game speaks English");
            good = false;
        }
    }
    // Choosing the current language again drops the freshly read copy, which keeps `previous` and
    // the generation as they were.
    if (now != s.current) {
        // Keeping the old catalogue alive means that views from Get() last through one change of
        // language; the next change can free them.
        s.previous = s.catalogue;
        s.catalogue = std::move(loaded);
        s.current = now;
        ++s.generation;
    }
    return good;
}

const std::string& Translation::Current() {
    return S().current;
}

int Translation::Generation() {
    return S().generation;
}

// Returns a view into the catalogue, or the caller's own `message` when there is no translation,
// so that argument must outlive the result.
std::string_view Translation::Get(std::string_view message, std::string_view context) {
    const Catalogue* catalogue = S().catalogue.get();
    if (!catalogue) return message;
    auto found = catalogue->messages.find(Key(context, message));
    if (found == catalogue->messages.end()) return message;
    return found->second;
}

std::string_view Translation::GetPlural(std::string_view one, std::string_view many, long long n,
                                        std::string_view context) {
    const Catalogue* catalogue = S().catalogue.get();
    if (!catalogue) return n == 1 ? one : many;
    auto found = catalogue->messages.find(Key(context, one));
    if (found == catalogue->messages.end()) return n == 1 ? one : many;
    std::string_view forms = found->second;
    // Steps over one form per round: for form 2 of three, two prefixes are removed and the third
    // is left. The final cut drops any forms that follow.
    for (unsigned long form = catalogue->Form(n); form > 0; --form) {
        const std::size_t nul = forms.find('\0');
        if (nul == std::string_view::npos) return forms;  // fewer forms than the rule: the last
        forms.remove_prefix(nul + 1);
    }
    return forms.substr(0, forms.find('\0'));
}

std::string Translation::Number(long long n) {
    const LanguageInfo* language = Find(S().current);
    std::string digits = std::to_string(n);
    if (!language || language->separator.empty()) return digits;
    const std::size_t sign = n < 0 ? 1 : 0;
    const std::size_t count = digits.size() - sign;
    // Grouping starts at 3 plus the language's minimum leading digits: with a minimum of 2, 1234
    // stays whole and 12345 becomes 12.345.
    if (count < 3 + static_cast<std::size_t>(language->minGroupDigits)) return digits;
    std::string out = digits.substr(0, sign);
    for (std::size_t i = 0; i < count; ++i) {
        // A separator goes in wherever a multiple of three digits remains. For 1234567 that is at
        // i = 1 (6 left) and i = 4 (3 left), giving 1.234.567; i > 0 keeps one from leading
        // 123456.
        if (i > 0 && (count - i) % 3 == 0) out += language->separator;
        out += digits[sign + i];
    }
    return out;
}

// Gives the current language's wording for a text shown before the last change, or nothing if it
// is not a known message. The old translation leads to its English message, which Get() then
// translates again.
std::optional<std::string> Translation::Relabel(std::string_view shown, std::string_view hint) {
    const State& s = S();
    std::string message;
    if (s.previous) {
        auto found = s.previous->originals.find(std::string(shown));
        if (found == s.previous->originals.end()) return std::nullopt;
        // Where the language said two messages alike, the one the hint names ("ResumeButton"
        // for "Resume"); else the first.
        message = found->second.front();
        for (const std::string& candidate : found->second) {
            std::string joined;
            for (char c : candidate)
                if (c != ' ') joined += c;
            // Spaces are dropped because the hint is a joined name. An empty candidate is skipped,
            // since it would be found in any hint.
            if (!joined.empty() && hint.find(joined) != std::string_view::npos) {
                message = candidate;
                break;
            }
        }
    } else {
        // The text came from English, so it is itself the key and only needs to be in the new
        // catalogue.
        if (!s.catalogue || !s.catalogue->messages.contains(std::string(shown))) return std::nullopt;
        message = shown;
    }
    return std::string(Get(message));
}

// Replaces %s with the arguments in turn and %2$s with the second one, so a translation can
// reorder them: "%2$s of %1$s" with "a" and "b" gives "b of a". %% gives one percent sign.
// Inserted text is not scanned again, so a percent sign in an argument is harmless.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        if (pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t at = i + 1;
        std::size_t index = next;
        if (std::isdigit(static_cast<unsigned char>(pattern[at]))) {
            std::size_t number = 0;
            while (at < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[at])))
                number = number * 10 + static_cast<std::size_t>(pattern[at++] - '0');
            // Not a numbered placeholder after all: the percent sign is copied and the following
            // rounds copy the digits as plain text.
            if (at >= pattern.size() || pattern[at] != '$' || number == 0) {
                out += pattern[i];
                continue;
            }
            index = number - 1;
            ++at;
        } else {
            ++next;
        }
        if (at < pattern.size() && pattern[at] == 's') {
            // A placeholder with no matching argument leaves nothing in the output.
            if (index < args.size()) out += *(args.begin() + index);
            i = at;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string TrN(std::string_view one, std::string_view many, long long n) {
    // The grouped number is a temporary, which lives until Fill() has returned its own string.
    return Fill(Translation::GetPlural(one, many, n), {Translation::Number(n)});
}

std::string TrN(std::string_view one, std::string_view many, long long n,
                std::initializer_list<std::string_view> args) {
    // Here n only picks the form; if the number is to be shown, it must be among `args`.
    return Fill(Translation::GetPlural(one, many, n), args);
}

}  // namespace engine
