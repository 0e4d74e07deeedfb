#pragma once
// The menus' side of the music change between scenes: the game music fades out and the menu
// music is created, or faded in again unless it plays at full volume.

class MenuMusic {
public:
    static void SwitchTo();
};
