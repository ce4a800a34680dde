/*
 * Plays one scenario with two device processes and a simulated cloud, all moved by a single tick
 * counter. In each tick the cloud's clock advances, due faults are applied, and each living device
 * gets its messages, runs one frame and hands back its requests. The devices talk only through
 * this process, which is what lets it delay or double their messages. After the active and quiet
 * parts, the devices are asked for verdicts, tried with the back key and told to quit, and what
 * went wrong is gathered in the Outcome.
 */
#include "soak/driver/Run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/realtime/Cloud.h"
#include "platform/realtime/Wire.h"
#include "soak/Channel.h"

// Handed to posix_spawn so that the device inherits this process's environment; POSIX leaves the
// declaration to the program.
extern char** environ;

namespace soak {

namespace {

// Ticks per second of scenario time. Each time in seconds is multiplied by it, so 2.5 s is 150
// ticks, however long the frames really take.
constexpr int kFps = 60;
// A device that takes longer than this to run its frames has hung.
constexpr int kReplyMs = 120000;

std::string seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%7.2f s", t);
    return text;
}

// The last lines of a file.
std::string tail(const std::string& path, int lines) {
    // A file that can't be opened gives an empty text, since the first getline fails. The deque
    // drops its oldest line as soon as it holds one too many, so a long log is never held whole.
    std::ifstream in(path);
    std::deque<std::string> last;
    for (std::string line; std::getline(in, line);) {
        last.push_back(line);
        if (static_cast<int>(last.size()) > lines) last.pop_front();
    }
    std::string text;
    for (const auto& line : last) text += "    | " + line + "\n";
    return text;
}

// One device: the app's process, its end of the socket pair, and its clients on the cloud.
class Device {
public:
    // Starts the process at once. If the socket pair or the spawn fails, pid_ stays or becomes -1
    // and alive() is false; after a failed socket pair channel_ is null too, so check alive()
    // before using channel().
    Device(int role, const Scenario& s, const std::string& program, const std::string& folder) : role_(role) {
        const std::string writable = folder + "/" + kPlayers[role].name;
        log_ = folder + "/" + kPlayers[role].name + ".log";
        ::mkdir(writable.c_str(), 0755);
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return;
        const int log = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The descriptors were opened close-on-exec, but the copies dup2 makes are not. The device
        // therefore keeps the socket as 3 and the log as 1 and 2, and doesn't inherit the
        // originals.
        posix_spawn_file_actions_adddup2(&actions, pair[1], 3);
        posix_spawn_file_actions_adddup2(&actions, log, 1);
        posix_spawn_file_actions_adddup2(&actions, log, 2);
        auto number = [](double v) {
            char text[32];
            std::snprintf(text, sizeof text, "%.3f", v);
            return std::string(text);
        };
        // args owns the text that argv points into, so it must be complete before argv is filled
        // and must outlive the spawn. The two devices get different seeds: scenario seed 5 gives
        // 10 and 11.
        std::vector<std::string> args = {program,
                                         "--role",
                                         std::to_string(role),
                                         "--seed",
                                         std::to_string(s.seed * 2 + static_cast<unsigned>(role)),
                                         "--start",
                                         startName(s.start),
                                         "--writable",
                                         writable + "/",
                                         "--open-at",
                                         number(s.openAt[role]),
                                         "--leave-at",
                                         number(s.leaveAt[role]),
                                         "--word",
                                         s.word,
                                         "--star",
                                         std::to_string(s.star),
                                         "--game",
                                         std::to_string(s.gameId)};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        // The copy of pair[1] in this process is closed next. While it stayed open, the socket
        // would still have a writer here, and the device's death would not show as an end of file
        // on pair[0].
        posix_spawn_file_actions_destroy(&actions);
        ::close(pair[1]);
        if (log >= 0) ::close(log);
        channel_ = std::make_unique<Channel>(pair[0]);
    }

    // reap sets pid_ to -1, so this acts only on a process not yet collected. The waitpid after
    // the kill keeps it from staying behind as a zombie.
    ~Device() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool alive() const { return pid_ > 0 && !gone_; }
    Channel& channel() { return *channel_; }
    const std::string& log() const { return log_; }
    std::map<int, realtime::PeerId>& peers() { return peers_; }

    // The process ended (or was killed): its status, as a text when it was a crash ("" for a
    // clean exit or a kill of ours).
    std::string reap(bool killedByUs) {
        gone_ = true;
        if (pid_ <= 0) return "could not start";
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        // Must come before the status is read: our own SIGKILL would otherwise be told as "died of
        // signal 9" and count as a crash.
        if (killedByUs) return "";
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
        if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
        return "died of signal " + std::to_string(WTERMSIG(status));
    }

    // Only sends the signal. The device counts as alive until reap has collected it.
    void kill() {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
    }

    // Messages held back (a late fault) and when they go.
    std::deque<std::pair<int, realtime::protocol::Message>> held;
    // Messages wait in held while this tick lies ahead; -1 holds nothing, since ticks start at 0.
    int holdUntil = -1;
    // How many of the coming events are still to be sent twice.
    int duplicates = 0;
    // The tick at which the app returns to the foreground, or -1 when no return is pending.
    int foregroundAt = -1;
    std::string screen;

private:
    int role_;
    pid_t pid_ = -1;
    bool gone_ = false;
    std::string log_;
    std::unique_ptr<Channel> channel_;
    // From the number the device gives a client to its peer on the cloud. Attached adds an entry
    // and Detached removes it; when the process ends, its peers are detached and the map is
    // cleared.
    std::map<int, realtime::PeerId> peers_;
};

// Owns the cloud, both devices and the outcome. tick_ is the time for everything: run and settle
// both advance it and it never goes back, so ticks stored for later stay comparable.
class Runner {
public:
    Runner(const Scenario& s, const std::string& program, const std::string& folder, bool verbose)
        : s_(s), verbose_(verbose) {
        out_.scenario = s;
        // Nothing reads the cloud's record of requests here.
        cloud_.recordRequests(false);
        for (int d = 0; d < 2; ++d) devices_[d] = std::make_unique<Device>(d, s, program, folder);
    }

    Outcome run() {
        // Fractions of a tick are cut off: 30.51 s gives 1830 ticks. The loop below stops early
        // once both processes are gone.
        const int activeTicks = static_cast<int>(s_.active * kFps);
        const int quietTicks = static_cast<int>(kQuiet * kFps);
        std::size_t nextFault = 0;
        int restoreAt[2] = {-1, -1};
        for (tick_ = 0; tick_ < activeTicks + quietTicks && anyAlive(); ++tick_) {
            const bool active = tick_ < activeTicks;
            moveClock();
            // Looks only at the next fault, so the list must be sorted by time. A fault at 2.51 s
            // falls on 150.6 and is applied at tick 151; several may fall due in one tick, hence
            // the loop.
            while (active && nextFault < s_.faults.size() && s_.faults[nextFault].at * kFps <= tick_) {
                apply(s_.faults[nextFault++], restoreAt);
            }
            if (tick_ == activeTicks) {
                // The quiet part: whatever the faults left is put back as a network would be.
                for (int d = 0; d < 2; ++d) {
                    // Setting these to the current tick makes the loop below act on them in this
                    // same tick, and step lets held messages go because it compares with <=.
                    // foregroundAt is only brought forward, so a device with no return pending
                    // keeps its -1.
                    restoreAt[d] = tick_;
                    devices_[d]->holdUntil = tick_;
                    if (devices_[d]->foregroundAt > tick_) devices_[d]->foregroundAt = tick_;
                }
            }
            for (int d = 0; d < 2; ++d) {
                // Comes before step, so that a device whose connection or foreground returns in
                // this tick already runs its frame that way.
                if (restoreAt[d] == tick_) reachable(d, true);
                if (devices_[d]->foregroundAt == tick_ && devices_[d]->alive()) {
                    devices_[d]->channel().send(Kind::Foreground);
                    devices_[d]->foregroundAt = -1;
                }
                step(d, active, 1);
            }
        }
        judge();
        finish();
        return out_;
    }

private:
    bool anyAlive() const { return devices_[0]->alive() || devices_[1]->alive(); }

    double now() const { return static_cast<double>(tick_) / kFps; }

    void moveClock() {
        // Rounds the whole time and sends the cloud the difference, so rounding errors don't add
        // up: ticks 1, 2 and 3 stand at 17, 33 and 50 ms, and the cloud advances by 17, 16 and 17.
        const auto ms = static_cast<std::int64_t>(std::llround(now() * 1000));
        if (ms > cloudMs_) {
            cloud_.advance(ms - cloudMs_);
            cloudMs_ = ms;
        }
    }

    void note(const std::string& line) {
        if (verbose_) out_.trace += "  " + seconds(now()) + "  " + line + "\n";
    }

    void reachable(int d, bool yes) {
        for (auto& [local, peer] : devices_[d]->peers()) cloud_.setReachable(peer, yes);
    }

    void apply(const Fault& f, int restoreAt[2]) {
        Device& device = *devices_[f.device];
        // A fault for a player already gone is neither applied nor counted.
        if (!device.alive()) return;
        ++out_.applied[f.type];
        note(std::string(faultName(f.type)) + " of " + kPlayers[f.device].name);
        switch (f.type) {
            case Fault::Drop:
                for (auto& [local, peer] : device.peers()) cloud_.dropConnection(peer);
                break;
            case Fault::Outage:
                reachable(f.device, false);
                restoreAt[f.device] = tick_ + static_cast<int>(f.length * kFps);
                break;
            case Fault::Late:
                // The later end wins, so a short delay that starts inside a long one doesn't cut
                // it short.
                device.holdUntil = std::max(device.holdUntil, tick_ + static_cast<int>(f.length * kFps));
                break;
            case Fault::Duplicated:
                device.duplicates += f.count;
                break;
            case Fault::Background:
                // A device already in the background stays there until its first return tick; the
                // second fault is counted but sends nothing.
                if (device.foregroundAt < 0) {
                    device.channel().send(Kind::Background);
                    device.foregroundAt = tick_ + static_cast<int>(f.length * kFps);
                }
                break;
            case Fault::Kill:
                // reap follows at once with true, so alive() turns false and the death isn't
                // listed as a crash. judge passes over dead devices, which leaves "killed"
                // standing as where this player ended.
                device.kill();
                device.reap(true);
                // Its connections break with it.
                for (auto& [local, peer] : device.peers()) cloud_.detach(peer);
                device.peers().clear();
                out_.ended[f.device] = "killed";
                break;
        }
    }

    // Hands the device what the cloud has for it, runs its frames, and takes its requests.
    bool step(int d, bool mayAct, int frames) {
        Device& device = *devices_[d];
        if (!device.alive()) return false;
        // Messages are taken from the cloud even while a delay lasts and queue behind the older
        // ones. When it ends they all go in one tick, in their order.
        for (auto& [local, peer] : device.peers()) {
            for (auto& message : cloud_.receive(peer)) device.held.emplace_back(local, std::move(message));
        }
        if (device.holdUntil <= tick_) {
            while (!device.held.empty()) {
                auto [local, message] = std::move(device.held.front());
                device.held.pop_front();
                const bool event = std::holds_alternative<realtime::protocol::Event>(message);
                int times = 1;
                // Only events are doubled; other messages go once and use nothing up. With
                // duplicates at 1, a queue of response, event, event is sent as one, two and one
                // copies.
                if (event && device.duplicates > 0) {
                    --device.duplicates;
                    times = 2;
                }
                auto frame = realtime::wire::encode(message);
                if (!frame) continue;
                for (int i = 0; i < times; ++i)
                    device.channel().send(Kind::Message, putInt(local) + frame->substr(realtime::wire::HEADER_BYTES));
            }
        }
        // The body is the number of frames, then one byte that says whether the player may act: 1
        // in the active part, 0 afterwards.
        device.channel().send(Kind::Run, putInt(frames) + std::string(1, mayAct ? '\1' : '\0'));
        // One Run may bring many replies; Ran ends them. They are handled in order, so a client's
        // Attached has to come before its requests: a request for a number not in the map is
        // dropped. Leaving before Ran would leave replies behind for the next reader of the
        // channel.
        for (;;) {
            auto reply = device.channel().receive(kReplyMs);
            if (!reply) {
                died(d, "stopped answering (or died)");
                return false;
            }
            std::string_view body = reply->body;
            switch (reply->kind) {
                case Kind::Attached: {
                    const int local = takeInt(body);
                    device.peers()[local] = cloud_.attach();
                    break;
                }
                case Kind::Detached: {
                    const int local = takeInt(body);
                    auto found = device.peers().find(local);
                    if (found != device.peers().end()) {
                        cloud_.detach(found->second);
                        device.peers().erase(found);
                    }
                    break;
                }
                case Kind::Request: {
                    const int local = takeInt(body);
                    auto found = device.peers().find(local);
                    auto decoded = realtime::wire::decodeRequest(body);
                    if (found != device.peers().end() && decoded.value) cloud_.send(found->second, *decoded.value);
                    break;
                }
                case Kind::Ran: {
                    // The screen, and what the player did in these frames.
                    const std::string screen = reply->body.substr(0, reply->body.find(','));
                    // The whole reply is compared with the bare screen name of the last one. A
                    // reply "X" after screen "X" stays quiet, while "X,..." is noted because
                    // something follows the comma, and so is a new screen.
                    if (reply->body != device.screen) note(std::string(kPlayers[d].name) + ": " + reply->body);
                    device.screen = screen;
                    seatWhenBothAreConnected();
                    return true;
                }
                default:
                    // The answers to other commands never belong here, so the device is given up
                    // rather than read on from an unknown point.
                    died(d, "said something out of turn");
                    return false;
            }
        }
    }

    void seatWhenBothAreConnected() {
        // Only Rounds and Board are seated by the driver. seated_ keeps it to one success; until
        // then it is tried again after each Ran.
        if (seated_ || (s_.start != Start::Rounds && s_.start != Start::Board)) return;
        if (devices_[0]->peers().empty() || devices_[1]->peers().empty()) return;
        // The map is ordered, so this is the client with the lowest number on each device.
        const realtime::PeerId a = devices_[0]->peers().begin()->second;
        const realtime::PeerId b = devices_[1]->peers().begin()->second;
        if (!cloud_.isConnected(a) || !cloud_.isConnected(b)) return;
        realtime::RoomOptions options;
        options.maxPlayers = 2;
        options.playerTtl = 2147483647;
        options.emptyRoomTtl = 5000;
        options.customRoomProperties.put(std::string("nombre"), engine::Value(std::to_string(s_.gameId)));
        options.customRoomProperties.put(std::string("tipo"), engine::Value(2));
        options.propsListedInLobby = {"nombre", "tipo"};
        seated_ =
            cloud_.seat("sala-" + std::to_string(s_.gameId), options, {a, b}, {kPlayers[0].name, kPlayers[1].name});
        if (seated_) note("both seated in their room");
    }

    // Collects the process, adds a crash line such as "NAME: stopped answering (or died), died of
    // signal 11", and keeps the end of its log even without verbose. Its peers are then detached,
    // so the cloud isn't left holding clients of a dead process.
    void died(int d, const std::string& why) {
        const std::string crash = devices_[d]->reap(false);
        out_.crashes.push_back(std::string(kPlayers[d].name) + ": " + why + (crash.empty() ? "" : ", " + crash));
        out_.trace += "  the end of " + std::string(kPlayers[d].name) + "'s log:\n" + tail(devices_[d]->log(), 40);
        for (auto& [local, peer] : devices_[d]->peers()) cloud_.detach(peer);
        devices_[d]->peers().clear();
        out_.ended[d] = "crashed";
    }

    // An empty map means no verdict. Callers read it with [], which gives "" for a missing key.
    // The next reply can be taken as the verdict because step has already read everything up to
    // Ran.
    std::map<std::string, std::string> report(int d) {
        Device& device = *devices_[d];
        if (!device.alive() || !device.channel().send(Kind::Report)) return {};
        auto reply = device.channel().receive(kReplyMs);
        if (!reply || reply->kind != Kind::Verdict) {
            died(d, "gave no verdict");
            return {};
        }
        note(std::string(kPlayers[d].name) + " says: " + reply->body);
        return readPairs(reply->body);
    }

    // Runs both devices untouched for a while.
    void settle(double time) {
        // tick_ goes on from where run stopped, so the cloud's clock keeps moving and messages
        // still flow; no fault is applied here. A settle of 3 s is 180 ticks.
        const int until = tick_ + static_cast<int>(time * kFps);
        for (; tick_ < until; ++tick_) {
            moveClock();
            for (int d = 0; d < 2; ++d) step(d, false, 1);
        }
    }

    // Works in three passes. Both verdicts are gathered first, because each player is weighed
    // against the other; the back key comes last, because it changes the screens being judged.
    void judge() {
        std::map<std::string, std::string> verdicts[2];
        for (int d = 0; d < 2; ++d) {
            verdicts[d] = report(d);
            // A screen in the middle of a transition: a moment later it shows.
            for (int again = 0; again < 3 && devices_[d]->alive() && verdicts[d]["screen"].empty(); ++again) {
                settle(1);
                verdicts[d] = report(d);
            }
        }
        for (int d = 0; d < 2; ++d) {
            // Checked again here, since settling for one device's verdict also runs the other,
            // which may have died meanwhile.
            if (!devices_[d]->alive()) continue;
            auto& v = verdicts[d];
            out_.ended[d] = v["screen"];
            out_.left[d] = v["left"] == "1";
            const std::string who = std::string(kPlayers[d].name) + " on " + v["screen"] + ": ";
            if (!v["problem"].empty()) out_.stuck.push_back(who + v["problem"]);
            // A game screen without a popup needs the other player there too, in the same room.
            if (v["game"] == "1" && v["popup"] == "0" && v["room"].empty()) {
                // The client is in no room: its rejoin was refused (the room had gone), and the
                // road stopped with the connection-lost popup, which the player closed. The
                // player can still leave; the game goes on without a room, as the game-screen
                // base has it.
                out_.roomless[d] = true;
            } else if (v["game"] == "1" && v["popup"] == "0") {
                // Being together needs four things: the other process lives, it is on a game
                // screen, it names the same room, and the cloud has both actors active there. If
                // one player is in sala-1234 and the other is back on the main screen with game=0,
                // the first is listed as stuck.
                auto& o = verdicts[1 - d];
                const bool together = devices_[1 - d]->alive() && o["game"] == "1" && o["room"] == v["room"] &&
                                      !v["room"].empty() && bothActive(v["room"]);
                if (!together)
                    out_.stuck.push_back(who + "plays on in room \"" + v["room"] + "\" without the other player (" +
                                         (devices_[1 - d]->alive() ? o["screen"] : out_.ended[1 - d]) + ")");
            }
        }
        // The way on: the back key (the waiting popup's cancel) changes something on every screen.
        std::string before[2];
        for (int d = 0; d < 2; ++d) {
            // A screen already found stuck isn't tried as well, so it gives one line and not two.
            // Its before stays empty, which makes the second loop skip it.
            if (!devices_[d]->alive() || !verdicts[d]["problem"].empty()) continue;
            before[d] = verdicts[d]["state"];
            devices_[d]->channel().send(Kind::Back);
        }
        settle(3);
        for (int d = 0; d < 2; ++d) {
            if (before[d].empty() || !devices_[d]->alive()) continue;
            auto after = report(d);
            // An empty answer means the device gave no verdict, which is not a matter of the back
            // key. An equal state means that neither the scene, the screen, its popup nor its
            // flags moved in the 3 s.
            if (!after.empty() && after["state"] == before[d])
                out_.stuck.push_back(std::string(kPlayers[d].name) + " on " + verdicts[d]["screen"] +
                                     ": nothing answers the back key");
        }
    }

    bool bothActive(const std::string& room) const {
        const auto* state = cloud_.findRoom(room);
        // An actor can be listed yet inactive, so a count of two isn't enough. A room the cloud
        // doesn't know gives false.
        if (!state || state->actors.size() != 2) return false;
        for (const auto& actor : state->actors)
            if (!actor.active) return false;
        return true;
    }

    void finish() {
        for (int d = 0; d < 2; ++d) {
            Device& device = *devices_[d];
            if (!device.alive()) continue;
            // The device should both answer and exit with status 0. An answer followed by status 3
            // is still listed as a crash.
            device.channel().send(Kind::Quit);
            auto bye = device.channel().receive(kReplyMs);
            const std::string crash = device.reap(false);
            if (!bye || !crash.empty()) {
                out_.crashes.push_back(std::string(kPlayers[d].name) + ": did not end cleanly" +
                                       (crash.empty() ? "" : ", " + crash));
                out_.trace += "  the end of " + std::string(kPlayers[d].name) + "'s log:\n" + tail(device.log(), 40);
            }
        }
        // Logs already added for a crash are found by their heading and not added again. What
        // remains is mostly a stuck screen, where both logs are wanted, a killed player's too,
        // since its file outlives it.
        if (!out_.ok() && out_.trace.find("'s log:") == std::string::npos) {
            for (int d = 0; d < 2; ++d)
                out_.trace +=
                    "  the end of " + std::string(kPlayers[d].name) + "'s log:\n" + tail(devices_[d]->log(), 25);
        }
    }

    // A reference, so the scenario must outlive the Runner; out_ holds a copy of its own to give
    // back.
    const Scenario& s_;
    bool verbose_;
    Outcome out_;
    realtime::Cloud cloud_;
    // The milliseconds the cloud has been advanced by so far.
    std::int64_t cloudMs_ = 0;
    int tick_ = 0;
    bool seated_ = false;
    std::unique_ptr<Device> devices_[2];
};

}  // namespace

// The outcome is returned by value before the Runner goes; its devices then kill any process still
// left.
Outcome runScenario(const Scenario& scenario, const std::string& device, const std::string& folder, bool verbose) {
    Runner runner(scenario, device, folder, verbose);
    return runner.run();
}

}  // namespace soak
