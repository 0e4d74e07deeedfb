#pragma once
// Keeps a music object's volume on its fade animation: silent at the clip's start, full at its
// end, linear between. Played forward the music fades in; played backward it fades out. Once
// the animation stops, the volume stays where the fade left it.
//
// The fades of a music object run here, on the object itself, rather than under the scene
// controller that asks for them: a controller that stops its sequences (a tap that cuts the
// intro short) or a scene that ends would otherwise leave the music half faded for good.
#include "platform/core/Component.h"

class MusicFader : public engine::Component {
public:
    void LateUpdate() override;
    /// Sets the volume for the fade's present time; a fade calls it as it starts.
    void Follow();
    /// Runs `AudioHelper::FadeAudioObject` on this object in place of the fade it runs.
    void Run(float fadeSpeed);
    /// The music plays at full volume or is fading in (not out).
    bool HeadsForFullVolume() const;

private:
    bool following = false;  ///< the animation played at the last LateUpdate
};
