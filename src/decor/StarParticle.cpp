/*
 * Recycles one star without end: Start finds the element and body and calls ResetPosition, then
 * Update copies the transform's position to the element and resets it below kBottom.
 */
#include "decor/StarParticle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/RectTransform.h"

using engine::Random;
using engine::Vec2;

void StarParticle::Start() {
    rect_ = gameObject().GetComponent<engine::RectTransform>();
    body_ = gameObject().GetComponent<engine::Rigidbody2D>();
    ResetPosition();
}

void StarParticle::Update() {
    engine::RectTransform* rect = rect_.Get();
    if (!rect) return;
    // The body moves the transform; the element shows where it is.
    engine::Vec3 p = transform().localPosition;
    rect->anchoredPosition = {p.x, p.y};
    if (rect->anchoredPosition.y < kBottom) ResetPosition();
}

void StarParticle::ResetPosition() {
    engine::RectTransform* rect = rect_.Get();
    if (!rect) return;
    const float r = Random::Range(0.0f, 1.0f);
    engine::Rigidbody2D* body = body_.Get();
    // One draw sets mass and size in opposite directions: r = 0.2 gives mass 0.4 and 10 pixels, r
    // = 0.8 gives mass 0.1 and 40 pixels.
    if (body) body->SetMass((1 - r) * 0.5f);
    rect->anchoredPosition = {0, static_cast<float>(Random::Range(200, 300))};
    // Without this, the next Update would copy the old low position back.
    transform().localPosition = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
    if (body) body->AddForce({static_cast<float>(Random::Range(-80, 80)), 0});
    const float size = static_cast<float>(static_cast<int>(r * 50));
    rect->sizeDelta = {size, size};
}
