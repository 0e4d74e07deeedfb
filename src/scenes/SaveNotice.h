#pragma once
// A short notice on the home screen when the save is in trouble: it was damaged, could not be
// read, cannot be written, or another copy of the game holds it. Each problem is shown once per
// run; the log keeps its own lines.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SaveNotice : public engine::Component {
public:
    static constexpr float SHOW_SECONDS = 8;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> message;

    void Start() override;
    void Update() override;

    /// The notice's text while it is on screen, else "" (state files, tests).
    static std::string Showing();
    /// The notice's text for the store's current problem ("" when there is none).
    static std::string TextForStatus();

private:
    void ShowIfNew();
    float shownFor = 0;
};

/// Adds the notice to a scene's canvas (hidden until there is something to say).
void AddSaveNotice(engine::Scene& scene, engine::GameObject& canvas);
