#pragma once

#include <functional>
#include <string>

#include "platform/engine/ui/Widget.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

// A box that a tap ticks or clears. Five pictures: the background, the background while held,
// the background while disabled, the cross shown when ticked, and the cross while disabled.
// Its content size is the background's size.
class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled);

    CheckBox();
    ~CheckBox() override;

    void loadTextures(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                      const std::string& backgroundDisabled, const std::string& crossDisabled);

    // Setting the state in code tells no listener; a tap does.
    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }
    void addEventListener(Callback callback) { callback_ = std::move(callback); }

    const std::string& getBackgroundFile() const { return files_[0]; }
    const std::string& getBackgroundSelectedFile() const { return files_[1]; }
    const std::string& getCrossFile() const { return files_[2]; }
    const std::string& getBackgroundDisabledFile() const { return files_[3]; }
    const std::string& getCrossDisabledFile() const { return files_[4]; }

    // What the renderer draws now: the background for the state, and the cross (null when the
    // box is not ticked).
    Texture2D* getShownBackground() const;
    Texture2D* getShownCross() const;

    std::string describe() const override;

protected:
    void releaseUpEvent() override;

private:
    Texture2D* textures_[5] = {};
    std::string files_[5];
    bool selected_ = false;
    Callback callback_;
};

}  // namespace engine::ui
