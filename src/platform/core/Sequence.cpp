/*
 * Connects co_await to the scheduler through the SequenceEntry that each started coroutine's
 * promise points to. A timed wait records its kind on the entry, while awaiting another sequence
 * registers the parent as a waiter. Where await_suspend returns bool, true keeps the coroutine
 * suspended and false lets it go on at once.
 */
#include "platform/core/Sequence.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SequenceScheduler.h"

namespace engine {

// Suspending at the end keeps the coroutine frame allocated, so it is freed by an explicit
// destroy() and not by itself.
std::suspend_always Sequence::promise_type::final_suspend() noexcept {
    if (entry) entry->done = true;
    return {};
}

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception being handled to learn its type; the catch keeps it from reaching
        // whoever resumed the coroutine.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A sequence stopped on an exception: ") + e.what());
    } catch (...) {
        Log::Error("A sequence stopped on an unknown exception");
    }
    if (entry) entry->done = true;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

namespace {
/// A sequence stopped while it runs (its owner destroyed, or StopAllSequences) goes no further
/// than its next wait: it stays suspended there until the scheduler frees it.
bool StoppedWhileRunning(Sequence::Handle h) {
    SequenceEntry* entry = h.promise().entry;
    return entry && (entry->stopped || !entry->ownerRef);
}
}  // namespace

bool Sequence::await_suspend(Handle parent) {
    if (StoppedWhileRunning(parent)) return true;
    SequenceEntry* parentEntry = parent.promise().entry;
    // A parent without an entry has no scheduler to run the child on, so it goes on without
    // running it.
    if (!parentEntry) return false;
    SequenceScheduler& scheduler = *parentEntry->scheduler;
    SequenceHandle child = scheduler.Start(*parentEntry->owner, std::move(*this));
    // Start has already run the child to its first wait; a child that ended before one leaves
    // nothing to wait for.
    if (!child.await_suspend(parent)) return false;
    parentEntry->child = child.entry_;
    return true;
}

bool SequenceHandle::running() const {
    return entry_ && !entry_->done && !entry_->stopped;
}

bool SequenceHandle::await_suspend(Sequence::Handle waiter) {
    if (StoppedWhileRunning(waiter)) return true;
    if (!running()) return false;
    return entry_->scheduler->AwaitEntry(entry_, waiter);
}

namespace {
void Suspend(Sequence::Handle h, WaitKind kind, double seconds = 0) {
    if (SequenceEntry* entry = h.promise().entry) entry->scheduler->SetWait(*entry, kind, seconds);
}
}  // namespace

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    Suspend(h, WaitKind::Seconds, seconds);
}
void NextFrame::await_suspend(Sequence::Handle h) const {
    Suspend(h, WaitKind::NextFrame);
}
void EndOfFrame::await_suspend(Sequence::Handle h) const {
    Suspend(h, WaitKind::EndOfFrame);
}
void NextPhysicsStep::await_suspend(Sequence::Handle h) const {
    Suspend(h, WaitKind::PhysicsStep);
}

}  // namespace engine
