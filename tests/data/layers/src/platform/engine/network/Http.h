#pragma once

#include "platform/engine/base/Ref.h"
