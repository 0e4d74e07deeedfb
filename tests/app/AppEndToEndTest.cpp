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

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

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

    RunResult Run(const std::string& args, const std::string& assets = BUBBLEGROVE_SOURCE_ASSETS) {
        std::string command = "BUBBLEGROVE_DATA='" + (dir_ / "data").string() + "' BUBBLEGROVE_ASSETS='" +
                              assets + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                              BUBBLEGROVE_EXECUTABLE + "' " + args + " 2>&1";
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
    RunResult both = Run("--headless --endless --level 3 --frames 1");
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.output.find("--level and --endless cannot be used together"), std::string::npos);
    EXPECT_EQ(Run("--help").exitCode, 0);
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
                            "\"levelMissing\":false",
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

// An endless run with a throw reports the endless state, and the same seed repeats it exactly.
TEST_F(AppEndToEndTest, EndlessRunWritesItsStateAndRepeats) {
    std::string throwUp = Write("throw.txt", "120 down 240 300\n122 up 240 300\n");
    std::string first = Path("first.json"), second = Path("second.json");
    for (const std::string& state : {first, second}) {
        RunResult run = Run("--headless --endless --seed 5 --frames 240 --replay '" + throwUp +
                            "' --state-out '" + state + "'");
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    const std::string json = Read(first);
    for (const char* key : {"\"mode\":\"endless\"", "\"level\":1", "\"gameStarted\":true", "\"stage\":1",
                            "\"targetScore\":200000", "\"lastScore\":0", "\"dangerTimer\":10",
                            "\"onWarning\":false", "\"bubbleTypes\":4", "\"rowCount\":10",
                            "\"highestBubblePos\":", "\"lowestBubblePos\":", "\"endlessHighScore\":0",
                            "\"requiredSquirrels\":-1"})
        EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
    // The throw stuck to the field (one bubble more) or burst a group.
    std::size_t cells = 0;
    for (std::size_t at = json.find("{\"x\":"); at != std::string::npos; at = json.find("{\"x\":", at + 1))
        ++cells;
    EXPECT_NE(cells, 100u) << json;
    EXPECT_EQ(json, Read(second));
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

TEST_F(AppEndToEndTest, OutputsThatCannotBeWrittenExitWithOne) {
    // /dev/full takes the file but fails every write, as a full disk does.
    EXPECT_EQ(Run("--headless --frames 5 --state-out /dev/full").exitCode, 1);
    EXPECT_EQ(Run("--headless --frames 5 --screenshot /dev/full").exitCode, 1);
    fs::create_directory(dir_ / "folder");
    RunResult folder = Run("--headless --frames 5 --replay '" + Path("folder") + "'");
    EXPECT_EQ(folder.exitCode, 2) << "a folder is a bad replay, not an empty one";
    EXPECT_NE(folder.output.find("cannot read the replay file"), std::string::npos) << folder.output;
}

// The run ends inside the victory sequence, before it writes the records: the quit writes them.
TEST_F(AppEndToEndTest, QuittingDuringTheVictoryKeepsTheWin) {
    const std::string assets = std::string(BUBBLEGROVE_FIXTURES) + "/e2e";
    std::string throwUp = Write("throw.txt", "110 down 240 300\n112 up 240 300\n");
    std::string state = Path("state.json");
    ASSERT_EQ(Run("--headless --level 1 --seed 1 --frames 200 --replay '" + throwUp + "' --state-out '" +
                      state + "'",
                  assets)
                  .exitCode,
              0);
    ASSERT_NE(Read(state).find("\"result\":\"won\""), std::string::npos) << Read(state);
    ASSERT_NE(Read(state).find("\"stars\":0"), std::string::npos) << "the sequence has not written yet";
    std::string records = Read((dir_ / "data" / "PlayerPrefs.txt").string());
    EXPECT_NE(records.find("LevelUnlocked-2 : True : System.Boolean"), std::string::npos) << records;
    EXPECT_EQ(records.find("LevelStar-1 : 0 "), std::string::npos) << records;
}

TEST_F(AppEndToEndTest, TerminationSignalSavesBeforeTheGameEnds) {
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        ::setenv("BUBBLEGROVE_DATA", (dir_ / "data").c_str(), 1);
        ::setenv("BUBBLEGROVE_ASSETS", (std::string(BUBBLEGROVE_FIXTURES) + "/e2e").c_str(), 1);
        ::execl(BUBBLEGROVE_EXECUTABLE, BUBBLEGROVE_EXECUTABLE, "--headless", "--scene", "LevelSelect",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The level map creates its records at once; they are only in memory until a flush.
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    ::kill(game, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(game, &status, 0), game);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(Read((dir_ / "data" / "PlayerPrefs.txt").string()).find("AudioEnable : True"),
              std::string::npos);
}

// A level with no file is reported and never played, so a replay's taps win nothing.
TEST_F(AppEndToEndTest, AMissingLevelIsReportedAndEarnsNothing) {
    const std::string assets = std::string(BUBBLEGROVE_FIXTURES) + "/e2e";
    std::string taps =
        Write("taps.txt", "110 down 240 300\n112 up 240 300\n300 down 240 300\n302 up 240 300\n");
    std::string state = Path("missing.json");
    RunResult run =
        Run("--headless --level 3 --seed 1 --frames 600 --replay '" + taps + "' --state-out '" + state + "'",
            assets);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Level 3 is missing from this installation"), std::string::npos) << run.output;
    std::string json = Read(state);
    for (const char* key :
         {"\"levelMissing\":true", "\"result\":\"playing\"", "\"gameStarted\":false", "\"stars\":0"})
        EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
    const std::string records = Read((dir_ / "data" / "PlayerPrefs.txt").string());
    for (const char* record : {"LevelStar-3 ", "LevelHighScore-3 ", "LevelUnlocked-4 "})
        EXPECT_EQ(records.find(record), std::string::npos) << record << " written: " << records;
}

}  // namespace
