#pragma once

#include "core/store/Store.h"
#include "platform/engine/base/Ref.h"
