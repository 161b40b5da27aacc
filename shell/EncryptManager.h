#pragma once
// How the game wraps a text it keeps in the preference store.
#include "engine/core/Enum.h"
#include "shell/SingletonObject.h"
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The wrappings of stored texts: Base64 (RFC 4648, standard alphabet, "=" padding, no line breaks).
/// Reached as EncryptManager::Instance()->
class EncryptManager : public SingletonObject<EncryptManager> {
public:
    /// How a stored text is wrapped. `MD5` has no wrapping of its own: it is handled exactly like `None`.
    QUILL_NESTED_ENUM(kTYPE, None, Base64, MD5)

    /// The UTF-8 bytes of `text` in Base64 with padding.
    std::string EncryptBase64(std::string_view text) const;
    /// The bytes that `text` encodes; none when it is not canonical padded Base64 (a character outside
    /// the alphabet, white space, a length that is not a multiple of four, misplaced padding or stray
    /// bits in the last character). `error` (when given) then says what and where.
    std::optional<std::string> DecryptBase64(std::string_view text, std::string* error = nullptr) const;
};

}
