#pragma once

// A sibling of the same layer.
#include "platform/engine/network/Http.h"
