#pragma once
// The menus' sound button: a round button whose CustomToggle shows the sound-on or sound-off
// icon and switches the sound, remembering it in the same record as the game's own button.
#include "decor/CustomToggle.h"
#include "platform/core/Scene.h"
#include "scenes/UiFactory.h"

CustomToggle& CreateSoundToggle(engine::Scene& scene, engine::GameObject& parent, const ElementDef& def);
