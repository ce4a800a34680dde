/*
 * Turns each callback of a realtime client into one line of text, and pairs such a listener with
 * its own client so that a test can script several players. A callback appends to `lines`; pump
 * services the client once and then hands the lines over, leaving the list empty for the next
 * step. Payloads of custom events go to a second list, which take does not clear.
 */
#include "support/RecordingListener.h"

#include <utility>

namespace torvi_test {

namespace {
// The room number is added only for code 0, since a refused request has no room to name. Room 3
// joined with an empty message gives "joinRoom 0 nr 3"; code 5 with the message "full" gives
// "joinRoom 5 full".
std::string roomLine(const char* what, int nr, int code, const std::string& message) {
    return std::string(what) + " " + std::to_string(code) + (message.empty() ? "" : " " + message) +
           (code == 0 ? " nr " + std::to_string(nr) : "");
}
}  // namespace

std::vector<std::string> RecordingListener::take() {
    return std::exchange(lines, {});
}

void RecordingListener::debugReturn(int level, const std::string& message) {
    // Left out unless a test asks for it, so that debug output does not disturb exact comparisons
    // of the lines.
    if (recordDebug) lines.push_back("debug " + std::to_string(level) + " " + message);
}
void RecordingListener::connectReturn(int code, const std::string& message, const std::string&, const std::string&) {
    lines.push_back("connect " + std::to_string(code) + (message.empty() ? "" : " " + message));
}
void RecordingListener::disconnectReturn() {
    lines.push_back("disconnect");
}
void RecordingListener::connectionErrorReturn(int code) {
    lines.push_back("connectionError " + std::to_string(code));
}
void RecordingListener::createRoomReturn(int nr, const realtime::Hashtable&, const realtime::Hashtable&, int code,
                                         const std::string& message) {
    lines.push_back(roomLine("create", nr, code, message));
}
void RecordingListener::joinRoomReturn(int nr, const realtime::Hashtable&, const realtime::Hashtable&, int code,
                                       const std::string& message) {
    lines.push_back(roomLine("joinRoom", nr, code, message));
}
void RecordingListener::joinRandomRoomReturn(int nr, const realtime::Hashtable&, const realtime::Hashtable&, int code,
                                             const std::string& message) {
    lines.push_back(roomLine("joinRandom", nr, code, message));
}
void RecordingListener::leaveRoomReturn(int code, const std::string& message) {
    lines.push_back("leave " + std::to_string(code) + (message.empty() ? "" : " " + message));
}
void RecordingListener::joinRoomEventAction(int nr, const std::vector<int>& nrs, const realtime::Player& player) {
    std::string all;
    // The comma goes in only once something is there: 1 and 2 become "1,2", and no numbers leave
    // "[]".
    for (int n : nrs) all += (all.empty() ? "" : ",") + std::to_string(n);
    lines.push_back("joined " + std::to_string(nr) + " [" + all + "] " + player.getName());
}
void RecordingListener::leaveRoomEventAction(int nr, bool inactive) {
    lines.push_back("left " + std::to_string(nr) + (inactive ? " inactive" : ""));
}
void RecordingListener::customEventAction(int nr, int code, const realtime::Payload& content) {
    lines.push_back("event " + std::to_string(code) + " from " + std::to_string(nr));
    contents.push_back(content);
}

Peer::Peer(std::shared_ptr<realtime::Transport> service, const std::string& name, const std::string& appId,
           const std::string& version)
    : client(listener, appId, version, realtime::Client::PROTOCOL_TCP, false, 0, std::move(service)) {
    client.getLocalPlayer().setName(name);
}

void Peer::connectNow() {
    client.connect();
    client.service();
    // Drops the connect answer whatever its code, so the first pump of a test starts with what
    // follows the connection.
    listener.take();
}

std::vector<std::string> Peer::pump() {
    client.service();
    return listener.take();
}

}  // namespace torvi_test
