/*
 * Puts up a timed panel when the save store reports a problem not yet shown. AddSaveNotice builds
 * the hidden panel and wires it to the component, which asks the store for its status at the start
 * and on each update. The last shown revision and the latest notice are function statics, so they
 * outlive a scene, and a notice built again does not repeat an old problem.
 */
#include "scenes/SaveNotice.h"

#include "persistence/PlayerPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/resources/BrowserStorage.h"
#include "platform/resources/Translation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiFactory.h"

using Utilities::PlayerPrefs;

namespace {

// The last problem shown in this run, by the store's count of problems.
int& ShownRevision() {
    static int revision = 0;
    return revision;
}

// The notice that last came up. Showing is static and finds its instance through this.
engine::Ref<SaveNotice>& Visible() {
    static engine::Ref<SaveNotice> visible;
    return visible;
}

}  // namespace

std::string SaveNotice::TextForStatus() {
    const PlayerPrefs::SaveStatus status = PlayerPrefs::Status();
    switch (status.problem) {
        case PlayerPrefs::SaveProblem::None:
            return "";
        case PlayerPrefs::SaveProblem::Damaged:
            // The file name goes in after translation, so a translated text has to keep the %s.
            return engine::Fill(
                engine::Tr("Your save was damaged; what could be read is kept.\nThe old file is kept as %s."),
                {status.file});
        case PlayerPrefs::SaveProblem::Unreadable:
            return engine::Tr(
                "Your save could not be read. It is left untouched,\nand progress is not saved this time.");
        case PlayerPrefs::SaveProblem::Unwritable:
            if (engine::BrowserStorage::Blocked())
                return engine::Tr(
                    "This browser keeps no data for the game here\n(private browsing?): progress is not "
                    "saved.");
            return engine::Tr(
                "Progress cannot be saved: the disk may be full\nor the save folder read-only.");
        case PlayerPrefs::SaveProblem::InUse:
            return engine::Tr(
                "The game is already running in another window.\nProgress made here is not saved.");
    }
    return "";
}

void SaveNotice::Start() {
    ShowIfNew();
}

void SaveNotice::Update() {
    // Checked while a notice is up too: a newer problem replaces the text and restarts the time.
    ShowIfNew();
    if (!panel || !panel->activeSelf()) return;
    shownFor += engine::Time::deltaTime();
    if (shownFor >= SHOW_SECONDS) panel->SetActive(false);
}

void SaveNotice::ShowIfNew() {
    const PlayerPrefs::SaveStatus status = PlayerPrefs::Status();
    // With revision 2 shown last, a status still at 2 is passed over and one at 3 is shown.
    if (status.problem == PlayerPrefs::SaveProblem::None || status.revision <= ShownRevision()) return;
    ShownRevision() = status.revision;
    if (message) message->text = TextForStatus();
    if (panel) panel->SetActive(true);
    shownFor = 0;
    Visible() = engine::Ref<SaveNotice>(this);
}

std::string SaveNotice::Showing() {
    const engine::Ref<SaveNotice>& notice = Visible();
    // Gives the text as it was set when the notice came up, not one made from the store's present
    // status.
    if (!notice || !notice->panel || !notice->panel->activeSelf() || !notice->message) return "";
    return notice->message->text;
}

void AddSaveNotice(engine::Scene& scene, engine::GameObject& canvas) {
    // The component has an object of its own, because hiding the panel must not stop the updates
    // that look for the next problem.
    auto& notice = scene.CreateObject("SaveNotice").AddComponent<SaveNotice>();
    engine::Image& panel = CreateImage(scene, canvas,
                                       {.name = "SaveNoticePanel",
                                        .anchorMin = {0.5f, 0},
                                        .anchorMax = {0.5f, 0},
                                        .position = {0, 70},
                                        .size = {460, 72}},
                                       "", engine::Color{0.05f, 0.08f, 0.15f, 0.8f});
    // The panel must not catch presses meant for what lies under it.
    panel.raycastTarget = false;
    notice.message = &CreateText(scene, panel.gameObject(), Stretch("SaveNoticeText"),
                                 {.fontSize = 16, .bold = false, .outline = false});
    notice.panel = &panel.gameObject();
    panel.gameObject().SetActive(false);
}
