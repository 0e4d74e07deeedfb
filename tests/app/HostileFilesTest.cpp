// Every file the game keeps in its data folder, its packaged files and its command-line outputs,
// each replaced by the hostile forms that a damaged disk, a mistake or someone else's link can
// leave there: nothing outside the data folder changes, nothing hangs the game, and where
// progress is not saved the player is told. Run as root, the fault seam stands in for missing
// permissions; tests/as-ordinary-user.sh runs the same tests as an ordinary user.
#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/PlayerPrefs.h"
#include "persistence/TempDataFolder.h"
#include "platform/backend/headless/NullAudioDevice.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlGraphics.h"
#include "platform/backend/sdl/WindowPlacement.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SafeFile.h"

namespace {

namespace fs = std::filesystem;
using Utilities::PlayerPrefs;
using Problem = PlayerPrefs::SaveProblem;

constexpr std::string_view kVictimText = "a file of the player's own, outside the data folder\n";
constexpr fs::perms kVictimMode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;

bool Root() {
    return ::geteuid() == 0;
}

// What can stand under a file's name.
enum class Form { LinkToVictim, Dangling, Looping, Fifo, LinkToDevZero, Folder, NoPermission, Huge };

const char* Name(Form form) {
    switch (form) {
        case Form::LinkToVictim:
            return "a link to a file outside";
        case Form::Dangling:
            return "a dangling link";
        case Form::Looping:
            return "a looping link";
        case Form::Fifo:
            return "a FIFO";
        case Form::LinkToDevZero:
            return "a link to /dev/zero";
        case Form::Folder:
            return "a folder";
        case Form::NoPermission:
            return "no permission";
        case Form::Huge:
            return "a huge file";
    }
    return "";
}

constexpr Form kForms[] = {Form::LinkToVictim,  Form::Dangling, Form::Folder,       Form::Fifo,
                           Form::LinkToDevZero, Form::Looping,  Form::NoPermission, Form::Huge};

// A data folder and, beside it, a folder of the player's own with one file in it.
struct Scene {
    TempDataFolder data;
    TempDataFolder elsewhere;  // made second: the data folder stays the store's
    fs::path victim;

    Scene() {
        engine::Device::SetPersistentDataPath(data.Path());
        elsewhere.Write("victim.txt", kVictimText);
        victim = elsewhere.File("victim.txt");
        fs::permissions(victim, kVictimMode);
    }

    // Puts `form` under `file`. `content` is what a file of this kind would hold.
    void Make(Form form, const fs::path& file, std::string_view content = "x") {
        switch (form) {
            case Form::LinkToVictim:
                fs::create_symlink(victim, file);
                break;
            case Form::Dangling:
                fs::create_symlink(elsewhere.File("gone.txt"), file);
                break;
            case Form::Looping:
                fs::create_symlink(file, file);
                break;
            case Form::Fifo:
                ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
                break;
            case Form::LinkToDevZero:
                fs::create_symlink("/dev/zero", file);
                break;
            case Form::Folder:
                fs::create_directory(file);
                break;
            case Form::NoPermission:
                std::ofstream(file, std::ios::binary) << content;
                fs::permissions(file, fs::perms::none);
                // Root reads it anyway: the seam refuses it as the kernel would refuse a user.
                if (Root()) {
                    engine::SafeFile::InjectFaults({.openError = EACCES,
                                                    .only = file,
                                                    .lockError = file.filename() == ".lock" ? EACCES : 0});
                }
                break;
            case Form::Huge:
                std::ofstream(file, std::ios::binary) << content;
                fs::resize_file(file, std::uintmax_t{1} << 30);  // sparse: its size is what counts
                break;
        }
    }

    // The player's own folder holds the victim, as it was, and nothing else.
    void ExpectOutsideUntouched() const {
        EXPECT_EQ(elsewhere.Read("victim.txt"), std::string(kVictimText));
        EXPECT_EQ(fs::status(victim).permissions(), kVictimMode);
        EXPECT_EQ(elsewhere.Names(), std::vector<std::string>{"victim.txt"});
    }
};

struct GameFile {
    enum Kind { Save, Lock, Other };
    const char* name;
    std::string_view content;  // what a good file of the kind holds
    // Does with the file what the game does at a start and an end.
    std::function<void(Scene&)> use;
    Kind kind = Other;  // a save must be saved or the player told; a bad lock must stop saving
};

// The store's start and its flush, as the game's first record and its quit do them.
void PlayAndSave(Scene&) {
    PlayerPrefs::SetInt("LevelHighScore-1", 700);
    PlayerPrefs::Flush();
}

const std::vector<GameFile>& GameFiles() {
    static const std::vector<GameFile> files = {
        {"PlayerPrefs.txt", "a : 1 : System.Int32", PlayAndSave, GameFile::Save},
        {"AdvancedPlayerPrefs.txt", "bm90IGEgc2F2ZQ==", PlayAndSave, GameFile::Save},
        {".lock", "", PlayAndSave, GameFile::Lock},
        {".device-id", "0123456789abcdef0123456789abcdef\n",
         [](Scene&) { EXPECT_FALSE(engine::Device::UniqueIdentifier().empty()); }},
        {"window.txt", "10 20 480 800\n",
         [](Scene& s) {
             engine::WindowPlacement::Load(s.data.File("window.txt"));
             engine::WindowPlacement{.x = 1, .y = 2, .width = 480, .height = 800}.Save(
                 s.data.File("window.txt"));
         }},
        // The name its temporary file once had.
        {"window.txt.new", "",
         [](Scene& s) {
             engine::WindowPlacement{.x = 1, .y = 2, .width = 480, .height = 800}.Save(
                 s.data.File("window.txt"));
         }},
        {"renderer-probe.txt", "software\n",
         [](Scene& s) {
             const fs::path file = s.data.File(engine::SdlBackend::kRendererProbeFile);
             engine::SdlBackend::RememberedProbe(file);
             engine::SdlBackend::RememberProbe(file, false);
         }},
    };
    return files;
}

TEST(HostileFilesTest, NoFileInTheDataFolderReachesOutsideOrHangsTheGame) {
    for (const GameFile& file : GameFiles()) {
        for (const Form form : kForms) {
            SCOPED_TRACE(std::string(file.name) + " is " + Name(form));
            Scene scene;
            scene.Make(form, scene.data.File(file.name), file.content);
            engine::LogCapture log;
            file.use(scene);
            const PlayerPrefs::SaveStatus status = PlayerPrefs::Status();
            engine::SafeFile::ClearFaults();
            scene.ExpectOutsideUntouched();

            // Progress is saved, or the player is told that it is not.
            PlayerPrefs::Unload();
            const bool saved = PlayerPrefs::GetInt("LevelHighScore-1") == 700;
            if (file.kind == GameFile::Save) {
                EXPECT_TRUE(saved || status.problem != Problem::None) << testing::PrintToString(log.Lines());
            }
            if (file.kind == GameFile::Lock && form != Form::Huge) {
                // A lock that cannot be taken guards nothing: this copy must not save.
                EXPECT_FALSE(saved);
                EXPECT_FALSE(status.saving);
                EXPECT_EQ(status.problem, Problem::Unwritable);
                EXPECT_TRUE(log.Contains("cannot take the lock")) << testing::PrintToString(log.Lines());
            }
        }
    }
}

// The files the game ships: a level or table file, art. Only reads; none may hang.
TEST(HostileFilesTest, APackagedFileThatIsNoFileIsReportedMissing) {
    const fs::path previousRoot = engine::Resources::AssetRoot();
    for (const Form form : kForms) {
        SCOPED_TRACE(Name(form));
        Scene scene;
        fs::create_directory(scene.data.File("MapData"));
        engine::Resources::SetAssetRoot(scene.data.Path());
        scene.Make(form, scene.data.File("MapData/level_1.txt"), "1\t2\n");
        engine::LogCapture log;
        const std::optional<std::string> text = engine::Resources::LoadText("MapData/level_1");
        engine::SafeFile::ClearFaults();
        if (form == Form::LinkToVictim) {
            EXPECT_EQ(text, std::string(kVictimText)) << "a link to a file is read like the file";
        } else {
            EXPECT_FALSE(text);
            EXPECT_TRUE(log.Contains("Resource not found: MapData/level_1"))
                << testing::PrintToString(log.Lines());
        }

        // Art, drawn as the window draws it: nothing is drawn, and the log says why. (A link to a
        // file is read like the file, as above.)
        scene.ExpectOutsideUntouched();
        if (form == Form::LinkToVictim) continue;
        fs::create_directory(scene.data.File("art"));
        scene.Make(form, scene.data.File("art/bubble.svg"), "<svg/>");
        engine::SdlGraphics graphics;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_XRGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        EXPECT_EQ(graphics.TextureFor(renderer, graphics.Svg("art/bubble.svg", 16, 16)), nullptr);
        EXPECT_TRUE(log.Contains("art art/bubble.svg") || log.Contains("Missing art: art/bubble.svg"))
            << testing::PrintToString(log.Lines());
        graphics.ForgetRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        engine::SafeFile::ClearFaults();
        scene.ExpectOutsideUntouched();
    }
    engine::Resources::SetAssetRoot(previousRoot);
}

// Sounds, through the headless device and the sound card's (SDL's dummy driver here), whether
// loaded whole or streamed.
TEST(HostileFilesTest, ASoundThatIsNoFileLoadsAsNoSound) {
    std::unique_ptr<engine::AudioDevice> card = engine::SdlAudioDevice::OpenOrNull();
    engine::NullAudioDevice headless;
    for (const Form form : kForms) {
        SCOPED_TRACE(Name(form));
        Scene scene;
        const fs::path sound = scene.data.File("hit.wav");
        scene.Make(form, sound, "RIFF");
        EXPECT_FALSE(headless.Load(sound).sound);
        EXPECT_FALSE(card->Load(sound).sound);
        engine::SafeFile::ClearFaults();
        scene.ExpectOutsideUntouched();
    }
}

// Outputs named on the command line (--state-out, --screenshot): a pipe or a terminal is
// written to, a link to a file or anything else that is no file of its own is refused.
TEST(HostileFilesTest, ACommandLineOutputNeverWritesThroughALinkOrWaitsForAReader) {
    for (const Form form : kForms) {
        SCOPED_TRACE(Name(form));
        Scene scene;
        const fs::path out = scene.data.File("state.json");
        scene.Make(form, out);
        std::string error;
        const bool written = engine::SafeFile::Write(out, "{}\n", error);
        engine::SafeFile::ClearFaults();
        scene.ExpectOutsideUntouched();
        switch (form) {
            case Form::LinkToDevZero:  // a device, as /dev/stdout is
                EXPECT_TRUE(written) << error;
                break;
            case Form::NoPermission:  // a file of its own is replaced whole
            case Form::Huge:
                EXPECT_TRUE(written) << error;
                EXPECT_EQ(scene.data.Read("state.json"), "{}\n");
                EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
                          fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
                break;
            default:  // a FIFO without a reader fails at once rather than waiting for one
                EXPECT_FALSE(written);
                EXPECT_FALSE(error.empty());
        }
    }
}

// A second copy of the game must not save while the first runs, whatever became of the lock file.
TEST(HostileFilesTest, ALockFileRemovedOrReplacedWhileTheGameRunsStopsItsSaving) {
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "removed");
        TempDataFolder folder;
        PlayerPrefs::SetInt("a", 1);
        PlayerPrefs::Flush();
        fs::remove(folder.File(".lock"));
        if (replaced) folder.Write(".lock", "");
        // A second copy starts now and takes a lock of its own on the new file.
        const int second = ::open(folder.File(".lock").c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(second, 0);
        ASSERT_EQ(::flock(second, LOCK_EX | LOCK_NB), 0);
        engine::LogCapture log;
        PlayerPrefs::SetInt("a", 2);
        PlayerPrefs::Flush();
        EXPECT_EQ(folder.Read(TempDataFolder::PLAIN), "a : 1 : System.Int32") << "the first copy stopped";
        EXPECT_FALSE(PlayerPrefs::Status().saving);
        EXPECT_EQ(PlayerPrefs::Status().problem, Problem::Unwritable);
        EXPECT_TRUE(log.Contains("was removed or replaced")) << testing::PrintToString(log.Lines());
        ::close(second);
    }
}

// A save that is a link is followed only to a save: a file of this user, empty or read as one.
TEST(HostileFilesTest, ALinkedSaveIsFollowedOnlyToASaveOfThisUser) {
    struct Case {
        const char* name;
        std::string target;  // what the linked file holds
        bool someoneElses;
        bool followed;
    };
    const std::vector<Case> cases = {
        {"a save", "a : 1 : System.Int32", false, true},
        {"an empty file", "", false, true},
        {"a file that is no save", "root:x:0:0:root:/root:/bin/bash\n", false, false},
        {"a damaged save", "a : 1 : System.Int32 ; broken", false, false},
        {"someone else's save", "a : 1 : System.Int32", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.someoneElses && !Root()) continue;  // only root can give a file away
        Scene scene;
        scene.elsewhere.Write("victim.txt", c.target);
        fs::permissions(scene.victim, kVictimMode);
        if (c.someoneElses) {
            ASSERT_EQ(::chown(scene.victim.c_str(), 65534, 65534), 0);
        }
        fs::create_symlink(scene.victim, scene.data.File(TempDataFolder::PLAIN));
        engine::LogCapture log;
        PlayerPrefs::SetInt("b", 2);
        PlayerPrefs::Flush();
        EXPECT_TRUE(fs::is_symlink(scene.data.File(TempDataFolder::PLAIN)));
        if (c.followed) {
            EXPECT_TRUE(PlayerPrefs::Status().saving);
            EXPECT_TRUE(scene.elsewhere.Read("victim.txt")->find("b : 2 : System.Int32") !=
                        std::string::npos);
        } else {
            EXPECT_EQ(scene.elsewhere.Read("victim.txt"), c.target) << "left as it was";
            EXPECT_EQ(fs::status(scene.victim).permissions(), kVictimMode);
            EXPECT_EQ(scene.elsewhere.Names(), std::vector<std::string>{"victim.txt"})
                << "nothing kept beside it";
            EXPECT_FALSE(PlayerPrefs::Status().saving);
            EXPECT_EQ(PlayerPrefs::Status().problem, Problem::Unreadable);
            EXPECT_TRUE(log.Contains("it is not followed")) << testing::PrintToString(log.Lines());
        }
    }
}

// Killed runs leave their temporary files: the next start removes its own, and only those.
TEST(HostileFilesTest, TemporaryFilesOfKilledRunsAreRemovedAtTheStart) {
    TempDataFolder folder;
    const std::vector<std::string> stale = {"PlayerPrefs.txt.a1B2c3", "AdvancedPlayerPrefs.txt.XyZ098",
                                            ".device-id.qqqqqq"};
    const std::vector<std::string> kept = {"PlayerPrefs.txt.damaged", "PlayerPrefs.txt.a1B2c",
                                           "PlayerPrefs.txt.a1B2c3d", "PlayerPrefs.txt.a-B2c3",
                                           "PlayerPrefs.txt.linked",  "PlayerPrefs.txt.folder1"};
    for (const std::string& name : stale) folder.Write(name, "a : 1 : System.Int32");
    for (const std::string& name : kept) folder.Write(name, "keep");
    fs::remove(folder.File("PlayerPrefs.txt.linked"));
    fs::create_symlink(folder.File("PlayerPrefs.txt.damaged"), folder.File("PlayerPrefs.txt.linked"));
    fs::remove(folder.File("PlayerPrefs.txt.folder1"));
    fs::create_directory(folder.File("PlayerPrefs.txt.folder1"));
    engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    for (const std::string& name : stale) EXPECT_FALSE(folder.Exists(name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder.File(name)))) << name;
    EXPECT_TRUE(log.Contains("temporary file")) << testing::PrintToString(log.Lines());

    // Files of the same pattern newer than this copy's lock are another writer's: spared.
    PlayerPrefs::Unload();
    folder.Write("PlayerPrefs.txt.N3wer1", "a : 1 : System.Int32");
    fs::last_write_time(folder.File("PlayerPrefs.txt.N3wer1"),
                        fs::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(folder.Exists("PlayerPrefs.txt.N3wer1"));
}

}  // namespace
