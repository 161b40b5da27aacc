#pragma once
// DeviceSigner: the device's side of request signing. The game server hands a new device its secret
// in the answer to its first request; the secret is kept in the preference store (never logged) and
// every later request carries a fresh request id and the signature of its body. Main thread only.
#include "engine/core/Record.h"
#include "engine/net/HttpRequest.h"
#include <string>
#include <string_view>

namespace game {

class DeviceSigner {
public:
    /// The preference key of the secret.
    static constexpr std::string_view kPREF_SECRET = "DeviceSecret";

    /// The headers of one request: a request id always, the signature once a secret is kept, and
    /// for the table tools the administrator key of the environment variable QUILLORY_ADMIN_KEY.
    static engine::HttpFields Sign(std::string_view path, std::string_view body);
    /// Takes the server's secret out of an answer, when it holds one, and keeps it.
    static void ReadAnswer(engine::Json& answer);
    /// The code to type on another device to restore this account there; empty without a secret.
    static std::string RestoreCode();
    static bool HasSecret();
};

}
