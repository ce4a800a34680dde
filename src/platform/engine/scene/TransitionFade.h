#pragma once

#include "platform/engine/scene/Scene.h"

namespace engine {

// Replaces the running scene through a colour: for the first half of the duration the old
// scene fades to the colour, for the second half the new scene fades in from it. At the end
// the new scene is the running scene. Touches are not dispatched meanwhile.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    ~TransitionFade() override;

    void onEnter() override;
    void onExit() override;

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    const Color3B& getFadeColor() const { return fadeColor_; }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    // What to draw now: the scene that shows and the colour over it (its alpha the cover).
    Scene* getShowingScene() const;
    Color4B getCover() const;
    std::string describe() const override;

    bool isTransition() const override { return true; }
    // Given by the director when the transition starts: the scene being left (retained).
    void setOutScene(Scene* scene) override;

private:
    TransitionFade() = default;
    void finish();

    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0;
    Color3B fadeColor_ = Color3B::BLACK;
    double elapsed_ = 0;
    bool finished_ = false;
};

}  // namespace engine
