#pragma once
// ResultPacket<Result>: a request packet with a typed result callback, which DisposePacket drops with
// the progress callback and the form. BytesPacket and TextPacket differ only in what they hand over.
#include "content/RequestPacket.h"

namespace game {

template<class Result> class ResultPacket : public RequestPacket {
public:
    /// (error, result): an empty error and the result, or an error text and an empty result.
    using ResultCallback = std::function<void(const std::string& error, Result result)>;

    explicit ResultPacket(ResultCallback result) : m_Result(std::move(result)) { }

    void DisposePacket() override
    {
        RequestPacket::DisposePacket();
        m_Result = nullptr;
    }

protected:
    void Report(const std::string& error, Result result)
    {
        // A copy, so a callback that disposes this packet does not destroy the function it runs in.
        if (auto callback = m_Result)
            callback(error, std::forward<Result>(result));
    }

private:
    ResultCallback m_Result;
};

}
