#pragma once
// The menus' side of the music change between scenes: the game music fades out and the menu
// music, unless it already plays, is created and fades in. The fades run under `owner`.
namespace engine {
class Component;
}

class MenuMusic {
public:
    static void SwitchTo(engine::Component& owner);
};
