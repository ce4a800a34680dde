/*
 * Keeps each object's count inside it and deletes it at zero. The pool stores plain pointers and
 * takes no reference, so autorelease() gives away one the caller holds.
 */
#include "platform/engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

void Ref::retain() {
    assert(referenceCount_ > 0);
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    std::vector<Ref*> draining;
    // Emptied before releasing: a destructor may autorelease, and growing the vector being walked
    // would invalidate the loop.
    draining.swap(objects_);
    for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
