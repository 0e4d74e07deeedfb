/*
 * Collects a rate for each frame and shows their mean once per interval, then starts a new
 * interval.
 */
#include "decor/FPSDisplay.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

void FPSDisplay::Start() {
    timeleft = updateInterval;
    uitext = gameObject().GetComponent<engine::Text>();
}

void FPSDisplay::Update() {
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return;  // a frame that took no time has no rate
    timeleft -= dt;
    // A dt of 0.01 at time scale 0.5 counts as 50. Rates are averaged, not times: frames at 100
    // and 50 show 75.00.
    accum += engine::Time::timeScale() / dt;
    ++frames;
    if (timeleft > 0) return;
    const float fps = accum / static_cast<float>(frames);
    if (engine::Text* text = uitext.Get()) {
        char line[32];
        std::snprintf(line, sizeof line, "%.2f FPS", fps);
        text->text = line;
        if (fps < 10)
            text->color = {1, 0, 0, 1};
        else if (fps < 30)
            text->color = {1, 0.92f, 0.016f, 1};
        else
            text->color = {0, 1, 0, 1};
    }
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
}
