/*
 * Logs lines of very different lengths and checks that they arrive uncut and in order.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/base/Log.h"
#include "support/LogCapture.h"

TEST(Log, LinesOfAnyLengthArriveWhole) {
    const std::string largo(5000, 'x');
    torvi_test::LogCapture log;
    engine::log("corto %d %s", 7, "y");
    engine::log("JSON %s", largo.c_str());
    // A 512-byte buffer holds 511 characters and the terminator, so these two lengths fall on
    // either side of that edge.
    engine::log("%s", std::string(511, 'z').c_str());
    engine::log("%s", std::string(512, 'z').c_str());
    engine::log("fijo, sin nada que formatear");
    engine::log("%s", "");
    ASSERT_EQ(log.lines().size(), 6u);
    EXPECT_EQ(log.lines()[0], "corto 7 y");
    EXPECT_EQ(log.lines()[1], "JSON " + largo);
    EXPECT_EQ(log.lines()[2], std::string(511, 'z'));
    EXPECT_EQ(log.lines()[3], std::string(512, 'z'));
    EXPECT_EQ(log.lines()[4], "fijo, sin nada que formatear");
    EXPECT_EQ(log.lines()[5], "");
}
