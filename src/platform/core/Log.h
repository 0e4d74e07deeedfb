#pragma once
// The engine's debug log. Lines go to stderr unless a test installs a sink to capture them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    /// Writes one line to the debug log. Control characters in it (text repeated from a file
    /// may hold any) are written escaped, as \n, \t, \r or \xNN, so a line stays one line
    /// and cannot drive the terminal.
    static void Write(std::string_view line);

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
