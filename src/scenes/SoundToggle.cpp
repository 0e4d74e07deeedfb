/*
 * Builds a round button with two icons in the same place and a CustomToggle that holds one as its
 * on group and the other as its off group. A press calls Toggle, and the delegate passes the state
 * to the audio helper and the saved record.
 */
#include "scenes/SoundToggle.h"

#include "audio/AudioHelper.h"
#include "decor/CustomToggle.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/ProgressKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace engine;
using Utilities::PlayerPrefs;

CustomToggle& CreateSoundToggle(Scene& scene, GameObject& parent, const ElementDef& def) {
    // No click handler is given here because the toggle does not exist yet; it is added below.
    Button& button = CreateButton(scene, parent, def, "art/button_round.svg", "", nullptr);
    auto& toggle = button.gameObject().AddComponent<CustomToggle>();
    // For a button 100 high and wide, the icon measures 72 and sits 3 above the centre.
    ElementDef iconDef{.name = "SoundOn", .position = {0, def.size.y * 0.03f}, .size = def.size * 0.72f};
    Image& on = CreateImage(scene, button.gameObject(), iconDef, "art/icon_sound_on.svg");
    iconDef.name = "SoundOff";
    Image& off = CreateImage(scene, button.gameObject(), iconDef, "art/icon_sound_off.svg");
    // The icons lie over the button and must not take its touches.
    on.raycastTarget = off.raycastTarget = false;
    toggle.OnGroup = &on.gameObject();
    toggle.OffGroup = &off.gameObject();
    toggle.toggleDelegate.push_back([](bool enable) {
        AudioHelper::SetAudioEnable(enable);
        // Written (and flushed) only when it changes: every screen sets its toggle on opening.
        if (PlayerPrefs::GetBool(ProgressKeys::AUDIO_ENABLE, ProgressKeys::AUDIO_ENABLE_DEFAULT) != enable) {
            PlayerPrefs::SetBool(ProgressKeys::AUDIO_ENABLE, enable);
            PlayerPrefs::Flush();
        }
    });
    // Comes after the delegate is added, so that the delegate is in place when the saved state is
    // applied.
    toggle.SetToggle(PlayerPrefs::GetBool(ProgressKeys::AUDIO_ENABLE, ProgressKeys::AUDIO_ENABLE_DEFAULT));
    // The listener holds a reference it can test, in case the toggle is gone when a click arrives.
    Ref<CustomToggle> self(toggle);
    button.AddListener([self] {
        if (self) self->Toggle();
    });
    return toggle;
}
