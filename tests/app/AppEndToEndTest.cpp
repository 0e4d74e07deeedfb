// Runs the real executable the way players and scripts do: headless runs, replays, the state
// file and screenshots.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The tests start the built game as a separate process in a scratch folder of their own and judge
// it by its exit code, its printed text and the files it leaves behind. Most go through Run, which
// points the game at the test's data folder and a chosen asset folder, waits for it to end and
// returns a RunResult. Replays written with Write supply the input by frame number, and the JSON
// from --state-out is read back and searched for key and value substrings. Two tests fork and exec
// the game themselves, because they deal in signals. The data folder lasts for a whole test, so a
// second run continues from the first one's saves unless the test deletes them.
struct RunResult {
    int exitCode = -1;
    std::string output;
};

// The fixture owns one scratch folder per test: `data` inside it is the game's save folder, and
// replays, state files and pictures lie beside it.
class AppEndToEndTest : public ::testing::Test {
protected:
    // The process id and the test's name together keep tests apart when several test processes run
    // at once. Creating `data` creates its parent too, so Path and Write can be used straight
    // away.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bubblegrove-e2e-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "data");
    }
    // remove_all deletes symbolic links themselves and does not follow them, so a test may link to
    // the real assets or to another file without losing the target here.
    void TearDown() override { fs::remove_all(dir_); }

    // SDL's dummy drivers need neither a screen nor a sound device, so the runs work on a machine
    // that has none.
    static constexpr const char* kDummyDrivers = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

    // Runs the game through the shell and blocks until it ends. `args` goes into the command
    // unquoted, so callers put single quotes around paths and may even add a redirection.
    // `drivers` stands directly before the executable, so it can hold variable assignments or a
    // whole `env ...` command.
    RunResult Run(const std::string& args, const std::string& assets = BUBBLEGROVE_SOURCE_ASSETS,
                  const std::string& drivers = kDummyDrivers) {
        // The closing 2>&1 merges the error stream into the captured text, so tests can look for
        // log lines and error messages in one string. It comes after `args`, so a redirection
        // given there takes both streams with it.
        std::string command = "BUBBLEGROVE_DATA='" + (dir_ / "data").string() + "' BUBBLEGROVE_ASSETS='" +
                              assets + "' " + drivers + " '" + BUBBLEGROVE_EXECUTABLE + "' " + args + " 2>&1";
        RunResult result;
        FILE* pipe = ::popen(command.c_str(), "r");
        // When the pipe cannot be opened the result keeps its -1, which no test expects as an exit
        // code.
        if (!pipe) return result;
        std::array<char, 4096> buffer{};
        // Reads until fread returns 0. The pipe has to be drained before pclose: a game that
        // prints more than the pipe holds would otherwise wait for a reader while the test waits
        // for the game.
        while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
            result.output.append(buffer.data(), n);
        int status = ::pclose(pipe);
        // pclose returns a wait status, not an exit code. An exit with 2 is unpacked to 2, while a
        // process ended by a signal has no exit code and becomes -1.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is returned and a game started next reads the whole file. An existing file of that name
    // is replaced.
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name) << text;
        return Path(name);
    }
    // A file that is missing or cannot be opened reads as an empty string. A search for a wanted
    // key then fails as it should, but a check that something is absent passes, so tests look for
    // a key that must be there as well.
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
};

// Exit code 2 stands for input the game refuses: an unknown option, a faulty or missing replay, an
// unknown scene, or options that exclude each other. Asking for help is no error and gives 0.
TEST_F(AppEndToEndTest, BadCommandLinesAndReplaysExitWithTwo) {
    RunResult bogus = Run("--headless --bogus");
    EXPECT_EQ(bogus.exitCode, 2);
    EXPECT_NE(bogus.output.find("unknown option: --bogus"), std::string::npos);

    // The faulty event is on the third line, and the message must say 3: the comment line counts
    // although it holds no event.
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

// Leaves out --headless and removes the display variables as well as SDL_VIDEODRIVER, since an
// inherited dummy driver would let the window open. The output is compared as a whole, so one
// extra log line on either stream fails the test.
TEST_F(AppEndToEndTest, WithoutADisplayTheGameSaysSoAndExitsWithOne) {
    RunResult run = Run("--frames 600", BUBBLEGROVE_SOURCE_ASSETS,
                        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output,
              "bubblegrove: cannot open a window: no display; run with --headless for a window-less run\n");
}

// The same start is stopped at two frames. Both pictures are checked by file size alone, not by
// content; that the later one shows the home screen is taken from the state file of the same run.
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
    // Keys listed with a value are fixed by the arguments and the early stop: --frames 200 gives
    // "frame":200. Those that end in a colon need only be present, because their values depend on
    // the board and the moment.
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

// The rectangles that --state-out gives are where a replay clicks: home, then the map, then
// level 1's dialog, all by clicks and keys.
TEST_F(AppEndToEndTest, AReplayClicksItsWayFromHomeThroughTheMapIntoALevel) {
    // Centre of the first rectangle after `anchor` in a state file, in replay coordinates.
    auto centreAfter = [](const std::string& json, const std::string& anchor) -> std::string {
        // The match refers to characters inside `from`, so that string must stay alive until the
        // numbers are taken out. The pattern wants x, y, w and h directly after one another; x and
        // y may be negative, the sizes may not.
        std::smatch m;
        // An anchor that is not found gives npos, and substr would throw on that. Capped at the
        // length it yields an empty text, the search fails and the caller gets "", which the
        // ASSERT_FALSE checks catch.
        std::string from = json.substr(std::min(json.find(anchor), json.size()));
        if (!std::regex_search(from, m,
                               std::regex(R"("x":([-0-9.]+),"y":([-0-9.]+),"w":([0-9.]+),"h":([0-9.]+))")))
            return "";
        // Half the size is added to the corner: x 100, y 200, w 80, h 40 gives "140.000000
        // 220.000000", ready to follow `down` or `up` in a replay line.
        return std::to_string(std::stof(m[1]) + std::stof(m[3]) / 2) + " " +
               std::to_string(std::stof(m[2]) + std::stof(m[4]) / 2);
    };
    // Each run starts afresh, so the route is found in steps: stop at frame 30 to learn where the
    // button is, click it in a longer run to learn where level 1 is, then play both clicks in a
    // third.
    ASSERT_EQ(
        Run("--headless --scene HomeScene --frames 30 --state-out '" + Path("home.json") + "'").exitCode, 0);
    const std::string play = centreAfter(Read(Path("home.json")), "\"name\":\"PlayButton\"");
    ASSERT_FALSE(play.empty());
    // The press comes at frame 40, later than the frame 30 at which the rectangle was read, and is
    // released two frames later.
    std::string replay = "40 down " + play + "\n42 up " + play + "\n";
    ASSERT_EQ(Run("--headless --scene HomeScene --frames 220 --replay '" + Write("a.txt", replay) +
                  "' --state-out '" + Path("map.json") + "'")
                  .exitCode,
              0);
    // These values describe a map at rest on a fresh save: set up, not scrolled, no icon walking
    // and level 2 still locked. The rest matters for the next step, as level 1's place is read at
    // frame 220 and clicked at 230.
    const std::string map = Read(Path("map.json"));
    for (const char* key :
         {"\"scene\":\"LevelSelect\"", "\"map\":{\"finishedSetup\":true", "\"btnCounter\":120",
          "\"dialogShown\":false", "\"lastVisit\":-1", "\"newUnlockedLevel\":-1", "\"iconMoving\":false",
          "\"icon\":{\"x\":", "\"contentY\":0", "{\"level\":1,\"interactable\":true,\"stars\":0,\"x\":",
          "{\"level\":2,\"interactable\":false,\"stars\":0,\"x\":"})
        EXPECT_NE(map.find(key), std::string::npos) << key << " in " << map;
    // The comma in the anchor keeps levels 10 to 19 from matching.
    const std::string level1 = centreAfter(map, "{\"level\":1,");
    ASSERT_FALSE(level1.empty());
    // The new events are appended, not written alone, because the third run begins at the home
    // screen again and needs the first click to reach the map. Enter at frame 300 then confirms
    // the dialog.
    replay += "230 down " + level1 + "\n232 up " + level1 + "\n300 key enter\n";
    ASSERT_EQ(Run("--headless --scene HomeScene --frames 310 --replay '" + Write("b.txt", replay) +
                  "' --state-out '" + Path("game.json") + "'")
                  .exitCode,
              0);
    const std::string game = Read(Path("game.json"));
    EXPECT_NE(game.find("\"scene\":\"GameScene\""), std::string::npos) << game;
    EXPECT_NE(game.find("\"level\":1,"), std::string::npos);
}

// The way a player goes on: win level 1, press Next, and on the map the squirrel walks to
// level 2, whose dialog opens when it arrives.
TEST_F(AppEndToEndTest, NextAfterAWinWalksTheIconToTheNewLevelAndOpensItsDialog) {
    // The fixture assets hold small levels of their own, in which one throw straight up wins level
    // 1.
    const std::string assets = std::string(BUBBLEGROVE_FIXTURES) + "/e2e";
    const std::string replay = Write("next.txt",
                                     "110 down 240 300\n112 up 240 300\n"    // the winning throw
                                     "880 down 240 530\n882 up 240 530\n");  // the win menu's Next
    // A point in the sequence to look at, and what the state must say there. Each entry needs four
    // strings: a shorter list would leave null pointers, which the search below cannot take.
    struct Moment {
        int frame;
        const char* expected[4];
    };
    // Next is released at frame 882. At 1020 the icon is still on its way and the dialog closed;
    // by 1100 it has arrived, level 2 counts as visited and the dialog is open. A change to the
    // walk's speed or to the win menu's timing means choosing these frames anew.
    const Moment moments[] = {
        {1020,
         {"\"iconMoving\":true", "\"dialogShown\":false", "\"newUnlockedLevel\":2", "\"queuedLevel\":2"}},
        {1100,
         {"\"iconMoving\":false", "\"dialogShown\":true", "\"lastVisit\":2",
          "{\"level\":2,\"interactable\":true"}},
    };
    for (const Moment& m : moments) {
        // The run before has saved its win. Without a clean folder the second run would start with
        // level 2 already unlocked, and there would be no new level to walk to.
        fs::remove_all(dir_ / "data");
        fs::create_directories(dir_ / "data");
        const std::string state = Path("state" + std::to_string(m.frame) + ".json");
        ASSERT_EQ(Run("--headless --level 1 --seed 1 --frames " + std::to_string(m.frame) + " --replay '" +
                          replay + "' --state-out '" + state + "'",
                      assets)
                      .exitCode,
                  0);
        const std::string json = Read(state);
        EXPECT_NE(json.find("\"scene\":\"LevelSelect\""), std::string::npos) << json;
        for (const char* key : m.expected)
            EXPECT_NE(json.find(key), std::string::npos) << key << " at " << m.frame;
    }
}

TEST_F(AppEndToEndTest, ThePadsStartAndAFocusLossPauseAReplayedLevel) {
    // Three different inputs must have the same effect. Each comes at frame 300 and the run stops
    // at 320, which leaves 20 frames for the pause to show. The check for a started game makes
    // sure that play was under way.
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
    // An unknown button name is refused like an unknown event, with the line it stands on.
    std::string bad = Write("bad.txt", "10 pad z\n");
    RunResult run = Run("--headless --frames 5 --replay '" + bad + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("line 1: unknown pad button"), std::string::npos) << run.output;
}

// An endless run with a throw reports the endless state, and the same seed repeats it exactly.
TEST_F(AppEndToEndTest, EndlessRunWritesItsStateAndRepeats) {
    std::string throwUp = Write("throw.txt", "120 down 240 300\n122 up 240 300\n");
    std::string first = Path("first.json"), second = Path("second.json");
    // Both runs get the same seed, throw and frame count, and only the output path differs. The
    // whole JSON is compared at the end, so any value that depended on the clock or on unseeded
    // chance would show up as a difference.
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
    // Counts the objects that begin with an x. Starting one character after the last match is what
    // moves the search on; from the same place it would find the same object forever.
    for (std::size_t at = json.find("{\"x\":"); at != std::string::npos; at = json.find("{\"x\":", at + 1))
        ++cells;
    EXPECT_NE(cells, 100u) << json;
    EXPECT_EQ(json, Read(second));
}

// Winning writes the records; a later run (a restart) that loses another level keeps them.
TEST_F(AppEndToEndTest, AWonLevelsRecordsSurviveARestart) {
    // Neither run clears the data folder: that the second process finds the first one's saves
    // there is the restart being tested.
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
    // The earlier check for "won" proves that the state file was really read, so the absence of
    // zero stars here does mean stars were earned.
    EXPECT_EQ(wonState.find("\"stars\":0"), std::string::npos) << "a win earns at least one star";
    // A record is stored as key, value and type with colons between. For the unlocked level the
    // value is checked too; for the stars and the high score the key is enough.
    const std::string save = (dir_ / "data" / "PlayerPrefs.txt").string();
    std::string records = Read(save);
    EXPECT_NE(records.find("LevelUnlocked-2 : True : System.Boolean"), std::string::npos) << records;
    EXPECT_NE(records.find("LevelStar-1 : "), std::string::npos);
    EXPECT_NE(records.find("LevelHighScore-1 : "), std::string::npos);

    // The same throw loses level 2. The loss is confirmed first, since a second win would not show
    // that a failed level leaves the older records alone.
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

// Output that cannot be written ends in 1, while a replay that cannot be read ends in 2 like other
// bad input.
TEST_F(AppEndToEndTest, OutputsThatCannotBeWrittenExitWithOne) {
    // /dev/full takes the file but fails every write, as a full disk does.
    EXPECT_EQ(Run("--headless --frames 5 --state-out /dev/full").exitCode, 1);
    EXPECT_EQ(Run("--headless --frames 5 --screenshot /dev/full").exitCode, 1);
    // On Linux a folder can be opened for reading and the error comes only with the first read. A
    // reader that checked nothing but the opening would take it for a replay without events.
    fs::create_directory(dir_ / "folder");
    RunResult folder = Run("--headless --frames 5 --replay '" + Path("folder") + "'");
    EXPECT_EQ(folder.exitCode, 2) << "a folder is a bad replay, not an empty one";
    EXPECT_NE(folder.output.find("cannot read the replay file"), std::string::npos) << folder.output;
}

// The terminal gets warnings and errors; the ad lines every start writes are informational and
// show only with --verbose or BUBBLEGROVE_VERBOSE.
TEST_F(AppEndToEndTest, TheTerminalShowsInformationOnlyWhenAskedAndProblemsAlways) {
    // One way to ask for information or not. `flag` is joined directly to the arguments, so it
    // brings its own leading space; without it the path would become /dev/full--verbose.
    struct Case {
        const char* environment;
        const char* flag;
        bool information;
    };
    // The last row shows that the variable's value counts, not its mere presence: 0 is the same as
    // unset.
    const Case cases[] = {
        {"", "", false},
        {"", " --verbose", true},
        {"BUBBLEGROVE_VERBOSE=1", "", true},
        {"BUBBLEGROVE_VERBOSE=0", "", false},
    };
    for (const Case& c : cases) {
        // The unwritable state file provokes an error in every case, so a single run shows both
        // kinds of line. env first drops a BUBBLEGROVE_VERBOSE inherited from the tester's shell
        // and then applies the one from the table.
        RunResult run = Run(std::string("--headless --level 1 --frames 60 --state-out /dev/full") + c.flag,
                            BUBBLEGROVE_SOURCE_ASSETS,
                            std::string("env -u BUBBLEGROVE_VERBOSE ") + c.environment + " " + kDummyDrivers);
        const std::string what = std::string(c.environment) + c.flag;
        EXPECT_EQ(run.exitCode, 1) << what;
        EXPECT_NE(run.output.find("Cannot write the state file /dev/full"), std::string::npos)
            << what << run.output;
        // Compares found with expected, so the line must appear when asked for and must be missing
        // otherwise.
        EXPECT_EQ(run.output.find("Interstitial failed to load") != std::string::npos, c.information)
            << what << ": " << run.output;
    }
}

// The run ends inside the victory sequence, before it writes the records: the quit writes them.
// The run ends inside the victory sequence, before it writes the records: the quit writes them,
// with the points still on their way (bursting bubbles, the bonus), as the sequence would have.
TEST_F(AppEndToEndTest, QuittingDuringTheVictoryKeepsTheWin) {
    const std::string assets = std::string(BUBBLEGROVE_FIXTURES) + "/e2e";
    std::string throwUp = Write("throw.txt", "110 down 240 300\n112 up 240 300\n");
    std::string state = Path("state.json");
    const fs::path save = dir_ / "data" / "PlayerPrefs.txt";
    // Plays the winning throw for the given number of frames on a fresh save and returns the three
    // records it left. A record that is missing goes in as "no " and its key, so an incomplete
    // save differs from a complete one.
    auto records = [&](int frames) {
        fs::remove(save);
        const RunResult run = Run("--headless --level 1 --seed 1 --frames " + std::to_string(frames) +
                                      " --replay '" + throwUp + "' --state-out '" + state + "'",
                                  assets);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::set<std::string> kept;
        for (const char* key : {"LevelUnlocked-2 : ", "LevelStar-1 : ", "LevelHighScore-1 : "}) {
            const std::string text = Read(save.string());
            const std::size_t at = text.find(key);
            // Cuts a record from its key up to the " ; " that ends it, as in "LevelUnlocked-2 :
            // True : System.Boolean". If no separator follows, the length is far too large and
            // substr stops at the end of the text.
            kept.insert(at == std::string::npos ? std::string("no ") + key
                                                : text.substr(at, text.find(" ; ", at) - at));
        }
        return kept;
    };
    // The run of 900 frames finishes the sequence and serves as the measure. The short run has to
    // come second, because both write the same state file and the checks below read what the last
    // one left.
    const std::set<std::string> whole = records(900);
    const std::set<std::string> quit = records(200);
    ASSERT_NE(Read(state).find("\"result\":\"won\""), std::string::npos) << Read(state);
    ASSERT_NE(Read(state).find("\"stars\":0"), std::string::npos) << "the sequence has not written yet";
    // Two runs that saved nothing would also be equal, so the next check asks for a real record.
    EXPECT_EQ(quit, whole);
    EXPECT_TRUE(quit.contains("LevelUnlocked-2 : True : System.Boolean")) << testing::PrintToString(quit);
}

TEST_F(AppEndToEndTest, TerminationSignalSavesBeforeTheGameEnds) {
    // Run would hide the game behind a shell and wait for its end. Forking gives the test the
    // game's own process id, which kill and waitpid need.
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    // The child must never get back into the test framework. If exec fails, _exit ends it at once
    // with 127, without running the parent's exit handlers, and the status check below fails. No
    // --frames is given, so it is the signal that ends the run.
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
    // A process killed by SIGTERM's default action has not exited in this sense, so this holds
    // only if the game caught the signal and shut down by itself with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(Read((dir_ / "data" / "PlayerPrefs.txt").string()).find("AudioEnable : True"),
              std::string::npos);
}

// A termination that comes while the game is still starting ends it the orderly way too: the
// launcher here blocks the signal, sends it before the game runs a line, and the game takes it
// as soon as its handler is in place, before the engine exists.
TEST_F(AppEndToEndTest, ATerminationDuringTheStartStillWritesTheStateFile) {
    const std::string state = Path("state.json");
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        // Both the blocked mask and a pending signal survive exec, so the game starts with SIGTERM
        // already waiting. The huge frame count rules out that the run simply reaches its end.
        sigset_t term;
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        ::sigprocmask(SIG_BLOCK, &term, nullptr);
        ::raise(SIGTERM);  // pending until the game unblocks it
        ::setenv("BUBBLEGROVE_DATA", (dir_ / "data").c_str(), 1);
        ::execl(BUBBLEGROVE_EXECUTABLE, BUBBLEGROVE_EXECUTABLE, "--headless", "--level", "1", "--frames",
                "100000000", "--state-out", state.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(game, &status, 0), game);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(Read(state).find("\"scene\""), std::string::npos) << Read(state);
}

// Every file of the data folder a FIFO, a replay that is one, a state file that is a link: the
// game neither hangs nor writes through, and its state says that progress is not saved.
TEST_F(AppEndToEndTest, HostileFilesNeitherHangTheGameNorAreWrittenThrough) {
    // Opening a FIFO to read normally waits until someone opens it for writing, and nobody does
    // here. A game that opened one of these files plainly would never return, and neither would
    // Run.
    for (const char* name : {"PlayerPrefs.txt", "AdvancedPlayerPrefs.txt", ".lock", ".device-id",
                             "window.txt", "renderer-probe.txt"})
        ASSERT_EQ(::mkfifo((dir_ / "data" / name).c_str(), 0600), 0) << name;
    const std::string state = Path("state.json");
    RunResult run = Run("--headless --scene HomeScene --frames 30 --state-out '" + state + "'");
    // Being unable to save is no failure: the game plays on, exits with 0 and reports it in the
    // log and in its state.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("progress is not saved this run"), std::string::npos) << run.output;
    // Two checks are needed: the key must exist, and its text must not be empty. The second alone
    // would also pass on a state without the key.
    EXPECT_NE(Read(state).find("\"saveNotice\":\""), std::string::npos) << Read(state);
    EXPECT_EQ(Read(state).find("\"saveNotice\":\"\""), std::string::npos) << "the player is told";

    ASSERT_EQ(::mkfifo(Path("replay.txt").c_str(), 0600), 0);
    RunResult replay = Run("--headless --frames 5 --replay '" + Path("replay.txt") + "'");
    EXPECT_EQ(replay.exitCode, 2) << replay.output;
    EXPECT_NE(replay.output.find("cannot read the replay file"), std::string::npos) << replay.output;

    // The state file's path is a link to a file with known content. The run must fail with 1, and
    // the unchanged content proves that nothing went through the link.
    const std::string victim = Write("victim.txt", "mine\n");
    fs::create_symlink(victim, dir_ / "linked.json");
    RunResult linked = Run("--headless --frames 5 --state-out '" + Path("linked.json") + "'");
    EXPECT_EQ(linked.exitCode, 1) << linked.output;
    EXPECT_EQ(Read(victim), "mine\n");

    // The process's own output is no link to refuse, be it a pipe or a file behind it.
    RunResult piped = Run("--headless --frames 2 --state-out /dev/stdout");
    // /dev/stdout is itself a symbolic link on Linux, so a plain ban on links would refuse it too.
    // The JSON arrives in the captured output together with the log lines.
    EXPECT_EQ(piped.exitCode, 0) << piped.output;
    EXPECT_NE(piped.output.find("{\"frame\":2,"), std::string::npos) << piped.output;
    // The redirection inside the arguments comes before the 2>&1 that Run adds, so both streams
    // land in the file and the captured output stays empty.
    RunResult redirected = Run("--headless --frames 2 --state-out /dev/stdout >'" + Path("out.json") + "'");
    EXPECT_EQ(redirected.exitCode, 0) << redirected.output;
    EXPECT_NE(Read(Path("out.json")).find("{\"frame\":2,"), std::string::npos) << Read(Path("out.json"));
}

// A level with no file is reported and never played, so a replay's taps win nothing.
TEST_F(AppEndToEndTest, AMissingLevelIsReportedAndEarnsNothing) {
    const std::string assets = std::string(BUBBLEGROVE_FIXTURES) + "/e2e";
    // Two throws, early and late, so that a start that is merely delayed would be noticed as well.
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
    // A save file that was never written reads as empty and passes too, since nothing was earned
    // either way. The space after each number keeps level 3 from matching 30.
    const std::string records = Read((dir_ / "data" / "PlayerPrefs.txt").string());
    for (const char* record : {"LevelStar-3 ", "LevelHighScore-3 ", "LevelUnlocked-4 "})
        EXPECT_EQ(records.find(record), std::string::npos) << record << " written: " << records;
}

}  // namespace

// The state file's keys stay English; its `texts` are what the screen shows, in the language.
TEST_F(AppEndToEndTest, EveryScreenSpeaksTheLanguageAskedFor) {
    const std::string assets = std::string(BUBBLEGROVE_FIXTURES) + "/e2e";
    const std::string throwUp = Write("throw.txt", "110 down 240 300\n112 up 240 300\n");
    // Escape pauses, then the pause menu's settings button.
    const std::string settings = Write("settings.txt", "100 key escape\n130 down 180 540\n132 up 180 540\n");
    // One screen to visit: a name for failure messages, the arguments that lead there, and the
    // texts it must show in each language.
    struct Screen {
        std::string what, args;
        std::vector<std::string> de, ru;
    };
    // The throws and clicks in these rows depend on the fixture levels and seed 1, and so does the
    // exact score of 210. Several texts contain a number, so they also test the plural forms and
    // the order of words.
    const std::vector<Screen> screens = {
        {"home",
         "--scene HomeScene --frames 30",
         {"Spielen", "Endlos", "Beenden"},
         {"Играть", "Без конца", "Выход"}},
        {"map", "--scene LevelSelect --frames 240", {"Wiese 1-20"}, {"Луг 1-20"}},
        {"goal banner and tip card",
         "--level 1 --frames 60",
         {"Level 1", "Rette 1 Eichhörnchen", "5 Würfe", "Eichhörnchenblase"},
         {"Уровень 1", "Спаси 1 белку", "5 бросков", "Пузырь с белкой"}},
        {"win",
         "--level 1 --seed 1 --frames 900 --replay '" + throwUp + "'",
         {"Level geschafft!", "Punkte: 210", "Weiter"},
         {"Победа!", "Очки: 210", "Далее"}},
        {"lose",
         "--level 2 --seed 1 --frames 900 --replay '" + throwUp + "'",
         {"Nicht geschafft", "Keine Würfe mehr! Nochmal?", "0 von 1 Eichhörnchen"},
         {"Поражение", "Нет бросков! Ещё раз?", "0 из 1 белки"}},
        {"settings",
         "--level 1 --seed 1 --frames 200 --replay '" + settings + "'",
         {"Einstellungen", "Musik", "Sprache", "Automatisch", "100%"},
         {"Настройки", "Музыка", "Язык", "Системный", "100%"}},
    };
    for (const char* language : {"de", "ru"}) {
        for (const Screen& screen : screens) {
            // Twelve runs share the folder, and the win would leave an unlocked level and records
            // for those after it. With a clean folder each screen looks the same whatever ran
            // before.
            fs::remove_all(dir_ / "data");
            fs::create_directories(dir_ / "data");
            const std::string state = Path("state.json");
            fs::remove(state);
            ASSERT_EQ(Run("--headless --lang " + std::string(language) + " " + screen.args +
                              " --state-out '" + state + "'",
                          assets)
                          .exitCode,
                      0)
                << screen.what;
            const std::string json = Read(state);
            EXPECT_NE(json.find(std::string("\"language\":\"") + language + "\""), std::string::npos) << json;
            EXPECT_NE(json.find("\"result\":"), std::string::npos) << "the keys stay English";
            // The comparison goes through std::string because == on two char pointers compares
            // addresses. Anything but "de" takes the Russian texts, so a third language needs its
            // own list and its own case here.
            for (const std::string& text : std::string(language) == "de" ? screen.de : screen.ru)
                EXPECT_NE(json.find("\"" + text + "\""), std::string::npos)
                    << language << " " << screen.what << ": " << text << " in " << json;
        }
    }
}

// The environment is tested with LANG alone. The three variables that take precedence over it are
// set to empty, which counts as unset, so the tester's own settings cannot decide the result.
TEST_F(AppEndToEndTest, TheSystemsLanguageIsSpokenAndABrokenCatalogueFallsBackToEnglish) {
    const std::string state = Path("state.json");
    // The environment names the language when neither --lang nor the settings do.
    ASSERT_EQ(
        Run("--headless --scene HomeScene --frames 30 --state-out '" + state + "'", BUBBLEGROVE_SOURCE_ASSETS,
            std::string(kDummyDrivers) + " LANGUAGE= LC_ALL= LC_MESSAGES= LANG=tr_TR.UTF-8")
            .exitCode,
        0);
    EXPECT_NE(Read(state).find("\"language\":\"tr\""), std::string::npos) << Read(state);
    EXPECT_NE(Read(state).find("\"Oyna\""), std::string::npos);
    // A damaged catalogue in the asset folder: English, and the log says why.
    const fs::path broken = dir_ / "assets";
    // Builds an asset folder that differs from the real one in its catalogue: the levels, art and
    // sounds are links to the originals, so a failure can be put down to the language file.
    fs::create_directories(broken / "locale" / "tr" / "LC_MESSAGES");
    std::ofstream(broken / "locale" / "tr" / "LC_MESSAGES" / "bubblegrove.mo") << "not a catalogue";
    for (const char* entry : {"MapData", "art", "sounds"})
        fs::create_directory_symlink(fs::path(BUBBLEGROVE_SOURCE_ASSETS) / entry, broken / entry);
    const RunResult run = Run(
        "--headless --lang tr --scene HomeScene --frames 30 --state-out '" + state + "'", broken.string());
    // A known language with a damaged catalogue still gives a playable game, and the state names
    // the language really shown, "en", not the one asked for.
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("the game speaks English"), std::string::npos) << run.output;
    EXPECT_NE(Read(state).find("\"language\":\"en\""), std::string::npos);
    EXPECT_NE(Read(state).find("\"Play\""), std::string::npos);
    // An unknown language code, by contrast, is a bad command line and stops the game with 2.
    const RunResult bad = Run("--headless --lang klingon --frames 1");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("not a language the game speaks"), std::string::npos) << bad.output;
}
