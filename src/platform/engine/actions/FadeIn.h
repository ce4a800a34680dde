#pragma once

#include "platform/engine/actions/FadeTo.h"

namespace engine {

// Fades its node to fully opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
};

}  // namespace engine
