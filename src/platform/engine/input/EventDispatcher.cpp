/*
 * Keeps one list of attached listeners and hands each touch or key to those that may hear it.
 * Attaching adds an entry and retains the listener; the removal methods take the entry out, reset
 * the listener's state and release it. A dispatch first builds an ordered snapshot from the list
 * and retains it, then checks each listener again just before its call, because handlers may
 * change the list. Touches also leave claims in the listeners: a claim made at BEGAN decides who
 * hears the later phases, and is dropped when the touch ends.
 */
#include "platform/engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/base/Log.h"
#include "platform/engine/input/EventListenerKeyboard.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"

namespace engine {

namespace {
// Numbers the nodes of the running scene in drawing order: children below zero, the node,
// then the other children.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, std::size_t>& order) {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // This loop stops at the first child whose local z is zero or more, so the numbers match the
    // drawing only while getChildren() is sorted by z. For childless children at z -1, 0 and 2 the
    // order is: -1 gets 0, the node 1, the others 2 and 3.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawingOrder(children[i], order);
    // The right side is evaluated before the left inserts the node (C++17), so the first node
    // numbered gets 0, not 1.
    order[node] = order.size();
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order);
}
}  // namespace

// Made on first use and never deleted, so it can still be reached while static objects are
// destroyed at exit.
EventDispatcher& EventDispatcher::getInstance() {
    static auto* dispatcher = new EventDispatcher();
    return *dispatcher;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    // A listener has room for one node and one priority, so a second entry would overwrite what
    // the first one relies on.
    if (listener->registered_) {
        log("EventDispatcher: a listener can be attached only once; attach a clone()");
        return;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher: a listener without callbacks was not attached");
        return;
    }
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // The rising order number breaks ties between listeners of equal rank: the earlier one is
    // called first.
    entries_.push_back({listener, node, 0, nextOrder_++});
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    if (priority == 0) {
        log("EventDispatcher: fixed priority 0 is kept for scene-graph listeners; using 1");
        priority = 1;
    }
    if (listener->registered_ || !listener->checkAvailable()) {
        log("EventDispatcher: listener not attached (attached already, or without callbacks)");
        return;
    }
    listener->retain();
    listener->registered_ = true;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    entries_.push_back({listener, nullptr, priority, nextOrder_++});
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto at = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.listener == listener; });
    if (at == entries_.end()) return;
    entries_.erase(at);
    listener->registered_ = false;
    listener->node_ = nullptr;
    // Released last, since this may destroy the listener.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    // Done in two passes: a release can destroy a listener with all its callbacks hold, and that
    // may call back into the dispatcher, so entries_ must not be walked at that moment.
    std::vector<EventListener*> removed;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->node == node) {
            removed.push_back(it->listener);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (EventListener* listener : removed) {
        listener->registered_ = false;
        listener->node_ = nullptr;
        listener->release();
    }
    if (recursive)
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeAllEventListeners() {
    // The list is emptied before the first release, so code run by a destructor finds no
    // half-removed entries.
    auto entries = std::move(entries_);
    entries_.clear();
    for (Entry& entry : entries) {
        entry.listener->registered_ = false;
        entry.listener->node_ = nullptr;
        entry.listener->release();
    }
}

// A null node gives the fixed-priority listeners, whose entries have no node.
std::vector<EventListener*> EventDispatcher::getListenersForTarget(const Node* node) const {
    std::vector<EventListener*> result;
    for (const Entry& entry : entries_)
        if (entry.node == node) result.push_back(entry.listener);
    return result;
}

std::size_t EventDispatcher::getListenerCount() const {
    return entries_.size();
}

std::vector<EventListener*> EventDispatcher::orderedListeners(int type) const {
    std::unordered_map<const Node*, std::size_t> drawing;
    // Numbered afresh for each dispatch, so a changed z order or parent counts from the next event
    // on. Without a running scene only fixed-priority listeners remain.
    if (Scene* scene = Director::getInstance().getRunningScene()) numberInDrawingOrder(scene, drawing);

    struct Candidate {
        // Points into entries_, which is sound only because nothing here changes that list; the
        // result holds the listeners themselves.
        const Entry* entry;
        std::size_t drawIndex;
    };
    std::vector<Candidate> negative, graph, positive;
    for (const Entry& entry : entries_) {
        if (static_cast<int>(entry.listener->getType()) != type) continue;
        if (entry.node) {
            auto at = drawing.find(entry.node);
            // Only nodes of the running scene that are running themselves.
            if (at == drawing.end() || !entry.node->isRunning()) continue;
            graph.push_back({&entry, at->second});
        } else {
            (entry.fixedPriority < 0 ? negative : positive).push_back({&entry, 0});
        }
    }
    auto byPriority = [](const Candidate& a, const Candidate& b) {
        if (a.entry->fixedPriority != b.entry->fixedPriority) return a.entry->fixedPriority < b.entry->fixedPriority;
        return a.entry->order < b.entry->order;
    };
    std::stable_sort(negative.begin(), negative.end(), byPriority);
    std::stable_sort(positive.begin(), positive.end(), byPriority);
    // The top-most drawn first; listeners of one node in the order they were added.
    std::stable_sort(graph.begin(), graph.end(), [](const Candidate& a, const Candidate& b) {
        // A node numbered 7 is drawn over one numbered 3, so its listeners come first.
        if (a.drawIndex != b.drawIndex) return a.drawIndex > b.drawIndex;
        return a.entry->order < b.entry->order;
    });

    std::vector<EventListener*> result;
    for (auto* list : {&negative, &graph, &positive})
        for (const Candidate& c : *list) result.push_back(c.entry->listener);
    return result;
}

bool EventDispatcher::dispatchTouch(EventTouch::EventCode code, Touch* touch) {
    if (!enabled_ || !touch) return false;
    // A snapshot: a listener attached by a handler during this round first hears the next event.
    auto listeners = orderedListeners(static_cast<int>(EventListener::Type::TOUCH_ONE_BY_ONE));
    // A handler may remove listeners (its own included) or whole screens: keep them alive and
    // skip those that were detached meanwhile.
    for (EventListener* l : listeners) l->retain();
    // The pointer is compared again after the handlers have run, so the touch has to outlive them.
    touch->retain();

    bool result = false;
    // One event on the stack serves the whole round, so a handler must not keep a pointer to it.
    EventTouch event(code);
    for (EventListener* l : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
        if (!listener->isRegistered() || !listener->isEnabled()) continue;
        Node* node = listener->getAssociatedNode();
        if (node && !node->isRunning()) continue;
        event.setCurrentTarget(node);
        if (code == EventTouch::EventCode::BEGAN) {
            auto began = listener->onTouchBegan;  // the handler may replace its own callbacks
            bool claimed = began && began(touch, &event);
            if (claimed) {
                result = true;
                // A handler that detached its own listener still claims the touch for the result
                // and for swallowing, but no claim is recorded.
                if (listener->isRegistered()) listener->claimed_.push_back(touch);
                if (listener->isSwallowTouches()) break;
            }
        } else {
            if (!listener->hasClaimed(touch)) continue;
            result = true;
            // The claim goes before the callback runs, so hasClaimed() is already false inside
            // onTouchEnded. The check above guarantees that the search finds the touch; erasing at
            // end() would be undefined.
            if (code != EventTouch::EventCode::MOVED)
                listener->claimed_.erase(std::find(listener->claimed_.begin(), listener->claimed_.end(), touch));
            switch (code) {
                case EventTouch::EventCode::MOVED:
                    // The callback is copied before the call, so a handler may replace it while it
                    // runs.
                    if (auto moved = listener->onTouchMoved) moved(touch, &event);
                    break;
                case EventTouch::EventCode::ENDED:
                    if (auto ended = listener->onTouchEnded) ended(touch, &event);
                    break;
                default:
                    if (auto cancelled = listener->onTouchCancelled) cancelled(touch, &event);
                    break;
            }
            if (listener->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }

    // A touch that ends is forgotten by every listener, also by those that were not reached.
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
        // Goes through entries_ and not the snapshot, which leaves out listeners of nodes outside
        // the running scene. Claims are bare pointers: one left behind could match a later touch
        // allocated at the same address.
        for (const Entry& entry : entries_) {
            if (entry.listener->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
            auto& claimed = static_cast<EventListenerTouchOneByOne*>(entry.listener)->claimed_;
            claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
        }
    }
    touch->release();
    for (EventListener* l : listeners) l->release();
    return result;
}

// Keys have no claims: listeners are called in order until one stops the event, and a release is
// sent without regard to who heard the press.
void EventDispatcher::dispatchKey(EventKeyboard::KeyCode key, bool pressed) {
    if (!enabled_) return;
    auto listeners = orderedListeners(static_cast<int>(EventListener::Type::KEYBOARD));
    for (EventListener* l : listeners) l->retain();
    EventKeyboard event(key, pressed);
    for (EventListener* l : listeners) {
        auto* listener = static_cast<EventListenerKeyboard*>(l);
        if (!listener->isRegistered() || !listener->isEnabled()) continue;
        Node* node = listener->getAssociatedNode();
        if (node && !node->isRunning()) continue;
        event.setCurrentTarget(node);
        // A copy, so the handler may replace its own callbacks.
        auto callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) callback(key, &event);
        if (event.isStopped()) break;
    }
    for (EventListener* l : listeners) l->release();
}

}  // namespace engine
