#pragma once
// A bundle source of the test's own: installed while it lives, it answers ResourceManager's bundle
// loads with the reader it was given (a folder of unpacked bundles, packed bundles, a table of texts).
#include "shell/BundleSource.h"
#include "shell/Installed.h"
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

class TestBundleSource : public game::BundleSource {
public:
    using Reader = std::function<std::optional<std::string>(std::string_view bundleName, std::string_view assetName)>;
    explicit TestBundleSource(Reader reader) : m_Reader(std::move(reader)) { }

    std::optional<std::string> ReadBundleAsset(std::string_view bundleName, std::string_view assetName) override
    {
        return m_Reader(bundleName, assetName);
    }

private:
    Reader m_Reader;
    game::Installed<game::BundleSource>::Scope m_Installed { *this };
};

}
