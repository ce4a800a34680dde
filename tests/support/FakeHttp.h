#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/network/HttpClient.h"

namespace torvi_test {

// The HTTP transport of the tests: it records every request and lets the test answer it with
// any status and body, fail it, or leave it unanswered. Answers reach the callbacks at the next
// frame, as real transfers do.
class FakeHttp : public engine::network::HttpTransport {
public:
    struct Request {
        std::string url;
        engine::network::HttpRequest::Type type;
        std::string body;
        int connectTimeout;
        int readTimeout;
        bool immediate;
        bool answered = false;
    };

    // Puts a new fake in the HTTP client and returns it.
    static FakeHttp& install();
    static FakeHttp& current();

    void start(const engine::network::HttpRequest& request, bool immediate,
               std::function<void(engine::network::TransferResult)> done) override;

    const std::vector<Request>& requests() const { return requests_; }
    const Request& last() const { return requests_.back(); }
    std::size_t unanswered() const;
    // Index of the oldest unanswered request, or -1.
    int firstUnanswered() const;

    // Completes request `index` (default: the oldest unanswered one) with a status and body.
    void respond(int index, long status, const std::string& body);
    void respond(long status, const std::string& body) { respond(firstUnanswered(), status, body); }
    // Ends request `index` as a transfer that did not complete (no connection, time-out).
    void fail(int index, const std::string& error = "Could not connect");
    void fail(const std::string& error = "Could not connect") { fail(firstUnanswered(), error); }

private:
    std::vector<Request> requests_;
    std::vector<std::function<void(engine::network::TransferResult)>> completions_;
};

}  // namespace torvi_test
