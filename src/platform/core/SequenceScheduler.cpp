/*
 * Drives coroutines through a list of shared entries. Start runs one to its first wait, the
 * awaitables record that wait, and a pump resumes the entries of its kind that are due. Ended
 * entries go through Finish, which resumes whoever awaited them, and Compact later destroys their
 * frames. Resumes and pumps nest, and executing_ counts them so that a coroutine can stop others
 * or itself while frames stay in place. The pumps compare against the values last given to
 * SetClock, so the clock must be set first.
 */
#include "platform/core/SequenceScheduler.h"

#include <algorithm>

namespace engine {

SequenceScheduler::~SequenceScheduler() {
    for (auto& entry : entries_)
        if (entry->handle) entry->handle.destroy();
}

SequenceHandle SequenceScheduler::Start(Object& owner, Sequence sequence) {
    auto entry = std::make_shared<SequenceEntry>();
    entry->handle = sequence.Release();
    entry->scheduler = this;
    entry->owner = &owner;
    entry->ownerRef = Ref<Object>(&owner);
    SequenceHandle result;
    result.entry_ = entry;
    // An empty Sequence gives a handle that reads as ended and never enters the list.
    if (!entry->handle) {
        entry->done = true;
        return result;
    }
    // A raw pointer is enough because entries_ keeps the entry alive until Compact clears this
    // link.
    entry->handle.promise().entry = entry.get();
    entries_.push_back(entry);
    // Must follow the push: the body may call StopAll for its own owner, which finds sequences
    // through entries_.
    Resume(entry);
    Compact();
    return result;
}

void SequenceScheduler::Stop(const SequenceHandle& handle) {
    if (!handle.entry_ || handle.entry_->done) return;
    // Set before Finish, which takes an inline child down only when it sees this flag.
    handle.entry_->stopped = true;
    Finish(handle.entry_);
    Compact();
}

void SequenceScheduler::StopAll(const Object& owner) {
    std::vector<std::shared_ptr<SequenceEntry>> stopping;
    for (auto& entry : entries_)
        if (entry->owner == &owner && !entry->done && !entry->stopped) stopping.push_back(entry);
    // All are marked before the first Finish, since that resumes waiters. If one stopped sequence
    // awaits another, it would otherwise run on before its own turn to stop.
    for (auto& entry : stopping) entry->stopped = true;
    for (auto& entry : stopping) Finish(entry);
    Compact();
}

void SequenceScheduler::SetWait(SequenceEntry& entry, WaitKind kind, double seconds) {
    entry.wait = kind;
    entry.wakeTime = time_ + seconds;
    entry.setFrame = frame_;
    entry.setStep = step_;
}

bool SequenceScheduler::AwaitEntry(const std::shared_ptr<SequenceEntry>& awaited, Sequence::Handle waiter) {
    std::shared_ptr<SequenceEntry> waiting = EntryOf(waiter);
    if (!waiting) return false;
    // No pump asks for this kind, so the waiter sleeps until the awaited entry's Finish.
    waiting->wait = WaitKind::Other;
    awaited->waiters.push_back(waiting);
    return true;
}

std::shared_ptr<SequenceEntry> SequenceScheduler::EntryOf(Sequence::Handle h) const {
    SequenceEntry* raw = h.promise().entry;
    return raw && raw->scheduler == this ? raw->shared_from_this() : nullptr;
}

void SequenceScheduler::Resume(const std::shared_ptr<SequenceEntry>& entry) {
    if (entry->done || entry->stopped) return;
    // Checked only on waking, so after its owner is gone a sequence can stay listed until its wait
    // comes due.
    if (!entry->ownerRef) {  // the owner is gone: the sequence ends with it
        entry->stopped = true;
        Finish(entry);
        return;
    }
    // Cleared before resuming, because the coroutine records its next wait inside resume();
    // clearing afterwards would wipe it.
    entry->wait = WaitKind::None;
    entry->child.reset();  // a child it awaited has ended
    ++executing_;
    entry->handle.resume();
    --executing_;
    if (entry->done) Finish(entry);
}

void SequenceScheduler::Finish(const std::shared_ptr<SequenceEntry>& entry) {
    entry->done = true;
    finished_ = true;
    // A stopped sequence takes the child it runs inline with it: nothing else can reach it.
    if (auto child = std::move(entry->child); child && entry->stopped && !child->done) {
        // Marking the child lets the stop travel down a chain: if A awaits B and B awaits C,
        // stopping A ends all three.
        child->stopped = true;
        Finish(child);
    }
    auto waiters = std::move(entry->waiters);
    entry->waiters.clear();
    for (auto& waiter : waiters)
        if (waiter->wait == WaitKind::Other) Resume(waiter);
}

void SequenceScheduler::Pump(WaitKind kind) {
    // By index and up to the count at the start: sequences started during this pump already
    // ran to their first wait and are not visited again until the next pump. Nothing is
    // removed while the pump runs (Compact waits for it), so the indices stay valid.
    ++executing_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<SequenceEntry> entry = entries_[i];  // a copy: starts may reallocate the list
        if (entry->done || entry->stopped || entry->wait != kind) continue;
        bool ready = false;
        switch (kind) {
            case WaitKind::Seconds:
                // A wait of 0.5 set on frame 10 at time 2.0 ends on the first later frame whose
                // time reaches 2.5. The frame test makes a wait of zero last until the next frame
                // too.
                ready = frame_ > entry->setFrame && time_ >= entry->wakeTime;
                break;
            case WaitKind::NextFrame:
                ready = frame_ > entry->setFrame;
                break;
            case WaitKind::EndOfFrame:
                ready = true;
                break;
            case WaitKind::PhysicsStep:
                ready = step_ > entry->setStep;
                break;
            default:
                break;
        }
        if (ready) Resume(entry);
    }
    --executing_;
    Compact();
}

void SequenceScheduler::PumpFrame() {
    Pump(WaitKind::NextFrame);
    // A sequence resumed by the pump above that now waits for seconds is not woken here, as its
    // setFrame equals the current frame.
    Pump(WaitKind::Seconds);
}

void SequenceScheduler::PumpEndOfFrame() {
    Pump(WaitKind::EndOfFrame);
}

void SequenceScheduler::PumpPhysicsStep() {
    // Raised first, so a wait set at step 7 is due now at 8, while one set during this pump
    // records 8 and holds until 9.
    ++step_;
    Pump(WaitKind::PhysicsStep);
}

int SequenceScheduler::runningCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->done && !e->stopped; }));
}

void SequenceScheduler::Compact() {
    if (executing_ > 0 || !finished_) return;  // never destroy a coroutine frame that is on the stack
    finished_ = false;
    auto finished = [](const std::shared_ptr<SequenceEntry>& e) { return e->done || e->stopped; };
    std::vector<std::shared_ptr<SequenceEntry>> gone;
    for (auto& entry : entries_)
        if (finished(entry)) gone.push_back(entry);
    if (gone.empty()) return;
    // The list is put in order before frames are destroyed, because destructors of a coroutine's
    // locals may call back into the scheduler.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), finished), entries_.end());
    for (auto& entry : gone) {
        entry->done = true;
        if (entry->handle) {
            entry->handle.promise().entry = nullptr;
            entry->handle.destroy();
            // A SequenceHandle may outlive the frame; its entry then reads done and holds no
            // dangling handle.
            entry->handle = {};
        }
    }
}

}  // namespace engine
