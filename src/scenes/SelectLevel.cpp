/*
 * Sets up a level button from its saved records and reports it to the static fields of
 * LevelSelectController. LastVisit and NewUnlockedLevel must hold their values before SetLevel
 * runs, because it compares the button's number with them. Select saves the choice and then asks
 * the controller for the dialog.
 */
#include "scenes/SelectLevel.h"

#include <string>

#include "persistence/PlayerPrefs.h"
#include "persistence/ProgressKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/LevelSelectController.h"

using Utilities::PlayerPrefs;

void SelectLevel::SetLevel(int id) {
    ID = id;
    if (MapName) MapName->text = std::to_string(id);
    if (ID == LevelSelectController::LastVisit) LevelSelectController::LastVisitLoc = transform().position();
    // -1 means no newly unlocked level. With 5 newly unlocked, button 4 becomes LastButton and
    // button 5 NewButton.
    if (LevelSelectController::NewUnlockedLevel != -1) {
        if (ID == LevelSelectController::NewUnlockedLevel - 1)
            LevelSelectController::LastButton = &gameObject();
        if (ID == LevelSelectController::NewUnlockedLevel) LevelSelectController::NewButton = &gameObject();
    }
    // Level 1 can always be played, whatever its record says.
    bool playable =
        PlayerPrefs::GetBool(ProgressKeys::LevelUnlockedKey(ID), ProgressKeys::LEVEL_UNLOCKED_DEFAULT);
    if (ID == ProgressKeys::FIRST_LEVEL) playable = true;
    if (button) button->interactable = playable;
    if (face) face->sprite = playable ? openSprite : lockedSprite;
    if (MapName) MapName->gameObject().SetActive(playable);
    if (StarContainer) StarContainer->SetActive(playable);
    if (!playable) return;
    // Each playable button overwrites this, so a pass in ascending order leaves the highest
    // playable one.
    LevelSelectController::HighestButton = &gameObject();
    int stars = PlayerPrefs::GetInt(ProgressKeys::LevelStarKey(ID), ProgressKeys::LEVEL_STAR_DEFAULT);
    // Two stars switch on indexes 0 and 1 and switch off 2, so a reused button loses its old
    // stars.
    for (int i = 0; i < 3; ++i)
        if (Stars[i]) Stars[i]->SetActive(i < stars);
}

void SelectLevel::Select() {
    PlayerPrefs::SetInt(ProgressKeys::LAST_VISITED_LEVEL, ID);
    PlayerPrefs::Flush();
    LevelSelectController::LastVisit = ID;
    LevelSelectController::ShowPlayDialog(ID);
}
