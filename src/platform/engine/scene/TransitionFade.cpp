/*
 * Runs the old and the new scene side by side while a timer moves the progress from 0 to 1. The
 * director must hand over the old scene before onEnter(), which turns event dispatch off and
 * starts the timer. When the time is up, finish() asks the director for the new scene, and
 * onExit() turns dispatch back on and takes the old scene down. Drawing code reads the scene to
 * show and its cover from the progress alone.
 */
#include "platform/engine/scene/TransitionFade.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/scene/Director.h"

namespace engine {

namespace {
const char* const kStepKey = "transition.step";
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    if (!scene) return nullptr;
    auto* transition = new TransitionFade();
    transition->duration_ = std::max(0.f, duration);
    transition->fadeColor_ = color;
    transition->inScene_ = scene;
    // Balanced by the release in the destructor.
    scene->retain();
    transition->autorelease();
    return transition;
}

TransitionFade::~TransitionFade() {
    if (inScene_) inScene_->release();
    if (outScene_) outScene_->release();
}

void TransitionFade::setOutScene(Scene* scene) {
    assignRetained(outScene_, scene);
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    Director::getInstance().getEventDispatcher().setEnabled(false);
    if (outScene_ && outScene_->isRunning()) outScene_->onExitTransitionDidStart();
    if (!inScene_->isRunning()) inScene_->onEnter();
    elapsed_ = 0;
    schedule(
        [this](float dt) {
            elapsed_ += dt;
            // The small margin absorbs rounding in the summed frame times; a duration of 0
            // finishes at the first tick.
            if (elapsed_ + 1e-6 >= duration_) finish();
        },
        kStepKey);
}

void TransitionFade::finish() {
    if (finished_) return;
    finished_ = true;
    unschedule(kStepKey);
    Director::getInstance().replaceScene(inScene_);
}

void TransitionFade::onExit() {
    Scene::onExit();
    Director::getInstance().getEventDispatcher().setEnabled(true);
    if (outScene_) {
        Scene* out = outScene_;
        // Cleared first, so the getters no longer offer a scene being taken down; the local
        // pointer now owns the reference released below.
        outScene_ = nullptr;
        if (out->isRunning()) out->onExit();
        out->cleanup();
        out->release();
    }
    // Replaced by something other than its own new scene: that one leaves too.
    if (inScene_ && Director::getInstance().getRunningScene() != inScene_ && inScene_->isRunning()) {
        inScene_->onExit();
        inScene_->cleanup();
    }
}

float TransitionFade::getProgress() const {
    if (duration_ <= 0) return 1;
    return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

Scene* TransitionFade::getShowingScene() const {
    return getProgress() < 0.5f && outScene_ ? outScene_ : inScene_;
}

Color4B TransitionFade::getCover() const {
    float p = getProgress();
    // Rises to full at the midpoint, where the scenes swap, then falls: progress 0.25 and 0.75
    // both give 0.5, an alpha of 128.
    float cover = p < 0.5f ? p * 2 : (1 - p) * 2;
    return Color4B(fadeColor_, static_cast<std::uint8_t>(std::clamp(cover, 0.f, 1.f) * 255.f + 0.5f));
}

std::string TransitionFade::describe() const {
    char text[64];
    std::snprintf(text, sizeof text, " duration=%g progress=%.2f", static_cast<double>(duration_),
                  static_cast<double>(getProgress()));
    // Starts from Node's text, so Scene's physics suffix is left out.
    return Node::describe() + text;
}

}  // namespace engine
