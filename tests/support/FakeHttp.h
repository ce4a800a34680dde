#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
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

        // The body's "accion" member (the game server's action), or "" when it has none.
        std::string accion() const;
        // The text of one member of the body ("" when absent; compact JSON for a non-text).
        std::string member(const std::string& name) const;
    };

    // The members of a JSON object text in the order they stand: the name and the value, which
    // is the text itself for a JSON text and its compact JSON otherwise. Nothing when the text
    // is not a JSON object.
    using Member = std::pair<std::string, std::string>;
    static std::vector<Member> members(const std::string& json);
    // The names alone, in the same order.
    static std::vector<std::string> memberNames(const std::string& json);

    // Puts a new fake in the HTTP client and returns it.
    static FakeHttp& install();
    static FakeHttp& current();

    void start(const engine::network::HttpRequest& request, bool immediate,
               std::function<void(engine::network::TransferResult)> done) override;

    const std::vector<Request>& requests() const { return requests_; }
    const Request& last() const { return requests_.back(); }
    // Every request, answered or not, whose body's "accion" is `accion`, in the order sent.
    std::vector<Request> requestsWithAction(const std::string& accion) const;
    std::size_t unanswered() const;
    // Index of the oldest unanswered request, or -1.
    int firstUnanswered() const;

    // The oldest unanswered request whose body's "accion" is `accion`, or whose URL contains
    // `part`; -1 when there is none. Picture downloads go out at once and interleave with the
    // server's requests, so tests pick the request they answer.
    int pendingWithAction(const std::string& accion) const;
    int pendingWithUrl(const std::string& part) const;
    // Answers (or fails) the oldest unanswered request of that action or URL. With none, throws
    // std::logic_error naming what is pending, so the test stops with a clear message.
    void respondToAction(const std::string& accion, const std::string& body, long status = 200);
    void failAction(const std::string& accion, const std::string& error = "Could not connect");
    void respondToUrl(const std::string& part, const std::string& body, long status = 200);
    void failUrl(const std::string& part, const std::string& error = "Could not connect");
    // One line per unanswered request: its index, its action or else its URL.
    std::string describePending() const;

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
