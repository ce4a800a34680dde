// The torvi-cloud program: its address line, two clients of this test meeting through it, a
// connection of garbage that leaves it serving, a clean stop and its command line.
#include <gtest/gtest.h>
#include <signal.h>

#include "Meeting.h"
#include "platform/realtime/Hashtable.h"
#include "support/ChildProcess.h"
#include "support/RawSocket.h"

namespace {

using torvi_test::ChildProcess;
using torvi_test::Meeting;
using torvi_test::Peer;
using Lines = std::vector<std::string>;

TEST(CloudProgram, TwoClientsMeetThroughItAndItStopsCleanly) {
    // Port 0 leaves the choice of a free port to the system, so the real one is known only from
    // the first line the program prints.
    ChildProcess cloud({TORVI_CLOUD_PROGRAM, "--port", "0", "--quiet"});
    std::string address = cloud.readLine();
    // rfind from position 0 is a prefix test. The prefix has 10 characters, which is why
    // substr(10) below yields the bare port.
    ASSERT_EQ(address.rfind("127.0.0.1:", 0), 0u) << address;

    // A connection that sends garbage first: dropped, and the program goes on.
    auto raw = torvi_test::RawConnection::to(std::stoi(address.substr(10)));
    // The explicit length of 5 is needed: the text begins with a zero byte, and a string built
    // from the literal alone would be empty.
    ASSERT_TRUE(raw.write(std::string("\x00\x00\x00\x01\xff", 5)));
    EXPECT_TRUE(raw.closedByPeer());

    Meeting meeting(address);
    Peer& ana = meeting.client("ana");
    Peer& leo = meeting.client("leo");
    meeting.connect(ana);
    meeting.connect(leo);
    ASSERT_TRUE(ana.client.opCreateRoom("ana-7", Meeting::roomOptions(3)));
    EXPECT_EQ(meeting.hear(ana, 2), (Lines{"create 0 nr 1", "joined 1 [1] ana"}));
    ASSERT_TRUE(leo.client.opJoinRandomRoom(realtime::Hashtable{{std::string("tipo"), engine::Value(3)}}, 2, 1));
    EXPECT_EQ(meeting.hear(leo, 2), (Lines{"joinRandom 0 nr 2", "joined 2 [1,2] leo"}));
    EXPECT_EQ(meeting.hear(ana, 1), Lines{"joined 2 [1,2] leo"});

    ASSERT_TRUE(leo.client.opRaiseEvent(true, realtime::Payload(realtime::Hashtable{{2, engine::Value("leo")}}), 1));
    EXPECT_EQ(meeting.hear(ana, 1), Lines{"event 1 from 2"});
    EXPECT_EQ(ana.listener.contents.back().table().getString(2), "leo");

    // Both clients are still connected here, so the exit status of 0 also covers a stop with open
    // sessions.
    cloud.signal(SIGTERM);
    EXPECT_EQ(cloud.wait(), 0);
    EXPECT_EQ(meeting.hear(ana, 1), Lines{"connectionError 1040"}) << "the end of the service ends the session";
}

TEST(CloudProgram, RefusesABadCommandLine) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{"--port"}, 2},          {{"--port", "http"}, 2}, {{"--port", "70000"}, 2}, {{"--max-connections", "0"}, 2},
        {{"--colour", "red"}, 2}, {{"--help"}, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{TORVI_CLOUD_PROGRAM};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ChildProcess program(args);
        // Output is read up to its end before the wait, with a limit of 10000, so a program that
        // wrongly starts serving fails the case instead of hanging it.
        std::string out = program.readAll(10000);
        EXPECT_EQ(program.wait(), c.status) << c.args[0];
        // Usage text is demanded only of --help; refused command lines are judged by their status
        // alone.
        if (c.status == 0) {
            EXPECT_NE(out.find("usage: torvi-cloud"), std::string::npos) << out;
        }
    }
}

}  // namespace
