/*
 * Makes and compares the hex texts that prove who sent a request. Sign and RestoreCode both go
 * through HmacHex with the device's secret, and HmacHex and RandomHex share ToHex. No state is
 * kept, and a failure in OpenSSL comes back as an empty text, not as an exception.
 */
#include "server/RequestSignature.h"
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <vector>

namespace game::signature {

namespace {
std::string ToHex(const unsigned char* data, size_t size)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(size * 2, '0');
    for (size_t i = 0; i < size; ++i) {
        // The high half of the byte comes first: 0xAF gives 10 and 15, so "af".
        hex[2 * i] = kDigits[data[i] >> 4];
        hex[2 * i + 1] = kDigits[data[i] & 15];
    }
    return hex;
}
}

std::string HmacHex(std::string_view key, std::string_view message)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
            message.size(), digest, &size))
        return {};
    return ToHex(digest, size);
}

std::string Sign(std::string_view secret, std::string_view requestId, std::string_view path, std::string_view body)
{
    std::string message;
    message.reserve(requestId.size() + path.size() + body.size() + 2);
    // The line feeds keep the parts apart: without them "ab" + "c" and "a" + "bc" would sign
    // alike. The reserve above counts them as the extra 2.
    message.append(requestId).append("\n").append(path).append("\n").append(body);
    return HmacHex(secret, message);
}

bool Equal(std::string_view a, std::string_view b)
{
    // CRYPTO_memcmp reads the same number of bytes from both texts, so the sizes must match before
    // it runs.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string RandomHex(size_t bytes)
{
    std::vector<unsigned char> data(bytes);
    if (RAND_bytes(data.data(), int(bytes)) != 1)
        return {};
    return ToHex(data.data(), bytes);
}

std::string RestoreCode(std::string_view secret)
{
    // Twelve hex digits: short enough to type, far too many to guess against a server that answers
    // each try over the network.
    return HmacHex(secret, "restore").substr(0, 12);
}

}
