/*
 * Runs the list of made levels and the level editor over one shared session. The list puts a new
 * or loaded level into EditorSession and loads the editor scene, which works on that same
 * play::LevelEdit; a trial game leaves the session open, so edits, cursor and scroll stay with it.
 * Cells, brushes, tools and keys change the session and end in LevelEditor::Refresh, which redraws
 * the screen from it. A level check runs in the background while editing goes on, and Update keeps
 * its result only if the level still equals the one checked.
 */
#include "scenes/LevelEditorScene.h"

#include <algorithm>
#include <cstdio>

#include "level/GlobalData.h"
#include "level/MadeLevel.h"
#include "level/MadeLevelStore.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/resources/BrowserFiles.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/Flight.h"
#include "play/Game.h"
#include "play/Grid.h"
#include "play/Kinds.h"
#include "play/LevelRules.h"
#include "scenes/EditorTexts.h"
#include "scenes/FpsOverlay.h"
#include "scenes/MenuMusic.h"
#include "scenes/UiFactory.h"

using namespace engine;
namespace T = EditorTexts;

namespace {

// The field's place on the screen, in design pixels from the centre: the game screen's.
constexpr float PX = 100;                                // design pixels per world unit
constexpr float CELL = play::Grid::R * PX;               // 42.5
constexpr float FIELD_TOP = play::Walls::TopLimit * PX;  // the top row's centre
constexpr float BOARD_X = play::Table::BOARD_X;          // the puzzle board's x before its offset
// Half a pixel under the 42.5 step between rows, so neighbouring rows do not touch.
constexpr float BUBBLE = 42;
// One press on a star score's - or + moves it by this much.
constexpr int STAR_STEP = 50;
const Color PROBLEM{1, 0.45f, 0.45f, 1};
const Color EMPTY_CELL{1, 1, 1, 0.4f};

// Picks the picture for a bubble code and, through overlay, a second picture laid on top of it;
// overlay comes back empty when there is none. The order of the tests decides: empty cell,
// changing colour, the kinds with their own art, then colours.
std::string ArtOf(int code, std::string& overlay) {
    overlay.clear();
    if (code == 0) return "art/dot.svg";
    const play::kind::Decoded d = play::kind::Decode(code);
    // Tested before the specials and frost, so a changing bubble shows its own picture without an
    // overlay.
    if (d.changing && play::kind::IsColour(d.id)) return "art/changing_" + std::to_string(d.id) + ".svg";
    switch (d.id) {
        case play::kind::IRON:
            return "art/bubble_iron.svg";
        case play::kind::THUNDER:
            return "art/bubble_thunder.svg";
        case play::kind::ANCHOR:
            return "art/bubble_anchor.svg";
        case play::kind::PLASMA:
            return "art/bubble_plasma.svg";
        case play::kind::RANDOM_COLOUR:
            return "art/bubble_random.svg";
        case play::kind::RAINBOW:
            return "art/bubble_rainbow.svg";
        case play::kind::BOMB:
            return "art/bubble_bomb.svg";
        default:
            break;
    }
    // A code that is no known colour bubble still gets a picture, so the player can see it and
    // erase it; Refresh tints unknown codes with PROBLEM.
    if (!play::kind::IsColour(d.id) || !play::KnownKind(code)) return "art/bubble_random.svg";
    const std::string colour = std::to_string(d.id);
    if (d.special == play::kind::BLANK) return "art/blank_" + colour + ".svg";
    if (d.special == play::kind::SQUIRREL) overlay = "art/squirrel_face.svg";
    // Assigned after the squirrel, so a code with both would show the frost and not the face.
    if (d.frozen) overlay = "art/frost.svg";
    return "art/bubble_" + colour + ".svg";
}

// The colour is part of the art's file name: "blue" gives art/button_blue.svg. It must name a
// button picture that exists.
Button& SmallButton(Scene& scene, GameObject& parent, const std::string& name, Vec2 at, Vec2 size,
                    const std::string& colour, const std::string& label, std::function<void()> onClick) {
    Button& b = CreateButton(scene, parent, {.name = name, .position = at, .size = size},
                             "art/button_" + colour + ".svg", label, std::move(onClick));
    return b;
}

TextDef Small(const std::string& text, int size = 16, TextAlign align = TextAlign::MiddleCenter) {
    return {.text = text, .fontSize = size, .alignment = align, .bold = true, .outline = true};
}

// Only the pattern is translated. The argument goes in as it is, so a word such as a colour must
// already be in the player's language.
std::string Say(std::string_view pattern, std::string_view arg) {
    return Fill(Tr(pattern), {arg});
}

// What the brush paints, as the player reads it (the brush's own name stays the English key).
std::string BrushLabel(const play::Brush& brush) {
    // Entry i names colour i + 1: colour 3 is entry 2, yellow. The words stay untranslated here
    // and go through Tr when one is picked.
    static constexpr std::string_view COLOURS[] = {
        TrNoop("red"),    TrNoop("orange"), TrNoop("yellow"), TrNoop("green"), TrNoop("blue"),
        TrNoop("purple"), TrNoop("pink"),   TrNoop("cyan"),   TrNoop("brown"), TrNoop("white")};
    // The clamp keeps the index inside the table whatever the brush holds; a colour of 0 would
    // read as red.
    std::string colour =
        Tr(COLOURS[static_cast<std::size_t>(std::clamp(brush.colour, 1, play::kind::COLOURS) - 1)]);
    using Type = play::Brush::Type;
    switch (brush.type) {
        case Type::Colour:
            return colour;
        case Type::Squirrel:
            return Say(TrNoop("squirrel in %s"), colour);
        case Type::Blank:
            return Say(TrNoop("blank %s"), colour);
        case Type::Frozen:
            return Say(TrNoop("frozen %s"), colour);
        case Type::Changing:
            return Say(TrNoop("changing %s"), colour);
        case Type::Iron:
            return Tr("iron");
        case Type::Thunder:
            return Tr("thunder");
        case Type::Anchor:
            return Tr("anchor");
        case Type::Plasma:
            return Tr("plasma");
        case Type::Random:
            return Tr("random colour");
        case Type::Rainbow:
            return Tr("rainbow");
        case Type::Bomb:
            return Tr("bomb");
        case Type::Erase:
            return Tr("eraser");
    }
    // The switch has no default, so a compiler that checks enum switches can point at a type left
    // out; the brush's own English name serves until it gets a case.
    return brush.Name();
}

// A rule the level breaks, in the player's language, with the figures the rule found.
std::string ProblemText(const play::LevelProblem& p) {
    using K = play::LevelProblem::Kind;
    // A figure the rule did not supply reads as 0 instead of running past the end of the vector.
    const auto figure = [&p](std::size_t i) { return Num(i < p.figures.size() ? p.figures[i] : 0); };
    switch (p.kind) {
        case K::NoBubble:
            return Tr("The field has no bubble");
        case K::UnknownKind:
            return Say(TrNoop("Unknown bubble code %s"),
                       std::to_string(p.figures.empty() ? 0 : p.figures[0]));
        case K::OutsideWalls:
            return Tr("A bubble lies outside the walls");
        case K::RandomWithoutColour:
            return Tr("Random bubbles need a plain colour to draw from");
        case K::TooFewSquirrels:
            // The first figure both picks singular or plural and fills %1$s: figures 3 and 2 give
            // "3 squirrels to free, the field holds 2".
            return TrN("%1$s squirrel to free, the field holds %2$s",
                       "%1$s squirrels to free, the field holds %2$s", p.figures.empty() ? 0 : p.figures[0],
                       {figure(0), figure(1)});
        case K::NoSquirrelGoal:
            return Tr("Set at least one squirrel to free");
        case K::QueueColourMissing:
            return Say(TrNoop("Queue colour %s is not on the field"), figure(0));
        case K::StarsNotRising:
            return Tr("Star scores must rise: one < two < three");
        case K::NoShots:
            return Tr("The level needs at least one shot");
    }
    return p.text;
}

// Turns the refusal kind into a translated sentence. None gives an empty text, and Messages asks
// only when refusal() is not empty.
std::string RefusalText(const play::LevelEdit& e) {
    switch (e.refusalKind()) {
        case play::LevelEdit::Refusal::None:
            return {};
        case play::LevelEdit::Refusal::ShiftsRows:
            return Tr("That cell would shift every row: paint the lowest row's other end first");
        case play::LevelEdit::Refusal::TooManyRows:
            return Say(TrNoop("A field has at most %s rows"), Num(MadeLevel::MAX_ROWS));
    }
    return e.refusal();
}

}  // namespace

// --- The session ---------------------------------------------------------------------------------

void EditorSession::Open(const std::string& levelName, play::LevelEdit levelEdit) {
    // The cursor, scroll, message and check state of an earlier level are replaced here. A new
    // field that belongs to one level needs a line here and in Close.
    name = levelName;
    edit = std::move(levelEdit);
    // Rows count down from 0 at the top of the field, and top is the first row in view. If 10 rows
    // fit and the field has 14, top becomes -4 and rows -4 to -13 show; a field that fits entirely
    // stays at 0.
    top = std::min(0, -(edit->rows() - LevelEditor::VISIBLE_ROWS));
    cursorX = 0;
    // The cursor starts at the left end of the lowest row.
    cursorY = -(edit->rows() - 1);
    message.clear();
    // Letting go of a check begun for the earlier level keeps Update from collecting its result
    // for this one.
    check.reset();
    checked.reset();
    report.reset();
}

void EditorSession::Close() {
    // After Close the next call of LevelEditor::edit() would open a fresh level, so nothing in the
    // editor may touch the session between closing it and leaving the scene.
    name.clear();
    edit.reset();
    check.reset();
    checked.reset();
    report.reset();
    message.clear();
}

// --- The list ------------------------------------------------------------------------------------

void MadeLevelsList::Start() {
    GlobalData::LoadLevelData();
    Refresh();
}

void MadeLevelsList::Update() {
    // Asked in each frame, even while the delete question is open: the browser delivers the chosen
    // file some time after ImportFiles has returned.
    TakeChosenFile();
    // While the question is up only Escape is read here. The return keeps Enter from also opening
    // the level behind it.
    if (deleteConfirm && deleteConfirm->activeSelf()) {
        if (Input::GetKeyDown(Key::Escape)) AskDelete(false);
        return;
    }
    if (Input::GetKeyDown(Key::Escape)) Back();
    // The selection stops at both ends of the list and does not wrap round.
    if (Input::GetKeyDown(Key::Down) && !names.empty())
        Select(std::min(selected + 1, static_cast<int>(names.size()) - 1));
    if (Input::GetKeyDown(Key::Up) && !names.empty()) Select(std::max(selected - 1, 0));
    if (Input::GetKeyDown(Key::Enter) && selected >= 0) OpenSelected();
}

void MadeLevelsList::Refresh() {
    names = MadeLevelStore::List();
    // Deleting the last of three levels leaves selected at 2 with two names, so it moves to 1. An
    // empty list gives -1, which means no selection, and the next line picks the first name once
    // there is one.
    if (selected >= static_cast<int>(names.size())) selected = static_cast<int>(names.size()) - 1;
    if (selected < 0 && !names.empty()) selected = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        // Row i shows name i, so rows beyond the last name are switched off.
        const bool shown = i < names.size();
        rows[i]->gameObject().SetActive(shown);
        if (!shown) continue;
        if (Text* label = rows[i]->gameObject().GetComponentInChildren<Text>()) label->text = names[i];
        if (auto* image = rows[i]->gameObject().GetComponent<Image>())
            image->color = static_cast<int>(i) == selected ? Color::White() : Color{1, 1, 1, 0.55f};
    }
    if (message) {
        std::string line = status;
        if (line.empty() && names.empty()) line = Tr(T::NO_LEVELS);
        // Names beyond the rows are only counted: 12 names on 9 rows add "3 more not shown", after
        // a dash when the line already says something.
        if (names.size() > rows.size())
            line += (line.empty() ? "" : " - ") + TrN("%s more not shown", "%s more not shown",
                                                      static_cast<long long>(names.size() - rows.size()));
        message->text = line;
    }
}

// The index is not checked here; Refresh brings one past the end back to the last name.
void MadeLevelsList::Select(int index) {
    selected = index;
    Refresh();
}

void MadeLevelsList::New() {
    play::LevelEdit edit;
    const std::string name = MadeLevelStore::FreeName();
    std::string error;
    // The empty level is saved before the editor opens, so the name is taken at once and a store
    // that cannot write shows up before any work is done.
    if (!MadeLevelStore::Save(name, edit.level(), error)) {
        status = Say(T::NOT_SAVED, error);
        Refresh();
        return;
    }
    EditorSession::Open(name, std::move(edit));
    SceneManager::LoadScene("LevelEditor");
}

void MadeLevelsList::OpenSelected() {
    // Selected is -1 for an empty list, and the cast to an unsigned index below would turn that
    // into a huge number.
    if (selected < 0 || selected >= static_cast<int>(names.size())) return;
    MadeLevelStore::Loaded loaded = MadeLevelStore::Load(names[static_cast<std::size_t>(selected)]);
    if (!loaded.level) {
        status = Say(T::CANNOT_OPEN, loaded.error);
        Refresh();
        return;
    }
    // The session must be open before the editor scene starts: LevelEditor::edit() begins a new,
    // empty level when it finds none.
    EditorSession::Open(names[static_cast<std::size_t>(selected)], play::LevelEdit(std::move(*loaded.level)));
    SceneManager::LoadScene("LevelEditor");
}

void MadeLevelsList::CopySelected() {
    if (selected < 0 || selected >= static_cast<int>(names.size())) return;
    // Refers into names, which Refresh replaces, so it may be used only before that call.
    const std::string& from = names[static_cast<std::size_t>(selected)];
    MadeLevelStore::Loaded loaded = MadeLevelStore::Load(from);
    std::string error;
    // The trial with " 99" tests whether the name has room for a number at its end. If the longer
    // name would not be valid, the copy is named after "My level" instead.
    const std::string name =
        MadeLevelStore::FreeName(MadeLevelStore::ValidName(from + " 99") ? from : "My level");
    if (!loaded.level)
        status = Say(T::CANNOT_OPEN, loaded.error);
    else if (!MadeLevelStore::Save(name, *loaded.level, error))
        status = Say(T::NOT_SAVED, error);
    else
        status.clear();
    Refresh();
    // Found by name, because the store decides where the copy stands in the list. After a failed
    // load or save the name is absent and the selection stays where it was.
    const auto at = std::find(names.begin(), names.end(), name);
    if (at != names.end()) Select(static_cast<int>(at - names.begin()));
}

void MadeLevelsList::AskDelete(bool ask) {
    // Opening the question needs a selected level; closing it needs none.
    if (ask && (selected < 0 || selected >= static_cast<int>(names.size()))) return;
    if (deleteConfirm) deleteConfirm->SetActive(ask);
}

void MadeLevelsList::DeleteSelected() {
    // Closed first, so the question goes away even if nothing is selected or the delete fails.
    AskDelete(false);
    if (selected < 0 || selected >= static_cast<int>(names.size())) return;
    std::string error;
    status = MadeLevelStore::Delete(names[static_cast<std::size_t>(selected)], error) ? "" : error;
    Refresh();
}

// Takes one of two ways: in the browser it only opens the file chooser, and TakeChosenFile handles
// the file in a later frame; elsewhere ImportAll runs at once and its result goes to Report.
void MadeLevelsList::ImportFiles() {
    // The browser has no folder the player can put files in: its file chooser hands one over.
    if (engine::BrowserFiles::Available()) {
        if (!engine::BrowserFiles::Choose(".level", MadeLevel::MAX_FILE_BYTES)) {
            status = Tr(T::IMPORT_FAILED);
            Refresh();
        }
        return;
    }
    Report(MadeLevelStore::ImportAll());
}

void MadeLevelsList::TakeChosenFile() {
    std::optional<engine::BrowserFiles::Chosen> chosen = engine::BrowserFiles::TakeChosen();
    // Nothing has been chosen yet, which is the usual case from frame to frame.
    if (!chosen) return;
    if (!chosen->error.empty()) {
        const std::string name = MadeLevelStore::GivenFileName(chosen->name);
        engine::Log::Write("Made levels: " + name + " not imported: " + chosen->error);
        // A file the browser failed to deliver is put in the form of a refused import, so that
        // Report words both kinds of failure alike.
        Report({.added = {}, .refused = {name + ": " + chosen->error}});
        return;
    }
    Report(MadeLevelStore::ImportGiven(chosen->name, chosen->contents));
}

// Joins the result into one status line: the added names separated by commas, then each refusal
// after a dash. Files can be added and refused in the same import, and both then show.
void MadeLevelsList::Report(const MadeLevelStore::Imported& imported) {
    std::string line;
    if (!imported.added.empty()) {
        std::string added;
        for (std::size_t i = 0; i < imported.added.size(); ++i) added += (i ? ", " : "") + imported.added[i];
        line = Say(T::IMPORTED, added);
    }
    for (const std::string& refused : imported.refused)
        line += (line.empty() ? "" : " - ") + Say(T::REFUSED, refused);
    // With nothing added and nothing refused, the line names the import folder, so the player
    // knows where to put files.
    if (line.empty()) line = Say(T::IMPORT_NONE, MadeLevelStore::ImportFolder().string());
    status = line;
    Refresh();
}

void MadeLevelsList::Back() {
    SceneManager::LoadScene("HomeScene");
}

void BuildMadeLevelsScene(Scene& scene) {
    CreateMainCamera(scene);
    EnsureFpsOverlay(scene);
    GameObject& canvas = CreateCanvas(scene, "Canvas");
    CreateImage(scene, canvas, Stretch("Background"), "art/background_home.svg");
    auto& list = canvas.AddComponent<MadeLevelsList>();
    Ref<MadeLevelsList> self(list);
    CreateText(scene, canvas, {.name = "Title", .position = {0, 340}, .size = {440, 60}},
               {.text = Tr(T::LIST_TITLE), .fontSize = 40, .display = true});
    // Nine rows run from y = 260 down to 260 - 56 * 8 = -188, which keeps them clear of the
    // message at -250.
    constexpr int SHOWN = 9;
    for (int i = 0; i < SHOWN; ++i) {
        Button& row = SmallButton(scene, canvas, "Level" + std::to_string(i), {0, 260 - 56.0f * i}, {380, 48},
                                  "blue", " ", [self, i] {
                                      if (!self) return;
                                      // The first press on a row selects it and a press on the
                                      // selected row opens it.
                                      if (self->selected == i) {
                                          self->OpenSelected();
                                          return;
                                      }
                                      self->Select(i);
                                  });
        // Button i must land at rows[i]: Refresh and the callback above both use that index to
        // find the level's name.
        list.rows.push_back(Ref<Button>(row));
    }
    list.message = &CreateText(scene, canvas, {.name = "Message", .position = {0, -250}, .size = {460, 50}},
                               Small("", 15));
    const float y1 = -300, y2 = -360;
    Button& add = SmallButton(scene, canvas, "NewButton", {-165, y1}, {140, 50}, "green", Tr(T::NEW), [self] {
        if (self) self->New();
    });
    Button& open = SmallButton(scene, canvas, "OpenButton", {0, y1}, {140, 50}, "green", Tr(T::OPEN), [self] {
        if (self) self->OpenSelected();
    });
    Button& copy =
        SmallButton(scene, canvas, "CopyButton", {165, y1}, {140, 50}, "blue", Tr(T::COPY), [self] {
            if (self) self->CopySelected();
        });
    Button& del =
        SmallButton(scene, canvas, "DeleteButton", {-165, y2}, {140, 50}, "red", Tr(T::DELETE), [self] {
            if (self) self->AskDelete(true);
        });
    Button& import =
        SmallButton(scene, canvas, "ImportButton", {0, y2}, {140, 50}, "orange", Tr(T::IMPORT), [self] {
            if (self) self->ImportFiles();
        });
    Button& back = SmallButton(scene, canvas, "BackButton", {165, y2}, {140, 50}, "red", Tr(T::BACK), [self] {
        if (self) self->Back();
    });
    (void)add, (void)open, (void)copy, (void)del, (void)import, (void)back;

    GameObject& confirm = CreateCanvas(scene, "DeleteConfirm", 5);
    CreateDimmer(scene, confirm);
    Image& panel = CreateImage(scene, confirm, {.name = "Panel", .size = {340, 220}}, "art/panel.svg");
    CreateText(scene, panel.gameObject(), {.name = "Question", .position = {0, 42}, .size = {320, 50}},
               {.text = Tr(T::DELETE_QUESTION),
                .fontSize = 26,
                .color = Color{0.85f, 0.38f, 0.08f, 1},
                .outline = false,
                .display = true});
    Button& yes =
        SmallButton(scene, panel.gameObject(), "YesButton", {-76, -40}, {130, 58}, "red", Tr(T::YES), [self] {
            if (self) self->DeleteSelected();
        });
    Button& no =
        SmallButton(scene, panel.gameObject(), "NoButton", {76, -40}, {130, 58}, "green", Tr(T::NO), [self] {
            if (self) self->AskDelete(false);
        });
    // The focus starts on No, so a hasty Enter deletes nothing.
    AddMenuFocus(scene, confirm, {&yes, &no}, &no).firstKeyShowsFocus = false;
    confirm.SetActive(false);
    list.deleteConfirm = &confirm;
}

// --- The editor ----------------------------------------------------------------------------------

play::LevelEdit& LevelEditor::edit() {
    // Makes the editor work without a level from the list: an empty one opens under a free name
    // and is not stored until Save.
    if (!EditorSession::edit) EditorSession::Open(MadeLevelStore::FreeName(), play::LevelEdit());
    return *EditorSession::edit;
}

void LevelEditor::Start() {
    GlobalData::LoadLevelData();
    // Called for its effect, which is to open a session if there is none.
    edit();
    Refresh();
}

// Turns a place in the visible window into a field cell: with top at -3, window row 2 is y = -5.
// Returns false above or below the field and past the end of the row, whose length depends on y; x
// and y are set in either case.
bool LevelEditor::CellAt(int viewRow, int column, int& x, int& y) {
    y = EditorSession::top - viewRow;
    x = column;
    return y <= 0 && y > -edit().rows() && x < edit().RowCells(y);
}

// The common end of an edit. A changed level makes the old report untrue, so it goes; the last
// message goes too, also when the edit was refused, to make way for the refusal. A running check
// is left alone, since Update compares levels when it finishes.
void LevelEditor::Changed(bool changed) {
    if (changed) EditorSession::report.reset();
    if (changed || !edit().refusal().empty()) EditorSession::message.clear();
    Refresh();
}

void LevelEditor::PressCell(int viewRow, int column) {
    int x = 0, y = 0;
    if (!CellAt(viewRow, column, x, y)) return;
    // The keyboard cursor follows the press, so the arrows go on from there.
    EditorSession::cursorX = x;
    EditorSession::cursorY = y;
    play::LevelEdit& e = edit();
    if (fillMode) {
        // Fill lasts for one press: it is switched off before the row is filled, so the next press
        // paints a single cell again.
        fillMode = false;
        Changed(e.FillRow(y));
        return;
    }
    // A press on a cell that already holds the brush's kind clears it.
    const bool same = e.At(x, y) == e.brush.Code() && e.brush.type != play::Brush::Type::Erase;
    Changed(same ? e.Erase(x, y) : e.Paint(x, y));
}

void LevelEditor::ChooseColour(int colour) {
    // A colour is a plain bubble of it; squirrel, blank, frozen and changing then take that colour.
    edit().brush = {.type = play::Brush::Type::Colour, .colour = colour};
    Refresh();
}

void LevelEditor::ChooseType(play::Brush::Type type) {
    // The colour is kept, so choosing the squirrel after red paints squirrels in red bubbles.
    edit().brush.type = type;
    Refresh();
}

// Adds or removes two rows at the top. Since y counts from the top, a bubble at -4 is at -6 once
// two rows are added above it; after a removal a cursor at -1 would land on 1 and is clamped to 0.
void LevelEditor::ChangeRows(bool more) {
    play::LevelEdit& e = edit();
    const bool changed = more ? e.AddRows() : e.RemoveRows();
    // The rows come and go on top: the cursor stays on its bubble (or the nearest row left).
    if (changed)
        EditorSession::cursorY = std::clamp(EditorSession::cursorY + (more ? -2 : 2), -(e.rows() - 1), 0);
    Changed(changed);
    // After adding, the window moves up towards the new rows. Otherwise Scroll(0) serves only to
    // bring top back into range, which a shorter field may need.
    Scroll(more && changed ? +2 : 0);
}

// A positive count moves the window towards the top of the field. The limits are 0 and the lowest
// top that still fills the window, worked out as in EditorSession::Open.
void LevelEditor::Scroll(int rows) {
    const int lowestTop = std::min(0, -(edit().rows() - VISIBLE_ROWS));
    EditorSession::top = std::clamp(EditorSession::top + rows, lowestTop, 0);
    Refresh();
}

bool LevelEditor::Save() {
    std::string error;
    if (!MadeLevelStore::Save(EditorSession::name, edit().level(), error)) {
        EditorSession::message = Say(T::NOT_SAVED, error);
        Refresh();
        return false;
    }
    // Reached only when the store has the level, so a failed save leaves it dirty and Back keeps
    // the editor open.
    edit().MarkSaved();
    EditorSession::message = Tr(T::SAVED);
    Refresh();
    return true;
}

void LevelEditor::Play() {
    // The result is not tested: the trial game gets the level through MadeLevel::playing below,
    // not from the stored file, so a failed save does not stop it.
    Save();
    MadeLevel::playing = edit().level();
    MadeLevel::playingName = EditorSession::name;
    EditorSession::playing = true;
    // Mode and level are set before LoadScene because the game scene takes them from GlobalData.
    // The session is not closed, which keeps the edit for the player's return.
    GlobalData::gameMode = GlobalData::GameMode::PUZZLE_MODE;
    GlobalData::SetCurrentLevel(1);
    SceneManager::LoadScene("GameScene");
}

// Starts playing the level in the background. The check gets a setup of its own, built from the
// level as it is now, so the player can go on editing meanwhile.
void LevelEditor::StartCheck() {
    const MadeLevel& level = edit().level();
    play::LevelSetup setup;
    setup.map = level.Map();
    setup.shots = level.shots;
    setup.requiredSquirrels = level.requiredSquirrels;
    std::copy(level.starScores, level.starScores + 3, setup.starScores);
    EditorSession::report.reset();
    // Remembers the level as it was when the check began; Update compares it with the edited one
    // to decide whether the result still counts.
    EditorSession::checked = level;
    EditorSession::check = std::make_shared<play::BackgroundCheck>(std::move(setup), play::CheckOptions{});
    Refresh();
}

void LevelEditor::UseProposal() {
    if (!EditorSession::report || EditorSession::report->proposedShots <= 0) return;
    // Copied because Changed clears the session's report, while the proposal is still needed as
    // the argument and to be put back afterwards.
    const play::CheckReport report = *EditorSession::report;
    Changed(edit().SetTable(report.proposedShots, report.proposedStars.data()));
    EditorSession::report = report;  // the figures still hold: they were played with the level as it is
    // Changed has already redrawn the screen without the report, so it is drawn once more with it.
    Refresh();
}

void LevelEditor::Export() {
    std::string where, error;
    // The store's export runs first on every platform. Where browser files are available the level
    // is then offered as a download; elsewhere the message tells where the store wrote it.
    if (!MadeLevelStore::Export(EditorSession::name, edit().level(), where, error))
        EditorSession::message = Say(T::NOT_SAVED, error);
    else if (!engine::BrowserFiles::Available())
        EditorSession::message = Say(T::EXPORTED, where);
    else if (engine::BrowserFiles::Download(EditorSession::name + ".level", edit().level().Format()))
        EditorSession::message = Say(T::DOWNLOADED, EditorSession::name + ".level");
    else
        EditorSession::message = Tr(T::NOT_DOWNLOADED);
    Refresh();
}

void LevelEditor::Back() {
    if (edit().dirty() && !Save()) return;  // the message says why; nothing is lost
    // Closed only when there was nothing to save or the save worked, since closing throws the edit
    // away.
    EditorSession::Close();
    SceneManager::LoadScene("MadeLevels");
}

// The order matters because Refresh shows two lines and merely counts the others: a refused edit
// comes first, then the rules the level breaks, then the last message.
std::vector<std::string> LevelEditor::Messages() const {
    std::vector<std::string> out;
    // Read without a test: Refresh, which calls this, has already opened a session through edit().
    const play::LevelEdit& e = *EditorSession::edit;
    if (!e.refusal().empty()) out.push_back(RefusalText(e));
    for (const play::LevelProblem& p : play::CheckLevel(e.level())) out.push_back(ProblemText(p));
    if (!EditorSession::message.empty()) out.push_back(EditorSession::message);
    // The level counts as ready only when no refusal, no broken rule and no message is left to
    // show.
    if (out.empty()) out.push_back(Tr(T::READY));
    return out;
}

void LevelEditor::Update() {
    play::LevelEdit& e = edit();
    if (EditorSession::check) {
        if (progressFill) progressFill->fillAmount = EditorSession::check->Progress();
        if (EditorSession::check->Done()) {
            // The levels are compared by content, so a change that was undone before the check
            // ended still lets the result count.
            if (EditorSession::checked == e.level())
                EditorSession::report = EditorSession::check->Report();
            else
                EditorSession::message = Tr(T::CHECK_STALE);
            // Let go before the redraw, because Refresh shows the progress bar and the checking
            // text for as long as a check exists.
            EditorSession::check.reset();
            Refresh();
        }
    }
    // The return is needed: Back may have closed the session, and e and the cursor work below rely
    // on the open edit.
    if (Input::GetKeyDown(Key::Escape)) {
        Back();
        return;
    }
    const float wheel = Input::mouseScrollDelta();
    if (Input::GetKeyDown(Key::PageUp) || wheel > 0) Scroll(+2);
    if (Input::GetKeyDown(Key::PageDown) || wheel < 0) Scroll(-2);
    // References into the session, so the key steps below move the stored cursor directly.
    int& cx = EditorSession::cursorX;
    int& cy = EditorSession::cursorY;
    bool moved = false;
    if (Input::GetKeyDown(Key::Left)) cx = std::max(0, cx - 1), moved = true;
    // Only the left end is held here; the clamp below stops the cursor at the last cell of its
    // row.
    if (Input::GetKeyDown(Key::Right)) cx = cx + 1, moved = true;
    if (Input::GetKeyDown(Key::Up)) cy = std::min(0, cy + 1), moved = true;
    if (Input::GetKeyDown(Key::Down)) cy = std::max(-(e.rows() - 1), cy - 1), moved = true;
    // Rows can differ in length, so a step up or down may leave the column past the end: column 10
    // in a row of 10 cells becomes 9. It runs in each frame, as other edits can change the rows
    // too.
    cx = std::clamp(cx, 0, e.RowCells(cy) - 1);
    if (moved) {
        // The cursor's row stays in view.
        if (cy > EditorSession::top) EditorSession::top = cy;
        // If 10 rows fit and top is -2, the window ends at -11. A cursor at -12 then moves top to
        // -12 + 10 - 1 = -3, which puts it on the last visible row.
        if (cy <= EditorSession::top - VISIBLE_ROWS) EditorSession::top = cy + VISIBLE_ROWS - 1;
        Refresh();
    }
    // PressCell takes a window row, and top - cy is CellAt's formula turned round. It also holds
    // when the wheel has scrolled the cursor's row out of view.
    if (Input::GetKeyDown(Key::Space)) PressCell(EditorSession::top - cy, cx);
    if (Input::GetKeyDown(Key::Backspace)) Changed(e.Erase(cx, cy));
    // Steps through the colours and wraps: with ten, 3 % 10 + 1 is 4 and 10 % 10 + 1 is 1. Going
    // through ChooseColour also turns a special brush back into a plain one.
    if (Input::GetKeyDown(Key::Tab)) ChooseColour(e.brush.colour % play::kind::COLOURS + 1);
}

// Redraws cells, rings, texts and buttons from the session. Apart from each view's shownCode it
// depends on nothing drawn before, so it can follow any change.
void LevelEditor::Refresh() {
    play::LevelEdit& e = edit();
    const MapData& map = e.map();
    // The board's shift depends on the map, so it is worked out again for each redraw and not
    // kept.
    const float offset = (BOARD_X + play::Grid::PuzzleDisplacement(map)) * PX;
    for (int r = 0; r < VISIBLE_ROWS; ++r)
        for (int k = 0; k < COLUMNS; ++k) {
            // The views were stored row by row: if a row has 11 columns, row 2, column 3 is at 2 *
            // 11 + 3 = 25.
            CellView& view = cells[static_cast<std::size_t>(r) * COLUMNS + static_cast<std::size_t>(k)];
            int x = 0, y = 0;
            const bool shown = CellAt(r, k, x, y);
            if (!view.button) continue;
            view.button->gameObject().SetActive(shown);
            if (!shown) continue;
            // Only x is taken from the grid. The height comes from the window row r, which is what
            // lets the field scroll under fixed rows of views.
            const Vec3 centre = play::Grid::CellCentre({x, y}, map.isStartWithLeft);
            auto* rect = view.button->gameObject().GetComponent<RectTransform>();
            if (rect)
                rect->anchoredPosition = {offset + centre.x * PX, FIELD_TOP - CELL * static_cast<float>(r)};
            const int code = e.At(x, y);
            std::string overlay;
            const std::string art = ArtOf(code, overlay);
            // New sprites are made only when this view has to show another code. Scrolling brings
            // other codes into the view and is caught by the same test.
            if (code != view.shownCode) {
                view.image->sprite = MakeSprite(art, {BUBBLE, BUBBLE});
                view.overlay->sprite =
                    overlay.empty() ? nullptr : MakeSprite(overlay, {BUBBLE * 0.8f, BUBBLE * 0.8f});
                view.overlay->gameObject().SetActive(!overlay.empty());
                view.shownCode = code;
            }
            // An empty cell is no problem; a bubble is one when its code is unknown or it lies
            // outside the walls.
            const bool bad = code != 0 && (!play::KnownKind(code) || !play::InsideWalls(map, x, y));
            view.image->color = code == 0 ? EMPTY_CELL : bad ? PROBLEM : Color::White();
            // The ring takes its place from the cursor's cell as that cell is laid out, so it
            // needs no position formula of its own.
            if (cursorRing && x == EditorSession::cursorX && y == EditorSession::cursorY && rect) {
                if (auto* ring = cursorRing->gameObject().GetComponent<RectTransform>())
                    ring->anchoredPosition = rect->anchoredPosition;
            }
        }
    if (cursorRing) {
        // The window covers top down to top - VISIBLE_ROWS + 1. With the cursor outside it the
        // loop has not moved the ring, so it is hidden instead of marking a wrong cell.
        const bool inView = EditorSession::cursorY <= EditorSession::top &&
                            EditorSession::cursorY > EditorSession::top - VISIBLE_ROWS;
        cursorRing->gameObject().SetActive(inView);
    }
    const MadeLevel& level = e.level();
    if (title) title->text = EditorSession::name + (e.dirty() ? " *" : "");
    if (table)
        table->text =
            Fill(Tr(T::TABLE), {Num(level.shots), Num(level.requiredSquirrels), Num(level.starScores[0]),
                                Num(level.starScores[1]), Num(level.starScores[2])});
    if (brushName) brushName->text = fillMode ? Say(T::FILL_ON, BrushLabel(e.brush)) : BrushLabel(e.brush);
    if (messages) {
        const std::vector<std::string> lines = Messages();
        std::string text;
        // Two lines are shown and the rest counted: five messages end in "(+3)".
        for (std::size_t i = 0; i < lines.size() && i < 2; ++i) text += (i ? "\n" : "") + lines[i];
        if (lines.size() > 2) text += " (+" + std::to_string(lines.size() - 2) + ")";
        messages->text = text;
    }
    if (progressBar) progressBar->SetActive(EditorSession::check != nullptr);
    if (checkText) {
        std::string text;
        if (EditorSession::check) {
            text = Tr(T::CHECKING);
        } else if (const std::optional<play::CheckReport>& r = EditorSession::report) {
            // The labels belong to the report's players by position; the two bytes after the digit
            // are the degree sign in UTF-8. The loop stops at the shorter of the two lists.
            const std::string names[] = {Tr(T::CLEAN_PLAYER), "2\xC2\xB0", "4\xC2\xB0"};
            for (std::size_t p = 0; p < r->players.size() && p < std::size(names); ++p)
                text += std::string(p ? "  " : "") + names[p] + " " + Num(r->players[p].wins) + "/" +
                        Num(r->players[p].games);
            // The median comes from the first player alone, and is 0 when the report has no
            // players.
            text += "  " +
                    TrN("median %s shot", "median %s shots",
                        r->players.empty() ? 0 : r->players[0].medianShotsUsed) +
                    "\n";
            // A level found unwinnable gets no proposal line. If it is winnable but no shots are
            // proposed, the second line stays empty.
            if (r->unwinnable)
                text += Tr(T::UNWINNABLE);
            else if (r->proposedShots > 0)
                text += TrN("proposed: %1$s shot, stars %2$s / %3$s / %4$s",
                            "proposed: %1$s shots, stars %2$s / %3$s / %4$s", r->proposedShots,
                            {Num(r->proposedShots), Num(r->proposedStars[0]), Num(r->proposedStars[1]),
                             Num(r->proposedStars[2])});
        }
        checkText->text = text;
    }
    // Visible under the same condition that UseProposal tests, so a press on it has a proposal to
    // apply.
    if (useButton)
        useButton->gameObject().SetActive(EditorSession::report && EditorSession::report->proposedShots > 0);
    // The brush ring sits on the chosen colour or kind.
    const int chosen = e.brush.type == play::Brush::Type::Colour
                           ? e.brush.colour - 1
                           : play::kind::COLOURS + static_cast<int>(e.brush.type) - 1;
    // The index runs through the colours first and then the kinds: with ten colours, colour 3 is
    // button 2 and the type with enum value 1 is button 10. An index without a button leaves the
    // ring where it is.
    if (brushRing && chosen >= 0 && chosen < static_cast<int>(brushButtons.size()) &&
        brushButtons[static_cast<std::size_t>(chosen)]) {
        auto* from =
            brushButtons[static_cast<std::size_t>(chosen)]->gameObject().GetComponent<RectTransform>();
        auto* to = brushRing->gameObject().GetComponent<RectTransform>();
        if (from && to) to->anchoredPosition = from->anchoredPosition;
    }
}

// Creates the widgets and hands the editor those that change later. Many start empty or at a
// provisional place, because Refresh, first called from Start, fills in texts, positions and
// pictures.
void BuildLevelEditorScene(Scene& scene) {
    CreateMainCamera(scene);
    EnsureFpsOverlay(scene);
    GameObject& canvas = CreateCanvas(scene, "Canvas");
    CreateImage(scene, canvas, Stretch("Background"), "art/background_game.svg");
    auto& editor = canvas.AddComponent<LevelEditor>();
    Ref<LevelEditor> self(editor);
    using Type = play::Brush::Type;

    // The walls of the field, as on the game screen.
    const float left = play::Walls::LeftWall * PX, right = play::Walls::RightWall * PX;
    // Marks the field from y = 320 down to -120 and takes no presses itself.
    CreateImage(scene, canvas,
                {.name = "FieldShade", .position = {(left + right) / 2, 100}, .size = {right - left, 440}},
                "", Color{0, 0, 0, 0.18f})
        .raycastTarget = false;

    editor.title = &CreateText(scene, canvas, {.name = "Title", .position = {20, 378}, .size = {360, 36}},
                               Small("", 22));
    SmallButton(scene, canvas, "BackButton", {-200, 378}, {70, 36}, "red", Tr(T::BACK), [self] {
        if (self) self->Back();
    });
    SmallButton(scene, canvas, "SaveButton", {200, 378}, {70, 36}, "green", Tr(T::SAVE), [self] {
        if (self) self->Save();
    });
    // Undo, Redo and Mirror pass their result to Changed, and ChangeRows calls it on its own. Fill
    // alters no level, only the mode that PressCell reads, so a plain Refresh is enough.
    const std::pair<std::string_view, std::function<void()>> tools[] = {
        {T::UNDO,
         [self] {
             if (self) self->Changed(self->edit().Undo());
         }},
        {T::REDO,
         [self] {
             if (self) self->Changed(self->edit().Redo());
         }},
        {T::MIRROR,
         [self] {
             if (self) self->Changed(self->edit().Mirror());
         }},
        {T::FILL,
         [self] {
             if (!self) return;
             self->fillMode = !self->fillMode;
             self->Refresh();
         }},
        {T::ROWS_MORE,
         [self] {
             if (self) self->ChangeRows(true);
         }},
        {T::ROWS_LESS,
         [self] {
             if (self) self->ChangeRows(false);
         }},
    };
    // Object names for the tools above, matched by position: both lists must keep the same order,
    // and the loop below their number, six.
    const char* const toolNames[] = {"UndoButton", "RedoButton",     "MirrorButton",
                                     "FillButton", "RowsMoreButton", "RowsLessButton"};
    for (int i = 0; i < 6; ++i)
        SmallButton(scene, canvas, toolNames[i], {-200 + 80.0f * i, 336}, {76, 34}, "blue",
                    Tr(tools[i].first), tools[i].second);

    // Built row by row, as the index in Refresh expects. The x of 0 is provisional, since the real
    // one depends on the map.
    for (int r = 0; r < LevelEditor::VISIBLE_ROWS; ++r)
        for (int k = 0; k < LevelEditor::COLUMNS; ++k) {
            LevelEditor::CellView view;
            Image& image = CreateImage(scene, canvas,
                                       {.name = "Cell" + std::to_string(r) + "_" + std::to_string(k),
                                        .position = {0, FIELD_TOP - CELL * static_cast<float>(r)},
                                        .size = {BUBBLE, BUBBLE}},
                                       "art/dot.svg", EMPTY_CELL);
            auto& button = image.gameObject().AddComponent<Button>();
            button.targetGraphic = &image;
            // Captures the place in the window, not a field cell. PressCell works out the cell
            // from the current scroll, so the listeners hold good when the rows move.
            button.AddListener([self, r, k] {
                if (self) self->PressCell(r, k);
            });
            Image& overlay = CreateImage(scene, image.gameObject(),
                                         {.name = "Mark", .size = {BUBBLE * 0.8f, BUBBLE * 0.8f}}, "");
            // The mark covers most of the bubble, so it must let presses through to the cell's
            // button.
            overlay.raycastTarget = false;
            overlay.gameObject().SetActive(false);
            view.image = &image;
            view.overlay = &overlay;
            view.button = &button;
            editor.cells.push_back(view);
        }
    Image& cursor = CreateImage(scene, canvas, {.name = "Cursor", .size = {BUBBLE + 6, BUBBLE + 6}},
                                "art/focus_ring.svg");
    // Lies over the cell under the cursor, which must still receive presses.
    cursor.raycastTarget = false;
    editor.cursorRing = &cursor;

    editor.messages = &CreateText(
        scene, canvas, {.name = "Messages", .position = {0, -168}, .size = {470, 40}}, Small("", 15));
    // The brushes: ten colours, then the kinds.
    for (int c = 1; c <= play::kind::COLOURS; ++c) {
        Image& image = CreateImage(scene, canvas,
                                   {.name = "Colour" + std::to_string(c),
                                    .position = {-211 + 47.0f * (c - 1), -212},
                                    .size = {40, 40}},
                                   "art/bubble_" + std::to_string(c) + ".svg");
        auto& b = image.gameObject().AddComponent<Button>();
        b.targetGraphic = &image;
        b.AddListener([self, c] {
            if (self) self->ChooseColour(c);
        });
        // Colour c becomes button c - 1, which Refresh counts on to place the brush ring.
        editor.brushButtons.push_back(Ref<Button>(b));
    }
    // Refresh finds a kind's button from its enum value, so this list must follow the order of
    // Brush::Type after Colour. A type added in the middle of the enum goes in the same place
    // here.
    const std::pair<Type, std::string> kinds[] = {
        {Type::Squirrel, "art/squirrel_face.svg"}, {Type::Blank, "art/blank_1.svg"},
        {Type::Frozen, "art/frost.svg"},           {Type::Changing, "art/changing_1.svg"},
        {Type::Iron, "art/bubble_iron.svg"},       {Type::Thunder, "art/bubble_thunder.svg"},
        {Type::Anchor, "art/bubble_anchor.svg"},   {Type::Plasma, "art/bubble_plasma.svg"},
        {Type::Random, "art/bubble_random.svg"},   {Type::Rainbow, "art/bubble_rainbow.svg"},
        {Type::Bomb, "art/bubble_bomb.svg"},       {Type::Erase, "art/icon_close.svg"},
    };
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        const Type type = kinds[i].first;
        play::Brush named{.type = type, .colour = 1};
        std::string name = named.Name();
        // Keeps the first word of the brush's English name, or the whole name if it has no space.
        // The next line makes its first letter a capital and needs it to be a lower-case one:
        // "iron" becomes "KindIron".
        name = name.substr(0, name.find(' '));
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        Image& image = CreateImage(scene, canvas,
                                   {.name = "Kind" + name,
                                    .position = {-214 + 39.0f * static_cast<float>(i), -258},
                                    .size = {36, 36}},
                                   kinds[i].second);
        auto& b = image.gameObject().AddComponent<Button>();
        b.targetGraphic = &image;
        b.AddListener([self, type] {
            if (self) self->ChooseType(type);
        });
        editor.brushButtons.push_back(Ref<Button>(b));
    }
    Image& ring = CreateImage(scene, canvas, {.name = "BrushRing", .size = {46, 46}}, "art/focus_ring.svg");
    ring.raycastTarget = false;
    editor.brushRing = &ring;
    editor.brushName = &CreateText(scene, canvas, {.name = "Brush", .position = {0, -286}, .size = {300, 20}},
                                   Small("", 14));

    // The table fields: shots, squirrels and the three star scores, each with - and +.
    editor.table = &CreateText(scene, canvas, {.name = "Table", .position = {0, -306}, .size = {470, 22}},
                               Small("", 15));
    // One number of the level's table: the stem of its object names, its label, and how a step of
    // -1 or +1 is applied to the edit.
    struct Field {
        std::string name;
        std::string label;
        std::function<void(play::LevelEdit&, int)> step;
    };
    const Field fields[] = {
        {"Shots", Tr(T::SHOTS), [](play::LevelEdit& e, int d) { e.SetShots(e.level().shots + d); }},
        {"Squirrels", Tr(T::SQUIRRELS),
         [](play::LevelEdit& e, int d) { e.SetSquirrels(e.level().requiredSquirrels + d); }},
        {"Star1", Say(T::STAR_N, Num(1)),
         [](play::LevelEdit& e, int d) { e.SetStar(0, e.level().starScores[0] + d * STAR_STEP); }},
        {"Star2", Say(T::STAR_N, Num(2)),
         [](play::LevelEdit& e, int d) { e.SetStar(1, e.level().starScores[1] + d * STAR_STEP); }},
        {"Star3", Say(T::STAR_N, Num(3)),
         [](play::LevelEdit& e, int d) { e.SetStar(2, e.level().starScores[2] + d * STAR_STEP); }},
    };
    for (int i = 0; i < 5; ++i) {
        const float x = -192 + 96.0f * static_cast<float>(i);
        // Copied for the listeners to hold, as they outlive the local fields array.
        const auto step = fields[i].step;
        // The direction also sets the side: - stands 22 pixels left of the field's centre and + 22
        // right, which leaves 2 pixels between two buttons 42 wide.
        for (int d : {-1, +1}) {
            SmallButton(scene, canvas, fields[i].name + (d < 0 ? "Less" : "More"), {x + 22.0f * d, -334},
                        {42, 30}, d < 0 ? "orange" : "green", d < 0 ? "-" : "+", [self, step, d] {
                            if (!self) return;
                            step(self->edit(), d);
                            // Steps return nothing, so each press counts as a change: a report
                            // made with the earlier figures is dropped and the table redrawn.
                            self->Changed(true);
                        });
        }
        CreateText(scene, canvas, {.name = fields[i].name + "Label", .position = {x, -356}, .size = {90, 16}},
                   Small(fields[i].label, 12));
    }

    SmallButton(scene, canvas, "PlayButton", {-170, -384}, {120, 30}, "green", Tr(T::PLAY), [self] {
        if (self) self->Play();
    });
    SmallButton(scene, canvas, "CheckButton", {-45, -384}, {120, 30}, "blue", Tr(T::CHECK), [self] {
        if (self) self->StartCheck();
    });
    SmallButton(scene, canvas, "ExportButton", {80, -384}, {110, 30}, "orange", Tr(T::EXPORT), [self] {
        if (self) self->Export();
    });
    // Kept by the editor because Refresh shows it only while a report proposes shots.
    editor.useButton =
        &SmallButton(scene, canvas, "UseButton", {194, -384}, {90, 30}, "green", Tr(T::USE), [self] {
            if (self) self->UseProposal();
        });

    // The check's progress and figures, over the top of the field.
    GameObject& bar =
        CreateElement(scene, canvas, {.name = "CheckProgress", .position = {0, -108}, .size = {300, 8}});
    CreateImage(scene, bar, Stretch("Back"), "", Color{0, 0, 0, 0.5f}).raycastTarget = false;
    Image& fill = CreateImage(scene, bar, Stretch("Fill"), "", Color{0.3f, 0.85f, 0.35f, 1});
    fill.raycastTarget = false;
    // Drawn in part according to fillAmount, which starts at 0 and follows the check's Progress in
    // Update.
    fill.filled = true;
    fill.fillAmount = 0;
    editor.progressFill = &fill;
    editor.progressBar = &bar;
    // Has room for the two lines Refresh writes: wins and median above, the proposal or the
    // verdict below.
    editor.checkText = &CreateText(
        scene, canvas, {.name = "CheckFigures", .position = {0, -132}, .size = {470, 34}}, Small("", 14));
}
