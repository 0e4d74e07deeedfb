#pragma once
// A scene owns its game objects and runs their components' hooks in creation order.
#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    /// A new, empty object; with a parent it becomes that parent's child at its local origin.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    /// Runs a builder (an object template) and then the Awake and OnEnable of everything it
    /// added, so the builder sets fields before the components wake up.
    template <class Builder, class... Args>
    auto Instantiate(Builder&& builder, Args&&... args) {
        ++buildDepth_;
        struct Guard {
            Scene& s;
            ~Guard() { s.EndBuild(); }
        } guard{*this};
        return builder(*this, std::forward<Args>(args)...);
    }

    /// Destroys at the end of this frame, or after a delay in scaled seconds.
    void Destroy(GameObject& object, float delaySeconds = 0);
    void Destroy(Component& component);
    /// Runs OnDisable and OnDestroy now and empties every Ref; the memory goes at the end of the frame.
    void DestroyImmediate(GameObject& object);

    /// The first active object of that name, or nullptr.
    GameObject* Find(const std::string& name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && !c->destroyed_ && (includeInactive || c->isActiveAndEnabled()))
                if (auto* cast = dynamic_cast<T*>(c)) return cast;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* c : components_)
            if (c && !c->destroyed_ && (includeInactive || c->isActiveAndEnabled()))
                if (auto* cast = dynamic_cast<T*>(c)) found.push_back(cast);
        return found;
    }
    /// The first component of type T, enabled or not, remembered: later calls return the same
    /// one while it lives in this scene and search again only once it has gone. For the one
    /// controller that many objects look up as they start (a search each made building a
    /// field quadratic). Not found is not remembered.
    template <class T>
    T* FindCachedObjectOfType() {
        const std::type_index type(typeid(T));
        auto slot =
            std::find_if(lookups_.begin(), lookups_.end(), [&](const auto& l) { return l.first == type; });
        if (slot != lookups_.end())
            if (Component* kept = slot->second.Get(); kept && !kept->destroyed_ && &kept->scene() == this)
                return static_cast<T*>(kept);
        T* found = FindObjectOfType<T>(true);
        if (!found) return nullptr;
        if (slot != lookups_.end())
            slot->second = found;
        else
            lookups_.emplace_back(type, found);
        return found;
    }
    std::vector<GameObject*> RootObjects() const;
    int objectCount() const { return static_cast<int>(objects_.size()); }

    // Frame phases, called by the engine.
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    /// Ends pending destructions whose time has come; frees destroyed objects.
    void ProcessDestroyQueue(double now);
    /// Destroys everything (scene unload).
    void DestroyAll();

    /// Moves a root object and its children into another scene (objects kept across scenes).
    void MoveObjectTo(GameObject& root, Scene& target);

    /// Visits every live component, in creation order.
    template <class F>
    void ForEachComponent(F&& visit) const {
        for (Component* c : components_)
            if (c && !c->destroyed_) visit(*c);
    }

private:
    friend class GameObject;
    void EndBuild();
    void Register(Component& component);
    void QueueAwake(Component& component);
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
    void DestroyNow(GameObject& object);
    /// Calls a hook on every started, active and enabled component of a phase's list, in creation
    /// order; a component found without that hook (`lacks`) leaves the list.
    void RunStarted(std::vector<Component*>& list, void (Component::*hook)(), unsigned char lacks);
    /// Adds a component to the end of every list of work it may have (creation order).
    void Enlist(Component& component);

    struct DelayedDestroy {
        Ref<GameObject> object;
        double time;
    };

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // The components each phase visits: not yet started, or not yet found without the hook.
    std::vector<Component*> pendingStart_;
    std::vector<Component*> fixedUpdates_;
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    std::vector<Component*> pendingAwake_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayed_;
    int buildDepth_ = 0;
    bool needsCompact_ = false;
    // FindCachedObjectOfType's finds, one per type asked for.
    std::vector<std::pair<std::type_index, Ref<Component>>> lookups_;
};

}  // namespace engine
