#pragma once

#include "platform/engine/actions/MoveBy.h"

namespace engine {

// Moves its node to a position.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;

private:
    Vec2 end_;
};

}  // namespace engine
