#pragma once
// AssetBundleSetting: the authored record (resource "AssetBundleSetting") that says where assets come
// from: bundles only in Server mode, JSON texts possibly from the design sheet, and the prefix of every
// asset name inside a bundle. Only the fields the running game reads are here.
#include "engine/core/Enum.h"
#include "engine/core/Record.h"
#include <string>

namespace game {

struct AssetBundleSetting {
    QUILL_NESTED_ENUM(kBUNDLE_TYPE, None, Server, Local)
    QUILL_NESTED_ENUM(kSHEET_TYPE, None, Always, Possible)

    /// The resource path the record is loaded from (plus ".json").
    static constexpr const char* kRESOURCE_NAME = "AssetBundleSetting";

    kBUNDLE_TYPE m_BundleType { kBUNDLE_TYPE::None };
    /// The design sheet is not reachable from the app: `Always` makes every JSON text empty.
    kSHEET_TYPE m_SheetType { kSHEET_TYPE::None };
    std::string m_BundleResourcePath { "Assets/Editor Default Resources/BundleResources/" };

    QUILL_RECORD(AssetBundleSetting, m_BundleType, m_SheetType, m_BundleResourcePath)
};

}
