#pragma once
// Sits on the squirrel counter of the game screen and spawns the faces of freed squirrels,
// which fly to the counter.
#include "bubble/PlayField.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class SquirrelCounterController : public engine::Component {
public:
    /// The counter of the current scene; set before its first frame.
    static SquirrelCounterController* instance;

    /// Template of one face; the face carries a SmoothMove and starts inactive.
    ObjectTemplate facePrefab;

    /// Spawns a face at a world position when the scene has a counter; otherwise nothing.
    static void CreateSquirrelFace(engine::Vec3 pos);
    void CreateSquirrelFaceAt(engine::Vec3 pos);

    void Start() override;
    void OnDestroy() override;
};
