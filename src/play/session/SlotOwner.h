#pragma once

#include <memory>

// Who binds listener slots: a screen holds one for as long as it lives. Once it is gone, every
// slot that still holds one of its bindings counts as empty; a slot that another owner has
// bound since keeps that newer binding.
class SlotOwner {
public:
    SlotOwner() : token_(std::make_shared<char>()) {}
    SlotOwner(const SlotOwner&) = delete;
    SlotOwner& operator=(const SlotOwner&) = delete;

    std::weak_ptr<const void> token() const { return token_; }

private:
    std::shared_ptr<char> token_;
};
