#pragma once
// Every value the game screen's scene sets, in one place: the play field in world units (one
// unit is 100 design pixels, y up, the camera 8 units tall), the HUD and the menus in design
// pixels of the 480 x 800 canvas.
#include "gameplay/GameplayController.h"
#include "platform/core/Math.h"
#include "play/Game.h"

struct GameSceneValues {
    // --- Play field (world units) ---------------------------------------------------------
    /// The backdrop rides on the camera, so the field slides over it during the intro scroll.
    static constexpr engine::Vec3 BACKGROUND_LOCAL{0, 0, 20};
    static constexpr engine::Vec2 BACKGROUND_SIZE{4.8f, 8};
    static constexpr int BACKGROUND_ORDER = -100;

    /// The cat's feet, on the grass at the bottom centre.
    static constexpr engine::Vec3 CAT_POSITION{0, -3.92f, 0};
    /// The loaded bubble rests in the cat's raised paws.
    static constexpr engine::Vec3 LOADED_POSITION = play::Table::SLOT;
    /// The waiting bubble sits on the grass at the cat's left.
    static constexpr engine::Vec3 WAITING_POSITION{-1.2f, -3.45f, 0};
    /// Per-frame step of a thrown bubble: its unit direction divided by this.
    static constexpr int FLYING_SPEED_DIV = play::Table::SPEED_DIVISOR;

    /// Touch areas stand nearer the camera than the bubbles' colliders, so they win the hit test.
    static constexpr float AREA_Z = -5;
    /// Aiming: the field between the walls, from just above the loaded bubble to below the HUD.
    static constexpr float AIM_AREA_BOTTOM = play::Table::AIM_BOTTOM;
    static constexpr float AIM_AREA_TOP = 3.1f;
    /// Swapping: the waiting and the loaded bubble with a margin, mirrored about the cat's
    /// axis so that a press beside the cat does the same on either side; its top stays just
    /// under the aiming area.
    static constexpr float SWAP_AREA_MARGIN = 0.5f;
    static constexpr float SWAP_AREA_HALF_WIDTH =
        CAT_POSITION.x - WAITING_POSITION.x + SWAP_AREA_MARGIN;  // the waiting bubble is the farther one
    static constexpr float SWAP_AREA_TOP = LOADED_POSITION.y + SWAP_AREA_MARGIN;
    static constexpr float SWAP_AREA_BOTTOM = WAITING_POSITION.y - SWAP_AREA_MARGIN;
    static_assert(SWAP_AREA_TOP < AIM_AREA_BOTTOM, "the swap area stays under the aiming area");
    static constexpr engine::Vec2 SWAP_AREA_CENTRE{CAT_POSITION.x, (SWAP_AREA_TOP + SWAP_AREA_BOTTOM) / 2};
    static constexpr engine::Vec2 SWAP_AREA_SIZE{2 * SWAP_AREA_HALF_WIDTH, SWAP_AREA_TOP - SWAP_AREA_BOTTOM};

    /// The shots-left plaque at the cat's right, and its number.
    static constexpr engine::Vec3 SHOTS_BOARD_POSITION{1.35f, -3.5f, 0};
    static constexpr engine::Vec2 SHOTS_BOARD_SIZE{1.2f, 0.6f};
    static constexpr float SHOTS_TEXT_SIZE = 0.34f;
    static constexpr engine::Vec3 SHOTS_TEXT_LOCAL{0, -0.01f, 0};
    static constexpr int SHOTS_BOARD_ORDER = -2;
    static constexpr int SHOTS_TEXT_ORDER = -1;

    /// The endless danger line: the field's lowest bubble must stay above it.
    static constexpr engine::Vec3 SPLIT_BAR_POSITION{
        (GameplayController::LeftWall + GameplayController::RightWall) / 2, -1, 0};
    static constexpr engine::Vec2 SPLIT_BAR_SIZE{GameplayController::RightWall - GameplayController::LeftWall,
                                                 0.1f};
    /// The danger countdown stands just above the line, over the field.
    static constexpr engine::Vec3 DANGER_TEXT_LOCAL{0, 0.32f, 0};
    static constexpr float DANGER_TEXT_SIZE = 0.4f;
    static constexpr int DANGER_TEXT_ORDER = 9;

    /// Aim guide: dots along the aim and after the first bounce.
    static constexpr int ARROW_LENGTH_NORMAL = 26;
    /// Levels below this one get only a short guide after the bounce.
    static constexpr int ARROW_LIMIT_LEVEL = 6;
    static constexpr float DOT_SIZE = 0.16f;
    static constexpr int DOT_ORDER = 3;

    /// The floating "-1" of a blank bubble on its way to the shots plaque.
    static constexpr float SUB_TEXT_SIZE = 0.5f;
    static constexpr int SUB_TEXT_ORDER = 8;

    // --- HUD (design pixels, anchored to the top centre unless said otherwise) -------------
    /// The bar with its leaves ends above the field's top row at rest: the ninth row up from
    /// the bottom limit, at 3.2 world units, whose top edge is 58.75 px from the screen's top.
    static constexpr float HUD_BAR_HEIGHT = 56;
    static constexpr engine::Vec2 LEVEL_CAPTION_POSITION{14, -14};  ///< from the top left
    static constexpr engine::Vec2 LEVEL_CAPTION_SIZE{170, 24};
    static constexpr int LEVEL_CAPTION_FONT = 18;
    // Down from the wooden bar's top rim, over the squirrel counter.
    static constexpr engine::Vec2 SCORE_BOARD_POSITION{101, -17};
    static constexpr engine::Vec2 SCORE_BOARD_SIZE{130, 28};
    static constexpr int SCORE_FONT = 22;
    static constexpr int ENDLESS_SCORE_FONT = 20;
    static constexpr engine::Vec2 PROGRESS_BAR_POSITION{-88, -35};
    static constexpr float STAR_BAR_WIDTH = GameplayController::STAR_BAR_WIDTH;
    static constexpr float STAR_BAR_HEIGHT = 16;
    static constexpr float STAR_MARKER_SIZE = 24;
    static constexpr engine::Vec2 SQUIRREL_COUNTER_POSITION{116, -35};
    static constexpr engine::Vec2 SQUIRREL_COUNTER_SIZE{100, 24};
    static constexpr int SQUIRREL_COUNTER_FONT = 19;
    static constexpr engine::Vec2 PAUSE_BUTTON_POSITION{-30, -24};  ///< from the top right
    static constexpr float PAUSE_BUTTON_SIZE = 44;

    /// The goal banner over the field during the intro scroll (centred).
    static constexpr engine::Vec2 GOAL_BANNER_POSITION{0, 60};
    static constexpr engine::Vec2 GOAL_BANNER_SIZE{320, 200};
    static constexpr int GOAL_TITLE_FONT = 40;
    static constexpr int GOAL_TEXT_FONT = 26;
    static constexpr int GOAL_SHOTS_FONT = 22;
    /// The special bubble's card, between the field and the cat (centred).
    static constexpr engine::Vec2 TIP_CARD_POSITION{0, -100};
    static constexpr engine::Vec2 TIP_CARD_SIZE{430, 118};
    static constexpr float TIP_ICON_SIZE = 72;
    static constexpr int TIP_TITLE_FONT = 22;
    static constexpr int TIP_LINE_FONT = 16;

    // --- Menus (design pixels, centred) ----------------------------------------------------
    static constexpr int HUD_CANVAS_ORDER = 0;
    static constexpr int MENU_CANVAS_ORDER = 10;
    /// Effects placed at UI points (star bursts) draw over every menu.
    static constexpr int EFFECT_CANVAS_ORDER = 20;
    static constexpr engine::Vec2 PANEL_SIZE{360, 450};
    static constexpr engine::Vec2 SMALL_PANEL_SIZE{340, 330};
    static constexpr float MENU_TITLE_Y = 170;
    static constexpr int MENU_TITLE_FONT = 31;
    static constexpr engine::Vec2 WIDE_BUTTON_SIZE{220, 66};
    static constexpr float ROUND_BUTTON_SIZE = 78;
    /// The win menu's bottom row: restart, next, home.
    static constexpr engine::Vec2 NEXT_BUTTON_SIZE{150, 60};
    static constexpr float SIDE_BUTTON_X = 118;
    static constexpr float WIN_STAR_SIZE = 84;
    static constexpr float WIN_STAR_SPACING = 96;
    static constexpr float WIN_STAR_Y = 80;
    static constexpr float WIN_MIDDLE_STAR_LIFT = 16;
    static constexpr int MENU_TEXT_FONT = 26;
    /// The lose menu's line over the score: room for two lines.
    static constexpr float LOSE_HINT_Y = 110;
    static constexpr float LOSE_HINT_HEIGHT = 56;
    static constexpr float STAR_EFFECT_SIZE = 150;
    /// The settings panel: rows of a label, a switch and (music, effects) softer, volume, louder.
    static constexpr float SETTINGS_LABEL_X = -150;
    /// Clear of the switches by a few pixels: a long word shrinks rather than touching one.
    static constexpr float SETTINGS_LABEL_WIDTH = 100;
    /// The Language row has no switch: its label reaches to the language button.
    static constexpr float SETTINGS_LANGUAGE_LABEL_WIDTH = 138;
    static constexpr float SETTINGS_SWITCH_X = -14;
    static constexpr float SETTINGS_SWITCH_SIZE = 56;
    /// The volume between softer and louder, with room to spare for "100%".
    static constexpr float SETTINGS_SOFTER_X = 44;
    static constexpr float SETTINGS_VOLUME_X = 98;
    static constexpr float SETTINGS_LOUDER_X = 152;
    static constexpr float SETTINGS_SMALL_BUTTON = 40;
    static constexpr float SETTINGS_VOLUME_WIDTH = 64;
    static constexpr int SETTINGS_VOLUME_FONT = 18;
    /// Taller than the other panels: it has a row more.
    static constexpr engine::Vec2 SETTINGS_PANEL_SIZE{360, 520};
    static constexpr float SETTINGS_SOUND_Y = 136;
    static constexpr float SETTINGS_MUSIC_Y = 72;
    static constexpr float SETTINGS_EFFECTS_Y = 8;
    /// The Language row: its button cycles through the system's language and each shipped one.
    static constexpr float SETTINGS_LANGUAGE_Y = -56;
    static constexpr float SETTINGS_LANGUAGE_X = 84;
    static constexpr engine::Vec2 SETTINGS_LANGUAGE_SIZE{172, 48};
    static constexpr int SETTINGS_LANGUAGE_FONT = 18;
    static constexpr float SETTINGS_TIPS_Y = -128;
    /// Wider than the other wide buttons: its label is the longest.
    static constexpr engine::Vec2 SETTINGS_TIPS_SIZE{264, 66};
    static constexpr float SETTINGS_BACK_Y = -202;
};
