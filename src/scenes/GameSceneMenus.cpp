// The game scene's menus: pop-up panels on their own canvas above the HUD.
#include <functional>
#include <string>
#include <vector>

#include "audio/AudioChannelSetting.h"
#include "audio/AudioMix.h"
#include "audio/GameAudioSetting.h"
#include "gameplay/GameplayController.h"
#include "platform/resources/Translation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/BubbleTips.h"
#include "scenes/EndlessScoreLabel.h"
#include "scenes/GameLanguage.h"
#include "scenes/GameSceneController.h"
#include "scenes/GameSceneParts.h"
#include "scenes/GameSceneValues.h"
#include "scenes/LoseSummary.h"
#include "scenes/MenuKeys.h"
#include "scenes/MenuShade.h"
#include "scenes/UiFactory.h"
#include "scenes/UiWorldLink.h"

using namespace engine;
using V = GameSceneValues;

namespace {

const Color kInk{0.42f, 0.25f, 0.1f, 1};
const Color kTitleInk{0.85f, 0.38f, 0.08f, 1};

using MenuAction = void (GameSceneController::*)();

// Makes a button handler out of a menu method without parameters. The Ref is tested at the press
// and not here, so a button that outlives the controller does nothing.
std::function<void()> Call(GameSceneController& menus, MenuAction action) {
    Ref<GameSceneController> target(menus);
    return [target, action] {
        if (target) (target.Get()->*action)();
    };
}

// The outer object fills the canvas and the inner one has the panel's fixed size. Contents go into
// `panel`; components that concern the whole menu, such as the focus, the keys or the lose
// summary, go onto `menu`. Both are references, so a Panel serves while a menu is being built and
// is not kept.
struct Panel {
    GameObject& menu;   ///< shown, hidden and scaled as a whole
    GameObject& panel;  ///< the wooden frame the contents sit on
};

Panel BuildPanel(Scene& scene, GameObject& canvas, const std::string& name, Vec2 size,
                 const std::string& title) {
    GameObject& menu = CreateElement(scene, canvas, Stretch(name));
    Image& panel = CreateImage(scene, menu, {.name = "Panel", .size = size}, "art/panel.svg");
    // Places the title 56 below the panel's top edge: on a panel 400 high its centre is at 200 -
    // 56 = 144. BuildLoseMenu looks this object up by the name "Title", so the two have to change
    // together.
    CreateText(scene, panel.gameObject(),
               {.name = "Title", .position = {0, size.y / 2 - 56}, .size = {size.x, 50}},
               {.text = title,
                .fontSize = V::MENU_TITLE_FONT,
                .color = kTitleInk,
                .outline = false,
                .display = true});
    // Hidden before the contents are added, so an unfinished menu does not show. Opening it later
    // means activating `menu`, not `panel`.
    menu.SetActive(false);
    return {menu, panel.gameObject()};
}

// Takes its width from PANEL_SIZE, leaving 30 free on either side, so it suits panels of that
// size. The smaller missing-level panel makes its own text for this reason.
Text& PanelText(Scene& scene, GameObject& panel, const std::string& name, float y, const std::string& text) {
    return CreateText(scene, panel, {.name = name, .position = {0, y}, .size = {V::PANEL_SIZE.x - 60, 40}},
                      {.text = text, .fontSize = V::MENU_TEXT_FONT, .color = kInk, .outline = false});
}

// `art` is the colour in the picture's file name: "green" loads art/button_green.svg, so a new
// colour needs a picture named that way.
Button& WideButton(Scene& scene, GameObject& panel, const std::string& name, float y, const std::string& art,
                   const std::string& label, std::function<void()> onClick) {
    return CreateButton(scene, panel, {.name = name, .position = {0, y}, .size = V::WIDE_BUTTON_SIZE},
                        "art/button_" + art + ".svg", label, std::move(onClick));
}

// The icon's name also names the object: "home" makes "homeButton".
Button& RoundButton(Scene& scene, GameObject& panel, const std::string& icon, Vec2 position,
                    std::function<void()> onClick) {
    return CreateIconButton(
        scene, panel,
        {.name = icon + "Button", .position = position, .size = {V::ROUND_BUTTON_SIZE, V::ROUND_BUTTON_SIZE}},
        icon, std::move(onClick));
}

// The arrows walk `row` from `first`, Enter or A presses, Escape or B presses `back`.
void AddMenuKeys(Scene& scene, GameObject& menu, std::vector<Button*> row, Button& first, Button& back) {
    // Moving the row hands over pointers, not buttons, so `first` and `back` still refer to the
    // same buttons afterwards.
    AddMenuFocus(scene, menu, std::move(row), &first);
    menu.AddComponent<MenuKeys>().back = &back;
}

// Builds the pause menu and adds its level caption to the controller's list, where the HUD's
// caption is too, so that both are rewritten together.
GameObject& BuildPauseMenu(Scene& scene, GameObject& canvas, GameplayController& controller,
                           GameSceneController& menus) {
    Panel p = BuildPanel(scene, canvas, "PauseMenu", V::PANEL_SIZE, Tr("Paused"));
    controller.txtLevelLabels.push_back(
        &PanelText(scene, p.panel, "txtLevel", 120, Fill(Tr("Level : %s"), {"1"})));
    // Resume calls PauseGame because that method is a switch: this menu shows while the game is
    // paused, so the press takes the closing branch.
    Button& resume = WideButton(scene, p.panel, "ResumeButton", 40, "green", Tr("Resume"),
                                Call(menus, &GameSceneController::PauseGame));
    Button& restart = WideButton(scene, p.panel, "RestartButton", -44, "orange", Tr("Restart"),
                                 Call(menus, &GameSceneController::RestartLevel));
    Button& settings =
        RoundButton(scene, p.panel, "settings", {-60, -140}, Call(menus, &GameSceneController::OpenSetting));
    Button& home =
        RoundButton(scene, p.panel, "home", {60, -140}, Call(menus, &GameSceneController::GoToHomeScene));
    // Escape (the pad's B) and Start close the pause menu through the gameplay controller.
    AddMenuFocus(scene, p.menu, {&resume, &restart, &settings, &home});
    return p.menu;
}

Button& BuildTipsButton(Scene& scene, GameObject& panel, float y) {
    // Made without an action, because the handler below needs the button's own label, which exists
    // once the button does.
    Button& tips =
        CreateButton(scene, panel, {.name = "TipsButton", .position = {0, y}, .size = V::SETTINGS_TIPS_SIZE},
                     "art/button_orange.svg", Tr("Show Tips Again"), nullptr);
    Ref<Text> label = tips.gameObject().GetComponentInChildren<Text>();
    // The changed label is the player's sign that the press worked. Nothing here sets it back, so
    // a second press shows the same words.
    tips.AddListener([label] {
        BubbleTips::ForgetAll();
        if (label) label->text = Tr("Tips Will Show");
    });
    return tips;
}

// The pivot on the left makes SETTINGS_LABEL_X the start of the text, so labels of different
// lengths line up in one column. The language row passes a width of its own.
Text& RowLabel(Scene& scene, GameObject& panel, const std::string& name, const std::string& text, float y,
               float width = V::SETTINGS_LABEL_WIDTH) {
    return CreateText(scene, panel,
                      {.name = name + "Label",
                       .pivot = {0, 0.5f},
                       .position = {V::SETTINGS_LABEL_X, y},
                       .size = {width, 40}},
                      {.text = text,
                       .fontSize = V::MENU_TEXT_FONT,
                       .color = kInk,
                       .alignment = TextAlign::MiddleLeft,
                       .outline = false});
}

// Has no action yet; the caller adds a listener that reaches the row's setting component.
Button& SmallButton(Scene& scene, GameObject& panel, const std::string& name, Vec2 position,
                    const std::string& label) {
    const float size = V::SETTINGS_SMALL_BUTTON;
    return CreateButton(scene, panel, {.name = name, .position = position, .size = {size, size}},
                        "art/button_round.svg", label, nullptr);
}

/// The sound switch: the master over music and effects, saved as before.
Button& BuildSoundRow(Scene& scene, GameObject& panel, float y) {
    RowLabel(scene, panel, "Sound", Tr("Sound"), y);
    const float size = V::SETTINGS_SWITCH_SIZE;
    // Created without an action because its handler calls a component that sits on the button
    // itself and so can only be added afterwards.
    Button& sound = CreateIconButton(
        scene, panel, {.name = "sound_onButton", .position = {V::SETTINGS_SWITCH_X, y}, .size = {size, size}},
        "sound_on", nullptr);
    auto& setting = sound.gameObject().AddComponent<GameAudioSetting>();
    // The picture takes 72 percent of the button, so a switch of 50 gets an icon of 36 and a rim
    // around it.
    const Vec2 iconSize = Vec2{size, size} * 0.72f;
    // The picture for on comes first and the one for off second, as in the channel rows.
    setting.spriteSound = {MakeSprite("art/icon_sound_on.svg", iconSize),
                           MakeSprite("art/icon_sound_off.svg", iconSize)};
    // Relies on CreateIconButton giving the button a child named "Icon". The result of Find is
    // used unchecked, so that child has to exist under this name.
    setting.buttonSound = sound.gameObject().transform().Find("Icon")->gameObject().GetComponent<Image>();
    Ref<GameAudioSetting> target(setting);
    sound.AddListener([target] {
        if (target) target->ClickButtonSound();
    });
    return sound;
}

/// Music or effects: a switch, then softer, the volume, louder.
std::vector<Button*> BuildChannelRow(Scene& scene, GameObject& panel, const std::string& name,
                                     const std::string& label, AudioMix::Channel channel, float y) {
    // `name` builds the object names and is not translated, while `label` is what the player
    // reads. "Music" gives MusicLabel, MusicSwitch, MusicSofter, MusicVolume and MusicLouder.
    RowLabel(scene, panel, name, label, y);
    const float size = V::SETTINGS_SWITCH_SIZE;
    Button& toggle = CreateIconButton(
        scene, panel, {.name = name + "Switch", .position = {V::SETTINGS_SWITCH_X, y}, .size = {size, size}},
        "sound_on", nullptr);
    auto& setting = toggle.gameObject().AddComponent<AudioChannelSetting>();
    // Tells the component which of the two channels this row works on; the rows are otherwise
    // built alike.
    setting.channel = channel;
    const Vec2 iconSize = Vec2{size, size} * 0.72f;
    setting.spriteSwitch = {MakeSprite("art/icon_sound_on.svg", iconSize),
                            MakeSprite("art/icon_sound_off.svg", iconSize)};
    setting.switchIcon = toggle.gameObject().transform().Find("Icon")->gameObject().GetComponent<Image>();
    Button& softer = SmallButton(scene, panel, name + "Softer", {V::SETTINGS_SOFTER_X, y}, "-");
    // Starts empty and is handed to the setting component, which has the volume to show.
    setting.txtVolume =
        &CreateText(scene, panel,
                    {.name = name + "Volume",
                     .position = {V::SETTINGS_VOLUME_X, y},
                     .size = {V::SETTINGS_VOLUME_WIDTH, 36}},
                    {.text = "", .fontSize = V::SETTINGS_VOLUME_FONT, .color = kInk, .outline = false});
    Button& louder = SmallButton(scene, panel, name + "Louder", {V::SETTINGS_LOUDER_X, y}, "+");
    // The three buttons share the one component on the switch, so they act on the same channel and
    // the same volume text.
    Ref<AudioChannelSetting> target(setting);
    toggle.AddListener([target] {
        if (target) target->Toggle();
    });
    softer.AddListener([target] {
        if (target) target->Softer();
    });
    louder.AddListener([target] {
        if (target) target->Louder();
    });
    // This is the order in which BuildOptionMenu adds them to the menu's focus list.
    return {&toggle, &softer, &louder};
}

/// The language: the system's ("Automatic") or one the player picks, saved with the settings.
Button& BuildLanguageRow(Scene& scene, GameObject& panel, float y) {
    RowLabel(scene, panel, "Language", Tr("Language"), y, V::SETTINGS_LANGUAGE_LABEL_WIDTH);
    // Shows the saved choice, not the language in use: a run started in another language from the
    // command line still shows what the settings hold.
    Button& choice = CreateButton(scene, panel,
                                  {.name = "LanguageButton",
                                   .position = {V::SETTINGS_LANGUAGE_X, y},
                                   .size = V::SETTINGS_LANGUAGE_SIZE},
                                  "art/button_blue.svg", GameLanguage::Label(GameLanguage::Saved()), nullptr);
    Ref<Text> label = choice.gameObject().GetComponentInChildren<Text>();
    if (label) label->fontSize = V::SETTINGS_LANGUAGE_FONT;
    choice.AddListener([label] {
        // Reads the saved choice at the press, so repeated presses walk through the whole cycle.
        // From the last language the next choice is "", which shows as "Automatic".
        const std::string next = GameLanguage::Next(GameLanguage::Saved());
        GameLanguage::Apply(next);
        // Asked for after Apply, because "Automatic" is itself translated and has to appear in the
        // language just chosen.
        if (label) label->text = GameLanguage::Label(next);
    });
    return choice;
}

GameObject& BuildOptionMenu(Scene& scene, GameObject& canvas, GameSceneController& menus) {
    Panel p = BuildPanel(scene, canvas, "OptionMenu", V::SETTINGS_PANEL_SIZE, Tr("Settings"));
    // The focus list grows as the rows are built: sound, music, effects, language, tips, back. A
    // new row belongs in the list at the place where it stands on the panel.
    std::vector<Button*> focus{&BuildSoundRow(scene, p.panel, V::SETTINGS_SOUND_Y)};
    for (Button* b :
         BuildChannelRow(scene, p.panel, "Music", Tr("Music"), AudioMix::Channel::Music, V::SETTINGS_MUSIC_Y))
        focus.push_back(b);
    for (Button* b : BuildChannelRow(scene, p.panel, "Effects", Tr("Effects"), AudioMix::Channel::Effects,
                                     V::SETTINGS_EFFECTS_Y))
        focus.push_back(b);
    focus.push_back(&BuildLanguageRow(scene, p.panel, V::SETTINGS_LANGUAGE_Y));
    focus.push_back(&BuildTipsButton(scene, p.panel, V::SETTINGS_TIPS_Y));
    // Back only swaps this panel for the pause menu; the game stays paused until that menu is
    // closed.
    focus.push_back(&WideButton(scene, p.panel, "BackButton", V::SETTINGS_BACK_Y, "blue", Tr("Back"),
                                Call(menus, &GameSceneController::CloseSetting)));
    AddMenuFocus(scene, p.menu, std::move(focus));
    return p.menu;
}

// Builds the puzzle win menu and gives the controller its stars and score texts to fill in. The
// stars start hidden, so the menu can open with none lit.
GameObject& BuildWinMenu(Scene& scene, GameObject& canvas, GameplayController& controller,
                         GameSceneController& menus) {
    Panel p = BuildPanel(scene, canvas, "WinMenu", V::PANEL_SIZE, Tr("Level Complete!"));
    for (int i = 0; i < 3; ++i) {
        float lift = i == 1 ? V::WIN_MIDDLE_STAR_LIFT : 0;
        ElementDef slot{.name = "StarSlot" + std::to_string(i),
                        .position = {(i - 1) * V::WIN_STAR_SPACING, V::WIN_STAR_Y + lift},
                        .size = {V::WIN_STAR_SIZE, V::WIN_STAR_SIZE}};
        Image& empty = CreateImage(scene, p.panel, slot, "art/star_empty.svg");
        // The lit star is stretched over its empty slot as a child, so it needs no position of its
        // own and follows the slot.
        Image& star = CreateImage(scene, empty.gameObject(), Stretch("Star"), "");
        star.sprite = MakeSprite("art/star.svg", slot.size);
        star.gameObject().AddComponent<UiWorldLink>();  // its burst appears where it shows
        star.gameObject().SetActive(false);
        controller.StarDisplay[i] = &star.gameObject();
    }
    controller.txtWinScore = &PanelText(scene, p.panel, "txtWinScore", -8, Fill(Tr("Score: %s"), {"0"}));
    controller.txtWinHighScore =
        &PanelText(scene, p.panel, "txtWinHighScore", -44, Fill(Tr("Highscore: %s"), {"0"}));
    Button& next = CreateButton(
        scene, p.panel, {.name = "NextButton", .position = {0, -130}, .size = V::NEXT_BUTTON_SIZE},
        "art/button_green.svg", Tr("Next"), Call(menus, &GameSceneController::NextLevel));
    Button& restart = RoundButton(scene, p.panel, "restart", {-V::SIDE_BUTTON_X, -130},
                                  Call(menus, &GameSceneController::RestartLevel));
    Button& home = RoundButton(scene, p.panel, "home", {V::SIDE_BUTTON_X, -130},
                               Call(menus, &GameSceneController::GoToHomeScene));
    // The row follows the screen from left to right: restart, next, home. The focus starts on
    // Next, in the middle, and the back key goes home.
    AddMenuKeys(scene, p.menu, {&restart, &next, &home}, next, home);
    return p.menu;
}

// The text shows the score, the endless record or the mode's title, kept current.
Text& Label(Text& text, EndlessScoreLabel::Shows shows) {
    // EndlessScoreLabel rewrites the text whenever it refreshes, so the words the text was built
    // with do not last. Its Refresh returns early while `text` is empty, so the component can be
    // added before its fields are set.
    auto& label = text.gameObject().AddComponent<EndlessScoreLabel>();
    label.shows = shows;
    label.text = &text;
    return text;
}

Text& ScoreLabel(Scene& scene, GameObject& panel, const std::string& name, float y,
                 EndlessScoreLabel::Shows shows) {
    // Built with no words: a label with nothing to show, such as the record outside endless mode,
    // leaves an empty line.
    return Label(PanelText(scene, panel, name, y, ""), shows);
}

GameObject& BuildEndlessWinMenu(Scene& scene, GameObject& canvas, GameplayController& controller,
                                GameSceneController& menus) {
    Panel p = BuildPanel(scene, canvas, "EndlessWinMenu", V::PANEL_SIZE, Tr("Stage Clear!"));
    PanelText(scene, p.panel, "ScoreLabel", 96, Tr("Score"));
    // The controller writes this number, while the record below it keeps itself current through
    // its own component.
    controller.txtEndlessWinScore =
        &CreateText(scene, p.panel, {.name = "txtEndlessWinScore", .position = {0, 52}, .size = {280, 50}},
                    {.text = "0", .fontSize = 40, .color = kTitleInk, .outline = false});
    ScoreLabel(scene, p.panel, "txtEndlessBest", 6, EndlessScoreLabel::Shows::Best);
    // The same NextLevel as in the puzzle win menu. In endless mode it hides this menu and goes on
    // in the running scene instead of opening the level list.
    Button& next = WideButton(scene, p.panel, "NextButton", -70, "green", Tr("Next Stage"),
                              Call(menus, &GameSceneController::NextLevel));
    Button& home =
        RoundButton(scene, p.panel, "home", {0, -160}, Call(menus, &GameSceneController::GoToHomeScene));
    AddMenuKeys(scene, p.menu, {&next, &home}, next, home);
    return p.menu;
}

GameObject& BuildLoseMenu(Scene& scene, GameObject& canvas, GameplayController& controller,
                          GameSceneController& menus) {
    Panel p = BuildPanel(scene, canvas, "LoseMenu", V::PANEL_SIZE, Tr("Level Failed"));
    // Finds the title BuildPanel made and lets it follow the game mode, so an endless run reads
    // "Game Over". If the object or its text were not found, the fixed title would stay.
    if (engine::Transform* title = p.panel.transform().Find("Title"))
        if (Text* text = title->gameObject().GetComponent<Text>())
            Label(*text, EndlessScoreLabel::Shows::LoseTitle);
    // Sits on the menu, beside its focus and keys, and gets the controller together with the two
    // texts it fills, the hint and the squirrels freed.
    auto& summary = p.menu.AddComponent<LoseSummary>();
    summary.controller = &controller;
    // The hint can be longer than one line, so it wraps within the panel's width less 60 and has a
    // height of its own instead of the 40 that PanelText gives.
    summary.txtHint = &CreateText(
        scene, p.panel,
        {.name = "Hint",
         .position = {0, V::LOSE_HINT_Y},
         .size = {V::PANEL_SIZE.x - 60, V::LOSE_HINT_HEIGHT}},
        {.text = "", .fontSize = V::MENU_TEXT_FONT, .color = kInk, .outline = false, .fit = TextFit::Wrap});
    ScoreLabel(scene, p.panel, "txtLoseScore", 62, EndlessScoreLabel::Shows::Score);
    // The record in endless mode, the squirrels freed in puzzle mode: one of the two is empty.
    ScoreLabel(scene, p.panel, "txtLoseBest", 24, EndlessScoreLabel::Shows::Best);
    summary.txtSquirrels = &PanelText(scene, p.panel, "txtLoseSquirrels", 24, "");
    Button& again = WideButton(scene, p.panel, "RestartButton", -56, "orange", Tr("Try Again"),
                               Call(menus, &GameSceneController::RestartLevel));
    Button& home =
        RoundButton(scene, p.panel, "home", {0, -152}, Call(menus, &GameSceneController::GoToHomeScene));
    // The focus starts on Try Again, so Enter replays the level, while the back key leaves for
    // home.
    AddMenuKeys(scene, p.menu, {&again, &home}, again, home);
    return p.menu;
}

GameObject& BuildMissingLevelMenu(Scene& scene, GameObject& canvas, GameSceneController& menus) {
    Panel p = BuildPanel(scene, canvas, "MissingLevelMenu", V::SMALL_PANEL_SIZE, Tr("Sorry!"));
    // Filled in by SetMissingLevelMessage, which may break the message into two lines; the box is
    // 80 high, twice that of a PanelText line.
    menus.txtMissingLevel = &CreateText(
        scene, p.panel,
        {.name = "txtMissingLevel", .position = {0, 36}, .size = {V::SMALL_PANEL_SIZE.x - 40, 80}},
        {.text = "", .fontSize = V::MENU_TEXT_FONT, .color = kInk, .outline = false});
    // The one way out of this menu: there is no level here to restart or resume.
    Button& map = WideButton(scene, p.panel, "MapButton", -60, "green", Tr("Back to Map"),
                             Call(menus, &GameSceneController::GoToHomeScene));
    AddMenuFocus(scene, p.menu, {&map});
    return p.menu;
}

}  // namespace

// Builds the menus hidden on one canvas and stores them in `menus`. Until this has run those Refs
// are empty, and PauseGame, for one, returns without doing anything.
void BuildMenus(Scene& scene, GameplayController& controller, GameSceneController& menus) {
    GameObject& canvas = CreateCanvas(scene, "MenuCanvas", V::MENU_CANVAS_ORDER);
    auto& shade = canvas.AddComponent<MenuShade>();
    // Created before the panels, so it lies behind them and still covers the HUD, whose canvas is
    // below this one.
    Image& dimmer = CreateDimmer(scene, canvas);
    dimmer.gameObject().SetActive(false);
    shade.shade = &dimmer.gameObject();
    menus.PauseMenu = &BuildPauseMenu(scene, canvas, controller, menus);
    menus.OptionMenu = &BuildOptionMenu(scene, canvas, menus);
    menus.WinMenu = &BuildWinMenu(scene, canvas, controller, menus);
    menus.EndlessWinMenu = &BuildEndlessWinMenu(scene, canvas, controller, menus);
    menus.LoseMenu = &BuildLoseMenu(scene, canvas, controller, menus);
    menus.MissingLevelMenu = &BuildMissingLevelMenu(scene, canvas, menus);
    // Filled last, when the menus exist. A new menu has to be added here too, or MenuShade will
    // not know of it.
    shade.menus = {menus.PauseMenu,      menus.OptionMenu, menus.WinMenu,
                   menus.EndlessWinMenu, menus.LoseMenu,   menus.MissingLevelMenu};
}
