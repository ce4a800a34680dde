/*
 * Keeps one shared entry per running action and steps them in the order they were added. Removal
 * only marks an entry and stops and releases its action; update() erases marked entries after its
 * pass. Loops that may run outside code walk a copy of the list, whose shared pointers keep the
 * entries valid while entries_ changes.
 */
#include "platform/engine/actions/ActionManager.h"

#include <algorithm>

#include "platform/engine/actions/Action.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    for (auto& entry : entries_) {
        // Marked entries do not count, so a removed action can be added again before the next
        // update() erases its old entry.
        if (!entry->removed && entry->action == action) {
            log("ActionManager: an action runs on one node at a time; run a clone()");
            return;
        }
    }
    auto entry = std::make_shared<Entry>();
    entry->action = action;
    entry->target = target;
    entry->addedFrame = Director::getInstance().getFrameCount();
    action->retain();
    // Listed before it starts, so code run by the start can already find or remove it.
    entries_.push_back(entry);
    action->startWithTarget(target);
}

void ActionManager::detach(Entry& entry) {
    if (entry.removed) return;
    // Marked before stop(), so a removal made from inside stop() returns at once and the action is
    // released only once. After the release the entry's action pointer may dangle: check removed
    // before using it.
    entry.removed = true;
    Action* action = entry.action;
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    for (auto& entry : entries_)
        if (entry->action == action) detach(*entry);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    // Stopping an action may run code that adds actions: iterate over a copy.
    auto entries = entries_;
    for (auto& entry : entries)
        if (entry->target == target) detach(*entry);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    auto entries = entries_;
    for (auto& entry : entries) {
        if (!entry->removed && entry->target == target && entry->action->getTag() == tag) {
            detach(*entry);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    auto entries = entries_;
    for (auto& entry : entries)
        if (!entry->removed && entry->target == target && entry->action->getTag() == tag) detach(*entry);
}

// The caller gets the first match in adding order, without a reference of its own.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (auto& entry : entries_)
        if (!entry->removed && entry->target == target && entry->action->getTag() == tag) return entry->action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [&](const auto& e) { return !e->removed && e->target == target; });
}

std::size_t ActionManager::actionCount() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; });
}

void ActionManager::removeAllActions() {
    auto entries = entries_;
    for (auto& entry : entries) detach(*entry);
    entries_.clear();
}

void ActionManager::update(float dt, std::uint64_t frame) {
    auto entries = entries_;
    for (auto& entry : entries) {
        // An action added in frame 7 is skipped by the update for frame 7 and first steps in frame
        // 8. The removed test comes first because a marked entry's target may be gone.
        if (entry->removed || entry->addedFrame >= frame || !entry->target->isRunning()) continue;
        // The step may remove, clean up or release the node: both stay alive until it returns.
        Action* action = entry->action;
        Node* target = entry->target;
        action->retain();
        target->retain();
        action->step(dt);
        // The step may have detached the entry already.
        if (!entry->removed && action->isDone()) detach(*entry);
        target->release();
        action->release();
    }
    // Erases from the live list, not the copy, so actions added during the pass are kept.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->removed; }),
                   entries_.end());
}

}  // namespace engine
