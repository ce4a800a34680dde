#pragma once

#include "platform/engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the scales of its node by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;

private:
    float factorX_ = 1, factorY_ = 1;
};

}  // namespace engine
