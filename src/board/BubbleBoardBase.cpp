/*
 * Keeps a board's bubbles in step with a graph of nodes, `field_`, and lets that graph decide what
 * bursts, how long it waits and what falls. An operation typically calls SyncField, turns bubbles
 * into node indices, runs one rule of the field, then copies the outcome back with QueueNodes and
 * WriteDelays. `fieldBubbles_` leads from index to bubble and `nodeOf_` from bubble to index, so
 * both must change together with the nodes. Bubbles to burst gather in `_nextProcessList` until
 * BurstAndDrop takes them off the board and drops what is no longer held. Scores, freed squirrels
 * and given-up bubbles go to the observer, which may be absent.
 */
#include "board/BubbleBoardBase.h"

#include <algorithm>
#include <cstdlib>

#include "bubble/Bubble.h"
#include "bubble/BubbleKind.h"
#include "bubble/ObjectManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "play/Flight.h"

using engine::Ref;
using engine::Vec3;
using Cell = BoardGeometry::Cell;

// The grid and the bubble each define these sizes; the build stops if one is changed without the
// other.
static_assert(BoardGeometry::R == Bubble::BUBBLE_RADIUS);
static_assert(BoardGeometry::COLLIDE == Bubble::BUBBLE_COLLIDE_RADIUS);

// Both flags start raised, so the puzzle board's first played frame runs a match and win check and
// starts the glide without waiting for a shot.
void BubbleBoardBase::Start() {
    needUpdateBoard = true;
    needUpdateMoving = true;
    // The scene's controller; the one that made the board when the scene has none.
    if (BoardObserver* found = scene().FindCachedObjectOfType<BoardObserver>()) _gameplayController = found;
}

bool BubbleBoardBase::Contains(const BubbleList& list, const Ref<Bubble>& bubble) {
    return std::find(list.begin(), list.end(), bubble) != list.end();
}

// Links the bubble with its neighbours in both directions. SyncField runs first so that nodes of
// destroyed bubbles are disconnected before neighbours are picked, as these are used without a
// null test. The bubble's own list is appended to unchecked, so call this once for a bubble just
// placed.
void BubbleBoardBase::SetBubbleLinks(Bubble& bubble) {
    SyncField();
    int n = NodeOf(bubble);
    if (n < 0) n = AddToField(bubble, false);
    const Ref<Bubble> self(bubble);
    for (const int m : field_.Link(n)) {
        const Ref<Bubble>& neighbour = fieldBubbles_[m];
        bubble.linkedBubbles.push_back(neighbour);
        if (!Contains(neighbour->linkedBubbles, self)) neighbour->linkedBubbles.push_back(self);
    }
}

// --- The field in step with the bubbles ------------------------------------------------------

int BubbleBoardBase::NodeOf(const Bubble& bubble) const {
    const auto it = nodeOf_.find(&bubble);
    // An entry whose bubble is gone may name a new bubble at the same address.
    if (it == nodeOf_.end() || !(fieldBubbles_[it->second] == &bubble)) return -1;
    return it->second;
}

// Returns the known index if the bubble already has a node. The node copies the bubble's cell and
// kind, so set these before the call. `front` goes with the place in `_bubbleList`: AttachAt
// inserts at the front and passes true, CreateBubbleAt appends and passes false.
int BubbleBoardBase::AddToField(Bubble& bubble, bool front) {
    if (const int known = NodeOf(bubble); known >= 0) return known;
    play::Field::Node node{.x = bubble._positionX,
                           .y = bubble._positionY,
                           .id = bubble.ID,
                           .special = bubble.special,
                           .frozen = bubble.isFreezed,
                           .changing = bubble.ShowsChangingPart()};
    node.delay = bubble.dieDelayCount;
    // A root that has no node yet gives -1, meaning no root.
    node.root = bubble.rootDelay ? NodeOf(*bubble.rootDelay) : -1;
    node.front = front;
    const int n = field_.AddNode(node);
    // A bubble that is its own root had no index until AddNode returned one, so its root is filled
    // in here.
    if (bubble.rootDelay == &bubble) field_.nodes()[n].root = n;
    fieldBubbles_.emplace_back(bubble);
    nodeOf_[&bubble] = n;
    return n;
}

// The node holds copies, and SyncField does not refresh them. After a bubble changes colour this
// must run, or the rules go on matching the old kind.
void BubbleBoardBase::UpdateNodeKind(Bubble& bubble) {
    const int n = NodeOf(bubble);
    if (n < 0) return;
    play::Field::Node& node = field_.nodes()[n];
    node.id = bubble.ID;
    node.special = bubble.special;
    node.frozen = bubble.isFreezed;
    node.changing = bubble.ShowsChangingPart();
}

// The node's half of leaving; DisconnectBubble undoes the links on the bubble itself. Callers do
// both with the same `killed` value.
void BubbleBoardBase::LeaveField(Bubble& bubble, bool killed) {
    // Again for a bubble that left before: its bubble thaws its neighbours again, so must its node.
    if (const int n = NodeOf(bubble); n >= 0) field_.Disconnect(n, killed);
}

// Brings the nodes in line with the bubbles before a rule runs. It may rebuild or compact the
// field, which renumbers nodes, so look up indices after this call and never carry them across it.
void BubbleBoardBase::SyncField() {
    // The side on which the rows start decides which cells touch, so a field made for the other
    // side is rebuilt whole.
    if (field_.isStartWithLeft() != mapData.isStartWithLeft) {
        RebuildField();
        return;
    }
    std::vector<play::Field::Node>& nodes = field_.nodes();
    int live = 0;
    int gone = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        play::Field::Node& node = nodes[i];
        // A bubble destroyed without LeaveField shows up as an empty reference. Its node is marked
        // gone even when already off the field, because compaction counts only gone nodes.
        if (!node.gone && !fieldBubbles_[i]) {
            node.gone = true;
            if (node.alive) field_.Disconnect(static_cast<int>(i), false);
        }
        if (node.alive) ++live;
    }
    // A bubble taken off the list behind the board's back (a test clearing the list) is off
    // the field too.
    const auto listed = std::count_if(_bubbleList.begin(), _bubbleList.end(),
                                      [](const Ref<Bubble>& b) { return static_cast<bool>(b); });
    // Comparing counts is the cheap test; the per-node marks are built only when the two differ.
    if (listed != live) {
        std::vector<char> onList(nodes.size(), 0);
        for (const Ref<Bubble>& b : _bubbleList)
            if (const int n = b ? NodeOf(*b) : -1; n >= 0) onList[n] = 1;
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].alive && !onList[i]) field_.Disconnect(static_cast<int>(i), false);
    }
    for (const play::Field::Node& node : nodes)
        if (node.gone && !node.alive) ++gone;
    // Bubbles come and go all game long: the nodes of those long gone are dropped now and then.
    constexpr int kCompactAbove = 64;
    // Compacts only when dead nodes exceed both 64 and the live ones: with 100 live, 70 dead ones
    // stay, while 101 are dropped. That keeps the renumbering rare.
    if (gone <= kCompactAbove || gone <= live) return;
    std::vector<int> remap;
    field_.Compact(remap);
    // `remap` gives the new index for each old one, negative for a dropped node. Both lookups are
    // rebuilt from it, which also clears entries for addresses of destroyed bubbles.
    BubbleList bubbles(field_.nodes().size());
    nodeOf_.clear();
    for (std::size_t i = 0; i < remap.size(); ++i) {
        if (remap[i] < 0) continue;
        bubbles[remap[i]] = fieldBubbles_[i];
        if (const Bubble* b = fieldBubbles_[i].Get()) nodeOf_[b] = remap[i];
    }
    fieldBubbles_ = std::move(bubbles);
}

// Starts the field over from `_bubbleList`, in list order. It takes two passes, since links and
// delay roots can become indices only once each bubble has its node.
void BubbleBoardBase::RebuildField() {
    field_ = play::Field(mapData.isStartWithLeft, false, RootRow());
    fieldBubbles_.clear();
    nodeOf_.clear();
    for (const Ref<Bubble>& b : _bubbleList)
        if (b) AddToField(*b, false);
    for (std::size_t i = 0; i < fieldBubbles_.size(); ++i) {
        Bubble& b = *fieldBubbles_[i];
        for (const Ref<Bubble>& l : b.linkedBubbles)
            if (const int m = l ? NodeOf(*l) : -1; m >= 0) field_.LinkTo(static_cast<int>(i), m);
        if (b.rootDelay) field_.nodes()[i].root = NodeOf(*b.rootDelay);
    }
}

// The burst queue as node indices, leaving out bubbles without a node. It can be shorter than
// `_nextProcessList`, so callers remember this list's size, not the queue's: with 3 queued and 1
// off the field, a rule's additions start at index 2.
std::vector<int> BubbleBoardBase::QueuedNodes() const {
    std::vector<int> queue;
    queue.reserve(_nextProcessList.size());
    for (const Ref<Bubble>& b : _nextProcessList)
        if (const int n = b ? NodeOf(*b) : -1; n >= 0) queue.push_back(n);
    return queue;
}

// Queues only the entries from `from` on, those a rule appended.
void BubbleBoardBase::QueueNodes(const std::vector<int>& queue, std::size_t from) {
    for (std::size_t i = from; i < queue.size(); ++i) QueueToBurst(fieldBubbles_[queue[i]]);
}

// Copies delays and roots back to the bubbles. Nodes off the field are skipped, so this has to run
// before LeaveField. A node without a root leaves the bubble's `rootDelay` as it was.
void BubbleBoardBase::WriteDelays() {
    const std::vector<play::Field::Node>& nodes = field_.nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].alive) continue;
        Bubble* b = fieldBubbles_[i].Get();
        if (!b) continue;
        b->dieDelayCount = nodes[i].delay;
        if (nodes[i].root >= 0) b->rootDelay = fieldBubbles_[nodes[i].root];
    }
}

Ref<Bubble> BubbleBoardBase::GetBubbleAtGrid(int x, int y) const {
    for (const Ref<Bubble>& b : _bubbleList)
        if (b && b->_positionX == x && b->_positionY == y) return b;
    return {};
}

bool BubbleBoardBase::MeetAnyBubble(Vec3 p) {
    for (const Ref<Bubble>& b : _bubbleList)
        if (b && play::MeetsBubble(b->transform().position(), b->linkedBubbles.size(), p)) return true;
    return false;
}

// Draws from the bubbles themselves, so a colour's chance follows its count: with six of one
// colour, two of another and two that are no colour, the first comes up three times in four.
// Returns -1 when there is no colour to draw.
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

// Returns an empty reference when there is no template or no object could be made; callers must
// test for it.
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
    // The list comes before the links: SetBubbleLinks calls SyncField, which would disconnect a
    // live node whose bubble is not listed.
    _bubbleList.push_back(b);
    AddToField(*b, false);
    SetBubbleLinks(*b);
    return b;
}

// Bubbles already in `container` go to the fill as its starting list, and only those it adds are
// appended. The call also writes delays to the bubbles, so it is more than a query.
void BubbleBoardBase::GetConnectedBubble(Bubble& bubble, BubbleList& container, int times, int condition) {
    if (times == 0) return;
    SyncField();
    const int n = NodeOf(bubble);
    if (n < 0) return;
    std::vector<int> nodes;
    nodes.reserve(container.size());
    for (const Ref<Bubble>& c : container)
        if (const int m = c ? NodeOf(*c) : -1; m >= 0) nodes.push_back(m);
    const std::size_t before = nodes.size();
    field_.Fill(n, nodes, times, condition == 0);
    for (std::size_t i = before; i < nodes.size(); ++i) container.push_back(fieldBubbles_[nodes[i]]);
    WriteDelays();
}

// Searches with a local copy of the position; the bubble stays where it is until AttachAt. An
// empty result leaves the bubble untouched and in flight.
std::optional<Cell> BubbleBoardBase::FindFreeCell(const Bubble& b, CellLimits limits) const {
    // The bubble's place on the board, as it will stand once it is the board's child; the
    // search steps back in world units through the board's transform.
    struct BoardFrame {
        const engine::Transform& board;
        Vec3 local;
        Vec3 Local() const { return local; }
        Vec3 World() const { return board.TransformPoint(local); }
        void MoveTo(Vec3 world) { local = board.InverseTransformPoint(world); }
    };
    const engine::Transform& board = transform();
    const engine::Transform& t = b.transform();
    // A thrown bubble is usually not the board's child yet, so its world position is converted
    // into the board's space.
    BoardFrame at{board, t.parent() == &board ? t.localPosition : board.InverseTransformPoint(t.position())};
    const auto cell =
        play::FindFreeCell(at, Vec3{b.velocity.x, b.velocity.y, 0}, mapData.isStartWithLeft, limits,
                           [this](int x, int y) { return static_cast<bool>(GetBubbleAtGrid(x, y)); });
    if (!cell) engine::Log::Write("A thrown bubble found no free cell; it flies on");
    return cell;
}

// Must come before AttachAt, which writes a local position that is right only once the board is
// the parent.
void BubbleBoardBase::TakeOffFlight(Bubble& b) {
    if (BoardObserver* ctrl = _gameplayController.Get())
        ctrl->HandOver({BubbleHandoff::Kind::Attached, Ref<Bubble>(b)});
    b.isMoving = false;
    b.gameObject().tag = "bubble";
    b.transform().SetParent(&transform(), true);
}

void BubbleBoardBase::AttachAt(Bubble& b, Cell cell) {
    b.transform().localPosition = BoardGeometry::CellCentre(cell, mapData.isStartWithLeft);
    b._positionX = cell.x;
    b._positionY = cell.y;
    // Inserted at the front, with `front` set on the node, and listed before SetBubbleLinks
    // synchronises the field.
    _bubbleList.insert(_bubbleList.begin(), Ref<Bubble>(b));
    AddToField(b, true);
    SetBubbleLinks(b);
}

// Lets the bubble act on its neighbours. What it sets off is only queued here and bursts at the
// next BurstAndDrop. `thunderFlash` controls just the visual effect, not the rule.
void BubbleBoardBase::RunNeighbourEffects(Bubble& b, bool thunderFlash) {
    SyncField();
    const int n = NodeOf(b);
    if (n < 0) return;
    std::vector<int> queue = QueuedNodes();
    const std::size_t before = queue.size();
    std::vector<int> thunders;
    field_.NeighbourEffects(n, b.ID, queue, &thunders);
    if (thunderFlash && ObjectManager::instance)
        for (const int t : thunders) {
            // The flash takes the thunder bubble's height but stands at x 0, whatever column the
            // bubble is in.
            const Vec3 at = fieldBubbles_[t]->transform().position();
            ObjectManager::instance->CreateThunderEffectExplostion({0, at.y, at.z});
        }
    QueueNodes(queue, before);
    WriteDelays();
}

// Ignores empty references and duplicates, so a bubble caught by two effects is queued once.
void BubbleBoardBase::QueueToBurst(const Ref<Bubble>& bubble) {
    if (bubble && !Contains(_nextProcessList, bubble)) _nextProcessList.push_back(bubble);
}

void BubbleBoardBase::ActiveThunderEffect(Bubble& root) {
    SyncField();
    const int n = NodeOf(root);
    if (n < 0) return;
    std::vector<int> queue = QueuedNodes();
    const std::size_t before = queue.size();
    field_.ThunderRow(n, queue);
    QueueNodes(queue, before);
    WriteDelays();
}

void BubbleBoardBase::ActivePlasmaEffect(int color) {
    SyncField();
    std::vector<int> queue = QueuedNodes();
    const std::size_t before = queue.size();
    field_.PlasmaColour(color, queue);
    QueueNodes(queue, before);
    WriteDelays();
}

// Gives each bubble that shows the changing part a new colour drawn from the board. Those marked
// or queued to burst keep theirs. With no colour to draw, GetRandomColor returns -1 and the bubble
// stays as it is.
void BubbleBoardBase::UpdateChangingBubbles() {
    const ObjectManager* catalogue = ObjectManager::instance;
    if (!catalogue || catalogue->TheChangingBubble.name.empty()) return;
    const std::string& changingName = catalogue->TheChangingBubble.name;
    const BubbleList board = _bubbleList;
    for (const Ref<Bubble>& b : board) {
        if (!b || !b->ShowingPart || b->ShowingPart->name != changingName) continue;
        if (b->markedToKill || Contains(_nextProcessList, b)) continue;
        const int colour = GetRandomColor();
        if (colour <= 0) continue;
        b->SetBubbleColor(BubbleKind::CHANGING_BASE + colour, true);
        UpdateNodeKind(*b);
    }
}

bool BubbleBoardBase::FindColourGroup(Bubble& shot) {
    SyncField();
    const int n = NodeOf(shot);
    if (n < 0) return false;
    std::vector<int> queue = QueuedNodes();
    const std::size_t before = queue.size();
    const bool group = field_.ColourGroup(n, queue);
    QueueNodes(queue, before);
    WriteDelays();
    return group;
}

// Raises the board flag even when the shot has no node, so another pass follows. Unlike a bomb, it
// leaves the combo alone.
void BubbleBoardBase::ApplyRainbowShot(Bubble& shot) {
    SyncField();
    if (const int n = NodeOf(shot); n >= 0) {
        std::vector<int> queue = QueuedNodes();
        const std::size_t before = queue.size();
        field_.RainbowShot(n, queue);
        QueueNodes(queue, before);
        WriteDelays();
    }
    needUpdateBoard = true;
}

void BubbleBoardBase::ApplyBombShot(Bubble& shot) {
    SyncField();
    const int n = NodeOf(shot);
    if (n < 0) return;
    std::vector<int> queue = QueuedNodes();
    const std::size_t before = queue.size();
    field_.BombShot(n, queue);
    QueueNodes(queue, before);
    WriteDelays();
    if (BoardObserver* ctrl = _gameplayController.Get()) {
        // The observer applies each report at once, so the combo goes first and the reward is
        // given with the raised count: from 2, it is set to 3 and then rewarded.
        ctrl->Report(play::event::ComboSet{ctrl->State().ComboCount + 1});
        ctrl->Report(play::event::Reward{false, 1});
    }
}

// The group is sought and queued even without an observer; only the scoring needs one. The combo
// stops at `comboCap`: with a cap of 5, 4 becomes 5 and 5 stays 5, though the reward is still
// reported.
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

// Unheld bubbles are looked for only after a burst. Raising the flag brings another pass, which
// handles whatever this one queued; the passes end once the queue is empty.
void BubbleBoardBase::BurstAndDrop() {
    if (!BurstQueuedBubbles()) return;
    needUpdateBoard = true;
    DropUnheldBubbles();
}

bool BubbleBoardBase::BurstQueuedBubbles() {
    // The queue is moved out first, so a bubble queued while these burst waits for the next pass
    // instead of disturbing the loop.
    const BubbleList queued = std::move(_nextProcessList);
    _nextProcessList.clear();
    for (const Ref<Bubble>& c : queued) {
        if (!c || c->KillID != 0) continue;
        // A frozen bubble bursts too (bombs, thunder and plasma reach it); it leaves the board
        // with the others so that no destroyed bubble stays listed.
        RemoveFromBoard(c);
        if (c->special == BubbleKind::SQUIRREL && _gameplayController)
            _gameplayController->Report(play::event::SquirrelFreed{});
        // The report may have destroyed the bubble, so the reference is tested again.
        if (!c) continue;
        c->DisconnectBubble(true);
        LeaveField(*c, true);
        // Handed over last, once its links and node are undone, because the observer takes it
        // before the call returns.
        HandToKillList(c);
    }
    // True if anything was queued, even if each entry was passed over.
    return !queued.empty();
}

void BubbleBoardBase::DropUnheldBubbles() {
    std::erase_if(_bubbleList, [](const Ref<Bubble>& b) { return !b; });
    SyncField();
    // The row that holds the field is the derived board's choice (row 0 for the puzzle board), so
    // it is asked for again before each search.
    field_.SetRootRow(RootRow());
    BubbleList falling;
    // Collected in full before any bubble leaves, since leaving changes the nodes.
    for (const int n : field_.Unheld()) falling.push_back(fieldBubbles_[n]);
    WriteDelays();

    BoardObserver* ctrl = _gameplayController.Get();
    if (!falling.empty()) {
        // One reward for the whole fall: five unheld bubbles report a size of 5 once, before the
        // first is removed.
        if (ctrl) ctrl->Report(play::event::Reward{true, static_cast<int>(falling.size())});
        for (const Ref<Bubble>& f : falling) {
            RemoveFromBoard(f);
            if (!f) continue;
            if (f->special == BubbleKind::SQUIRREL && _gameplayController)
                _gameplayController->Report(play::event::SquirrelFreed{});
            if (!f) continue;
            f->DisconnectBubble(false);
            LeaveField(*f, false);
            HandToDropList(f);
        }
    }
    // The observer is fetched again because the reports above may have ended it. The recheck is
    // sent even when nothing fell, as the burst alone changed the board.
    if ((ctrl = _gameplayController.Get())) ctrl->Report(play::event::QueueToRecheck{});
}

// Walks a copy, since RemoveFromBoard erases from the list. Unlike DropUnheldBubbles, it reports
// neither a reward nor freed squirrels.
void BubbleBoardBase::DropEveryThing() {
    const BubbleList board = _bubbleList;
    for (const Ref<Bubble>& b : board) {
        RemoveFromBoard(b);
        if (!b) continue;
        b->DisconnectBubble(false);
        LeaveField(*b, false);
        HandToDropList(b);
    }
}

void BubbleBoardBase::HandToKillList(const Ref<Bubble>& bubble) {
    if (BoardObserver* ctrl = _gameplayController.Get()) ctrl->HandOver({BubbleHandoff::Kind::Burst, bubble});
}

void BubbleBoardBase::HandToDropList(const Ref<Bubble>& bubble) {
    if (BoardObserver* ctrl = _gameplayController.Get()) ctrl->HandOver({BubbleHandoff::Kind::Fall, bubble});
}

// Takes the bubble off the list only; its links and node are undone separately by DisconnectBubble
// and LeaveField.
void BubbleBoardBase::RemoveFromBoard(const Ref<Bubble>& bubble) {
    std::erase(_bubbleList, bubble);
}

// The list can hold references to destroyed bubbles until DropUnheldBubbles sweeps them, so its
// size alone does not tell whether the field is cleared.
bool BubbleBoardBase::HasLiveBubble() const {
    return std::any_of(_bubbleList.begin(), _bubbleList.end(),
                       [](const Ref<Bubble>& b) { return static_cast<bool>(b); });
}
