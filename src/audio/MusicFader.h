#pragma once
// Keeps a music object's volume on its fade animation: silent at the clip's start, full at its
// end, linear between. Played forward the music fades in; played backward it fades out. Once
// the animation stops, the volume stays where the fade left it.
#include "platform/core/Component.h"

class MusicFader : public engine::Component {
public:
    void LateUpdate() override;
    /// Sets the volume for the fade's present time; a fade calls it as it starts.
    void Follow();

private:
    bool following = false;  ///< the animation played at the last LateUpdate
};
