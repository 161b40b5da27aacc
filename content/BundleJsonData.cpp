/*
 * Turns the index text into a checked BundleJsonData, field by field, and answers size queries
 * from it. The first bad field logs its reason and ends the parse, so a caller gets a complete
 * index or none.
 */
#include "content/BundleJsonData.h"
#include "engine/assets/BundleCache.h"
#include "engine/core/Log.h"
#include "engine/core/Record.h"

namespace game {

std::optional<BundleJsonData> BundleJsonData::ParseTo(std::string_view text, std::string_view source)
{
    // Returns nullopt so that each check can log and leave in one statement.
    auto fail = [&](std::string_view what) {
        engine::Log::Error("[ BundleManager::BundleJsonData ] {}: {}", source, what);
        return std::nullopt;
    };
    std::string error;
    auto json = engine::ParseJson(text, &error);
    if (!json)
        return fail("not JSON (" + error + ")");
    if (!json->is_object())
        return fail("not an object");
    BundleJsonData data;
    auto name = json->find("MANIFEST_NAME");
    if (name == json->end() || !name->is_string())
        return fail("\"MANIFEST_NAME\" is missing or not a string");
    data.MANIFEST_NAME = name->get<std::string>();
    if (!engine::BundleCache::IsSafeName(data.MANIFEST_NAME))
        return fail("\"MANIFEST_NAME\" \"" + data.MANIFEST_NAME + "\" is not a plain file name");
    // `parsed` stays empty for an absent hash, a non-string and bad digits alike, so one check
    // covers all three.
    auto hash = json->find("HASH");
    std::optional<engine::ContentHash> parsed;
    if (hash != json->end() && hash->is_string())
        parsed = engine::ContentHash::Parse(hash->get<std::string>());
    if (!parsed)
        return fail("\"HASH\" is missing or not 32 hex digits");
    data.HASH = *parsed;
    auto sizes = json->find("BUNDLE_SIZE");
    if (sizes == json->end() || !sizes->is_object())
        return fail("\"BUNDLE_SIZE\" is missing or not an object");
    for (auto it = sizes->begin(); it != sizes->end(); ++it) {
        // The type is tested first because get<double> throws on a non-number. Zero is accepted,
        // negative sizes are not.
        if (!it.value().is_number() || it.value().get<double>() < 0)
            return fail("\"BUNDLE_SIZE\" of \"" + it.key() + "\" is not a size in bytes");
        data.BUNDLE_SIZE[it.key()] = it.value().get<double>();
    }
    // The total is optional: absent it stays 0, but a wrong type refuses the whole index.
    auto total = json->find("TOTAL_SIZE");
    if (total != json->end()) {
        if (!total->is_number())
            return fail("\"TOTAL_SIZE\" is not a number");
        data.TOTAL_SIZE = total->get<double>();
    }
    return data;
}

double BundleJsonData::SizeOf(const std::string& bundleName) const
{
    auto it = BUNDLE_SIZE.find(bundleName);
    return it == BUNDLE_SIZE.end() ? 0.0 : it->second;
}

}
