#pragma once

#include <string>

#include "platform/bridge/Host.h"

namespace bridge {

// The Java side of the desktop program. It logs every message, and answers each one a screen
// would otherwise wait for with what a desktop can give:
// - "getUID": the configured locale and a device id made once per run;
// - "mirarNotificacion": null, no notification opened the app;
// - "loginFB": "loginFBError", there is no social network here; so a share ("compartirFBcaptura")
//   is answered with null (no login) and the social friends ("amigosFB") and the invitable
//   friends ("invitablesFB") with an empty list; the invitation dialog ("sendRequestDialog")
//   is over at once;
// - "mostrarPublicidadCompleta": "publicidadNoCargada", there are no ads here.
// Every other message needs no answer.
class DesktopHost : public Host {
public:
    explicit DesktopHost(std::string locale = "es_ES");
    void onMessage(const std::string& json, Channel& channel) override;
    const std::string& deviceId() const { return deviceId_; }
    const std::string& locale() const { return locale_; }

private:
    std::string locale_;
    std::string deviceId_;
};

}  // namespace bridge
