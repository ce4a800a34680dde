/*
 * Reads name_ from the engine settings, handing over default_ as fallback.
 */
#include "core/util/Setting.h"

#include "platform/engine/Settings.h"

std::string Setting::get() const { return engine::Settings::get(name_, default_); }
