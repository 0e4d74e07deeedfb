/*
 * Steers its object along two curves, one for x and one for y, read at the same parameter and
 * starting from where the object stands when the sequence begins. The curves are built once, so
 * targetPos must be set before then. On arrival the sequence calls CounterPet on the scene's
 * BubbleHost, if there is one, and destroys the object.
 */
#include "bubble/SmoothMove.h"

#include <vector>

#include "bubble/BubbleHost.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {

constexpr float kFlightEnd = 0.5f;  // curve parameter at which the face arrives
constexpr float kDipTime = 0.2f;
constexpr float kDipDepth = 1.0f;

/// A cubic Hermite curve through keys with slopes; it holds its end values outside its keys.
class KeyCurve {
public:
    struct Key {
        float time, value, slope;
    };
    explicit KeyCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}

    float Evaluate(float t) const {
        if (t <= keys_.front().time) return keys_.front().value;
        if (t >= keys_.back().time) return keys_.back().value;
        // The early returns leave t strictly between the first and last key, so this search stops
        // inside the list.
        std::size_t i = 1;
        while (keys_[i].time < t) ++i;
        const Key& a = keys_[i - 1];
        const Key& b = keys_[i];
        float span = b.time - a.time;
        float s = (t - a.time) / span;
        float s2 = s * s, s3 = s2 * s;
        return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.slope +
               (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.slope;
    }

private:
    std::vector<Key> keys_;
};

}  // namespace

void SmoothMove::Start() {
    StartSequence(StartMove());
}

engine::Sequence SmoothMove::StartMove() {
    const engine::Vec3 from = transform().position();
    const KeyCurve horizontal({{0, from.x, 0}, {kFlightEnd, targetPos.x, 0}});
    // The dip key is smooth: its slope joins its neighbours.
    const float dipY = from.y - kDipDepth;
    // Average slope of the whole flight: from y 2 to y 5 it is 3 / 0.5 = 6, so the face already
    // climbs at the dip key.
    const float dipSlope = (targetPos.y - from.y) / kFlightEnd;
    const KeyCurve vertical({{0, from.y, 0}, {kDipTime, dipY, dipSlope}, {kFlightEnd, targetPos.y, 0}});

    const float startTime = engine::Time::time();
    // The parameter reaches 0.5 after about 0.83 to 1.25 seconds.
    const float speed = engine::Random::Range(0.4f, 0.6f);
    float d = 0;
    // The position is set before the test, so the last pass lands on the target even when d
    // overshoots.
    do {
        d = (engine::Time::time() - startTime) * speed;
        transform().SetPosition({horizontal.Evaluate(d), vertical.Evaluate(d), 0});
        co_await engine::EndOfFrame();
    } while (d < kFlightEnd);

    if (BubbleHost* host = BubbleHost::Of(scene())) host->CounterPet();
    scene().Destroy(gameObject());
}
