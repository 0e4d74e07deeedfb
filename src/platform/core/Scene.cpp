/*
 * Builds, wakes, updates and destroys the objects of a scene. A new component goes on the
 * scene-wide list and on a work list for each phase it may take part in; the phases walk those
 * lists by index, calling game code that can add, destroy or move objects meanwhile. So removal
 * has two steps: objects are marked destroyed, or their slots set to null, and ProcessDestroyQueue
 * later erases what is left and frees the memory. Until then the raw component pointers in the
 * lists stay readable.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    DestroyAll();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& obj = *objects_.back();
    if (parent) {
        obj.transform().SetParent(parent, false);
    }
    return obj;
}

void Scene::Register(Component& component) {
    components_.push_back(&component);
    Enlist(component);
}

void Scene::Enlist(Component& component) {
    // A component moved in from another scene may have started already, and then must not get a
    // second Start.
    if (!component.started_) pendingStart_.push_back(&component);
    if (!(component.lacksHooks_ & Component::kLacksFixedUpdate)) fixedUpdates_.push_back(&component);
    if (!(component.lacksHooks_ & Component::kLacksUpdate)) updates_.push_back(&component);
    if (!(component.lacksHooks_ & Component::kLacksLateUpdate)) lateUpdates_.push_back(&component);
}

void Scene::QueueAwake(Component& component) {
    pendingAwake_.push_back(&component);
}

void Scene::EndBuild() {
    // Builders can nest: an inner Instantiate takes the depth from 1 to 2 and back to 1 and
    // returns here, and the outermost one reaches 0 and wakes the components of both.
    if (--buildDepth_ > 0) return;
    // Wake in creation order; an Awake may create more objects, which join the queue.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (c->destroyed_ || !c->owner_->activeInHierarchy()) continue;
        c->RunAwake();
        c->RefreshEnabledState();
    }
    pendingAwake_.clear();
}

// Lists a parent before its children; DestroyNow relies on this by walking the list backwards, and
// MoveObjectTo keeps that order in the new scene.
void Scene::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
    if (object.destroyed_) return;
    if (delaySeconds > 0) {
        // There is no clock here, so the delay is stored negated: a delay of 2 becomes -2, and the
        // first ProcessDestroyQueue, at time 10, turns it into 10 - (-2) = 12. A delay of zero or
        // less takes the queue below instead.
        delayed_.push_back({Ref<GameObject>(object), -delaySeconds});
        return;
    }
    object.destroyRequested_ = true;
    destroyQueue_.push_back(Ref<GameObject>(object));
}

void Scene::Destroy(Component& component) {
    componentDestroyQueue_.push_back(Ref<Component>(component));
}

void Scene::DestroyImmediate(GameObject& object) {
    DestroyNow(object);
}

void Scene::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Children first, as the hierarchy is taken apart from the leaves.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) (*it)->RunDestroy();
    // The subtree stays allocated until the next compaction, so a surviving parent must stop
    // listing it before then.
    object.transform().DetachFromParent();
    needsCompact_ = true;
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& obj : objects_)
        if (!obj->destroyed_ && obj->name == name && obj->activeInHierarchy()) return obj.get();
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& obj : objects_)
        if (!obj->destroyed_ && !obj->transform().parent()) roots.push_back(obj.get());
    return roots;
}

void Scene::RunStarted(std::vector<Component*>& list, void (Component::*hook)(), unsigned char lacks) {
    // Up to the count at the start: components added during the walk join next frame.
    const size_t count = list.size();
    bool dropped = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || c->destroyed_) {
            dropped = true;
            continue;
        }
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        (c->*hook)();
        // Still in this scene (a hook may move its object to another one) and found empty.
        if ((c->lacksHooks_ & lacks) && list[i] == c) {
            // Erasing here would shift the later components down and the walk would skip one, so
            // the slot is emptied now and erased after the loop.
            list[i] = nullptr;
            dropped = true;
        }
    }
    if (dropped) std::erase_if(list, [](Component* c) { return !c || c->destroyed_; });
}

void Scene::RunFixedUpdate() {
    RunStarted(fixedUpdates_, &Component::FixedUpdate, Component::kLacksFixedUpdate);
}

void Scene::RunUpdate() {
    const size_t count = pendingStart_.size();
    bool started = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->destroyed_ || c->started_) {
            started = true;
            continue;
        }
        if (c->awoken_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            started = true;
            c->Start();
        }
    }
    if (started)
        std::erase_if(pendingStart_, [](Component* c) { return !c || c->destroyed_ || c->started_; });
    // A component created during a Start above is already in updates_, but its started_ is still
    // false, so its first Update waits for its own Start in a later frame.
    RunStarted(updates_, &Component::Update, Component::kLacksUpdate);
}

void Scene::RunLateUpdate() {
    RunStarted(lateUpdates_, &Component::LateUpdate, Component::kLacksLateUpdate);
}

void Scene::ProcessDestroyQueue(double now) {
    for (auto& d : delayed_) {
        if (d.time < 0) d.time = now - d.time;  // a new entry stores its delay negated
        // Through the object's own scene: it may have been kept across scenes since.
        if (d.object && now >= d.time) d.object->scene().Destroy(*d.object);
    }
    // Drops entries that came due, whose object has gone, or that another Destroy call has already
    // queued; the rest wait for a later frame.
    std::erase_if(delayed_,
                  [now](const DelayedDestroy& d) { return !d.object || d.object->destroyRequested_; });

    // Destruction can queue more destruction (OnDestroy of one destroys another): loop until done.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The batch is taken out first because an OnDestroy may push onto the member queue, which
        // could invalidate the iteration; such additions form the next round.
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (ref) DestroyNow(*ref);
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components)
            if (ref) {
                ref->RunDestroy();
                needsCompact_ = true;
            }
    }
    if (!needsCompact_) return;
    needsCompact_ = false;
    auto gone = [](Component* c) { return !c || c->destroyed_; };
    // The raw pointer lists are cleaned before the owners below free anything, because the test
    // reads destroyed_ through each pointer.
    std::erase_if(components_, gone);
    for (auto* list : {&pendingStart_, &fixedUpdates_, &updates_, &lateUpdates_}) std::erase_if(*list, gone);
    for (auto& obj : objects_) {
        if (obj->destroyed_) continue;
        auto& list = obj->components_;
        std::erase_if(list, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void Scene::DestroyAll() {
    for (GameObject* root : RootObjects()) DestroyNow(*root);
    // By index: an OnDestroy may create objects, which go with the rest.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->RunDestroy();
    pendingAwake_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    delayed_.clear();
    components_.clear();
    for (auto* list : {&pendingStart_, &fixedUpdates_, &updates_, &lateUpdates_}) list->clear();
    objects_.clear();
}

void Scene::MoveObjectTo(GameObject& root, Scene& target) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* obj : subtree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [obj](auto& p) { return p.get() == obj; });
        if (it == objects_.end()) continue;
        // Ownership moves but the object's address does not, so Refs and raw pointers to it stay
        // valid.
        target.objects_.push_back(std::move(*it));
        objects_.erase(it);
        obj->scene_ = &target;
        for (auto& c : obj->components_) {
            Component* moved = c.get();
            // Null in place of erasing: a hook may have called this while RunStarted walks the
            // list by index.
            std::replace(components_.begin(), components_.end(), moved, static_cast<Component*>(nullptr));
            for (auto* list : {&pendingStart_, &fixedUpdates_, &updates_, &lateUpdates_})
                std::replace(list->begin(), list->end(), moved, static_cast<Component*>(nullptr));
            target.components_.push_back(moved);
            target.Enlist(*moved);
        }
    }
    // Pending destructions go along, so a kept object still goes when it was meant to.
    auto moved = [&subtree](const Ref<GameObject>& ref) {
        return ref && std::find(subtree.begin(), subtree.end(), ref.Get()) != subtree.end();
    };
    // The time goes over as stored, negated or already absolute, so both scenes need the same
    // clock in ProcessDestroyQueue.
    for (auto& d : delayed_)
        if (moved(d.object)) target.delayed_.push_back(d);
    std::erase_if(delayed_, [&moved](const DelayedDestroy& d) { return moved(d.object); });
    for (auto& ref : destroyQueue_)
        if (moved(ref)) target.destroyQueue_.push_back(ref);
    std::erase_if(destroyQueue_, moved);
    needsCompact_ = true;  // the emptied slots go at the end of the frame
}

}  // namespace engine
