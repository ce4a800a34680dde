#include "server/game/HttpServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

#include "server/game/Refusal.h"
#include "server/game/Server.h"

namespace gameserver {

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";
constexpr std::size_t kMaxBody = 256 * 1024;

}  // namespace

HttpServer::HttpServer(Server& server) : server_(server), http_(std::make_unique<httplib::Server>()) {
    http_->set_payload_max_length(kMaxBody);
    // A reply goes out in more than one write: without this, each waits for the client's
    // delayed acknowledgement.
    http_->set_tcp_nodelay(true);
    http_->Post(kPath, [this](const httplib::Request& request, httplib::Response& response) {
        response.set_content(server_.handle(request.body), kJson);
    });
    // Any other path or method, and a body beyond the limit, get a refusal the app can read.
    http_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(R"({"correcto":"false","mensaje":")") + msg::kBadRequest + "\"}", kJson);
    });
}

HttpServer::~HttpServer() = default;

int HttpServer::bind(int port) {
    bool ok = port == 0 ? (port_ = http_->bind_to_any_port("127.0.0.1")) > 0 : http_->bind_to_port("127.0.0.1", port);
    if (!ok) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    if (port != 0) port_ = port;
    return port_;
}

void HttpServer::run() {
    http_->listen_after_bind();
}

void HttpServer::stop() {
    http_->stop();
}

bool HttpServer::running() const {
    return http_->is_running();
}

std::string HttpServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + kPath;
}

LocalServer::LocalServer(Options options) {
    options.port = 0;
    server_ = std::make_unique<Server>(std::move(options));
    http_ = std::make_unique<HttpServer>(*server_);
    http_->bind(0);
    thread_ = std::thread([this] { http_->run(); });
    // stop() only acts on a server that runs: wait until it does.
    while (!http_->running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalServer::~LocalServer() {
    http_->stop();
    thread_.join();
}

int LocalServer::port() const {
    std::string u = url();
    std::size_t colon = u.rfind(':');
    return std::stoi(u.substr(colon + 1));
}

}  // namespace gameserver
