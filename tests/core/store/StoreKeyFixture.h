#pragma once

#include <gtest/gtest.h>

#include "platform/engine/base/Settings.h"

namespace torvi_test {

// The store key of the tests, in place of the compiled one.
inline constexpr const char* kTestStoreKey = "Pr0baClaveAlmacen7TestKey9xQ2wE4";

class StoreKeyTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Settings::set("store.key", kTestStoreKey); }
};

}  // namespace torvi_test
