#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    if (destroyed_ || !activeSelf_) return false;
    const Transform* parent = transform_.parent();
    return parent ? parent->gameObject().activeInHierarchy() : true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    OnHierarchyActiveChanged(wasActive);
}

void GameObject::OnHierarchyActiveChanged(bool wasActive) {
    if (wasActive != activeInHierarchy()) ApplyActiveState();
}

void GameObject::ApplyActiveState() {
    if (destroyed_) return;
    bool active = activeInHierarchy();
    for (auto& c : components_) {
        if (active && !c->awoken_) {
            if (scene_->buildDepth_ > 0) continue;  // woken when the build ends
            c->RunAwake();
        }
        c->RefreshEnabledState();
    }
    for (Transform* child : transform_.children()) {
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
    for (auto& c : components_) c->RunDestroy();
    destroyed_ = true;
    Invalidate();
}

}  // namespace engine
