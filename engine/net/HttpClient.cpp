/*
 * Runs all HTTP transfers through one shared libcurl multi handle. A starting request is added to
 * the handle and to the active list; each Poll lets libcurl move data, refreshes progress, then
 * hands finished transfers to their requests, which remove themselves again. The settings kept
 * here are copied by each request when it is constructed, so a change affects only later requests.
 */
#include "engine/net/HttpClient.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include <algorithm>
#include <curl/curl.h>
#include <vector>

namespace engine {

namespace {

// The multi handle and the requests in it. Made on first use so that a program that never talks to
// the network never initialises libcurl.
struct ClientState {
    CURLM* Multi { nullptr };
    // Not owned. A request takes itself out when it finishes, is cancelled or is destroyed while
    // active.
    std::vector<HttpRequest*> Active;

    ClientState()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        Multi = curl_multi_init();
    }
    ~ClientState()
    {
        // The multi handle has to go before libcurl's global state, which it depends on.
        curl_multi_cleanup(Multi);
        curl_global_cleanup();
    }
};

ClientState& State()
{
    static ClientState state;
    return state;
}

HttpSettings g_Settings;

}

void HttpClient::Poll()
{
    ClientState& state = State();
    if (state.Active.empty())
        return;
    int running = 0;
    CURLMcode code = curl_multi_perform(state.Multi, &running);
    if (code != CURLM_OK)
        Log::Error("HttpClient::Poll - curl_multi_perform failed: {}", curl_multi_strerror(code));

    // Kept apart from the finishing loop below: Finish erases from Active, which would invalidate
    // this iteration.
    for (HttpRequest* request : state.Active)
        request->UpdateProgress();

    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(state.Multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        HttpRequest* request = nullptr;
        // Start stored the request's own pointer as the handle's private data, which leads from
        // libcurl's message back to the object.
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        // Finish removes the handle from the multi; the message's fields are read before that.
        CURLcode result = message->data.result;
        if (request)
            request->Finish(int(result));
    }
}

void HttpClient::SetTimeouts(double connectSeconds, int stallSeconds)
{
    g_Settings.ConnectSeconds = connectSeconds;
    g_Settings.StallSeconds = stallSeconds;
}

void HttpClient::SetMaxBodyBytes(int64_t bytes) { g_Settings.MaxBodyBytes = bytes; }
const HttpSettings& HttpClient::Settings() { return g_Settings; }
void HttpClient::SetSettings(const HttpSettings& settings) { g_Settings = settings; }
int HttpClient::ActiveCount() { return int(State().Active.size()); }

bool HttpClient::Add(HttpRequest& request)
{
    ClientState& state = State();
    CURLMcode code = curl_multi_add_handle(state.Multi, request.m_Easy);
    if (code != CURLM_OK) {
        Log::Error("HttpClient - cannot start {}: {}", request.Url(), curl_multi_strerror(code));
        return false;
    }
    state.Active.push_back(&request);
    return true;
}

void HttpClient::Remove(HttpRequest& request)
{
    ClientState& state = State();
    auto it = std::find(state.Active.begin(), state.Active.end(), &request);
    if (it == state.Active.end())
        return;
    state.Active.erase(it);
    // Callers free the easy handle only after this call, since libcurl wants it out of the multi
    // handle before cleanup.
    curl_multi_remove_handle(state.Multi, request.m_Easy);
}

}
