#pragma once

#include <string>

namespace torvi_test {

// The writable folder of the running test: a new empty temporary folder for every test.
const std::string& writableFolder();

}  // namespace torvi_test
