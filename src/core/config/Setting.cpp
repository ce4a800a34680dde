/*
 * Looks the value up at each call and caches nothing.
 */
#include "core/config/Setting.h"

#include "platform/engine/base/Settings.h"

std::string Setting::get() const {
    return engine::Settings::get(name_, default_);
}
