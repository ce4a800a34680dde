#pragma once

// Upwards, from a header.
#include "platform/engine/render/Draw.h"
