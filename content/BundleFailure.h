#pragma once
// Why a bundle update failed, so that the download screen can tell the player what went wrong rather
// than only starting over: the packets and the manager name the kind and the bundle it concerns.
#include "engine/core/Enum.h"
#include <string>

namespace game {

/// None: no failure. Unreachable: the index, the manifest or a bundle could not be fetched.
/// BadList: the index or the manifest could not be read. Damaged: bytes that do not match their hash
/// (a download changed on the way, a cached file changed since). Refused: bytes that match their hash
/// but are no archive we open (truncated, not a zip, an entry path that would leave the cache, over a
/// limit). NotSaved: the cache could not write the bundle.
QUILL_ENUM(kBUNDLE_FAILURE, None, Unreachable, BadList, Damaged, Refused, NotSaved)

/// The failure of an update: its kind and the bundle (or file) it concerns.
struct BundleFailure {
    kBUNDLE_FAILURE m_Kind { kBUNDLE_FAILURE::None };
    std::string m_BundleName;
};

}
