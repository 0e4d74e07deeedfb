#pragma once
// Runs the engine's timed sequences: resumes each one when its wait is over and destroys the
// coroutines of sequences that ended or were stopped, never while one of them is executing.
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace engine {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, PhysicsStep, Other };

struct SequenceEntry : std::enable_shared_from_this<SequenceEntry> {
    Sequence::Handle handle;
    SequenceScheduler* scheduler = nullptr;
    Object* owner = nullptr;
    Ref<Object> ownerRef;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    std::int64_t setFrame = 0;
    std::int64_t setStep = 0;
    bool done = false;
    bool stopped = false;
    std::vector<std::shared_ptr<SequenceEntry>> waiters;  // sequences awaiting this one
    std::shared_ptr<SequenceEntry> child;  // the sequence this one runs inline (co_await Sequence)
};

class SequenceScheduler {
public:
    SequenceScheduler() = default;
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    /// Starts a sequence for an owner and runs it to its first wait.
    SequenceHandle Start(Object& owner, Sequence sequence);
    void Stop(const SequenceHandle& handle);
    void StopAll(const Object& owner);

    /// Called by the frame loop at its phases.
    void SetClock(double scaledTime, std::int64_t frame) { time_ = scaledTime, frame_ = frame; }
    void PumpFrame();        // after Update: NextFrame and WaitSeconds
    void PumpEndOfFrame();   // after rendering
    void PumpPhysicsStep();  // after each physics step

    int runningCount() const;

    // Used by the awaitables.
    void SetWait(SequenceEntry& entry, WaitKind kind, double seconds = 0);
    bool AwaitEntry(const std::shared_ptr<SequenceEntry>& awaited, Sequence::Handle waiter);
    std::shared_ptr<SequenceEntry> EntryOf(Sequence::Handle h) const;

private:
    void Resume(const std::shared_ptr<SequenceEntry>& entry);
    void Finish(const std::shared_ptr<SequenceEntry>& entry);
    void Pump(WaitKind kind);
    void Compact();

    std::vector<std::shared_ptr<SequenceEntry>> entries_;
    double time_ = 0;
    std::int64_t frame_ = 0;
    std::int64_t step_ = 0;
    int executing_ = 0;
    bool finished_ = false;  // some entry ended since the last Compact
};

}  // namespace engine
