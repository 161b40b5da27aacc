#pragma once
// TextPacket: a request whose result is the body as UTF-8 text: result(error, text) with an empty
// error on success, or an error text and "". A leading UTF-8 byte-order mark is removed, as text
// readers do, so a JSON file saved with one still parses.
#include "content/ResultPacket.h"

namespace game {

class TextPacket : public ResultPacket<const std::string&> {
public:
    using ResultPacket::ResultPacket;

protected:
    void Deliver(const std::string& error, std::string body) override;
};

}
