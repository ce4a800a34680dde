/*
 * Runs the command-line parser on argument lists written in place and checks the options it fills
 * in or the error text it gives. The home folder is fixed and the language setting is passed as a
 * parameter, so the results do not depend on the machine that runs the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Options.h"

namespace {

// Puts a program name in front, since the parser takes its arguments as main() does, with the
// first real one at index 1. The list is taken by value, so the insertion leaves the caller's
// cases untouched. A null lang stands for an unset variable.
bool parse(std::vector<const char*> args, host::Options& options, std::string& error, const char* lang = nullptr) {
    args.insert(args.begin(), "torvi");
    return host::parseOptions(static_cast<int>(args.size()), args.data(), "/home/ana", lang, options, error);
}

TEST(HostOptions, WithoutArgumentsAWindowRunsUntilClosedInTheUsersFolder) {
    host::Options options;
    std::string error;
    ASSERT_TRUE(parse({}, options, error));
    EXPECT_FALSE(options.secondsGiven);
    EXPECT_FALSE(options.headless);
    // Derived from the "/home/ana" that parse() passes in.
    EXPECT_EQ(options.writable, "/home/ana/.local/share/torvi");
    EXPECT_EQ(options.locale, "es_ES");
    EXPECT_EQ(options.language, "es");
    EXPECT_TRUE(options.server.empty());
    EXPECT_TRUE(options.realtime.empty());
}

TEST(HostOptions, EveryOptionTakesItsValue) {
    host::Options options;
    std::string error;
    ASSERT_TRUE(
        parse({"--headless", "--after", "2.5", "--shot", "s.png", "--assets", "/a", "--writable", "/w", "--server",
               "http://127.0.0.1:8080/peticion.php", "--realtime", "127.0.0.1:9000", "--describe", "scene.txt"},
              options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.secondsGiven);
    // 2.5 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.shot, "s.png");
    EXPECT_EQ(options.assetRoot, "/a");
    EXPECT_EQ(options.writable, "/w");
    EXPECT_EQ(options.server, "http://127.0.0.1:8080/peticion.php");
    EXPECT_EQ(options.realtime, "127.0.0.1:9000");
    EXPECT_EQ(options.describe, "scene.txt");
    EXPECT_FALSE(options.help);
    // Asking for help counts as a successful parse, so a caller has to look at options.help as
    // well as at the result.
    EXPECT_TRUE(parse({"--help"}, options, error));
    EXPECT_TRUE(options.help);
}

TEST(HostOptions, BadArgumentsAreRefusedNamingWhatIsWrong) {
    struct Case {
        std::vector<const char*> args;
        const char* said;
    };
    // Each text is a fragment that the error must contain. A number has to be used up whole, so
    // "1s" and "host:9x" fail on their last letter; "nan" is refused although C number parsing
    // accepts it. Ports 0 and 70000 fall outside 1 to 65535, and an empty value counts as a
    // missing one.
    const std::vector<Case> cases = {
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "-1"}, "not \"-1\""},
        {{"--seconds", "1s"}, "not \"1s\""},
        {{"--seconds", "nan"}, "not \"nan\""},
        {{"--server", ""}, "--server needs a value"},
        {{"--realtime", "localhost"}, "HOST:PORT"},
        {{"--realtime", ":9000"}, "HOST:PORT"},
        {{"--realtime", "host:0"}, "HOST:PORT"},
        {{"--realtime", "host:70000"}, "HOST:PORT"},
        {{"--realtime", "host:9x"}, "HOST:PORT"},
        {{"--window"}, "unknown argument \"--window\""},
    };
    for (const Case& c : cases) {
        host::Options options;
        std::string error;
        EXPECT_FALSE(parse(c.args, options, error)) << c.args[0];
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
    }
}

TEST(HostOptions, TheLocaleAndTheLanguageComeFromLang) {
    struct Case {
        const char* lang;
        const char* locale;
        const char* language;
    };
    // The locale ends at the first "." or "@", and the language is the part before "_":
    // "en_GB.UTF-8" gives "en_GB" and "en". "C", "POSIX", an empty value and an unset one name no
    // language and fall back to Spanish.
    const std::vector<Case> cases = {
        {"en_GB.UTF-8", "en_GB", "en"},
        {"nl_NL", "nl_NL", "nl"},
        {"es_ES@euro", "es_ES", "es"},
        {"en", "en", "en"},
        {"C.UTF-8", "es_ES", "es"},
        {"POSIX", "es_ES", "es"},
        {"", "es_ES", "es"},
        {nullptr, "es_ES", "es"},
    };
    for (const Case& c : cases) {
        host::Options options;
        std::string error;
        ASSERT_TRUE(parse({}, options, error, c.lang));
        // A null pointer must not be streamed as text, hence the substitute word.
        EXPECT_EQ(options.locale, c.locale) << (c.lang ? c.lang : "(unset)");
        EXPECT_EQ(options.language, c.language) << (c.lang ? c.lang : "(unset)");
    }
}

}  // namespace
