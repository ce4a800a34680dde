#pragma once

#include <string>

namespace engine::ui {

class EditBox;

// What an edit box tells its owner while the player types in it.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* /*editBox*/) {}
    virtual void editBoxTextChanged(EditBox* /*editBox*/, const std::string& /*text*/) {}
    virtual void editBoxEditingDidEnd(EditBox* /*editBox*/) {}
    // The keyboard's return key was pressed (after the editing ended).
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

}  // namespace engine::ui
