/*
 * Samples keyframe tracks onto a tree of GameObjects and fires the events that a step of clip time
 * passes over. AdvanceClip adds a signed delta to the time, wraps or clamps it, and has ApplyClip
 * set the pose, finding each track's object by path and its value by interpolation. Only then does
 * it walk the covered time with FireSpan, so event handlers see the new pose. A handler can end
 * that walk by destroying the root or through the stillPlaying callback.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"

namespace engine {

namespace {

/// The object at a path of child names below root ("" is root itself); nullptr when absent.
GameObject* FindByPath(GameObject& root, const std::string& path) {
    GameObject* current = &root;
    std::string_view rest = path;
    while (current && !rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view step = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // Empty steps are skipped, so "a//b" and "a/b/" both resolve like "a/b".
        if (step.empty()) continue;
        GameObject* next = nullptr;
        // The first child with the name wins among duplicates. With no match `next` stays null,
        // which ends the outer loop and returns nullptr.
        for (Transform* child : current->transform().children())
            if (child->gameObject().name == step) {
                next = &child->gameObject();
                break;
            }
        current = next;
    }
    return current;
}

// A live AnimatedColorTarget takes precedence over the object's own sprite or graphic colour. The
// pointer refers into the component, so it is for immediate use only.
Color* TintOf(GameObject& target) {
    for (const auto& component : target.components())
        if (auto* relay = dynamic_cast<AnimatedColorTarget*>(component.get()); relay && component->IsAlive())
            return &relay->AnimatedColor();
    if (auto* sprite = target.GetComponent<SpriteRenderer>()) return &sprite->color;
    if (auto* graphic = target.GetComponent<Graphic>()) return &graphic->color;
    return nullptr;
}

void ApplyTrack(GameObject& target, AnimProperty property, float value) {
    Transform& t = target.transform();
    switch (property) {
        case AnimProperty::PositionX:
            t.localPosition.x = value;
            break;
        case AnimProperty::PositionY:
            t.localPosition.y = value;
            break;
        case AnimProperty::Scale:
            // Tracks apply in clip order, so a ScaleX or ScaleY track must come after a Scale
            // track on the same object, or this overwrites it.
            t.localScale = {value, value, value};
            break;
        case AnimProperty::ScaleX:
            t.localScale.x = value;
            break;
        case AnimProperty::ScaleY:
            t.localScale.y = value;
            break;
        case AnimProperty::Rotation:
            t.localRotation = value;
            break;
        case AnimProperty::Active:
            // Values between keys are interpolated, so a track going from 0 to 1 switches the
            // object on just past halfway; exactly 0.5 is still off.
            target.SetActive(value > 0.5f);
            break;
        case AnimProperty::ColorR:
        case AnimProperty::ColorG:
        case AnimProperty::ColorB:
        case AnimProperty::Alpha: {
            Color* tint = TintOf(target);
            if (!tint) break;
            if (property == AnimProperty::ColorR) tint->r = value;
            if (property == AnimProperty::ColorG) tint->g = value;
            if (property == AnimProperty::ColorB) tint->b = value;
            if (property == AnimProperty::Alpha) tint->a = value;
            break;
        }
    }
}

/// The first receiver on the object that takes the event handles it.
void SendEvent(GameObject& root, const std::string& function) {
    // By index: a receiver may add components while it runs.
    for (size_t i = 0; i < root.components().size(); ++i) {
        Component* component = root.components()[i].get();
        if (!component->IsAlive()) continue;
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component))
            if (receiver->OnAnimationEvent(function)) return;
    }
    Log::Write("Animation event has no receiver on " + root.name + ": " + function);
}

/// Fires the events of one span of clip time: [from, to) forwards, (to, from] backwards, and the
/// event at `to` itself when the span ends a pass. False when `stillPlaying` said stop.
bool FireSpan(const AnimationClip& clip, float from, float to, bool endsPass, GameObject& root,
              const std::function<bool()>& stillPlaying) {
    const bool forwards = to >= from;
    for (const AnimEvent& event : clip.events) {
        float t = event.time;
        // The end is left out so that an event on a step boundary fires once: one at 0.5 is passed
        // over by 0.4 to 0.5 and fired by 0.5 to 0.6. When the span ends a pass, no later span
        // reaches that point, so it is included.
        bool inside = forwards ? (t >= from && (t < to || (endsPass && t == to)))
                               : (t <= from && (t > to || (endsPass && t == to)));
        if (!inside) continue;
        SendEvent(root, event.function);
        if (!root.IsAlive() || (stillPlaying && !stillPlaying())) return false;
    }
    return true;
}

// A frame that spans more passes than this (a tiny looping clip) skips the extra passes' events.
constexpr int kMaxPassesPerStep = 8;

}  // namespace

float SampleKeys(const std::vector<Keyframe>& keys, float time) {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than `time`. The two checks above rule out both ends, so `next`
    // and the key before it exist. With keys (0, 10) and (2, 20), time 0.5 gives f = 0.25 and the
    // value 12.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float f = span > 0 ? (time - prev->time) / span : 1;
    return prev->value + (next->value - prev->value) * f;
}

void ApplyClip(const AnimationClip& clip, float time, GameObject& root) {
    for (const AnimTrack& track : clip.tracks) {
        // SampleKeys returns 0 for no keys, which would overwrite the property, so an empty track
        // is skipped.
        if (track.keys.empty()) continue;
        GameObject* target = FindByPath(root, track.path);
        if (!target) continue;  // a child the clip names may be absent on this object
        ApplyTrack(*target, track.property, SampleKeys(track.keys, time));
    }
}

ClipStep AdvanceClip(const AnimationClip& clip, float time, float delta, GameObject& root,
                     const std::function<bool()>& stillPlaying) {
    const float length = std::max(clip.length, 0.0f);
    const bool forwards = delta >= 0;
    float target = time + delta;
    ClipStep step;
    if (clip.loop && length > 0) {
        // fmod keeps the sign of its first argument, so a backward step needs the correction: with
        // length 2, a target of -0.5 becomes 1.5.
        step.time = std::fmod(target, length);
        if (step.time < 0) step.time += length;
    } else {
        // A looping clip of length 0 also comes here and ends at once. With length 1, time 0.9 and
        // delta 0.2, the target 1.1 ends the clip and the time is clamped to 1.
        step.ended = forwards ? target >= length : target <= 0;
        step.time = std::clamp(target, 0.0f, length);
    }
    ApplyClip(clip, step.time, root);
    if (clip.events.empty()) return step;

    // The spans of clip time passed over: whole passes to the wrap, then the rest.
    float from = time;
    // Each round fires up to the wrap and shifts the target by one length. With length 1, time 0.9
    // and delta 0.3, it fires 0.9 to 1, then leaves 0 to 0.2 for the call after the loop.
    for (int pass = 0; clip.loop && length > 0 && pass < kMaxPassesPerStep; ++pass) {
        bool wraps = forwards ? target >= length : target < 0;
        if (!wraps) break;
        float end = forwards ? length : 0;
        if (!FireSpan(clip, from, end, true, root, stillPlaying)) return step;
        from = forwards ? 0 : length;
        target += forwards ? -length : length;
    }
    if (clip.loop && length > 0 && (target >= length || target < 0)) return step;  // passes skipped
    // An ended clip uses the clamped time with its end included, so an event exactly at the clip's
    // length still fires when the target overshoots.
    FireSpan(clip, from, step.ended ? step.time : target, step.ended, root, stillPlaying);
    return step;
}

// Keys are stored as given, not sorted, so the caller must supply them in time order for
// SampleKeys' binary search.
ClipPtr MakeClip(std::string name, float length, bool loop, std::vector<AnimTrack> tracks,
                 std::vector<AnimEvent> events) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->tracks = std::move(tracks);
    clip->events = std::move(events);
    return clip;
}

}  // namespace engine
