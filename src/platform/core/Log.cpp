/*
 * Sends log lines to an installed sink or, without one, to stderr. Write first asks the innermost
 * LogLimit, then WriteLine escapes the line and picks the target. Limits and captures each put
 * back what they replaced when they end, so nested ones must end in reverse order of their making.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

LogLimit*& InnermostLimit() {
    static LogLimit* limit = nullptr;
    return limit;
}

bool& VerboseFlag() {
    // The environment is read once, at the first use; a later SetVerbose overrides it.
    static bool verbose = [] {
        const char* env = std::getenv("BUBBLEGROVE_VERBOSE");
        return env && *env && std::string_view(env) != "0";
    }();
    return verbose;
}

void WriteLine(LogLevel level, std::string_view line) {
    // A sink gets lines of every level, since the terminal's check comes after it.
    if (auto& sink = CurrentSink()) {
        sink(Log::Printable(line));
        return;
    }
    if (!Log::ShowsOnTerminal(level)) return;
    std::fprintf(stderr, "%s\n", Log::Printable(line).c_str());
}
}  // namespace

std::string Log::Printable(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so that UTF-8 bytes from 0x80 up pass unchanged instead of comparing as
        // negative. The escape byte 27 comes out as \x1b.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 0xf];
        }
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view line) {
    // Only the innermost limit counts a line, and it does so even for one the terminal then hides.
    if (LogLimit* limit = InnermostLimit(); limit && !limit->Take()) return;
    WriteLine(level, line);
}

bool Log::ShowsOnTerminal(LogLevel level) {
    return level != LogLevel::Info || VerboseFlag();
}

void Log::SetVerbose(bool verbose) {
    VerboseFlag() = verbose;
}

bool Log::Verbose() {
    return VerboseFlag();
}

LogLimit::LogLimit(std::string what, int max) : what_(std::move(what)), max_(max), outer_(InnermostLimit()) {
    InnermostLimit() = this;
}

LogLimit::~LogLimit() {
    // Restored first, so the summary below counts against the outer limit and not this spent one.
    // With a max of 3 and 10 lines, it reports 7.
    InnermostLimit() = outer_;
    if (lines_ > max_)
        Log::Write(what_ + ": " + std::to_string(lines_ - max_) + " more lines like these are not shown");
}

bool LogLimit::Take() {
    return ++lines_ <= max_;
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, and copies each line because the view is valid only
    // during the call.
    previous_ = Log::SetSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
