/*
 * Hands requests to a transport and brings the results back to the thread that calls
 * dispatchResponses(). The transport's callback only stores a result in a list under the mutex;
 * the request's own callback runs later, from the dispatch. A request is retained when it starts
 * and released once its result is dispatched or discarded.
 */
#include "platform/engine/network/HttpClient.h"

#include "platform/engine/network/CurlTransport.h"

namespace engine::network {

HttpClient& HttpClient::getInstance() {
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient() : transport_(std::make_shared<CurlTransport>()) {}

void HttpClient::setTransport(std::shared_ptr<HttpTransport> transport) {
    transport_ = std::move(transport);
}

void HttpClient::send(HttpRequest* request) {
    start(request, false);
}

void HttpClient::sendImmediate(HttpRequest* request) {
    start(request, true);
}

void HttpClient::start(HttpRequest* request, bool immediate) {
    if (!request) return;
    // Retained and counted before the transport starts, since a transfer may finish before start()
    // returns and a dispatch would then release and subtract first.
    request->retain();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++inFlight_;
    }
    transport_->start(*request, immediate, [this, request](TransferResult result) {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.emplace_back(request, std::move(result));
    });
}

void HttpClient::dispatchResponses() {
    std::vector<std::pair<HttpRequest*, TransferResult>> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the list out lets callbacks run without the lock, so they can send further
        // requests; holding it would deadlock.
        ready.swap(finished_);
        inFlight_ -= ready.size();
    }
    for (auto& [request, result] : ready) {
        // The response lives on the stack, so a callback must copy what it wants to keep.
        HttpResponse response(request, std::move(result));
        if (request->getResponseCallback()) request->getResponseCallback()(this, &response);
        request->release();
    }
}

void HttpClient::discardFinished() {
    std::vector<std::pair<HttpRequest*, TransferResult>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(finished_);
        inFlight_ -= dropped.size();
    }
    for (auto& entry : dropped) entry.first->release();
}

std::size_t HttpClient::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inFlight_;
}

}  // namespace engine::network
