#pragma once
// The engine's debug log. Every line reaches the log's sink when one is installed (tests capture
// them so); without one, lines go to stderr, where informational lines show only when asked for
// (--verbose or BUBBLEGROVE_VERBOSE=1) and warnings and errors always.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel {
    Info,     ///< what happened, for whoever looks into a run (an ad that did not load)
    Warning,  ///< something is missing or wrong, and the game goes on without it
    Error,    ///< something the game or the player asked for failed
};

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    /// Writes one warning line to the debug log. Control characters in it (text repeated from a
    /// file may hold any) are written escaped, as \n, \t, \r or \xNN, so a line stays one
    /// line and cannot drive the terminal.
    static void Write(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    /// Whether a line of this level shows on the terminal when no sink is installed.
    static bool ShowsOnTerminal(LogLevel level);
    /// Informational lines on the terminal too. Starts on when BUBBLEGROVE_VERBOSE is set to
    /// anything but "" or "0"; --verbose turns it on.
    static void SetVerbose(bool verbose);
    static bool Verbose();

    /// The text with its control characters escaped as Write escapes them.
    static std::string Printable(std::string_view text);

    /// Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

/// While it lives, lets only the first `max` log lines through and counts the others; when it
/// ends, one line says how many were left out. For loops over outside data, where a damaged
/// file could otherwise log one line per bad entry. The innermost limit applies.
class LogLimit {
public:
    explicit LogLimit(std::string what, int max = 20);
    ~LogLimit();
    LogLimit(const LogLimit&) = delete;
    LogLimit& operator=(const LogLimit&) = delete;

    /// Whether the next line may go out; counts it either way.
    bool Take();

private:
    std::string what_;
    int max_;
    int lines_ = 0;
    LogLimit* outer_;
};

/// Captures every log line while it lives; tests use it to assert on diagnostics.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

}  // namespace engine
