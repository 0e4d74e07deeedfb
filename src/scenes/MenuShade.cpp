/*
 * Polls the menus each frame and calls SetActive only when the shade's state has to change.
 */
#include "scenes/MenuShade.h"

void MenuShade::Refresh() {
    if (!shade) return;
    bool anyShown = false;
    for (const auto& menu : menus) anyShown = anyShown || (menu && menu->activeSelf());
    if (shade->activeSelf() != anyShown) shade->SetActive(anyShown);
}
