// The game screen as the shipped levels lay it out.
#include <string>

#include "board/IBubbleBoard.h"
#include "bubble/Bubble.h"
#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneFixture.h"

namespace {

class GameSceneLayoutTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Resources::SetAssetRoot(BUBBLEGROVE_SOURCE_ASSETS);
        GlobalData::ResetForTests();  // the shipped tables
    }
};

// At rest (play has begun, the field has stopped moving) the field shows its lowest row on the
// bottom limit and eight rows above it; none of these may hide under the top bar or its leaves.
// Taller fields (levels 6 and 10) keep their higher rows above the screen until the field
// comes down, as the scroll rules have it.
TEST_F(GameSceneLayoutTest, TheTopBarCoversNoRowOfAFieldAtRest) {
    constexpr float R = Bubble::BUBBLE_RADIUS;
    constexpr float kHighestRestingRow = GameplayController::BotLimit + 8 * R;
    for (int level = 5; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        GlobalData::SetCurrentLevel(level);
        Load("GameScene");
        GameplayController& c = *GameplayController::instance;
        for (int i = 0; i < 900 && !(c.gameStarted && !c._bubbleBoard->needUpdateMoving); ++i)
            engine.Frames(1);
        ASSERT_TRUE(c.gameStarted);

        engine::Camera& camera = *engine::Camera::main();
        engine::GameObject* bar = engine->ActiveScene().Find("HudBar");
        ASSERT_TRUE(bar);
        const engine::Rect rect = bar->GetComponent<engine::RectTransform>()->CanvasRect();
        const float pixelsPerCanvasPixel = camera.ScreenSize().y / 800;
        const float barBottom = (800 - rect.y) * pixelsPerCanvasPixel;

        int topRow = 0, covered = 0;
        float highestCovered = 0;
        for (const auto& b : *c._bubbleBoard->getBubbleList()) {
            const engine::Vec3 centre = b->transform().position();
            if (centre.y > kHighestRestingRow + 1e-3f) continue;
            topRow += centre.y > kHighestRestingRow - R / 2 ? 1 : 0;
            const float topEdge = camera.WorldToScreenPoint(centre + engine::Vec3{0, R / 2, 0}).y;
            if (topEdge < barBottom) {
                ++covered;
                highestCovered = centre.y;
            }
        }
        EXPECT_GT(topRow, 0) << "the field reaches the highest row it shows at rest";
        EXPECT_EQ(covered, 0) << "bubbles under the bar (ending " << barBottom << " px down), one at y "
                              << highestCovered;
    }
}

}  // namespace
