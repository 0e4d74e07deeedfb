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

    /// Writes one line to the debug log.
    static void Write(std::string_view line);

    /// Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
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
