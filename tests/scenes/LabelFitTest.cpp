// Every label the game ships keeps to its box: each Text and each TextMesh given a box, in every
// scene and menu (hidden ones too), measured with the real fonts at the sizes the scenes use,
// with the words it shows at rest and the words the game puts in it later. Misfits() walks the
// running scene whatever its language: a check of a translation builds the scenes in it and
// walks them the same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/GlobalData.h"
#include "persistence/TempDataFolder.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Translation.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/BubbleTips.h"
#include "scenes/GameScenes.h"
#include "scenes/GoalBanner.h"
#include "scenes/LevelEditorScene.h"
#include "scenes/LevelSelectController.h"
#include "scenes/LoseSummary.h"
#include "support/HeadlessEngine.h"

namespace {

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name;
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

class LabelFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalData::ResetForTests();
        LevelSelectController::ResetForTests();
        engine::Resources::SetAssetRoot(BUBBLEGROVE_SOURCE_ASSETS);
        RegisterGameScenes(*engine);
    }
    void TearDown() override {
        EditorSession::Close();
        GlobalData::ResetForTests();
        LevelSelectController::ResetForTests();
    }

    void Load(const std::string& scene, GlobalData::GameMode mode = GlobalData::GameMode::PUZZLE_MODE) {
        GlobalData::gameMode = mode;
        engine->LoadScene(scene);
        engine.Frames(3);
    }

    /// The labels of the running scene that overflow their boxes (and, with `clearance`, that
    /// come too close to a button beside them), one line each.
    std::vector<std::string> Misfits(bool clearance = true) {
        std::vector<std::string> misfits;
        engine::Graphics& graphics = engine->backend().graphics();
        engine::Scene& scene = engine->ActiveScene();
        for (engine::Text* text : scene.FindObjectsOfType<engine::Text>(true)) {
            for (const std::string& words : WordsFor(*text)) {
                const std::string shown = text->text;
                text->text = words;
                const engine::FittedText fitted = text->LayOut(graphics);
                text->text = shown;
                if (words.empty()) continue;
                const std::string what = PathOf(text->gameObject()) + " \"" + words + "\"";
                if (!fitted.fits)
                    misfits.push_back(what + " at " + std::to_string(fitted.pixelSize) + " px is " +
                                      std::to_string(fitted.size.x) + " x " + std::to_string(fitted.size.y));
                if (!clearance) continue;
                if (const engine::Button* button = ButtonTouched(*text, text->CanvasTextRect(fitted)))
                    misfits.push_back(what + " touches " + button->gameObject().name);
            }
        }
        for (engine::TextMesh* mesh : scene.FindObjectsOfType<engine::TextMesh>(true)) {
            if (mesh->box.x <= 0 && mesh->box.y <= 0) continue;
            const engine::FittedText fitted = mesh->LayOut(graphics, kPixelsPerUnit);
            if (!fitted.fits) misfits.push_back(PathOf(mesh->gameObject()) + " \"" + mesh->text + "\"");
        }
        return misfits;
    }

    /// A button beside the label (under the same parent) that its words come closer to than a
    /// few pixels.
    const engine::Button* ButtonTouched(const engine::Text& text, engine::Rect words) {
        constexpr float kClearance = 5;
        const engine::Transform* parent = text.transform().parent();
        for (const engine::Button* button : engine->ActiveScene().FindObjectsOfType<engine::Button>(true)) {
            if (button->transform().parent() != parent || &button->gameObject() == &text.gameObject())
                continue;
            const engine::Rect b = button->gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
            if (words.x - kClearance < b.x + b.w && b.x < words.x + words.w + kClearance &&
                words.y - kClearance < b.y + b.h && b.y < words.y + words.h + kClearance)
                return button;
        }
        return nullptr;
    }

    /// What a label shows now and what the game may put in it later, in the language in use.
    static std::vector<std::string> WordsFor(const engine::Text& text) {
        std::vector<std::string> words{text.text};
        const std::string path = "/" + PathOf(text.gameObject());
        for (const Later& later : LaterWords())
            if (path.ends_with("/" + later.label))
                words.insert(words.end(), later.words.begin(), later.words.end());
        return words;
    }

    struct Later {
        std::string label;  ///< the end of its path: its name, or its parent's and its own
        std::vector<std::string> words;
    };
    static std::vector<Later> LaterWords() {
        using engine::Fill;
        using engine::Tr;
        using engine::TrC;
        std::vector<std::string> tipTitles;
        for (const BubbleTips::Tip& tip : BubbleTips::All()) tipTitles.push_back(Tr(tip.title));
        return {
            {"Hint",
             {LoseSummary::HintText(0, 3, false), LoseSummary::HintText(2, 3, false),
              LoseSummary::HintText(1, 5, false), LoseSummary::HintText(0, 0, true)}},
            {"txtLoseSquirrels",
             {LoseSummary::SquirrelsText(12, 12, false), LoseSummary::SquirrelsText(0, 1, false)}},
            {"MusicVolume", {Fill(TrC("volume", "%s%%"), {"100"}), TrC("volume", "Off")}},
            {"EffectsVolume", {Fill(TrC("volume", "%s%%"), {"100"}), TrC("volume", "Off")}},
            {"txtLevel", {Fill(Tr("Level : %s"), {"120"})}},
            {"TipsButton/Label", {Tr("Tips Will Show")}},
            {"GoalBanner/txtTitle", {GoalBanner::TitleText(120)}},
            {"GoalBanner/txtGoal", {GoalBanner::GoalText(1), GoalBanner::GoalText(12)}},
            {"GoalBanner/txtShots", {GoalBanner::ShotsText(1), GoalBanner::ShotsText(44)}},
            {"TipCard/txtTitle", tipTitles},
            {"Canvas/Messages",
             {Tr("That cell would shift every row: paint the lowest row's other end first") + "\n" +
              Tr("Random bubbles need a plain colour to draw from")}},
            {"Canvas/CheckFigures",
             {"clean 48/48  2\xC2\xB0 31/48  4\xC2\xB0 9/48  " +
                  engine::TrN("median %s shot", "median %s shots", 27) + "\n" +
                  Tr("Unwinnable: the clean player never wins"),
              engine::TrN("proposed: %1$s shot, stars %2$s / %3$s / %4$s",
                          "proposed: %1$s shots, stars %2$s / %3$s / %4$s", 38,
                          {"38", "12350", "18800", "24600"})}},
        };
    }
    static constexpr float kPixelsPerUnit = 100;  // the design screen: one world unit is 100 px

    TempDataFolder data;
    testing_support::HeadlessEngine engine{testing_support::GameServices{.realGraphics = true}};
};

// In every language the game ships.
TEST_F(LabelFitTest, EveryShippedLabelFitsItsBox) {
    struct Case {
        std::string scene;
        GlobalData::GameMode mode = GlobalData::GameMode::PUZZLE_MODE;
        bool clearance = true;  ///< the editor's packed bottom rows sit closer than that by design
    };
    engine::Translation::SetCatalogueFolder(BUBBLEGROVE_LOCALE);
    for (const engine::LanguageInfo& language : engine::Translation::Languages()) {
        ASSERT_TRUE(engine::Translation::Use(language.code));
        for (const Case& c : {Case{"Loading"}, Case{"HomeScene"}, Case{"LevelSelect"}, Case{"GameScene"},
                              Case{"GameScene", GlobalData::GameMode::ENDLESS_MODE}, Case{"MadeLevels"},
                              Case{"LevelEditor", GlobalData::GameMode::PUZZLE_MODE, false}}) {
            SCOPED_TRACE(std::string(language.code) + " " + c.scene +
                         (c.mode == GlobalData::GameMode::ENDLESS_MODE ? " (endless)" : ""));
            GlobalData::SetCurrentLevel(1);
            if (c.scene == "LevelEditor") EditorSession::Open("My level 12", play::LevelEdit());
            Load(c.scene, c.mode);
            EXPECT_EQ(Misfits(c.clearance), std::vector<std::string>{});
        }
    }
    engine::Translation::Use("en");
    engine::Translation::SetCatalogueFolder({});
}

}  // namespace
