#pragma once
// RequestPacket: what BytesPacket and TextPacket share, one HTTP request over engine::HttpRequest.
// How the request is made:
//   a form exists (AddParameter or AddHeader was called)  -> POST of the form fields, url-encoded,
//                                                             with the form's headers
//   no form, no body                                      -> GET of the path
//   no form, a body                                       -> POST of the body, "application/json"
// No time-out of its own (the engine's HttpSettings apply) and no retry: a failure is reported once.
#include "content/BasedPacket.h"
#include "engine/net/HttpRequest.h"
#include <optional>

namespace game {

class RequestPacket : public BasedPacket {
public:
    /// Adds a form field (and makes the request a form POST).
    void AddParameter(std::string key, std::string value);
    /// Adds a header to the form's headers (and makes the request a form POST, even with no fields).
    void AddHeader(std::string key, std::string value);
    /// Sets the body text sent as JSON when there is no form.
    void AddBody(std::string json) { m_Body = std::move(json); }

    /// Sends the request, reports progress every frame, hands the outcome to the result callback
    /// exactly once, then calls `done`. A packet made with make_shared keeps itself alive meanwhile;
    /// any other packet must outlive its task.
    engine::Task Execute(DoneCallback done) override;
    /// Drops the progress callback and the form.
    void DisposePacket() override;

    /// The request as described above, already started.
    std::unique_ptr<engine::HttpRequest> BuildRequest() const;

protected:
    /// Gives the outcome to the result callback: an error text and nothing, or an empty error and the
    /// body received.
    virtual void Deliver(const std::string& error, std::string body) = 0;

private:
    struct Form {
        engine::HttpFields m_Fields;
        engine::HttpFields m_Headers;
    };
    static engine::Task Run(RequestPacket* packet, std::shared_ptr<BasedPacket> keepAlive, DoneCallback done);

    std::optional<Form> m_Form;
    std::string m_Body;
};

}
