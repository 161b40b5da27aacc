/*
 * Keeps one preference entry, the device secret: ReadAnswer writes it from a server answer, while
 * Sign, RestoreCode and HasSecret read it afresh on each call. A secret kept from one answer
 * therefore signs the very next request, with no copy in memory to refresh.
 */
#include "server/DeviceSigner.h"
#include "engine/core/Log.h"
#include "server/RequestSignature.h"
#include "shell/PreferenceManager.h"
#include <cstdlib>

namespace game {

namespace {
std::string Secret() { return PreferenceManager::Instance()->LoadString(DeviceSigner::kPREF_SECRET, ""); }
}

engine::HttpFields DeviceSigner::Sign(std::string_view path, std::string_view body)
{
    engine::HttpFields headers;
    // One id serves both the header and the signature; two separate draws would not match each
    // other.
    const std::string requestId = signature::RandomHex(16);
    headers.emplace_back(std::string(signature::kHEADER_REQUEST_ID), requestId);
    // Without a kept secret the request still goes out, with its id but unsigned, as a new
    // device's first request has to.
    if (const std::string secret = Secret(); !secret.empty())
        headers.emplace_back(std::string(signature::kHEADER_SIGNATURE), signature::Sign(secret, requestId, path, body));
    // The table tools prove they may change the server's tables; the key is the tool run's setting,
    // never built in and never kept on a player's device.
    if (path.starts_with("/api/table_"))
        if (const char* key = std::getenv("QUILLORY_ADMIN_KEY"); key && *key)
            headers.emplace_back(std::string(signature::kHEADER_ADMIN_KEY), key);
    return headers;
}

void DeviceSigner::ReadAnswer(engine::Json& answer)
{
    auto it = answer.find(signature::kANSWER_SECRET);
    if (it == answer.end())
        return;
    if (it->is_string() && !it->get<std::string>().empty()) {
        if (!PreferenceManager::Instance()->SaveString(kPREF_SECRET, it->get<std::string>()))
            engine::Log::Error("DeviceSigner::ReadAnswer - the device secret could not be kept; later requests will be refused");
    } else {
        engine::Log::Error("DeviceSigner::ReadAnswer - the answer's {} is not a text; ignored", signature::kANSWER_SECRET);
    }
    // Removed whether or not it could be kept, so code that handles the answer afterwards does not
    // see the secret.
    answer.erase(it);
}

std::string DeviceSigner::RestoreCode()
{
    const std::string secret = Secret();
    return secret.empty() ? std::string() : signature::RestoreCode(secret);
}

bool DeviceSigner::HasSecret() { return !Secret().empty(); }

}
