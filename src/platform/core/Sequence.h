#pragma once
// Timed sequences: C++20 coroutines owned by a component and resumed by the engine after a wait.
//
//   Sequence Door::Open() {
//       co_await WaitSeconds(0.5f);   // scaled time
//       co_await NextFrame();
//       co_await Close();             // runs another sequence and waits for its end
//   }
//   door.StartSequence(door.Open());  // runs up to the first wait at once
#include <memory>
#if __has_include(<coroutine>)
#include <coroutine>
#else
// Older C++ libraries (the browser build's) have the coroutine types only as experimental.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#include "platform/core/Object.h"

namespace engine {

class SequenceScheduler;
struct SequenceEntry;

class Sequence {
public:
    struct promise_type {
        SequenceEntry* entry = nullptr;  // set when the scheduler starts the sequence

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    /// Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a sequence runs it as a child with the same owner and resumes at its end;
    // stopping the parent stops the child too.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

/// A started sequence; await it to wait for its end. Reads as not running once it has ended.
class SequenceHandle {
public:
    SequenceHandle() = default;
    bool running() const;
    explicit operator bool() const { return running(); }

    bool await_ready() const noexcept { return !running(); }
    bool await_suspend(Sequence::Handle waiter);
    void await_resume() const noexcept {}

private:
    friend class Sequence;
    friend class SequenceScheduler;
    std::shared_ptr<SequenceEntry> entry_;
};

/// Waits for a number of seconds of scaled time (at least until the next frame).
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
/// Waits until after the next frame's Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
/// Waits until the current frame has been rendered.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
/// Waits until after the next physics step.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
