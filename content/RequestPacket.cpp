/*
 * Turns the collected form or body into one HTTP request and polls it once a frame. Run hands the
 * error or the body to Deliver, then releases the request and calls done, after a failure as well
 * as a success.
 */
#include "content/RequestPacket.h"

namespace game {

void RequestPacket::AddParameter(std::string key, std::string value)
{
    if (!m_Form)
        m_Form.emplace();
    m_Form->m_Fields.emplace_back(std::move(key), std::move(value));
}

void RequestPacket::AddHeader(std::string key, std::string value)
{
    if (!m_Form)
        m_Form.emplace();
    m_Form->m_Headers.emplace_back(std::move(key), std::move(value));
}

void RequestPacket::DisposePacket()
{
    BasedPacket::DisposePacket();
    m_Form.reset();
}

std::unique_ptr<engine::HttpRequest> RequestPacket::BuildRequest() const
{
    // The form is tested first: a packet given both AddBody and AddHeader sends the form and not
    // the body.
    if (m_Form)
        return engine::HttpRequest::PostForm(m_Path, m_Form->m_Fields, m_Form->m_Headers);
    if (m_Body.empty())
        return engine::HttpRequest::Get(m_Path);
    return engine::HttpRequest::PostBody(m_Path, m_Body, "application/json");
}

engine::Task RequestPacket::Execute(DoneCallback done)
{
    // lock gives null for a packet no shared pointer owns, where shared_from_this would throw; Run
    // therefore works through the raw pointer.
    return Run(this, weak_from_this().lock(), std::move(done));
}

engine::Task RequestPacket::Run(RequestPacket* packet, std::shared_ptr<BasedPacket> keepAlive, DoneCallback done)
{
    auto request = packet->BuildRequest();
    while (true) {
        packet->InvokeProgress(request->Progress());
        // A request the engine refuses (a bad address, a bad header) is done with an error at once.
        if (!request->Error().empty()) {
            packet->Deliver(request->Error(), {});
            break;
        }
        if (request->IsDone()) {
            packet->Deliver({}, request->TakeBody());
            break;
        }
        co_await engine::NextFrame {};
    }
    // Released before done, which may let the next packet start.
    request.reset();
    if (done)
        done();
}

}
