#include "board/BubbleBoardBase.h"

#include <algorithm>
#include <cstdlib>

#include "bubble/Bubble.h"
#include "bubble/BubbleKind.h"
#include "bubble/ObjectManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "play/Flight.h"

using engine::Ref;
using engine::Vec3;
using Cell = BoardGeometry::Cell;

static_assert(BoardGeometry::R == Bubble::BUBBLE_RADIUS);
static_assert(BoardGeometry::COLLIDE == Bubble::BUBBLE_COLLIDE_RADIUS);

namespace {
constexpr float R = BoardGeometry::R;
// A step back must go down through the field, or the search for a free cell might never end.
constexpr float MIN_STEP_BACK_Y = 0.001f;
}  // namespace

void BubbleBoardBase::Start() {
    needUpdateBoard = true;
    needUpdateMoving = true;
    // The scene's controller; the one that made the board when the scene has none.
    if (BoardObserver* found = scene().FindCachedObjectOfType<BoardObserver>()) _gameplayController = found;
}

bool BubbleBoardBase::Contains(const BubbleList& list, const Ref<Bubble>& bubble) {
    return std::find(list.begin(), list.end(), bubble) != list.end();
}

void BubbleBoardBase::SetBubbleLinks(Bubble& bubble) {
    const Ref<Bubble> self(bubble);
    for (const Cell cell :
         BoardGeometry::NeighbourCells({bubble._positionX, bubble._positionY}, mapData.isStartWithLeft)) {
        const Ref<Bubble> n = GetBubbleAtGrid(cell.x, cell.y);
        if (!n) continue;
        bubble.linkedBubbles.push_back(n);
        if (!Contains(n->linkedBubbles, self)) n->linkedBubbles.push_back(self);
    }
}

Ref<Bubble> BubbleBoardBase::GetBubbleAtGrid(int x, int y) const {
    for (const Ref<Bubble>& b : _bubbleList)
        if (b && b->_positionX == x && b->_positionY == y) return b;
    return {};
}

bool BubbleBoardBase::MeetAnyBubble(Vec3 p) {
    for (const Ref<Bubble>& b : _bubbleList)
        if (b && BoardGeometry::CanBeMet(b->linkedBubbles.size()) &&
            BoardGeometry::WithinContact(b->transform().position(), p))
            return true;
    return false;
}

int BubbleBoardBase::GetRandomColor() {
    // Without a colour bubble the draw below would never end.
    const bool anyColour = std::any_of(_bubbleList.begin(), _bubbleList.end(),
                                       [](const Ref<Bubble>& b) { return b && IsColour(b->ID); });
    if (!anyColour) return -1;
    const int count = static_cast<int>(_bubbleList.size());
    for (;;) {
        const Ref<Bubble>& b = _bubbleList[engine::Random::Range(0, count)];
        if (b && IsColour(b->ID)) return b->ID;
    }
}

Ref<Bubble> BubbleBoardBase::CreateBubbleAt(int x, int y, int color) {
    if (!BubblePrefab) return {};
    Ref<Bubble> b = scene().Instantiate(BubblePrefab);
    if (!b) return {};
    engine::Transform& t = b->transform();
    t.SetPosition(transform().position());
    t.SetParent(&transform(), true);
    t.localPosition = BoardGeometry::CellCentre({x, y}, mapData.isStartWithLeft);
    b->SetBubbleColor(color, false);
    b->_positionX = x;
    b->_positionY = y;
    _bubbleList.push_back(b);
    SetBubbleLinks(*b);
    return b;
}

void BubbleBoardBase::GetConnectedBubble(Bubble& bubble, BubbleList& container, int times, int condition) {
    if (times == 0) return;
    for (std::size_t i = 0; i < bubble.linkedBubbles.size(); ++i) {
        const Ref<Bubble> c = bubble.linkedBubbles[i];
        if (!c || Contains(container, c)) continue;
        if (condition == 0 && (c->ID != bubble.ID || c->isFreezed)) continue;
        if (const Ref<Bubble> r = bubble.rootDelay) {
            c->dieDelayCount =
                std::abs(r->_positionX - c->_positionX) + std::abs(r->_positionY - c->_positionY);
            c->rootDelay = r;
        } else {
            c->dieDelayCount = 0;
            c->rootDelay = c;
        }
        container.push_back(c);
        GetConnectedBubble(*c, container, times - 1, condition);
    }
}

Cell BubbleBoardBase::FindFreeCell(Bubble& b, CellLimits limits) {
    if (BoardObserver* ctrl = _gameplayController.Get())
        ctrl->HandOver({BubbleHandoff::Kind::Attached, Ref<Bubble>(b)});
    b.isMoving = false;
    b.gameObject().tag = "bubble";
    engine::Transform& t = b.transform();
    t.SetParent(&transform(), true);

    Vec3 step{b.velocity.x / 10, b.velocity.y / 10, 0};
    if (!(step.y >= MIN_STEP_BACK_Y)) step.y = R / 10;

    int y = 0;
    float p = 0;
    auto estimate = [&] {
        y = BoardGeometry::RowOf(t.localPosition.y);
        p = t.localPosition.x - BoardGeometry::RowShift(y, mapData.isStartWithLeft);
    };
    estimate();
    for (;;) {
        int x = BoardGeometry::RoundToEven(p / R);
        if (limits.columns) x = std::clamp(x, 0, 9);
        y = std::min(y, limits.maxRow);
        if (!GetBubbleAtGrid(x, y)) return {x, y};
        // Back along the path, bouncing off the side walls as the flight did.
        Vec3 pos = t.position() - step;
        play::flight::Bounce(pos.x, step.x);
        t.SetPosition(pos);
        estimate();
    }
}

void BubbleBoardBase::AttachAt(Bubble& b, Cell cell) {
    b.transform().localPosition = BoardGeometry::CellCentre(cell, mapData.isStartWithLeft);
    b._positionX = cell.x;
    b._positionY = cell.y;
    SetBubbleLinks(b);
    _bubbleList.insert(_bubbleList.begin(), Ref<Bubble>(b));
}

void BubbleBoardBase::RunNeighbourEffects(Bubble& b, bool thunderFlash) {
    BubbleList neighbours;
    GetConnectedBubble(b, neighbours, 1, 1);
    for (const Ref<Bubble>& n : neighbours) {
        if (!n) continue;
        if (n->ID == BubbleKind::THUNDER) {
            if (thunderFlash && ObjectManager::instance) {
                const Vec3 at = n->transform().position();
                ObjectManager::instance->CreateThunderEffectExplostion({0, at.y, at.z});
            }
            ActiveThunderEffect(*n);
        } else if (n->ID == BubbleKind::PLASMA) {
            ActivePlasmaEffect(b.ID);
            QueueToBurst(n);
        }
    }
}

void BubbleBoardBase::QueueToBurst(const Ref<Bubble>& bubble) {
    if (bubble && !Contains(_nextProcessList, bubble)) _nextProcessList.push_back(bubble);
}

void BubbleBoardBase::ActiveThunderEffect(Bubble& root) {
    for (const Ref<Bubble>& b : _bubbleList) {
        if (!b || b->_positionY != root._positionY) continue;
        b->dieDelayCount = std::abs(b->_positionX - root._positionX);
        QueueToBurst(b);
    }
}

void BubbleBoardBase::ActivePlasmaEffect(int color) {
    int k = 1;
    for (const Ref<Bubble>& b : _bubbleList) {
        if (!b || b->ID != color) continue;
        b->dieDelayCount = k++;
        QueueToBurst(b);
    }
}

void BubbleBoardBase::UpdateChangingBubbles() {
    const ObjectManager* catalogue = ObjectManager::instance;
    if (!catalogue || catalogue->TheChangingBubble.name.empty()) return;
    const std::string& changingName = catalogue->TheChangingBubble.name;
    const BubbleList board = _bubbleList;
    for (const Ref<Bubble>& b : board) {
        if (!b || !b->ShowingPart || b->ShowingPart->name != changingName) continue;
        if (b->markedToKill || Contains(_nextProcessList, b)) continue;
        const int colour = GetRandomColor();
        if (colour > 0) b->SetBubbleColor(BubbleKind::CHANGING_BASE + colour, true);
    }
}

bool BubbleBoardBase::FindColourGroup(Bubble& shot) {
    _connectedList.clear();
    shot.dieDelayCount = 0;
    shot.rootDelay = shot;
    _connectedList.push_back(shot);
    GetConnectedBubble(shot, _connectedList, -1, 0);
    const bool group = _connectedList.size() >= 3;
    if (group)
        for (const Ref<Bubble>& b : _connectedList) QueueToBurst(b);
    _connectedList.clear();
    return group;
}

void BubbleBoardBase::ApplyRainbowShot(Bubble& shot) {
    const BubbleList neighbours = shot.linkedBubbles;
    for (const Ref<Bubble>& c : neighbours) {
        if (!c || !IsColour(c->ID)) continue;
        _connectedList.clear();
        GetConnectedBubble(*c, _connectedList, -1, 0);
        if (_connectedList.size() >= 2)
            for (const Ref<Bubble>& b : _connectedList) QueueToBurst(b);
    }
    _connectedList.clear();
    shot.dieDelayCount = 0;
    shot.rootDelay = shot;
    QueueToBurst(shot);
    needUpdateBoard = true;
}

void BubbleBoardBase::ApplyBombShot(Bubble& shot) {
    _connectedList.clear();
    shot.dieDelayCount = 0;
    shot.rootDelay = shot;
    QueueToBurst(shot);
    GetConnectedBubble(shot, _connectedList, 2, 1);
    if (BoardObserver* ctrl = _gameplayController.Get()) {
        ctrl->Report(play::event::ComboSet{ctrl->State().ComboCount + 1});
        ctrl->Report(play::event::Reward{false, 1});
    }
    for (const Ref<Bubble>& b : _connectedList) QueueToBurst(b);
    _connectedList.clear();
}

void BubbleBoardBase::ScoreColourShot(Bubble& shot, int comboCap) {
    BoardObserver* ctrl = _gameplayController.Get();
    if (!FindColourGroup(shot)) {
        if (ctrl) ctrl->Report(play::event::ComboBroken{});
        return;
    }
    if (!ctrl) return;
    const int combo = ctrl->State().ComboCount;
    ctrl->Report(play::event::ComboSet{combo < comboCap ? combo + 1 : combo});
    ctrl->Report(play::event::Reward{false, 1});
}

void BubbleBoardBase::BurstAndDrop() {
    if (!BurstQueuedBubbles()) return;
    needUpdateBoard = true;
    DropUnheldBubbles();
}

bool BubbleBoardBase::BurstQueuedBubbles() {
    const BubbleList queued = std::move(_nextProcessList);
    _nextProcessList.clear();
    for (const Ref<Bubble>& c : queued) {
        if (!c || c->KillID != 0) continue;
        // A frozen bubble bursts too (bombs, thunder and plasma reach it); it leaves the board
        // with the others so that no destroyed bubble stays listed.
        RemoveFromBoard(c);
        if (c->special == BubbleKind::SQUIRREL && _gameplayController)
            _gameplayController->Report(play::event::SquirrelFreed{});
        if (!c) continue;
        c->DisconnectBubble(true);
        HandToKillList(c);
    }
    return !queued.empty();
}

void BubbleBoardBase::DropUnheldBubbles() {
    std::erase_if(_bubbleList, [](const Ref<Bubble>& b) { return !b; });
    BubbleList held;
    const BubbleList board = _bubbleList;
    for (const Ref<Bubble>& r : board) {
        if (!r || !IsRootBubble(*r) || Contains(held, r)) continue;
        held.push_back(r);
        GetConnectedBubble(*r, held, -1, 1);
    }
    BubbleList falling;
    for (const Ref<Bubble>& b : board)
        if (!Contains(held, b)) falling.push_back(b);

    BoardObserver* ctrl = _gameplayController.Get();
    if (!falling.empty()) {
        if (ctrl) ctrl->Report(play::event::Reward{true, static_cast<int>(falling.size())});
        for (const Ref<Bubble>& f : falling) {
            RemoveFromBoard(f);
            if (!f) continue;
            if (f->special == BubbleKind::SQUIRREL && _gameplayController)
                _gameplayController->Report(play::event::SquirrelFreed{});
            if (!f) continue;
            f->DisconnectBubble(false);
            HandToDropList(f);
        }
    }
    if ((ctrl = _gameplayController.Get())) ctrl->Report(play::event::QueueToRecheck{});
}

void BubbleBoardBase::DropEveryThing() {
    const BubbleList board = _bubbleList;
    for (const Ref<Bubble>& b : board) {
        RemoveFromBoard(b);
        if (!b) continue;
        b->DisconnectBubble(false);
        HandToDropList(b);
    }
}

void BubbleBoardBase::HandToKillList(const Ref<Bubble>& bubble) {
    if (BoardObserver* ctrl = _gameplayController.Get()) ctrl->HandOver({BubbleHandoff::Kind::Burst, bubble});
}

void BubbleBoardBase::HandToDropList(const Ref<Bubble>& bubble) {
    if (BoardObserver* ctrl = _gameplayController.Get()) ctrl->HandOver({BubbleHandoff::Kind::Fall, bubble});
}

void BubbleBoardBase::RemoveFromBoard(const Ref<Bubble>& bubble) {
    std::erase(_bubbleList, bubble);
}

bool BubbleBoardBase::HasLiveBubble() const {
    return std::any_of(_bubbleList.begin(), _bubbleList.end(),
                       [](const Ref<Bubble>& b) { return static_cast<bool>(b); });
}
