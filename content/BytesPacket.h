#pragma once
// BytesPacket: a request whose result is the raw body, held in a std::string (the engine's byte
// buffer): result(error, bytes) with an empty error on success, or an error text and no bytes.
#include "content/ResultPacket.h"

namespace game {

class BytesPacket : public ResultPacket<std::string> {
public:
    using ResultPacket::ResultPacket;

protected:
    void Deliver(const std::string& error, std::string body) override { Report(error, std::move(body)); }
};

}
