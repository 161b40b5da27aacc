#pragma once
// TextPacket: a request whose result is the body as UTF-8 text: result(error, text) with an empty
// error on success, or an error text and "". A leading UTF-8 byte-order mark is removed, as text
// readers do, so a JSON file saved with one still parses.
#include "content/RequestPacket.h"

namespace game {

class TextPacket : public RequestPacket {
public:
    using ResultCallback = std::function<void(const std::string& error, const std::string& text)>;

    explicit TextPacket(ResultCallback result) : m_Result(std::move(result)) { }

    /// Drops the progress and result callbacks and the form.
    void DisposePacket() override;

protected:
    void Deliver(const std::string& error, std::string body) override;

private:
    ResultCallback m_Result;
};

}
