/*
 * Holds a touch's id with its start, previous and current points.
 */
#pragma once

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Ref.h"

namespace engine {

// One finger on the screen, in design units with the origin bottom-left.
class Touch : public Ref {
public:
    Touch() = default;
    Touch(int id, const Vec2& location) : id_(id), start_(location), previous_(location), location_(location) {}

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // Only the last step is kept as the delta: from (0,0) to (3,0) and then (5,0), getDelta()
    // gives (2,0) while the start stays (0,0).
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_ = 0;
    Vec2 start_;
    Vec2 previous_;
    Vec2 location_;
};

}  // namespace engine
