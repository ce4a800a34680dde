// Upwards, from a core source.
#include "core/store/Store.h"

#include "core/util/Util.h"
