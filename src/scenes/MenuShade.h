#pragma once
// The shade behind the game screen's pop-ups: shown while any of its menus is shown, and not
// scaled with them, so the screen darkens at once while a pop-up grows.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class MenuShade : public engine::Component {
public:
    engine::Ref<engine::GameObject> shade;
    std::vector<engine::Ref<engine::GameObject>> menus;

    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    void Refresh();
};
