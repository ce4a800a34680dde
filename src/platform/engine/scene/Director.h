#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/base/Geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;

// Owner of the frame loop, the only place where time moves. One frame, in order: deliver
// finished HTTP transfers, run the inbound pumps (Java-side answers), run timers then actions,
// apply a pending scene replacement, drain the autorelease pool, render.
class Director {
public:
    static Director& getInstance();

    void mainLoop(float dt);

    // Virtual seconds since start-up: the sum of the frame steps.
    double getTotalTime() const { return totalTime_; }
    std::uint64_t getFrameCount() const { return frameCount_; }

    // A pump runs once per frame after the HTTP completions and before the timers; it hands
    // over work that arrived from outside the main thread.
    using Pump = std::function<void()>;
    int addInboundPump(Pump pump);
    void removeInboundPump(int id);

    // ---- scenes
    // Shows the first scene at once.
    void runWithScene(Scene* scene);
    // Shows `scene` from the next scene step of the frame loop: a replacement asked for during
    // a frame takes effect at the next one, after the new scene is built and before the old one
    // is released. A transition scene (TransitionFade) may be given in place of the scene.
    void replaceScene(Scene* scene);
    // The scene being shown (a transition while one is under way).
    Scene* getRunningScene() const { return runningScene_; }
    // The scene waiting to replace it, if any.
    Scene* getNextScene() const { return nextScene_; }

    // ---- view and geometry (design 480 x 800, exact fit)
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // ---- running state
    // While paused, timers and actions stand still; the rest of the frame goes on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // While stopped, frames do nothing at all (the app is in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Quits: at the next frame the running scene is taken down and frames stop.
    void end() { endRequested_ = true; }
    bool hasEnded() const { return ended_ || endRequested_; }

    // ---- the parts of the frame
    Scheduler& getScheduler();
    ActionManager& getActionManager();
    EventDispatcher& getEventDispatcher();

    // Called at the end of every frame with the running scene (the renderer attaches here).
    using RenderHook = std::function<void(Scene* runningScene)>;
    void setRenderHook(RenderHook hook) { renderHook_ = std::move(hook); }

    // Back to the state of a new process, for tests: no scene, no timers, actions or
    // listeners, time zero.
    void resetForTests();

private:
    Director();
    void applyPendingScene();
    void takeDown(Scene* scene);
    // Forgets the pending scene and takes the running one down.
    void dropScenes();

    double totalTime_ = 0;
    std::uint64_t frameCount_ = 0;
    int nextPumpId_ = 1;
    std::vector<std::pair<int, Pump>> pumps_;

    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    GLView* view_ = nullptr;
    float contentScaleFactor_ = 1;
    bool paused_ = false;
    bool animating_ = true;
    bool endRequested_ = false;
    bool ended_ = false;
    RenderHook renderHook_;
};

}  // namespace engine
