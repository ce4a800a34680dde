#pragma once

#include <string>

#include "platform/bridge/Host.h"

namespace bridge {

// The Java side of the desktop program: answers the device id and locale question with an id
// made once per run and the configured locale, tells that no notification opened the app, and
// logs every other message.
class DesktopHost : public Host {
public:
    explicit DesktopHost(std::string locale = "es_ES");
    void onMessage(const std::string& json, Channel& channel) override;
    const std::string& deviceId() const { return deviceId_; }

private:
    std::string locale_;
    std::string deviceId_;
};

}  // namespace bridge
