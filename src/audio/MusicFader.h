#pragma once
// Keeps a music object's volume on its fade animation: silent at the clip's start, full at its
// end, linear between. Played forward the music fades in; played backward it fades out.
#include "platform/core/Component.h"

class MusicFader : public engine::Component {
public:
    void LateUpdate() override;
};
