/*
 * Copies the animated colour to the text whenever the two differ.
 */
#include "decor/MeshAnimationAdapter.h"

#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

void MeshAnimationAdapter::Start() {
    textMesh = gameObject().GetComponent<engine::TextMesh>();
    // Without this the first Update would turn the text white.
    if (textMesh) color = textMesh->color;
}

void MeshAnimationAdapter::Update() {
    if (textMesh && !(textMesh->color == color)) textMesh->color = color;
}
