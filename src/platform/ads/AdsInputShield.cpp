/*
 * Gives AdsService::CatchInput the engine's live input state each Update, which that call may
 * empty.
 */
#include "platform/ads/AdsInputShield.h"

#include "platform/ads/AdsService.h"
#include "platform/engine/Engine.h"

namespace engine::ads {

void AdsInputShield::Update() {
    if (AdsService* service = AdsService::Current()) service->CatchInput(Engine::Current().input());
}

}  // namespace engine::ads
