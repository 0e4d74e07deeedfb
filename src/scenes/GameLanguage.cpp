/*
 * Turns a language choice, a code or "" for the system's, into the language in use, and brings
 * texts already on screen over to it. Choose and Apply both end in Speak. Apply first stores the
 * choice, then walks the running components with RelabelComponent, the visitor that Relabel runs
 * over a single scene. Next steps through the choices and Label names one for the settings'
 * button.
 */
#include "scenes/GameLanguage.h"

#include "audio/AudioChannelSetting.h"
#include "gameplay/GameplayController.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/ProgressKeys.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/TextMesh.h"
#include "platform/resources/Translation.h"
#include "platform/ui/Text.h"

using engine::Translation;
using Utilities::PlayerPrefs;

namespace {

void Speak(std::string_view choice) {
    Translation::Use(choice.empty() ? Translation::FromEnvironment() : std::string(choice));
}

// The object's name and its parent's: a button's label is "Label" under "ResumeButton".
std::string Names(const engine::Component& component) {
    std::string names = component.gameObject().name;
    if (const engine::Transform* parent = component.transform().parent())
        names += "/" + parent->gameObject().name;
    return names;
}

void RelabelComponent(engine::Component& component) {
    // Texts made from a pattern and numbers are made again by their owners.
    if (auto* game = dynamic_cast<GameplayController*>(&component)) {
        game->SetLevelLabels();
    } else if (auto* volume = dynamic_cast<AudioChannelSetting*>(&component)) {
        volume->Refresh();
    } else if (auto* text = dynamic_cast<engine::Text*>(&component)) {
        // A text for which Relabel gives no value keeps its words.
        if (std::optional<std::string> now = Translation::Relabel(text->text, Names(*text)))
            text->text = *now;
    } else if (auto* mesh = dynamic_cast<engine::TextMesh*>(&component)) {
        if (std::optional<std::string> now = Translation::Relabel(mesh->text, Names(*mesh)))
            mesh->text = *now;
    }
}

}  // namespace

namespace GameLanguage {

void Choose(std::string_view commandLine) {
    Speak(commandLine.empty() ? Saved() : commandLine);
}

std::string Saved() {
    if (!PlayerPrefs::HasKey(ProgressKeys::LANGUAGE)) return "";
    std::string code = PlayerPrefs::GetString(ProgressKeys::LANGUAGE, "");
    // An empty code is returned as it is, since it already means following the system.
    if (code.empty() || Translation::Find(code)) return code;
    static std::string reported;  // once a run, though the settings ask again
    if (reported != code)
        engine::Log::Write("Settings: the saved language \"" + engine::Log::Printable(code) +
                           "\" is not one the game speaks; it follows the system");
    // Remembers the code last reported, so a different unknown code would still be logged.
    reported = code;
    return "";
}

std::string Next(std::string_view choice) {
    const auto languages = Translation::Languages();
    if (choice.empty()) return std::string(languages.front().code);
    // With two languages a and b the cycle runs "", a, b and back to "": the last entry has no
    // successor.
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i].code == choice)
            return i + 1 < languages.size() ? std::string(languages[i + 1].code) : "";
    // A code that is not in the list starts the cycle again at the system's language.
    return "";
}

std::string Label(std::string_view choice) {
    if (const engine::LanguageInfo* language = Translation::Find(choice)) return std::string(language->name);
    return engine::TrC("language", "Automatic");
}

void Apply(std::string_view choice) {
    PlayerPrefs::SetString(ProgressKeys::LANGUAGE, choice);
    PlayerPrefs::Flush();
    // Read before Speak so the two can be compared: when the generation has not moved, the texts
    // are left alone. The choice is stored in either case.
    const int before = Translation::Generation();
    Speak(choice);
    if (Translation::Generation() == before) return;
    if (engine::EngineContext* context = engine::EngineContext::CurrentOrNull())
        context->ForEachRunningComponent(RelabelComponent);
}

void Relabel(engine::Scene& scene) {
    scene.ForEachComponent(RelabelComponent);
}

}  // namespace GameLanguage
