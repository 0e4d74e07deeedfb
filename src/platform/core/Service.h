#pragma once
// An engine subsystem that joins the frame loop at fixed points (physics, tweens, rendering…).
namespace engine {

class Scene;
struct DisplayList;

class Service {
public:
    virtual ~Service() = default;
    /// One physics step of Time::fixedDeltaTime, after the components' FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    /// After the components' Update and the frame's sequences (animators advance here).
    virtual void Update(float /*dt*/) {}
    /// After the components' LateUpdate (tweens advance here).
    virtual void LateUpdate(float /*dt*/) {}
    /// Adds this service's draw items to the frame, in the order of the service list.
    virtual void Render(DisplayList& /*list*/) {}
    /// Before a scene's objects are destroyed.
    virtual void SceneUnloading(Scene& /*scene*/) {}
};

}  // namespace engine
