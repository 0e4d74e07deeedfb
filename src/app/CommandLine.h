#pragma once
// The game's command line: what a player or a test asks of one run.
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    long long frames = -1;  ///< stop after this many frames; -1 runs until quit
    std::string scene;      ///< start in this scene instead of the loading scene
    std::optional<int> level;
    bool endless = false;  ///< open the game screen in endless mode at stage 1
    std::optional<unsigned> seed;
    std::string screenshot;
    std::string replay;
    std::string stateOut;
    std::string ads = "offline";
    std::string renderer;            ///< "software", "accelerated" or empty for the automatic choice
    std::optional<bool> fullscreen;  ///< unset: as the window was left last time
    bool fps = false;                ///< show the frame rate from the start (F3 switches it)
    bool verbose = false;            ///< informational log lines on the terminal too
    std::string lang;                ///< a shipped language's code for this run ("de", "pt_BR"), or empty
    bool help = false;
};

struct CommandLineResult {
    AppOptions options;
    std::string error;  ///< empty when the command line is good
};

/// Parses argv (without the program name). Unknown flags, missing or bad values are errors.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

/// The --help text.
std::string UsageText();
