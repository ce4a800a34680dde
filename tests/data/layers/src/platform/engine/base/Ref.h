#pragma once

#include <vector>

#include "rapidjson/document.h"
