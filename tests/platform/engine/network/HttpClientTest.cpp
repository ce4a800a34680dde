/*
 * Drives HttpClient through two transports: the curl one against an HTTP server that runs in this
 * process on the loopback address, and the fake one that the other tests of the program can
 * script. makeRequest() builds a request whose callback copies the reply into an Outcome, and
 * waitFor() runs frames until that happened. Requests are sent from the test's thread, the local
 * server answers on its own thread, and the callback is expected back on the test's thread inside
 * a frame. The curl fixture swaps the transport in and puts the fake back afterwards, because the
 * client is shared by the whole process.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "platform/engine/network/CurlTransport.h"
#include "platform/engine/network/HttpClient.h"
#include "platform/engine/scene/Director.h"
#include "support/FakeHttp.h"
#include "support/Frames.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

namespace {

// Copy of what the callback saw, kept because the test looks at it after the callback has
// returned. It has to outlive the request, which writes to it by reference.
struct Outcome {
    bool called = false;
    bool succeeded = false;
    long status = 0;
    std::string body;
    std::string error;
    bool onMainThread = false;
    // True when the frame counter has moved on since the request was built, which rules out a
    // callback made directly from send().
    bool insideFrame = false;
};

// The caller owns the returned request and releases it once it is sent; the client keeps it alive
// from then on. The timeouts are in seconds.
HttpRequest* makeRequest(const std::string& url, HttpRequest::Type type, const std::string& body, Outcome& out,
                         int connect = 5, int read = 5) {
    auto* request = new HttpRequest();
    request->setUrl(url);
    request->setRequestType(type);
    // Passed with its length, so a body with NUL bytes goes out whole.
    request->setRequestData(body.data(), body.size());
    request->setTimeoutForConnect(connect);
    request->setTimeoutForRead(read);
    // Taken while building the request, on the test's own thread, and copied into the callback as
    // the values to compare with.
    const auto mainThread = std::this_thread::get_id();
    const auto framesBefore = engine::Director::getInstance().getFrameCount();
    request->setResponseCallback([&out, mainThread, framesBefore](HttpClient*, HttpResponse* response) {
        out.called = true;
        out.succeeded = response->isSucceed();
        out.status = response->getResponseCode();
        // Copied by range and not as a C string, so NUL bytes in a reply are kept.
        out.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
        out.error = response->getErrorBuffer();
        out.onMainThread = std::this_thread::get_id() == mainThread;
        out.insideFrame = engine::Director::getInstance().getFrameCount() > framesBefore;
    });
    return request;
}

// Runs frames until the callback ran or the wall-clock limit passed.
void waitFor(const Outcome& out, std::chrono::seconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!out.called && std::chrono::steady_clock::now() < deadline) {
        // Replies are handed over from within a frame, so sleeping alone would wait in vain. The
        // short sleep after it leaves time to the network and server threads.
        torvi_test::frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

class CurlTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Replaces the fake for the length of this test; TearDown() installs the fake again.
        HttpClient::getInstance().setTransport(std::make_shared<engine::network::CurlTransport>());
        // Runs on the server's thread. The test reads the two members only after its callback has
        // run, and the reply is sent after they are written.
        server_.Post("/peticion.php", [this](const httplib::Request& req, httplib::Response& res) {
            receivedBody_ = req.body;
            receivedPath_ = req.path;
            res.set_content(R"({"correcto":"true"})", "application/json");
        });
        // An error status together with a readable body, to tell a failed transfer from a failed
        // request.
        server_.Post("/fallo", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(R"({"correcto":"false","mensaje":"x"})", "application/json");
        });
        server_.Get("/sin_fin", [](const httplib::Request&, httplib::Response& res) {
            // The provider never signals that it is done, so the reply has no end. It stops when
            // the client hangs up, since the write then fails and its result is returned.
            res.set_chunked_content_provider("image/jpeg", [](std::size_t, httplib::DataSink& sink) {
                static const std::string trozo(64 * 1024, 'x');
                return sink.write(trozo.data(), trozo.size());
            });
        });
        server_.set_keep_alive_max_count(1);  // close after each reply, so stop() does not wait
        // The system picks a free port, so parallel runs do not collide. Binding happens here and
        // not in the thread so that url() knows the port before the first request.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The loop below waits until the server accepts connections; a very short test could
        // otherwise reach stop() before the server has started.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // Must come before the join: the thread sits in listen_after_bind() until the server is
        // stopped.
        server_.stop();
        thread_.join();
        torvi_test::FakeHttp::install();
    }
    std::string url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::string receivedBody_;
    std::string receivedPath_;
};

}  // namespace

TEST_F(CurlTransportTest, PostsTheExactBytesAndDeliversOnTheMainThreadInAFrame) {
    Outcome out;
    static const char raw[] =
        "{\"accion\":\"login\",\"nombre\":\"J\xc3\xba"
        "lia\"}\0tail";
    // Leaves out only the NUL that ends the literal. The one in the middle and the text after it
    // stay, so a transport that measured the body with strlen would send too little.
    std::string body(raw, sizeof raw - 1);
    HttpRequest* request = makeRequest(url("/peticion.php"), HttpRequest::Type::POST, body, out);
    HttpClient::getInstance().send(request);
    // Released while the transfer may still be running, which works only because the client holds
    // its own reference.
    request->release();
    waitFor(out);
    ASSERT_TRUE(out.called);
    EXPECT_TRUE(out.succeeded);
    EXPECT_EQ(out.status, 200);
    EXPECT_EQ(out.body, R"({"correcto":"true"})");
    EXPECT_EQ(receivedBody_, body);
    EXPECT_EQ(receivedPath_, "/peticion.php");
    EXPECT_TRUE(out.onMainThread);
    EXPECT_TRUE(out.insideFrame);
    // The request is off the client's books once its callback has run.
    EXPECT_EQ(HttpClient::getInstance().pendingCount(), 0u);
}

TEST_F(CurlTransportTest, AServerErrorWithABodyIsACompletedTransfer) {
    Outcome out;
    HttpRequest* request = makeRequest(url("/fallo"), HttpRequest::Type::POST, "{}", out);
    HttpClient::getInstance().sendImmediate(request);
    request->release();
    waitFor(out);
    ASSERT_TRUE(out.called);
    // Success means that the transfer was completed, whatever the status says. Code that needs a
    // good answer has to look at the status or the body as well.
    EXPECT_TRUE(out.succeeded);
    EXPECT_EQ(out.status, 500);
    EXPECT_EQ(out.body, R"({"correcto":"false","mensaje":"x"})");
}

TEST_F(CurlTransportTest, AnAddressOfAnotherSchemeThanTheWebsIsNotFetched) {
    // Picture addresses come from the game server and the Java side: none may read a file of
    // the device (or stream /dev/zero into memory).
    const std::string path = ::testing::TempDir() + "torvi-curl-scheme.txt";
    {
        // The file really exists and has content, so a failure below is due to the scheme and not
        // to a missing file.
        std::FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("secreto", file);
        std::fclose(file);
    }
    // URL schemes ignore case, so the upper-case spelling must be refused too. /dev/zero has no
    // end and would fill the memory if it were read.
    for (const std::string& address : {"file://" + path, "FILE://" + path, std::string("file:///dev/zero")}) {
        SCOPED_TRACE(address);
        Outcome out;
        HttpRequest* request = makeRequest(address, HttpRequest::Type::GET, "", out);
        HttpClient::getInstance().sendImmediate(request);
        request->release();
        waitFor(out);
        ASSERT_TRUE(out.called);
        EXPECT_FALSE(out.succeeded);
        EXPECT_TRUE(out.body.empty());
    }
    std::remove(path.c_str());
}

TEST_F(CurlTransportTest, AReplyThatNeverEndsIsGivenUpAtTheLimit) {
    Outcome out;
    HttpRequest* request = makeRequest(url("/sin_fin"), HttpRequest::Type::GET, "", out);
    HttpClient::getInstance().sendImmediate(request);
    request->release();
    // Longer than the usual ten seconds. Data keeps flowing here, so a timeout on silence would
    // not end the transfer; a bound on the transfer as a whole has to.
    waitFor(out, std::chrono::seconds(30));
    ASSERT_TRUE(out.called);
    EXPECT_FALSE(out.succeeded);
    // What arrived before the transfer was given up is not handed to the caller as if it were a
    // reply.
    EXPECT_TRUE(out.body.empty());
}

TEST_F(CurlTransportTest, AServerThatNeverAnswersFailsAfterTheReadTimeout) {
    // A socket that listens but never accepts: the connection is made, no byte ever comes back.
    int silent = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets the system choose one; getsockname() reads it back below for
    // the address of the request.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The system completes connections into the backlog without any accept(), so the connect phase
    // succeeds and only the wait for a reply can run out.
    ASSERT_EQ(listen(silent, 4), 0);
    socklen_t length = sizeof address;
    getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);

    Outcome out;
    auto started = std::chrono::steady_clock::now();
    // Two seconds to connect and one to read; the different values help to show which of the two
    // limits ended the request.
    HttpRequest* request = makeRequest("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x",
                                       HttpRequest::Type::POST, "{}", out, 2, 1);
    HttpClient::getInstance().send(request);
    request->release();
    waitFor(out);
    // Closed only after the wait: closing earlier would break the connection and make the request
    // fail before its timeout.
    close(silent);
    ASSERT_TRUE(out.called);
    EXPECT_FALSE(out.succeeded);
    EXPECT_FALSE(out.error.empty());
    // Shows that the failure came from waiting and not from a refused connection. The bound lies a
    // little below the one second read timeout to allow for timer slack.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
}

TEST(FakeHttpTransport, RecordsRequestsAndAnswersAtTheNextFrame) {
    auto& fake = torvi_test::FakeHttp::current();
    Outcome first, second;
    // The two requests differ in type, body and timeouts, so fields recorded under the wrong
    // request would show up in the checks.
    HttpRequest* a = makeRequest("https://h/peticion.php", HttpRequest::Type::POST, "{\"a\":1}", first, 20, 30);
    HttpRequest* b = makeRequest("https://h/pic", HttpRequest::Type::GET, "", second, 10, 15);
    HttpClient::getInstance().send(a);
    HttpClient::getInstance().sendImmediate(b);
    a->release();
    b->release();

    ASSERT_EQ(fake.requests().size(), 2u);
    EXPECT_EQ(fake.requests()[0].body, "{\"a\":1}");
    EXPECT_FALSE(fake.requests()[0].immediate);
    EXPECT_EQ(fake.requests()[0].connectTimeout, 20);
    EXPECT_EQ(fake.requests()[0].readTimeout, 30);
    EXPECT_TRUE(fake.requests()[1].immediate);
    EXPECT_EQ(fake.requests()[1].type, HttpRequest::Type::GET);

    // Answered in the opposite order of sending: the index names the recorded request, not the
    // next one in line.
    fake.fail(1, "timed out");
    fake.respond(0, 404, "nope");
    // An answer is only put aside here; its callback waits for the next frame, as it does with the
    // real transport.
    EXPECT_FALSE(first.called);
    torvi_test::frames(1);
    EXPECT_TRUE(first.called);
    EXPECT_TRUE(first.succeeded);
    EXPECT_EQ(first.status, 404);
    EXPECT_TRUE(second.called);
    EXPECT_FALSE(second.succeeded);
    // The text given to fail() arrives as the error buffer, so a test can play out a particular
    // failure.
    EXPECT_EQ(second.error, "timed out");
}

TEST(FakeHttpTransport, AnUnansweredRequestNeverCallsBack) {
    Outcome out;
    HttpRequest* request = makeRequest("https://h/x", HttpRequest::Type::POST, "{}", out);
    HttpClient::getInstance().send(request);
    request->release();
    torvi_test::advance(60);
    // The fake applies no timeout of its own. A request that the test neither answers nor fails
    // stays pending, whatever timeouts it was given.
    EXPECT_FALSE(out.called);
    EXPECT_EQ(HttpClient::getInstance().pendingCount(), 1u);
}
