#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// Tells whether the object that issued it still exists. Asynchronous work (HTTP replies,
// Java-side answers, real-time slots, delayed calls) holds a watch instead of a bare pointer
// and does nothing once the watch has expired.
class LivenessWatch {
public:
    LivenessWatch() = default;
    explicit LivenessWatch(std::weak_ptr<const void> state) : state_(std::move(state)) {}

    bool alive() const { return !state_.expired(); }
    explicit operator bool() const { return alive(); }

private:
    std::weak_ptr<const void> state_;
};

// Owned by an object as a member; every watch of it expires when the owner is destroyed.
// Copying an object gives the copy a token of its own: a watch follows one object.
class LivenessToken {
public:
    LivenessToken() = default;
    LivenessToken(const LivenessToken&) {}
    LivenessToken& operator=(const LivenessToken&) { return *this; }
    ~LivenessToken() = default;

    LivenessWatch watch() const {
        if (!state_) state_ = std::make_shared<char>(0);
        return LivenessWatch(state_);
    }
    // Ends every watch handed out so far, before destruction (an owner that goes away in two
    // steps can cut its callbacks at the first one).
    void expire() { state_.reset(); }

private:
    mutable std::shared_ptr<const void> state_;
};

// A pointer that reads as null once its object is gone. T is any class with a
// `LivenessWatch liveness() const` member (every engine::Node has one).
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : object_(object), watch_(object ? object->liveness() : LivenessWatch()) {}

    T* get() const { return watch_.alive() ? object_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool expired() const { return get() == nullptr; }

private:
    T* object_ = nullptr;
    LivenessWatch watch_;
};

// Wraps a callable so that it does nothing (and returns a default value) once `owner` is gone:
//   request->setResponseCallback(engine::bindAlive(this, [this](auto* c, auto* r) { ... }));
template <typename Owner, typename F>
auto bindAlive(const Owner* owner, F fn) {
    return [watch = owner->liveness(), fn = std::move(fn)](auto&&... args) mutable {
        using Result = std::invoke_result_t<F&, decltype(args)...>;
        if constexpr (std::is_void_v<Result>) {
            if (watch.alive()) fn(std::forward<decltype(args)>(args)...);
        } else {
            if (watch.alive()) return fn(std::forward<decltype(args)>(args)...);
            return Result{};
        }
    };
}

}  // namespace engine
