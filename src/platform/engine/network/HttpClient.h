#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace engine::network {

class HttpClient;
class HttpResponse;

using ResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

// One HTTP transfer to make. The client retains it from send() until its callback has run.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setRequestData(const char* data, std::size_t length) { data_.assign(data, data + length); }
    const std::vector<char>& getRequestData() const { return data_; }
    void setResponseCallback(ResponseCallback callback) { callback_ = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return callback_; }
    // Seconds allowed to connect, and to wait for data once connected.
    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    int getTimeoutForConnect() const { return connectTimeout_; }
    void setTimeoutForRead(int seconds) { readTimeout_ = seconds; }
    int getTimeoutForRead() const { return readTimeout_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

private:
    std::string url_;
    Type type_ = Type::GET;
    std::vector<char> data_;
    ResponseCallback callback_;
    int connectTimeout_ = 30;
    int readTimeout_ = 60;
    std::string tag_;
};

// How a transfer ended. `completed` means the transfer itself completed, whatever the HTTP
// status: a 500 with a body is a completed transfer.
struct TransferResult {
    bool completed = false;
    long status = 0;
    std::vector<char> body;
    std::string error;
};

class HttpResponse : public Ref {
public:
    HttpResponse(HttpRequest* request, TransferResult result) : request_(request), result_(std::move(result)) {}

    HttpRequest* getHttpRequest() const { return request_; }
    bool isSucceed() const { return result_.completed; }
    long getResponseCode() const { return result_.status; }
    const std::vector<char>* getResponseData() const { return &result_.body; }
    const char* getErrorBuffer() const { return result_.error.c_str(); }

private:
    HttpRequest* request_;
    TransferResult result_;
};

// Carries transfers out. start() may finish on any thread and calls done exactly once; it
// copies what it needs of the request, which must not be touched after start() returns.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual void start(const HttpRequest& request, bool immediate, std::function<void(TransferResult)> done) = 0;
};

// The engine's HTTP client: queued requests go one after another in order, immediate ones at
// once; every callback runs on the main thread inside the frame loop, even on failure.
class HttpClient {
public:
    static HttpClient& getInstance();

    void send(HttpRequest* request);
    void sendImmediate(HttpRequest* request);

    // The production transport (libcurl on a background thread) unless a test puts its own.
    void setTransport(std::shared_ptr<HttpTransport> transport);
    std::shared_ptr<HttpTransport> getTransport() const { return transport_; }

    // Runs the callbacks of the transfers finished since the last call (the frame loop's job).
    void dispatchResponses();
    // Forgets the transfers finished since the last dispatch without running their callbacks
    // (a test that ends drops what its transport still held this way).
    void discardFinished();
    // Requests sent whose callback has not run yet.
    std::size_t pendingCount() const;

private:
    HttpClient();
    void start(HttpRequest* request, bool immediate);

    mutable std::mutex mutex_;
    std::vector<std::pair<HttpRequest*, TransferResult>> finished_;
    std::size_t inFlight_ = 0;
    std::shared_ptr<HttpTransport> transport_;
};

}  // namespace engine::network
