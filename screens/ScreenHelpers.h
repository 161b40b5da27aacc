#pragma once
// Small helpers every lobby screen uses: a bundle text filled with one value.
#include <cstdint>
#include <string>
#include <string_view>

namespace game::screens {

/// Bundle text `code` with {0} replaced by `value`; a text that is no such format is logged (with
/// `where`) and shown as it stands.
std::string FormatBundleText(int32_t code, std::string_view value, std::string_view where);
std::string FormatBundleText(int32_t code, int64_t value, std::string_view where);

}
