// Runs the real executable the way players and scripts do: headless runs, replays, the state
// file and screenshots.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

class AppEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bubblegrove-e2e-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    static constexpr const char* kDummyDrivers = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

    RunResult Run(const std::string& args, const std::string& assets = BUBBLEGROVE_SOURCE_ASSETS,
                  const std::string& drivers = kDummyDrivers) {
        std::string command = "BUBBLEGROVE_DATA='" + (dir_ / "data").string() + "' BUBBLEGROVE_ASSETS='" +
                              assets + "' " + drivers + " '" + BUBBLEGROVE_EXECUTABLE + "' " + args + " 2>&1";
        RunResult result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return result;
        std::array<char, 4096> buffer{};
        while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
            result.output.append(buffer.data(), n);
        int status = ::pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name) << text;
        return Path(name);
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
};

TEST_F(AppEndToEndTest, BadCommandLinesAndReplaysExitWithTwo) {
    RunResult bogus = Run("--headless --bogus");
    EXPECT_EQ(bogus.exitCode, 2);
    EXPECT_NE(bogus.output.find("unknown option: --bogus"), std::string::npos);

    std::string replay = Write("bad.txt", "# comment\n10 down 100 100\n12 wiggle 1 2\n");
    RunResult bad = Run("--headless --frames 5 --replay '" + replay + "'");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("line 3: unknown event 'wiggle'"), std::string::npos) << bad.output;

    EXPECT_EQ(Run("--headless --frames 5 --replay '" + Path("missing.txt") + "'").exitCode, 2);
    EXPECT_EQ(Run("--headless --scene Nowhere --frames 1").exitCode, 2);
    EXPECT_EQ(Run("--help").exitCode, 0);
}

TEST_F(AppEndToEndTest, WithoutADisplayTheGameSaysSoAndExitsWithOne) {
    RunResult run = Run("--frames 600", BUBBLEGROVE_SOURCE_ASSETS,
                        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output,
              "bubblegrove: cannot open a window: no display; run with --headless for a window-less run\n");
}

TEST_F(AppEndToEndTest, LoadingScreenThenHomeScreenPictures) {
    std::string early = Path("loading.png"), late = Path("home.png");
    ASSERT_EQ(Run("--headless --frames 60 --screenshot '" + early + "'").exitCode, 0);
    ASSERT_EQ(Run("--headless --frames 240 --screenshot '" + late + "' --state-out '" + Path("s.json") + "'")
                  .exitCode,
              0);
    EXPECT_GT(fs::file_size(early), 10000u);
    EXPECT_GT(fs::file_size(late), 10000u);
    EXPECT_NE(Read(Path("s.json")).find("\"scene\":\"HomeScene\""), std::string::npos);
}

TEST_F(AppEndToEndTest, LevelRunWritesTheWholeStateObject) {
    std::string state = Path("state.json");
    RunResult run = Run("--headless --level 1 --seed 3 --frames 200 --state-out '" + state + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string json = Read(state);
    for (const char* key : {"\"frame\":200",
                            "\"scene\":\"GameScene\"",
                            "\"mode\":\"puzzle\"",
                            "\"level\":1",
                            "\"score\":",
                            "\"shotsLeft\":",
                            "\"squirrels\":",
                            "\"requiredSquirrels\":1",
                            "\"combo\":",
                            "\"gameStarted\":",
                            "\"gameEnded\":false",
                            "\"paused\":false",
                            "\"result\":\"playing\"",
                            "\"stars\":0",
                            "\"loaded\":",
                            "\"waiting\":",
                            "\"loadedPosition\":",
                            "\"waitingPosition\":",
                            "\"cameraY\":",
                            "\"boardY\":",
                            "\"flying\":0",
                            "\"board\":[{\"x\":"})
        EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
}

TEST_F(AppEndToEndTest, ThePadsStartAndAFocusLossPauseAReplayedLevel) {
    for (const char* line : {"300 pad start\n", "300 focus-lost\n", "300 key pause\n"}) {
        std::string state = Path("state.json");
        std::string replay = Write("pause.txt", line);
        RunResult run = Run("--headless --level 1 --seed 3 --frames 320 --replay '" + replay +
                            "' --state-out '" + state + "'");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::string json = Read(state);
        EXPECT_NE(json.find("\"gameStarted\":true"), std::string::npos) << line;
        EXPECT_NE(json.find("\"paused\":true"), std::string::npos) << line << json;
    }
    std::string bad = Write("bad.txt", "10 pad z\n");
    RunResult run = Run("--headless --frames 5 --replay '" + bad + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("line 1: unknown pad button"), std::string::npos) << run.output;
}

// Winning writes the records; a later run (a restart) that loses another level keeps them.
TEST_F(AppEndToEndTest, AWonLevelsRecordsSurviveARestart) {
    const std::string assets = std::string(BUBBLEGROVE_FIXTURES) + "/e2e";
    std::string throwUp =
        Write("throw.txt", "# straight up from the cat\n110 down 240 300\n112 up 240 300\n");
    std::string won = Path("won.json"), lost = Path("lost.json");
    ASSERT_EQ(
        Run("--headless --level 1 --seed 1 --frames 900 --replay '" + throwUp + "' --state-out '" + won + "'",
            assets)
            .exitCode,
        0);
    std::string wonState = Read(won);
    EXPECT_NE(wonState.find("\"result\":\"won\""), std::string::npos) << wonState;
    EXPECT_NE(wonState.find("\"gameEnded\":true"), std::string::npos);
    EXPECT_EQ(wonState.find("\"stars\":0"), std::string::npos) << "a win earns at least one star";
    const std::string save = (dir_ / "data" / "PlayerPrefs.txt").string();
    std::string records = Read(save);
    EXPECT_NE(records.find("LevelUnlocked-2 : True : System.Boolean"), std::string::npos) << records;
    EXPECT_NE(records.find("LevelStar-1 : "), std::string::npos);
    EXPECT_NE(records.find("LevelHighScore-1 : "), std::string::npos);

    ASSERT_EQ(Run("--headless --level 2 --seed 1 --frames 900 --replay '" + throwUp + "' --state-out '" +
                      lost + "'",
                  assets)
                  .exitCode,
              0);
    EXPECT_NE(Read(lost).find("\"result\":\"lost\""), std::string::npos) << Read(lost);
    std::string after = Read(save);
    for (const char* record :
         {"LevelUnlocked-2 : True : System.Boolean", "LevelStar-1 : ", "LevelHighScore-1 : "})
        EXPECT_NE(after.find(record), std::string::npos) << record << " lost after a restart: " << after;
}

}  // namespace
