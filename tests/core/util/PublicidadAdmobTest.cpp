/*
 * Checks the messages that the banner and analytics calls send to the Java side. Each test
 * installs a test host, makes the calls, then reads the recorded messages back in call order.
 * Banner operations carry a null parameter, while analytics calls carry an object with the screen
 * name under myId.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/util/PublicidadAdmob.h"
#include "core/util/Utilidades.h"
#include "support/TestJavaHost.h"

namespace {

using engine::Value;
using engine::ValueMap;

TEST(PublicidadAdmob, EachBannerOperationSendsItsMessageWithANullParameter) {
    auto& host = torvi_test::TestJavaHost::install();
    const std::pair<void (*)(), const char*> operations[] = {
        {&PublicidadAdmob::ponerPublicidadBanner, "ponerPublicidad"},
        {&PublicidadAdmob::subirPublicidadBanner, "subirPublicidad"},
        {&PublicidadAdmob::bajarPublicidadBanner, "bajarPublicidad"},
        {&PublicidadAdmob::quitarPublicidadBanner, "quitarPublicidad"},
        {&PublicidadAdmob::ponerVisibleBanner, "ponerVisibleBanner"},
    };
    for (const auto& [operation, name] : operations) operation();
    // Fatal, because the loop below indexes the messages by operation and would run past the end
    // if one were lacking.
    ASSERT_EQ(host.messages().size(), std::size(operations));
    for (std::size_t i = 0; i < std::size(operations); ++i) {
        const auto& message = host.messages()[i];
        // The exact text is compared, so key order and spacing count; the first is
        // {"calling_method_name":"ponerPublicidad","calling_method_params":null}.
        EXPECT_EQ(message.json, std::string(R"({"calling_method_name":")") + operations[i].second +
                                    R"(","calling_method_params":null})");
        EXPECT_TRUE(message.params.isNull()) << message.name;
    }
    EXPECT_EQ(PublicidadAdmob::NUM_VECES_PUBLI, 2);
}

TEST(Analytics, SendsTheNameAsMyIdEvenWhenEmpty) {
    auto& host = torvi_test::TestJavaHost::install();
    Utilidades::trackGoogleAnalytics("PARTIDA REAL");
    Utilidades::trackGoogleAnalytics("");
    Utilidades::trackGoogleAnalytics("Pantalla \"Ñ\"");
    ASSERT_EQ(host.messages().size(), 3u);
    EXPECT_EQ(host.messages()[0].json,
              R"({"calling_method_name":"trackGoogleAnalytics","calling_method_params":{"myId":"PARTIDA REAL"}})");
    EXPECT_EQ(host.messages()[1].params, Value(ValueMap{{"myId", Value("")}}));
    // Compares the parsed value, so quotes and the non-ASCII letter must survive, however the JSON
    // text escapes them.
    EXPECT_EQ(host.messages()[2].params, Value(ValueMap{{"myId", Value("Pantalla \"Ñ\"")}}));
    for (const auto& message : host.messages()) EXPECT_EQ(message.name, "trackGoogleAnalytics");
}

}  // namespace
