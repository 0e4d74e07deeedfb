/*
 * Puts the frame-rate text on a canvas of its own that outlives scene changes. The component sits
 * on the canvas while F3 switches only the text below it, so it can still hear the key when the
 * text is off.
 */
#include "scenes/FpsOverlay.h"

#include "decor/FPSDisplay.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "scenes/UiFactory.h"

using namespace engine;

void FpsOverlay::Update() {
    if (Input::GetKeyDown(Key::F3) && display) display->SetActive(!display->activeSelf());
}

void EnsureFpsOverlay(Scene& scene) {
    Engine& engine = Engine::Current();
    if (engine.PersistentScene().FindObjectOfType<FpsOverlay>(true)) return;
    GameObject& canvas = CreateCanvas(scene, "FpsCanvas", 100);
    auto& overlay = canvas.AddComponent<FpsOverlay>();
    Text& text = CreateText(scene, canvas,
                            {.name = "FPSDisplay",
                             .anchorMin = {0, 0},
                             .anchorMax = {0, 0},
                             .pivot = {0, 0},
                             .position = {6, 4},
                             .size = {160, 26}},
                            {.text = "", .fontSize = 18, .alignment = TextAlign::LowerLeft});
    text.gameObject().AddComponent<FPSDisplay>();
    text.gameObject().SetActive(FpsOverlay::shownAtStart);
    overlay.display = &text.gameObject();
    // The canvas goes to the persistent scene, which is where the check at the top looks for an
    // earlier overlay.
    engine.DontDestroyOnLoad(canvas);
}
