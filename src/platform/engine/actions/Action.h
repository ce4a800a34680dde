#pragma once

#include "platform/engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. A node runs it with runAction(); the action manager
// steps it every frame until it is done or stopped. An action object runs on one node at a
// time: run a clone() to do the same on another.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;

    // Binds the action to its node and resets its progress.
    virtual void startWithTarget(Node* target);
    // Unbinds it; a stopped action does nothing more, even if a step is under way.
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies the progress t, from 0 to 1.
    virtual void update(float t) = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    bool isStopped() const { return stopped_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    bool stopped_ = false;

private:
    int tag_ = kInvalidTag;
};

// An action of known length, from 0 s for instant ones.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float duration_ = 0;
};

}  // namespace engine
