#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps the running actions of all nodes. It retains each action while it runs, and it keeps
// the action and its node alive while a step is under way, so a step may remove, clean up or
// release its own node safely. Actions of nodes that are not running do not advance; actions
// added during a frame start at the next one.
class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void removeAllActions();

    void update(float dt, std::uint64_t frame);
    std::size_t actionCount() const;

private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed = false;
        std::uint64_t addedFrame = 0;
    };
    void detach(Entry& entry);
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
