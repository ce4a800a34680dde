/*
 * Carries a request body through parsing, the action lookup, sign-in, the handler and the commit,
 * and turns exceptions into refusal replies. The state lives in Impl, and handle() holds its mutex
 * throughout, so handlers share the database, words and generator without locks of their own. A
 * Context passes these to the handler together with the reply it fills.
 */
#include "server/game/Server.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <random>

#include "server/game/Actions.h"
#include "server/game/Database.h"
#include "server/game/Json.h"
#include "server/game/Refusal.h"
#include "server/game/Request.h"
#include "server/game/Secrets.h"
#include "server/game/Store.h"
#include "server/game/WordList.h"

namespace gameserver {

// RuleContext refers to the words and the generator instead of copying them, so the draws made by
// the rules advance this context's generator.
RuleContext Context::rules() {
    return RuleContext{words, random, now, options.renewAfterTurns};
}

// Members are initialised in this order: words and random read options, which must therefore stay
// ahead of them.
struct Server::Impl {
    Options options;
    WordList words;
    std::unique_ptr<Database> db;
    std::mt19937_64 random;
    ActionTable actions;
    std::mutex mutex;

    explicit Impl(Options o)
        : options(std::move(o)), words(options.words), random(options.seed ? *options.seed : std::random_device()()) {
        // Filled in before openStore below and handle() later call the clock.
        if (!options.clock) options.clock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
        db = openStore(options.database, options.clock());
        addAccountActions(actions);
        addGameActions(actions);
        addSocialActions(actions);
        addStatsActions(actions);
        addLiveWordActions(actions);
    }

    // The session of the request's token, checked against what the action needs.
    void signIn(Context& ctx, Access access) {
        // A malformed token is treated like a missing one, so the client gets kOldToken and not
        // kFields.
        std::optional<std::string> token;
        try {
            token = ctx.request.optionalText("token", 128);
        } catch (const Refusal&) {
        }
        // 0 stands for no live session.
        std::int64_t sessionUser = 0;
        if (token && !token->empty()) {
            Query q(*db, "SELECT usuario FROM sesiones WHERE token = ?");
            q.with(secrets::tokenDigest(*token));
            if (q.next()) sessionUser = q.integer(0);
        }
        // Here the token alone decides the account. Otherwise the request must also name, in
        // idUsuario, the account the session belongs to.
        if (access == Access::kAnySession) {
            if (sessionUser == 0) throw Refusal(msg::kOldToken);
            ctx.user = sessionUser;
            return;
        }
        std::int64_t claimed = userId(ctx.request, "idUsuario");
        if (sessionUser == 0 || sessionUser != claimed) throw Refusal(msg::kOldToken);
        ctx.user = claimed;
    }
};

Server::Server(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

Server::~Server() = default;

const Options& Server::options() const {
    return impl_->options;
}

// handle() calls this with the mutex held, so a log function must not call handle() itself.
void Server::log(const std::string& line) const {
    if (impl_->options.log) {
        impl_->options.log(line);
    } else {
        std::fprintf(stderr, "torvi-server: %s\n", line.c_str());
    }
}

namespace {

std::string refusal(const std::string& message) {
    Json out;
    out.beginObject().field("correcto", "false").field("mensaje", message).endObject();
    return out.str();
}

}  // namespace

std::string Server::handle(std::string_view body) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Taken after the lock, so the logged time leaves out the wait for other requests.
    auto started = std::chrono::steady_clock::now();
    // Only the action's name and the account go to the log: never a body, which may carry a
    // password or a token.
    std::string name = "(ninguna)";
    std::int64_t user = 0;
    auto logResult = [&](const std::string& result) {
        if (impl_->options.quiet) return;
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        char line[256];
        // snprintf cuts a longer line to 255 characters.
        std::snprintf(line, sizeof line, "%s usuario %lld: %s (%.1f ms)", name.c_str(), static_cast<long long>(user),
                      result.c_str(), ms);
        log(line);
    };
    try {
        Request request(body);
        std::string action = request.action();
        auto it = impl_->actions.find(action);
        if (it == impl_->actions.end()) throw Refusal(msg::kUnknownAction);
        // Set after the lookup, so an unknown name sent by the client is not logged.
        name = action;

        Transaction transaction(*impl_->db);
        Json reply;
        reply.beginObject().field("correcto", "true");
        // The clock is read once, so what the handler stamps with ctx.now carries one time.
        Context ctx{request, reply, *impl_->db, impl_->options, impl_->words, impl_->random, impl_->options.clock(),
                    0,       ""};
        try {
            // The installation id is kept where it is given, never a reason to refuse.
            ctx.device = request.optionalText("deviceID", 128).value_or("");
        } catch (const Refusal&) {
        }
        if (it->second.access != Access::kOpen) {
            impl_->signIn(ctx, it->second.access);
            user = ctx.user;
            maintain(ctx);
        }
        it->second.handler(ctx);
        // Read again because an open action skips the sign-in, and its handler may have set the
        // account.
        user = ctx.user;
        reply.endObject();
        // Commits before success is logged or returned: if this throws, the client gets kServer.
        transaction.commit();
        logResult("correcto");
        return reply.str();
    } catch (const Refusal& r) {
        logResult(std::string("rechazada: ") + r.what());
        return refusal(r.what());
    } catch (const std::exception& e) {
        // The details go to the log; the client sees the general message.
        logResult(std::string("error: ") + e.what());
        return refusal(msg::kServer);
    }
}

}  // namespace gameserver
