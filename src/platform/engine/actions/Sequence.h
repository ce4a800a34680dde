#pragma once

#include <initializer_list>
#include <vector>

#include "platform/engine/actions/ActionInterval.h"

namespace engine {

// Runs its actions one after another; it lasts as long as all of them together.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Any number of actions; null ones (a closing nullptr included) are skipped.
    template <typename... A>
    static Sequence* create(FiniteTimeAction* first, A... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
