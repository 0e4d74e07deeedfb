#pragma once
// The aim guide: a row of dots from the launch point along the aim, cut off where it would
// meet the field, and a mirrored row from the wall it would bounce off first.
#include <vector>

#include "gameplay/GameplayController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"

class ArrowController : public engine::Component {
public:
    /// Space between two dots along a row, in world units.
    static constexpr float DOT_SPACING = 0.2f;

    // Scene values.
    int lengthNormal = 20;
    int lengthExtend = 0;
    ObjectTemplate DotObject;
    /// Dot sprite per colour, index colour − 1.
    std::vector<engine::SpritePtr> colorPack;
    std::vector<engine::Ref<engine::GameObject>> ArrowParts;
    engine::Ref<GameplayController> gameplayController;
    engine::Ref<engine::GameObject> extender;
    std::vector<engine::Ref<engine::GameObject>> extenderParts;
    engine::Ref<engine::GameObject> startPoint;
    int currentID = -1;
    int LimitLevel = 0;

    void Awake() override;
    /// The mirrored row lives on its own holder; it shows and hides with the guide.
    void OnEnable() override;
    void OnDisable() override;

    /// Makes the dots of both rows; once per level.
    void CreateDots();
    /// Recomputes which dots show and where the mirrored row lies.
    void UpdateArrow();
    /// Gives every dot the sprite of colour `id` (1 to 10); other kinds keep the present colour.
    void UpdateDotColor(int id);
    /// Whether a direct-row dot at a world point shows; notes a stop or a bounce.
    bool CheckPos(engine::Vec3 pos);

    // Results of the last update.
    bool Stopped() const { return stopped; }
    int NeedExtend() const { return needExtend; }

private:
    bool MeetsField(engine::Vec3 pos) const;
    void FindFieldBottom();
    void UpdateMirroredRow();
    void ShowHolder();
    engine::Ref<engine::GameObject> MakeDot(engine::Transform& parent, float x);

    bool stopped = false;
    int needExtend = 0;
    float bounceY = 0;
    float fieldBottom = 0;  ///< world y of the lowest bubble, found at each update
};
