#pragma once
// The scene's catalogue of bubble appearance (part templates and sprite tables) and the pools
// of burst effects.
#include <string>
#include <vector>

#include "bubble/PlayField.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/render/Sprite.h"

/// A part template: its builder and the name every clone carries. The name is how a part is
/// told apart later (the touch animation, the board's scan for changing bubbles).
struct PartTemplate {
    std::string name;
    ObjectTemplate build;
};

class ObjectManager : public engine::Component {
public:
    static ObjectManager* instance;

    // Appearance (scene values).
    PartTemplate TheBubble;
    PartTemplate TheChangingBubble;
    PartTemplate TheRingSquirrel;
    PartTemplate TheBlankBubble;
    ObjectTemplate FrostyPrefab;
    ObjectTemplate LittleSquirrelPrefab;
    /// Ten colours, then iron, rainbow, bomb, thunder, plasma, anchor, (unused), random cell.
    std::vector<engine::SpritePtr> BubbleSprites;
    std::vector<engine::SpritePtr> BubbleRingSprites;
    std::vector<engine::SpritePtr> ChangingBubbleSprites;
    std::vector<engine::SpritePtr> BlankBubbleSprites;

    // Effect templates (scene values).
    ObjectTemplate bubbleExplosion;
    ObjectTemplate bombPrefabs;
    ObjectTemplate rainbowPrefab;
    ObjectTemplate ThunderPrefab;

    /// Each shows an effect at a world position for GlobalData::time_explostion seconds,
    /// reusing an idle object of its kind when there is one.
    void CreateBubbleEffectExplostion(engine::Vec3 pos);
    void CreateBombEffectExplostion(engine::Vec3 pos);
    void CreateRainbowEffectExplostion(engine::Vec3 pos);
    void CreateThunderEffectExplostion(engine::Vec3 pos);

    // The pools, for inspection.
    const std::vector<engine::Ref<engine::GameObject>>& BubbleExplosions() const { return bubbleExplosions; }
    const std::vector<engine::Ref<engine::GameObject>>& BombExplosions() const { return bombExplosions; }
    const std::vector<engine::Ref<engine::GameObject>>& RainbowExplosions() const {
        return rainbowExplosions;
    }
    const std::vector<engine::Ref<engine::GameObject>>& ThunderExplosionsPool() const {
        return ThunderExplosions;
    }

    void Awake() override;
    void OnDestroy() override;

private:
    void CreateEffect(const ObjectTemplate& effectTemplate,
                      std::vector<engine::Ref<engine::GameObject>>& pool, engine::Vec3 pos);
    engine::Sequence HideAfter(engine::Ref<engine::GameObject> effect, float seconds);

    std::vector<engine::Ref<engine::GameObject>> bubbleExplosions;
    std::vector<engine::Ref<engine::GameObject>> bombExplosions;
    std::vector<engine::Ref<engine::GameObject>> rainbowExplosions;
    std::vector<engine::Ref<engine::GameObject>> ThunderExplosions;
};
