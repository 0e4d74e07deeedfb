#pragma once
// A named object in a scene: a transform, an active flag and a list of components.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag;
    /// Sorting layer for renderers on this object (kept here so builders can set it once).
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every parent active (kept up to date as flags and parents change).
    bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
    void SetActive(bool active);

    /// Adds a component. Outside a Scene::Instantiate its Awake and OnEnable run at once;
    /// inside one they run when the builder returns, after it has set the fields.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* cast = dynamic_cast<T*>(c.get())) return cast;
        return nullptr;
    }
    /// This object's component, else the first one found depth-first among its children.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_.children()) {
            GameObject& obj = child->gameObject();
            if (!includeInactive && !obj.activeSelf()) continue;
            if (T* found = obj.GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* cast = dynamic_cast<T*>(c.get())) found.push_back(cast);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// True once destruction has been requested (it may still be alive until the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);
    void OnHierarchyActiveChanged(bool wasActive);
    void ApplyActiveState();          // runs Awake/OnEnable/OnDisable down the hierarchy
    void RunDestroy();                // destroys components; children are handled by the scene
    void RefreshActiveInHierarchy();  // recomputes the kept state of this object and its subtree

    Scene* scene_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
