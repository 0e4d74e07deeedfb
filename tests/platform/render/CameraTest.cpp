/*
 * Checks the mapping between window pixels and world units, and which camera Camera::main returns.
 * Each mapping case starts a headless engine with its own window size, converts a world point to
 * the screen and back, and compares both with known numbers. The view of 4.8 x 8 units is fitted
 * whole into the window, so the smaller ratio sets the scale.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/backend/EngineFactory.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

using namespace engine;

namespace {

// screen is the window size in pixels. Screen y grows downwards from the top left corner, while
// world y grows upwards.
struct Case {
    Vec2 screen;
    Vec3 cameraAt;
    Vec3 world;
    Vec2 expectedScreen;
};

TEST(CameraTest, ScreenAndWorldRoundTripInsideThePlayArea) {
    // In the last row 360 / 4.8 = 75 is less than 800 / 8 = 100, so a unit is 75 px and the top of
    // the view, 4 units up, lies at 400 - 300 = 100.
    const Case cases[] = {
        {{480, 800}, {0, 0, -10}, {0, 0, 0}, {240, 400}},
        {{480, 800}, {0, 0, -10}, {-2.4f, 4, 0}, {0, 0}},
        {{480, 800}, {1, 8.975f, -10}, {1.5f, 8.975f - 1, 0}, {290, 500}},
        // A wider window centres the 3:5 area, the height kept: its corner is 260 px in.
        {{1000, 800}, {0, 0, -10}, {-2.4f, -4, 0}, {260, 800}},
        // A taller one keeps the width: 225 px a unit, the area 60 px down.
        {{1080, 1920}, {0, 0, -10}, {1, 1, 0}, {540 + 225, 960 - 225}},
        {{360, 800}, {0, 0, -10}, {0, 4, 0}, {180, 100}},
    };
    for (const Case& c : cases) {
        auto engine = CreateEngine({.headless = true, .screenSize = c.screen});
        engine->RegisterScene("S", [](Scene&) {});
        engine->LoadScene("S");
        GameObject& object = engine->ActiveScene().CreateObject("MainCamera");
        object.transform().localPosition = c.cameraAt;
        Camera& camera = object.AddComponent<Camera>();
        ASSERT_EQ(Camera::main(), &camera);
        EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), std::min(c.screen.y / 8, c.screen.x / 4.8f));

        const Vec3 screen = camera.WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.x, c.expectedScreen.x, 1e-3f);
        EXPECT_NEAR(screen.y, c.expectedScreen.y, 1e-3f);
        const Vec3 back = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
        // The result carries the camera's z and not that of the original point, so code that
        // places an object there has to set z itself.
        EXPECT_FLOAT_EQ(back.z, c.cameraAt.z);
    }
}

TEST(CameraTest, MainIsTheEnabledCameraNamedOrTaggedMainCamera) {
    auto engine = CreateEngine({.headless = true});
    engine->RegisterScene("S", [](Scene&) {});
    engine->LoadScene("S");
    Scene& scene = engine->ActiveScene();
    scene.CreateObject("Other").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);

    GameObject& tagged = scene.CreateObject("Cam");
    // The object's name does not match, so the tag alone makes this the main camera.
    tagged.tag = "MainCamera";
    Camera& camera = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &camera);
    tagged.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    tagged.SetActive(true);
    EXPECT_EQ(Camera::main(), &camera);
    scene.DestroyImmediate(tagged);
    // A destroyed camera must not be found any more, or callers would get a dangling pointer.
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
