// Upwards, from an engine source: allowed.
#include "platform/engine/render/Draw.h"
