#pragma once

#include <string>

#include "platform/engine/ui/Widget.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

// A pressable picture. It shows its normal picture, the pressed one while held (when it has
// one) and the disabled one while disabled (when it has one). While held, the picture grows by
// the zoom scale when there is no pressed picture, or when the pressed action is enabled; a
// zoom scale of 0 turns that off. Its content size is the normal picture's size. Children
// (labels, tiles) and a user object ride along as on any node.
class Button : public Widget {
public:
    static Button* create(const std::string& normal = "", const std::string& pressed = "",
                          const std::string& disabled = "");

    Button();
    ~Button() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "");
    void loadTextureNormal(const std::string& fileName);
    void loadTexturePressed(const std::string& fileName);
    void loadTextureDisabled(const std::string& fileName);
    const std::string& getNormalFile() const { return normalFile_; }
    const std::string& getPressedFile() const { return pressedFile_; }
    const std::string& getDisabledFile() const { return disabledFile_; }

    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }
    void setPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }

    // What the renderer draws now: the picture for the state, and its scale about the centre.
    Texture2D* getShownTexture() const;
    const std::string& getShownFile() const;
    float getPictureScale() const;

    std::string describe() const override;

private:
    Texture2D* normal_ = nullptr;
    Texture2D* pressed_ = nullptr;
    Texture2D* disabled_ = nullptr;
    std::string normalFile_;
    std::string pressedFile_;
    std::string disabledFile_;
    float zoomScale_ = 0.1f;
    bool pressedActionEnabled_ = false;
};

}  // namespace engine::ui
