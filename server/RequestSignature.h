#pragma once
// The signature of a request between a device and the game server: HMAC-SHA-256, with the device's
// own secret, of "<request id>\n<path>\n<body>". The request id travels in its own header so that a
// request seen twice can be answered as before instead of being applied twice.
#include <string>
#include <string_view>

namespace game::signature {

inline constexpr std::string_view kHEADER_SIGNATURE = "X-Quillory-Signature";
inline constexpr std::string_view kHEADER_REQUEST_ID = "X-Quillory-Request-Id";
/// The table tools' administrator key (the tools' setting QUILLORY_ADMIN_KEY in their environment).
inline constexpr std::string_view kHEADER_ADMIN_KEY = "X-Quillory-Admin-Key";
/// The answer key under which the server hands a new device its secret (once, on its first request).
inline constexpr std::string_view kANSWER_SECRET = "DEVICE_SECRET";

/// Lower-case hex of HMAC-SHA-256(`key`, `message`).
std::string HmacHex(std::string_view key, std::string_view message);
/// The signature of one request.
std::string Sign(std::string_view secret, std::string_view requestId, std::string_view path, std::string_view body);
/// Compares in time independent of where the texts differ.
bool Equal(std::string_view a, std::string_view b);
/// `bytes` random bytes from the system's generator, as lower-case hex; empty if it failed.
std::string RandomHex(size_t bytes);
/// The code a player reads in the settings of one device and types on another to restore the
/// account there: derived from the device's secret, so it proves the account is the player's.
std::string RestoreCode(std::string_view secret);

}
