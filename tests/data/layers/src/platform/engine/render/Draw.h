#pragma once

#include "platform/engine/scene/Node.h"
