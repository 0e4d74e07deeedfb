#pragma once
// Which language the game speaks: the command line's for a run, else the settings' choice
// (saved beside the other settings), else the system's.
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace GameLanguage {

/// Picks the language at start. `commandLine` is --lang's code, or empty.
void Choose(std::string_view commandLine = {});

/// The settings' choice: a language code, or "" to follow the system. A saved code the game
/// does not ship reads as "".
std::string Saved();

/// The choice after `choice` in the settings' cycle: the system's, then each language in turn.
std::string Next(std::string_view choice);

/// What the settings' button shows for a choice: the language's own name, or "Automatic"
/// in the language in use.
std::string Label(std::string_view choice);

/// Saves the choice and speaks it (the system's language for ""), relabelling the texts of the
/// running scenes that are plain messages; the screens' own numbers follow at their next update.
void Apply(std::string_view choice);

/// Relabels the scene's texts that the previous language showed as a plain message.
void Relabel(engine::Scene& scene);

}  // namespace GameLanguage
