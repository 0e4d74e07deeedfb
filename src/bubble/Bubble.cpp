/*
 * Turns a kind code into what a bubble shows, and cuts its links to its neighbours. SetBubbleColor
 * passes the code to ApplyBubbleColor, which splits it into ID and special and has PlacePart clone
 * a template under the bubble; a failure travels back as text and ends in the log. The visible
 * clone is held in ShowingPart and the frost overlay in Frosty, and the touch, thaw and exit code
 * works on those two. Templates and sprite tables come from ObjectManager::instance, which must
 * exist before a colour is set.
 */
#include "bubble/Bubble.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "bubble/BubbleHost.h"
#include "bubble/BubbleKind.h"
#include "bubble/ObjectManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Where the sprites of the special bubbles sit in BubbleSprites.
int SpecialSpriteIndex(int id) {
    // These indexes must match the order built by BubbleSpriteTable. Other ids use id - 1, so
    // colour 3 takes index 2, while id 0 gives -1, which PlacePart refuses.
    switch (id) {
        case BubbleKind::IRON:
            return 10;
        case BubbleKind::THUNDER:
            return 13;
        case BubbleKind::ANCHOR:
            return 15;
        case BubbleKind::PLASMA:
            return 14;
        case BubbleKind::RAINBOW:
            return 11;
        case BubbleKind::BOMB:
            return 12;
        // The lowest int a level file can hold has no index below it: it fails as out of range.
        default:
            return id > std::numeric_limits<int>::min() ? id - 1 : -1;
    }
}

}  // namespace

void Bubble::Start() {
    isMoving = false;
    // Even a disabled controller: the bubble only needs its score and shot operations.
    gameplayController = BubbleHost::Of(scene());
}

void Bubble::OnDestroy() {
    // A bubble that goes while the board still lists it (a frozen bubble burst by an effect)
    // must not stay behind as an empty entry.
    if (gameplayController) gameplayController->ForgetAttachedBubble(*this);
}

// A failure becomes two log entries instead of an exception: the reason, then the ID held at that
// moment. Unless the manager was missing, the old part is already gone by then, so the bubble may
// be left showing nothing.
void Bubble::SetBubbleColor(int id, bool animateTouch) {
    std::string failure;
    try {
        failure = ApplyBubbleColor(id, animateTouch);
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "SetBubbleColor: the part could not be built";
    }
    if (failure.empty()) return;
    engine::Log::Error(failure);
    engine::Log::Error(std::to_string(ID));
}

std::string Bubble::ApplyBubbleColor(int id, bool animateTouch) {
    ObjectManager* manager = ObjectManager::instance;
    if (!manager) return "SetBubbleColor: the scene has no ObjectManager";

    // The old part goes before a new one is built, and ShowingPart is emptied so that the check
    // near the end can tell whether this call placed anything.
    if (ShowingPart) scene().DestroyImmediate(*ShowingPart);
    ShowingPart = nullptr;
    special = 0;

    std::string failure;
    const BubbleKind::Decoded kind = BubbleKind::Decode(id);
    // Codes up to CODE_FACTOR are the ID itself and get their part here. Larger ones pack an ID
    // with a modifier, and the changing check or the switch below picks their part.
    if (id <= BubbleKind::CODE_FACTOR) {
        ID = id;
        failure =
            PlacePart(manager->TheBubble, manager->BubbleSprites, SpecialSpriteIndex(ID), "BubbleSprites");
    } else {
        ID = kind.id;
        special = kind.special;
    }
    if (!failure.empty()) return failure;

    if (kind.changing) {
        failure = PlacePart(manager->TheChangingBubble, manager->ChangingBubbleSprites, ID - 1,
                            "ChangingBubbleSprites");
        if (!failure.empty()) return failure;
    }

    switch (special) {
        case 0:
            break;
        case BubbleKind::SQUIRREL:
            failure =
                PlacePart(manager->TheRingSquirrel, manager->BubbleRingSprites, ID - 1, "BubbleRingSprites");
            break;
        case BubbleKind::BLANK:
            failure =
                PlacePart(manager->TheBlankBubble, manager->BlankBubbleSprites, ID - 1, "BlankBubbleSprites");
            break;
        case BubbleKind::FROZEN:
            failure = PlaceFrost();
            if (failure.empty())
                failure = PlacePart(manager->TheBubble, manager->BubbleSprites, ID - 1, "BubbleSprites");
            // Set last, so this call marks the bubble frozen only once both the overlay and the
            // coloured part exist.
            if (failure.empty()) isFreezed = true;
            break;
        default:
            failure = PlacePart(manager->TheBubble, manager->BubbleSprites, ID - 1, "BubbleSprites");
            break;
    }
    if (!failure.empty()) return failure;

    // A composite code with modifier 0 (a multiple of 100) leaves the bubble without a part.
    if (!ShowingPart) return "SetBubbleColor: code " + std::to_string(id) + " has no visible part";
    if (animateTouch) PlayTouch();
    SetPartVisible();
    return {};
}

std::string Bubble::PlacePart(const PartTemplate& part, const std::vector<engine::SpritePtr>& sprites,
                              int index, const char* tableName) {
    // Checked before anything is built, so a bad index leaves no stray clone. With ten sprites,
    // index 9 is the last accepted and 10 is reported.
    if (index < 0 || index >= static_cast<int>(sprites.size()))
        return "SetBubbleColor: index " + std::to_string(index) + " is outside " + tableName + " (" +
               std::to_string(sprites.size()) + " entries)";
    if (!part.build) return "SetBubbleColor: the part template " + part.name + " is missing";
    engine::Ref<engine::GameObject> clone = scene().Instantiate(part.build);
    if (!clone) return "SetBubbleColor: the part template " + part.name + " built nothing";

    // Keep the template's own local position under the bubble.
    clone->transform().SetParent(&transform(), false);
    // PlayTouch and ShowsChangingPart recognise the kind of part by comparing this name with the
    // template names.
    clone->name = part.name;
    if (auto* renderer = clone->GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprites[index];
    ShowingPart = clone;
    return {};
}

// The caller has already checked the manager. The overlay hangs under the bubble, not under the
// part, so replacing or hiding the part leaves it in place.
std::string Bubble::PlaceFrost() {
    ObjectManager* manager = ObjectManager::instance;
    if (!manager->FrostyPrefab) return "SetBubbleColor: the frost template is missing";
    // A second frozen code replaces the overlay rather than stacking another one.
    if (Frosty) scene().DestroyImmediate(*Frosty);
    engine::Ref<engine::GameObject> frost = scene().Instantiate(manager->FrostyPrefab);
    if (!frost) return "SetBubbleColor: the frost template built nothing";
    frost->transform().SetParent(&transform(), false);
    Frosty = frost;
    return {};
}

void Bubble::PlayTouch() {
    auto* animator = ShowingPart->GetComponent<engine::Animator>();
    if (!animator) return;
    // The part templates leave their animator disabled, so it has to be woken before a state is
    // played.
    animator->SetEnabled(true);
    const ObjectManager& manager = *ObjectManager::instance;
    const std::string& name = ShowingPart->name;
    if (name == manager.TheChangingBubble.name || name == manager.TheRingSquirrel.name ||
        name == manager.TheBlankBubble.name) {
        animator->Play("Touched");
        return;
    }
    // The "Touch" transitions start from the Touched-ID states, so the state for this ID is
    // entered before the trigger is set.
    animator->Play("Touched-ID-" + std::to_string(ID));
    animator->SetTrigger("Touch");
}

void Bubble::SetPartVisible() {
    if (ShowingPart) ShowingPart->transform().localScale = {1, 1, 1};
}

bool Bubble::ShowsChangingPart() const {
    return ShowingPart && ObjectManager::instance &&
           ShowingPart->name == ObjectManager::instance->TheChangingBubble.name;
}

// Clearing isFreezed makes a second call do nothing. Frosty stays assigned, because the "Die" clip
// still has to play on it.
void Bubble::UnFreeze() {
    if (!isFreezed) return;
    if (Frosty)
        if (auto* animator = Frosty->GetComponent<engine::Animator>()) {
            animator->SetEnabled(true);
            animator->SetTrigger("Die");
        }
    isFreezed = false;
}

// Removes this bubble from its neighbours' lists but leaves its own linkedBubbles untouched. With
// isKilled set, frozen neighbours thaw as well.
void Bubble::DisconnectBubble(bool isKilled) {
    engine::Ref<Bubble> self(this);
    for (const auto& neighbour : linkedBubbles) {
        if (!neighbour) continue;
        std::erase(neighbour->linkedBubbles, self);
        if (isKilled && neighbour->isFreezed) neighbour->UnFreeze();
    }
}
