/*
 * Turns a static request into a face spawned by the registered counter, and does nothing when no
 * counter is registered.
 */
#include "bubble/SquirrelCounterController.h"

#include "bubble/SmoothMove.h"
#include "level/GlobalData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

SquirrelCounterController* SquirrelCounterController::instance = nullptr;

void SquirrelCounterController::Start() {
    instance = this;
}

void SquirrelCounterController::OnDestroy() {
    // Leaves the registration alone if another counter has taken it over.
    if (instance == this) instance = nullptr;
}

void SquirrelCounterController::CreateSquirrelFace(engine::Vec3 pos) {
    if (instance) instance->CreateSquirrelFaceAt(pos);
}

void SquirrelCounterController::CreateSquirrelFaceAt(engine::Vec3 pos) {
    if (!facePrefab) return;
    engine::Ref<engine::GameObject> face = scene().Instantiate(facePrefab);
    if (!face) return;
    face->transform().SetPosition(pos);
    if (auto* flight = face->GetComponent<SmoothMove>()) flight->targetPos = GlobalData::POSITION_STAR_EFFECT;
    // Activation comes last because the flight takes its start position and target when it begins.
    face->SetActive(true);
}
