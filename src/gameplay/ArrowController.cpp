#include "gameplay/ArrowController.h"

#include <algorithm>
#include <limits>

#include "board/IBubbleBoard.h"
#include "bubble/Bubble.h"
#include "level/GlobalData.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Contact.h"
#include "play/Flight.h"

namespace {

// The aim guide turns where a thrown bubble would.
constexpr float kLeftMargin = play::flight::LEFT_TURN;
constexpr float kRightMargin = play::flight::RIGHT_TURN;

// Mirrored dots before a bounce: short on the first levels, long later, a middle length in
// endless mode.
constexpr int kShortExtend = 2;
constexpr int kLongExtend = 20;
constexpr int kEndlessExtend = 8;

void SetVisible(const engine::Ref<engine::GameObject>& dot, bool visible) {
    if (dot && dot->activeSelf() != visible) dot->SetActive(visible);
}

}  // namespace

void ArrowController::Awake() {
    if (startPoint) transform().SetPosition(startPoint->transform().position());
}

void ArrowController::OnEnable() {
    ShowHolder();
}

void ArrowController::OnDisable() {
    SetVisible(extender, false);
}

// The holder shows after a bounce, and only while the guide itself is shown: a guide hidden
// after a throw must not leave its mirrored dots on the field.
void ArrowController::ShowHolder() {
    SetVisible(extender, needExtend != 0 && gameObject().activeInHierarchy());
}

void ArrowController::CreateDots() {
    if (GlobalData::gameMode == GlobalData::GameMode::ENDLESS_MODE)
        lengthExtend = kEndlessExtend;
    else
        lengthExtend = GlobalData::GetCurrentLevel() < LimitLevel ? kShortExtend : kLongExtend;

    if (!DotObject) {
        engine::Log::Write("ArrowController: no dot template; the aim guide stays empty");
        return;
    }
    for (int i = 0; i < lengthNormal; ++i)
        if (auto dot = MakeDot(transform(), DOT_SPACING * i + DOT_SPACING)) ArrowParts.push_back(dot);
    if (!extender) return;
    for (int i = 0; i < lengthExtend; ++i)
        if (auto dot = MakeDot(extender->transform(), DOT_SPACING * i)) extenderParts.push_back(dot);
}

engine::Ref<engine::GameObject> ArrowController::MakeDot(engine::Transform& parent, float x) {
    engine::Ref<engine::GameObject> dot = scene().Instantiate(DotObject);
    if (!dot) return nullptr;
    dot->transform().SetParent(&parent, false);
    dot->transform().localPosition = {x, 0, 0};
    return dot;
}

bool ArrowController::MeetsField(engine::Vec3 pos) const {
    if (!gameplayController || !gameplayController->_bubbleBoard) return false;
    // The flight's contact test without its top: the dots stop at the first bubble they meet,
    // and none is tested more than a radius below the lowest one.
    IBubbleBoard* board = gameplayController->_bubbleBoard.Get();
    return play::MeetsField(pos, {.lowest = fieldBottom},
                            [board](engine::Vec3 p) { return board->MeetAnyBubble(p); });
}

// The contact test walks the whole field, so dots well below it skip it. Without a list to
// look at, every dot is tested.
void ArrowController::FindFieldBottom() {
    fieldBottom = -std::numeric_limits<float>::infinity();
    IBubbleBoard* board = gameplayController ? gameplayController->_bubbleBoard.Get() : nullptr;
    const std::vector<engine::Ref<Bubble>>* field = board ? board->getBubbleList() : nullptr;
    if (!field || field->empty()) return;
    float lowest = std::numeric_limits<float>::infinity();
    for (const auto& b : *field)
        if (b) lowest = std::min(lowest, b->transform().position().y);
    if (lowest != std::numeric_limits<float>::infinity()) fieldBottom = lowest;
}

bool ArrowController::CheckPos(engine::Vec3 pos) {
    if (MeetsField(pos)) {
        stopped = true;
        return false;
    }
    needExtend = play::flight::SideOf(pos.x);
    if (needExtend == 0) return true;
    stopped = true;
    bounceY = pos.y;
    return false;
}

void ArrowController::UpdateArrow() {
    stopped = false;
    needExtend = 0;
    bounceY = 0;
    FindFieldBottom();

    for (const auto& dot : ArrowParts) {
        if (!dot) continue;
        SetVisible(dot, !stopped && CheckPos(dot->transform().position()));
    }

    if (!extender) return;
    if (needExtend != 0) {
        UpdateMirroredRow();
        engine::Transform& holder = extender->transform();
        const float z = holder.position().z;
        holder.SetPosition({needExtend < 0 ? kLeftMargin : kRightMargin, bounceY, z});
        holder.SetRotation(180 - transform().rotation());
    }
    ShowHolder();
}

// The mirrored dots are judged where the holder stood after the last update: moving the
// holder first would cost a second pass over the dots for no visible difference.
void ArrowController::UpdateMirroredRow() {
    bool touched = false;
    for (const auto& dot : extenderParts) {
        if (!dot) continue;
        const engine::Vec3 pos = dot->transform().position();
        if (!touched && MeetsField(pos)) touched = true;
        SetVisible(dot, !touched && play::flight::SideOf(pos.x) == 0);
    }
}

void ArrowController::UpdateDotColor(int id) {
    if (id < 1 || id > 10 || id == currentID) return;
    if (id > static_cast<int>(colorPack.size())) {
        engine::Log::Write("ArrowController: colorPack has no sprite for colour " + std::to_string(id));
        return;
    }
    currentID = id;
    const engine::SpritePtr& sprite = colorPack[id - 1];
    auto paint = [&sprite](const engine::Ref<engine::GameObject>& dot) {
        if (!dot) return;
        if (auto* renderer = dot->GetComponentInChildren<engine::SpriteRenderer>(true))
            renderer->sprite = sprite;
    };
    for (const auto& dot : ArrowParts) paint(dot);
    for (const auto& dot : extenderParts) paint(dot);
}
