// soundsynth: writes every sound of the game from code, so the clips are ours and can be remade.
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "Check.h"
#include "Clips.h"
#include "Wav.h"

namespace {

// 1 means the work itself failed and 2 that the arguments were not understood, so a calling script
// can tell them apart.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

void PrintUsage(std::ostream& out) {
    out << "usage: soundsynth <outdir>          write every clip into <outdir> (created if missing)\n"
           "       soundsynth --check <dir>     read the clips back; report length, peak, RMS, ends and\n"
           "                                    loop seams; exit 1 if any clip fails\n"
           "       soundsynth --help\n";
}

// Stops at the first clip that cannot be written and leaves the earlier ones on disk. Exceptions
// are not caught here; they reach the handler in main.
int WriteAll(const std::filesystem::path& folder) {
    std::error_code ec;
    // A folder that already exists is not an error, so repeated runs into the same place work.
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        std::cerr << "soundsynth: cannot use folder " << folder << ": " << ec.message() << "\n";
        return kExitFailed;
    }
    for (const synth::Clip& clip : synth::AllClips()) {
        synth::Buffer samples = clip.make();
        if (!synth::WriteWav(folder / clip.fileName, samples)) {
            std::cerr << "soundsynth: cannot write " << (folder / clip.fileName) << "\n";
            return kExitFailed;
        }
        std::cout << "wrote " << clip.fileName << " (" << samples.size() << " samples)\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintUsage(std::cout);
        return 0;
    }
    try {
        // Wrapping the argument in a string_view compares the text; a bare == on the two pointers
        // would compare addresses.
        if (argc == 3 && std::string_view(argv[1]) == "--check") {
            if (!std::filesystem::is_directory(argv[2])) {
                std::cerr << "soundsynth: no such folder: " << argv[2] << "\n";
                return kExitFailed;
            }
            return synth::CheckClips(argv[2], std::cout) ? 0 : kExitFailed;
        }
        // A leading dash is taken for a mistyped option, so "--chek" ends in the usage error below
        // instead of creating a folder with that name. An empty argument goes the same way.
        if (argc == 2 && argv[1][0] != '-' && argv[1][0] != '\0') return WriteAll(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "soundsynth: " << e.what() << "\n";
        return kExitFailed;
    }
    std::cerr << "soundsynth: unexpected arguments\n";
    PrintUsage(std::cerr);
    return kExitUsage;
}
