/*
 * Stands in for the network below the HTTP client: start records each request with its completion
 * callback, and a test later ends it through respond or fail. The lookups by action or URL scan
 * the recorded requests and yield an index, which the respondTo and fail variants pass on to those
 * two. requests_ and completions_ grow together and never shrink, so one index names the same
 * transfer in both for the life of the fake. install must run before current is used.
 */
#include "support/FakeHttp.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <stdexcept>

namespace torvi_test {

namespace {
// Holds the fake shared with the HTTP client; it is null until the first install.
std::shared_ptr<FakeHttp>& installed() {
    static std::shared_ptr<FakeHttp> fake;
    return fake;
}
// A JSON text comes back unquoted and unescaped, with its length given so that embedded zero bytes
// survive. Other values are written again without spaces: [1, 2] becomes "[1,2]".
std::string compact(const rapidjson::Value& value) {
    if (value.IsString()) return std::string(value.GetString(), value.GetStringLength());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

std::vector<FakeHttp::Member> FakeHttp::members(const std::string& json) {
    rapidjson::Document document;
    // The iterative flag parses without recursion, so deep nesting does not use up the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    std::vector<Member> found;
    if (document.HasParseError() || !document.IsObject()) return found;
    for (const auto& member : document.GetObject())
        found.emplace_back(std::string(member.name.GetString(), member.name.GetStringLength()), compact(member.value));
    return found;
}

std::vector<std::string> FakeHttp::memberNames(const std::string& json) {
    std::vector<std::string> names;
    for (const auto& member : members(json)) names.push_back(member.first);
    return names;
}

// Parses the body anew on each call. With a duplicated name the first value wins, and an absent
// member looks the same as one holding an empty text.
std::string FakeHttp::Request::member(const std::string& name) const {
    for (const auto& [key, value] : members(body))
        if (key == name) return value;
    return "";
}

std::string FakeHttp::Request::accion() const {
    return member("accion");
}

std::vector<FakeHttp::Request> FakeHttp::requestsWithAction(const std::string& accion) const {
    std::vector<Request> found;
    for (const Request& request : requests_)
        if (request.accion() == accion) found.push_back(request);
    return found;
}

// Requests are stored in the order they started, so the first match is the oldest. The index stays
// usable after more requests arrive, since none is removed.
int FakeHttp::pendingWithAction(const std::string& accion) const {
    for (std::size_t i = 0; i < requests_.size(); ++i)
        if (!requests_[i].answered && requests_[i].accion() == accion) return static_cast<int>(i);
    return -1;
}

int FakeHttp::pendingWithUrl(const std::string& part) const {
    for (std::size_t i = 0; i < requests_.size(); ++i)
        if (!requests_[i].answered && requests_[i].url.find(part) != std::string::npos) return static_cast<int>(i);
    return -1;
}

std::string FakeHttp::describePending() const {
    std::string lines;
    for (std::size_t i = 0; i < requests_.size(); ++i) {
        if (requests_[i].answered) continue;
        std::string accion = requests_[i].accion();
        lines +=
            "  #" + std::to_string(i) + " " + (accion.empty() ? requests_[i].url : "accion \"" + accion + "\"") + "\n";
    }
    return lines.empty() ? "  (nothing)\n" : lines;
}

namespace {
// Turns the -1 of a failed lookup into an exception that lists what is pending, before respond or
// fail sees the index.
int found(int index, const std::string& what, const FakeHttp& http) {
    if (index < 0)
        throw std::logic_error("FakeHttp: no unanswered request " + what + "; pending:\n" + http.describePending());
    return index;
}
}  // namespace

void FakeHttp::respondToAction(const std::string& accion, const std::string& body, long status) {
    respond(found(pendingWithAction(accion), "with accion \"" + accion + "\"", *this), status, body);
}

void FakeHttp::failAction(const std::string& accion, const std::string& error) {
    fail(found(pendingWithAction(accion), "with accion \"" + accion + "\"", *this), error);
}

void FakeHttp::respondToUrl(const std::string& part, const std::string& body, long status) {
    respond(found(pendingWithUrl(part), "to a URL with \"" + part + "\"", *this), status, body);
}

void FakeHttp::failUrl(const std::string& part, const std::string& error) {
    fail(found(pendingWithUrl(part), "to a URL with \"" + part + "\"", *this), error);
}

FakeHttp& FakeHttp::install() {
    // What the previous test left unanswered belongs to objects that are gone: end those
    // transfers and drop them without running their callbacks.
    auto& client = engine::network::HttpClient::getInstance();
    if (installed()) {
        for (std::size_t i = 0; i < installed()->requests_.size(); ++i) {
            if (!installed()->requests_[i].answered) installed()->fail(static_cast<int>(i), "test ended");
        }
    }
    // This has to follow the loop: fail hands each result to the client through its completion,
    // and only then is there something to discard.
    client.discardFinished();
    installed() = std::make_shared<FakeHttp>();
    engine::network::HttpClient::getInstance().setTransport(installed());
    return *installed();
}

FakeHttp& FakeHttp::current() {
    return *installed();
}

// The body is copied as text, and answered keeps its default of false. Adding a request may move
// the stored ones, so a reference taken from last() earlier must not be used after this.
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

// A status such as 500 still counts as a completed transfer; fail is for one that got no answer.
// An index of -1, as firstUnanswered gives when nothing is pending, throws.
void FakeHttp::respond(int index, long status, const std::string& body) {
    if (index < 0 || index >= static_cast<int>(requests_.size()) || requests_[index].answered) {
        throw std::logic_error("FakeHttp: no such unanswered request");
    }
    // Marked before the completion runs, so a lookup made from inside it no longer finds this
    // request, and a second answer to it throws.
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
    // With completed false the result carries only the error text; status and body are left as
    // constructed.
    result.completed = false;
    result.error = error;
    completions_[index](std::move(result));
}

}  // namespace torvi_test
