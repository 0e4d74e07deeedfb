#pragma once
// Object is the base of everything that can be destroyed (game objects and components);
// Ref<T> is the weak handle to one: it reads as empty once its target is destroyed.
#include <cassert>
#include <memory>
#include <type_traits>

namespace engine {

class Object {
public:
    Object() : token_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// False once the object has been destroyed (even if its memory is not freed yet).
    bool IsAlive() const { return token_ != nullptr; }

protected:
    /// Empties every Ref to this object.
    void Invalidate() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
    template <class>
    friend class Ref;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = static_cast<const Object*>(target)->token_;
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

    /// The target, or nullptr when it was never set or has been destroyed.
    T* Get() const { return token_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return ptr_ && !token_.expired(); }
    T* operator->() const {
        assert(*this && "dereferencing an empty Ref");
        return ptr_;
    }
    T& operator*() const { return *operator->(); }

    /// Identity: two Refs are equal when they were made from the same object, alive or not.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return !token_.owner_before(other.token_) && !other.token_.owner_before(token_) &&
               (ptr_ != nullptr) == (other.ptr_ != nullptr);
    }
    bool operator==(const T* other) const { return Get() == other; }

    /// Casts to a derived type when the target is one; empty otherwise.
    template <class U>
    Ref<U> As() const {
        Ref<U> result;
        if (U* cast = dynamic_cast<U*>(Get())) {
            result.ptr_ = cast;
            result.token_ = token_;
        }
        return result;
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
    template <class>
    friend class Ref;
};

}  // namespace engine
