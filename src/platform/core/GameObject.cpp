#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool active = activeSelf_ && !destroyed_ && (!parent || parent->gameObject().activeInHierarchy());
    if (active == activeInHierarchy_) return;  // the subtree below already follows from this state
    activeInHierarchy_ = active;
    for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    OnHierarchyActiveChanged(wasActive);
}

void GameObject::OnHierarchyActiveChanged(bool wasActive) {
    if (wasActive != activeInHierarchy()) ApplyActiveState();
}

void GameObject::ApplyActiveState() {
    if (destroyed_) return;
    bool active = activeInHierarchy();
    // By index: an Awake or OnEnable may add components (they wake in Attach) or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (active && !c->awoken_) {
            if (scene_->buildDepth_ > 0) continue;  // woken when the build ends
            c->RunAwake();
        }
        c->RefreshEnabledState();
        if (activeInHierarchy() != active) return;  // a hook flipped the state; that call did the rest
    }
    // A copy: a hook may re-parent or create children; those brought in run their own hooks.
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) {
        if (child->parent() != &transform_) continue;
        GameObject& obj = child->gameObject();
        if (obj.activeSelf_) obj.ApplyActiveState();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    scene_->Register(c);
    if (scene_->buildDepth_ > 0) {
        scene_->QueueAwake(c);
    } else if (activeInHierarchy()) {
        c.RunAwake();
        c.RefreshEnabledState();
    }
}

void GameObject::RunDestroy() {
    if (destroyed_) return;
    // By index: an OnDestroy may still add a component here; it is destroyed with the rest.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RunDestroy();
    destroyed_ = true;
    RefreshActiveInHierarchy();
    Invalidate();
}

}  // namespace engine
