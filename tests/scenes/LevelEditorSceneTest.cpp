// The player's levels and the editor as screens: the list's Copy and Delete (which asks first),
// a damaged kept level named on the list, and the editor driven by its keys.
#include <algorithm>
#include <fstream>

#include "level/MadeLevelStore.h"
#include "platform/resources/Translation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "play/Kinds.h"
#include "scenes/LevelEditorScene.h"
#include "scenes/SceneFixture.h"

class LevelEditorSceneTest : public SceneFixture {
protected:
    // The editor's session and the language are static and outlive the scene, so both are put back
    // before the next test.
    void TearDown() override {
        EditorSession::Close();
        engine::Translation::Use("en");
        engine::Translation::SetCatalogueFolder({});
        SceneFixture::TearDown();
    }
    // The key goes down on the next frame and comes up one frame later, so two frames cover the
    // whole stroke.
    void Key(engine::Key key) {
        engine.ScriptKey(engine->time().frameCount + 1, key);
        engine.Frames(2);
    }
    // Calls the button's Click directly, so its place on the screen does not matter. A missing
    // button ends only this helper; the test that called it runs on.
    void Press(const std::string& name) {
        engine::GameObject* object = engine->ActiveScene().Find(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<engine::Button>()->Click();
        engine.Frames(2);
    }
};

// The level is saved before the scene is loaded, so that the list finds it when it opens.
TEST_F(LevelEditorSceneTest, TheListCopiesDeletesAfterAskingAndNamesADamagedLevel) {
    MadeLevel level;
    level.grid = IntGrid(1, MapData::LEVEL_FILE_WIDTH);
    std::string error;
    ASSERT_TRUE(MadeLevelStore::Save("Mine", level, error)) << error;
    Load("MadeLevels");
    auto* list = engine->ActiveScene().FindObjectOfType<MadeLevelsList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->names, std::vector<std::string>{"Mine"});
    Press("CopyButton");
    EXPECT_EQ(list->names, (std::vector<std::string>{"Mine", "Mine 1"}));
    // The copy is now the selected one, so the Delete below removes "Mine 1" and "Mine" survives.
    EXPECT_EQ(list->selected, 1);

    Press("DeleteButton");
    ASSERT_TRUE(list->deleteConfirm->activeSelf());
    Press("NoButton");
    EXPECT_EQ(list->names.size(), 2u);
    Press("DeleteButton");
    Press("YesButton");
    EXPECT_EQ(list->names, std::vector<std::string>{"Mine"});
    EXPECT_FALSE(list->deleteConfirm->activeSelf());

    // Writes past the store while the list is up, so the damage is met on opening. The unnamed
    // stream closes at the end of the statement, before the level is read.
    std::ofstream(MadeLevelStore::Folder() / "Mine.level") << "garbage";
    list->Select(0);
    list->OpenSelected();
    engine.Frames(2);
    EXPECT_EQ(ActiveScene(), "MadeLevels") << "a damaged level stays on the list";
    // rfind with position 0 tests only how the message starts; what follows is left open.
    EXPECT_EQ(list->message->text.rfind("Cannot open the level: not a level file", 0), 0u)
        << list->message->text;
    PressEscape();
    engine.Frames(2);
    EXPECT_EQ(ActiveScene(), "HomeScene");
}

TEST_F(LevelEditorSceneTest, TheKeysMoveTheCursorPaintEraseAndChooseColours) {
    Load("MadeLevels");
    Press("NewButton");
    ASSERT_EQ(ActiveScene(), "LevelEditor");
    play::LevelEdit& edit = *EditorSession::edit;
    EXPECT_EQ(EditorSession::name, "My level 1");
    EXPECT_EQ(std::make_pair(EditorSession::cursorX, EditorSession::cursorY), std::make_pair(0, -10));
    // From (0, -10), Right makes x 1 and Up makes y -9: the cell checked below is (1, -9).
    Key(engine::Key::Right);
    Key(engine::Key::Up);
    Key(engine::Key::Tab);  // red -> orange
    Key(engine::Key::Space);
    EXPECT_EQ(edit.At(1, -9), 2);
    Key(engine::Key::Space);  // the same brush again clears the cell
    EXPECT_EQ(edit.At(1, -9), 0);
    // Paints the cell again so that Backspace has something to erase; Undo then takes back just
    // the erasing and the 2 returns.
    Key(engine::Key::Space);
    Key(engine::Key::Backspace);
    EXPECT_EQ(edit.At(1, -9), 0);
    Press("UndoButton");
    EXPECT_EQ(edit.At(1, -9), 2);

    Press("RowsMoreButton");
    EXPECT_EQ(edit.rows(), 13);
    // The bubble moves from row -9 to row -11: the new rows came in above it, and the cursor has
    // to follow.
    EXPECT_EQ(edit.At(1, -11), 2);
    EXPECT_EQ(EditorSession::cursorY, -11) << "the cursor stays on its bubble";
    Press("ShotsMore");
    EXPECT_EQ(edit.level().shots, 31);
    EXPECT_TRUE(edit.dirty());
    PressEscape();  // back to the list, saved on the way
    engine.Frames(2);
    EXPECT_EQ(ActiveScene(), "MadeLevels");
    // Reads the level back through the store, not from the session, which shows that leaving the
    // editor wrote it.
    const MadeLevelStore::Loaded saved = MadeLevelStore::Load("My level 1");
    ASSERT_TRUE(saved.level);
    EXPECT_EQ(saved.level->shots, 31);
    EXPECT_EQ(saved.level->grid.rows(), 13);
}

TEST_F(LevelEditorSceneTest, TheEditorSpeaksTheLanguageInUseAndKeepsItsKeysEnglish) {
    engine::Translation::SetCatalogueFolder(BUBBLEGROVE_LOCALE);
    ASSERT_TRUE(engine::Translation::Use("de"));
    // The session is opened before the scene is loaded, because the editor shows the level the
    // session holds.
    EditorSession::Open("Mine", play::LevelEdit());
    Load("LevelEditor");
    auto* editor = engine->ActiveScene().FindObjectOfType<LevelEditor>();
    ASSERT_NE(editor, nullptr);
    const std::vector<std::string> lines = editor->Messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Das Feld hat keine Blase"), lines.end());
    EXPECT_EQ(editor->brushName->text, "Rot");
    EXPECT_EQ(EditorSession::edit->brush.Name(), "red") << "the state's brush name stays the English key";
    // Adds rows until the edit refuses. MAX_ROWS bounds the loop, so a refusal that never comes
    // fails the assertion below instead of looping for ever.
    for (int i = 0; i < MadeLevel::MAX_ROWS && EditorSession::edit->refusal().empty(); ++i)
        Press("RowsMoreButton");
    ASSERT_FALSE(EditorSession::edit->refusal().empty());
    // The refusal must stand first among the messages; the number after these words is not
    // checked.
    EXPECT_EQ(editor->Messages().front().rfind("Ein Feld hat höchstens ", 0), 0u)
        << editor->Messages().front();
    engine::Translation::Use("en");
    engine::Translation::SetCatalogueFolder({});
    // The session stays open across the load, so the same brush is now named in English.
    Load("LevelEditor");
    EXPECT_EQ(engine->ActiveScene().FindObjectOfType<LevelEditor>()->brushName->text, "red");
}
