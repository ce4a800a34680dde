#pragma once

#include <vector>

namespace engine {

// Intrusive reference counting. A new object starts with one reference, owned by whoever made
// it; autorelease() hands that reference to the pool, which the frame loop drains. Objects may
// also live on the stack: they are destroyed by scope with their count still at one.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) : referenceCount_(1) {}
    Ref& operator=(const Ref&) { return *this; }
    virtual ~Ref() = default;

    void retain();
    // Drops one reference; the object deletes itself when the count reaches zero.
    void release();
    // Schedules one release for the end of the current frame.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

private:
    unsigned int referenceCount_ = 1;
};

// The pool of pending releases, drained by the frame loop after each frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object);
    // Releases every object added so far, once per addition. Objects autoreleased while
    // draining are kept for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Retains the new value before releasing the old one, so assigning an object to itself is safe.
template <typename T>
void assignRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace engine
