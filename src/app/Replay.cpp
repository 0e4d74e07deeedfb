/*
 * Turns replay text into a list of events, one line at a time, and stops at the first bad line.
 * ParseReplay skips blank and '#' lines and hands the rest to ParseLine, which returns a problem
 * text, or an empty string when the event is good. Events keep the order of the file, even if
 * their frames do not ascend.
 */
#include "app/Replay.h"

#include <set>
#include <sstream>
#include "app/ReplayInput.h"

namespace {

// Takes one word and accepts it only if std::stof used all of it: "12.5" passes, while "12px"
// stops after 2 of its 4 characters and fails. The catch covers words that hold no number and
// values outside a float's range.
bool ReadNumber(std::istringstream& in, float& value) {
    std::string word;
    if (!(in >> word)) return false;
    try {
        size_t used = 0;
        value = std::stof(word, &used);
        return used == word.size();
    } catch (...) {
        return false;
    }
}

std::string ParseLine(const std::string& line, ReplayEvent& event) {
    std::istringstream in(line);
    std::string frame, verb;
    if (!(in >> frame >> verb)) return "expected FRAME and an event";
    try {
        size_t used = 0;
        event.frame = std::stoll(frame, &used);
        if (used != frame.size() || event.frame < 1) return "bad frame number '" + frame + "'";
    } catch (...) {
        return "bad frame number '" + frame + "'";
    }
    if (verb == "key") {
        event.kind = ReplayEvent::Kind::Key;
        if (!(in >> event.key) || ReplayKeyNamed(event.key) == engine::Key::Other) return "unknown key";
    } else if (verb == "pad") {
        static const std::set<std::string> buttons = {"a", "b", "x", "y", "back", "start"};
        event.kind = ReplayEvent::Kind::Pad;
        if (!(in >> event.key) || !buttons.count(event.key)) return "unknown pad button";
    } else if (verb == "focus-lost") {
        event.kind = ReplayEvent::Kind::FocusLost;
    } else {
        if (verb == "down")
            event.kind = ReplayEvent::Kind::Down;
        else if (verb == "move")
            event.kind = ReplayEvent::Kind::Move;
        else if (verb == "up")
            event.kind = ReplayEvent::Kind::Up;
        else
            return "unknown event '" + verb + "'";
        if (!ReadNumber(in, event.x) || !ReadNumber(in, event.y)) return "expected X and Y";
    }
    std::string extra;
    if (in >> extra) return "unexpected '" + extra + "'";
    return "";
}

}  // namespace

ReplayParse ParseReplay(const std::string& text) {
    ReplayParse result;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // In a CRLF file a blank line still holds '\r', which the search below would take for the
        // start of an event.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        ReplayEvent event;
        if (std::string problem = ParseLine(line, event); !problem.empty()) {
            result.error = "line " + std::to_string(number) + ": " + problem;
            // All or nothing: the good events before the bad line are dropped too.
            result.events.clear();
            return result;
        }
        result.events.push_back(event);
    }
    return result;
}
