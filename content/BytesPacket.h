#pragma once
// BytesPacket: a request whose result is the raw body (held in a std::string, the engine's byte
// buffer): result(error, bytes) with an empty error on success, or an error text and no bytes.
#include "content/RequestPacket.h"

namespace game {

class BytesPacket : public RequestPacket {
public:
    using ResultCallback = std::function<void(const std::string& error, std::string bytes)>;

    explicit BytesPacket(ResultCallback result) : m_Result(std::move(result)) { }

    /// Drops the progress and result callbacks and the form.
    void DisposePacket() override;

protected:
    void Deliver(const std::string& error, std::string body) override;

private:
    ResultCallback m_Result;
};

}
