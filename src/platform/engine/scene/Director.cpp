/*
 * Drives the game one frame at a time and holds the running scene, the pending scene and the view
 * by reference count. Scene changes asked for while a scene runs are parked in nextScene_ and
 * applied at a fixed point of mainLoop, after timers and actions, so code running inside a scene
 * does not have it deleted underneath. Ending follows the same path: end() sets a flag, and the
 * next active frame takes the scenes down.
 */
#include "platform/engine/scene/Director.h"

#include <algorithm>

#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/network/HttpClient.h"
#include "platform/engine/scene/GLView.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Scheduler.h"

namespace engine {

namespace {
constexpr Size kDesignSize{480, 800};

// Built on first use and never destroyed, so that nodes released late in the life of the
// process still find them.
Scheduler& schedulerInstance() {
    static auto* scheduler = new Scheduler();
    return *scheduler;
}
ActionManager& actionManagerInstance() {
    static auto* manager = new ActionManager();
    return *manager;
}
}  // namespace

Director& Director::getInstance() {
    static auto* instance = new Director();
    return *instance;
}

Director::Director() = default;

Scheduler& Director::getScheduler() {
    return schedulerInstance();
}
ActionManager& Director::getActionManager() {
    return actionManagerInstance();
}
EventDispatcher& Director::getEventDispatcher() {
    return EventDispatcher::getInstance();
}

void Director::mainLoop(float dt) {
    if (!animating_ || ended_) return;
    // A negative step counts as zero, so total time cannot run backwards; the frame is still
    // counted.
    if (dt < 0) dt = 0;
    totalTime_ += dt;
    ++frameCount_;

    network::HttpClient::getInstance().dispatchResponses();

    // A pump may add or remove pumps; run the ones present when the frame began.
    auto pumps = pumps_;
    for (auto& [id, pump] : pumps) {
        // The second look into pumps_ skips a pump that an earlier pump removed during this same
        // frame. Calling the copy also lets a pump remove itself while it runs.
        if (std::any_of(pumps_.begin(), pumps_.end(), [id = id](const auto& p) { return p.first == id; })) pump();
    }

    if (!paused_) {
        getScheduler().update(dt, frameCount_);
        getActionManager().update(dt, frameCount_);
    }

    if (endRequested_) {
        dropScenes();
        ended_ = true;
    } else {
        applyPendingScene();
    }

    // Draining after the scene step keeps autoreleased objects made by timers and actions alive
    // until a scene or node has had the chance to retain them.
    AutoreleasePool::instance().drain();

    if (renderHook_ && runningScene_) renderHook_(runningScene_);
}

// ---- scenes

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_) {
        log("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    scene->retain();
    runningScene_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    // A second replacement before the scene step takes the place of the first, which is then never
    // shown.
    assignRetained(nextScene_, scene);
}

// The exit calls come before cleanup, and the release comes last because it may delete the scene.
// A scene that is not running skips the exit calls but is still cleaned up.
void Director::takeDown(Scene* scene) {
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    scene->cleanup();
    scene->release();
}

void Director::dropScenes() {
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    if (runningScene_) {
        Scene* scene = runningScene_;
        runningScene_ = nullptr;
        takeDown(scene);
    }
}

void Director::applyPendingScene() {
    if (!nextScene_) return;
    Scene* next = nextScene_;
    // Clearing nextScene_ before any callback means a replacement asked for in onEnter or onExit
    // waits for the next frame. The reference that nextScene_ held passes to runningScene_ without
    // another retain.
    nextScene_ = nullptr;
    Scene* old = runningScene_;
    runningScene_ = next;

    // A transition takes the old scene over and lets it go when it is done.
    bool nextIsTransition = next->isTransition();
    bool oldIsTransition = old && old->isTransition();
    if (old) {
        if (nextIsTransition) {
            next->setOutScene(old);
            old->release();
        } else {
            // A finished transition hands over its new scene, which is running already.
            takeDown(old);
        }
    }
    // When a transition from A to B finishes, B is already running: the transition is taken down
    // above, and B gets the finish call without a second onEnter.
    if (!next->isRunning()) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    } else if (oldIsTransition) {
        next->onEnterTransitionDidFinish();
    }
}

// ---- view and geometry

void Director::setOpenGLView(GLView* view) {
    assignRetained(view_, view);
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : kDesignSize;
}
Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : kDesignSize;
}
Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2::ZERO;
}

// ---- pumps

int Director::addInboundPump(Pump pump) {
    // Ids start at 1 and are not reused, so callers can keep 0 for "no pump".
    int id = nextPumpId_++;
    pumps_.emplace_back(id, std::move(pump));
    return id;
}

void Director::removeInboundPump(int id) {
    pumps_.erase(std::remove_if(pumps_.begin(), pumps_.end(), [id](const auto& p) { return p.first == id; }),
                 pumps_.end());
}

void Director::resetForTests() {
    // Scenes go first and the pool is drained next, so that nodes can still unregister themselves
    // before the managers are emptied.
    dropScenes();
    AutoreleasePool::instance().drain();
    getActionManager().removeAllActions();
    getScheduler().unscheduleAll();
    getEventDispatcher().removeAllEventListeners();
    getEventDispatcher().setEnabled(true);
    renderHook_ = nullptr;
    if (view_) {
        view_->release();
        view_ = nullptr;
    }
    contentScaleFactor_ = 1;
    paused_ = false;
    animating_ = true;
    endRequested_ = false;
    ended_ = false;
    totalTime_ = 0;
    frameCount_ = 0;
}

}  // namespace engine
