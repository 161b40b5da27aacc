#pragma once
// ServerSetting: the authored record (resource "ServerSetting") naming the game server a build plays
// against. Empty (the shipped value) means no server: the game plays on its local record. The
// command line's --server takes precedence.
#include "engine/core/Record.h"
#include <string>

namespace game {

struct ServerSetting {
    /// The resource path the record is loaded from (plus ".json").
    static constexpr const char* kRESOURCE_NAME = "ServerSetting";

    /// The server's base address, "http://host:port" or "https://host"; empty for none.
    std::string m_URL;
    QUILL_RECORD(ServerSetting, m_URL)
};

}
