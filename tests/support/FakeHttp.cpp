#include "support/FakeHttp.h"

#include <stdexcept>

namespace torvi_test {

namespace {
std::shared_ptr<FakeHttp>& installed() {
    static std::shared_ptr<FakeHttp> fake;
    return fake;
}
}  // namespace

FakeHttp& FakeHttp::install() {
    // What the previous test left unanswered belongs to objects that are gone: end those
    // transfers and drop them without running their callbacks.
    auto& client = engine::network::HttpClient::getInstance();
    if (installed()) {
        for (std::size_t i = 0; i < installed()->requests_.size(); ++i) {
            if (!installed()->requests_[i].answered) installed()->fail(static_cast<int>(i), "test ended");
        }
    }
    client.discardFinished();
    installed() = std::make_shared<FakeHttp>();
    engine::network::HttpClient::getInstance().setTransport(installed());
    return *installed();
}

FakeHttp& FakeHttp::current() {
    return *installed();
}

void FakeHttp::start(const engine::network::HttpRequest& request, bool immediate,
                     std::function<void(engine::network::TransferResult)> done) {
    const auto& data = request.getRequestData();
    requests_.push_back({request.getUrl(), request.getRequestType(), std::string(data.begin(), data.end()),
                         request.getTimeoutForConnect(), request.getTimeoutForRead(), immediate});
    completions_.push_back(std::move(done));
}

std::size_t FakeHttp::unanswered() const {
    std::size_t count = 0;
    for (const auto& r : requests_) count += r.answered ? 0 : 1;
    return count;
}

int FakeHttp::firstUnanswered() const {
    for (std::size_t i = 0; i < requests_.size(); ++i) {
        if (!requests_[i].answered) return static_cast<int>(i);
    }
    return -1;
}

void FakeHttp::respond(int index, long status, const std::string& body) {
    if (index < 0 || index >= static_cast<int>(requests_.size()) || requests_[index].answered) {
        throw std::logic_error("FakeHttp: no such unanswered request");
    }
    requests_[index].answered = true;
    engine::network::TransferResult result;
    result.completed = true;
    result.status = status;
    result.body.assign(body.begin(), body.end());
    completions_[index](std::move(result));
}

void FakeHttp::fail(int index, const std::string& error) {
    if (index < 0 || index >= static_cast<int>(requests_.size()) || requests_[index].answered) {
        throw std::logic_error("FakeHttp: no such unanswered request");
    }
    requests_[index].answered = true;
    engine::network::TransferResult result;
    result.completed = false;
    result.error = error;
    completions_[index](std::move(result));
}

}  // namespace torvi_test
