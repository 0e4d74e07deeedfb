#pragma once
// The player's own levels: the list ("MadeLevels": new, open, copy, delete, import) and the
// editor ("LevelEditor"): the field as the game screen lays it out, painted with any kind a level
// file holds, the table fields, the level rules' messages, Play and the bot's Check.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/MadeLevelStore.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "play/LevelCheck.h"
#include "play/LevelEdit.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

/// What outlives a trip from the editor to the game screen and back.
struct EditorSession {
    static inline std::string name;  ///< the level being edited ("" : none)
    static inline std::optional<play::LevelEdit> edit;
    static inline int top = 0;  ///< the row shown at the top of the field
    static inline int cursorX = 0;
    static inline int cursorY = 0;
    /// The game screen plays the editor's level: its way back leads to the editor.
    static inline bool playing = false;
    static inline std::string message;
    static inline std::shared_ptr<play::BackgroundCheck> check;
    static inline std::optional<play::CheckReport> report;
    /// The level as the running check plays it: a report of a level since edited is dropped.
    static inline std::optional<MadeLevel> checked;
    static void Open(const std::string& name, play::LevelEdit edit);
    static void Close();
};

class MadeLevelsList : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> rows;
    std::vector<std::string> names;
    int selected = -1;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::GameObject> deleteConfirm;
    std::string status;

    void Start() override;
    void Update() override;
    void Refresh();
    void Select(int index);
    void New();
    void OpenSelected();
    void CopySelected();
    void AskDelete(bool ask);
    void DeleteSelected();
    void ImportFiles();
    /// Adds the file picked in the browser's file chooser, once it has arrived.
    void TakeChosenFile();
    void Report(const MadeLevelStore::Imported& imported);
    void Back();
};

class LevelEditor : public engine::Component {
public:
    static constexpr int VISIBLE_ROWS = 10;
    static constexpr int COLUMNS = 11;

    struct CellView {
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Image> overlay;
        engine::Ref<engine::Button> button;
        int shownCode = -1;
    };
    std::vector<CellView> cells;  ///< VISIBLE_ROWS x COLUMNS, top row first
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> messages;
    engine::Ref<engine::Text> table;
    engine::Ref<engine::Text> brushName;
    engine::Ref<engine::Text> checkText;
    engine::Ref<engine::Image> progressFill;
    engine::Ref<engine::GameObject> progressBar;
    engine::Ref<engine::Button> useButton;
    engine::Ref<engine::Image> cursorRing;
    engine::Ref<engine::Image> brushRing;
    std::vector<engine::Ref<engine::Button>> brushButtons;
    bool fillMode = false;

    void Start() override;
    void Update() override;

    play::LevelEdit& edit();
    void Refresh();
    void PressCell(int viewRow, int column);
    void ChooseColour(int colour);
    void ChooseType(play::Brush::Type type);
    void Scroll(int rows);
    /// Two rows more or fewer on top.
    void ChangeRows(bool more);
    bool Save();
    void Play();
    void StartCheck();
    void UseProposal();
    void Export();
    void Back();
    /// The messages beside the field: the refused edit, the level rules, the last action.
    std::vector<std::string> Messages() const;
    /// The field cell a view cell shows, or false above the field's top.
    bool CellAt(int viewRow, int column, int& x, int& y);
    /// After an edit: forgets a check of the level as it was and shows the new state.
    void Changed(bool changed);
};

void BuildMadeLevelsScene(engine::Scene& scene);
void BuildLevelEditorScene(engine::Scene& scene);
