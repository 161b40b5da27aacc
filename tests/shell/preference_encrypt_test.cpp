/*
 * Checks EncryptManager's Base64 in both directions through the shared instance. Known vectors and
 * round trips pin the output exactly, padding included. A table of malformed texts then shows that
 * decoding is strict: it returns no value and describes the problem through the optional error
 * argument.
 */
#include "shell/EncryptManager.h"
#include <gtest/gtest.h>

using game::EncryptManager;

namespace {

const EncryptManager& Encrypt() { return *EncryptManager::Instance(); }

TEST(EncryptManagerTest, Rfc4648VectorsBothWays)
{
    const std::pair<std::string, std::string> kVectors[] = {
        { "", "" }, { "f", "Zg==" }, { "fo", "Zm8=" }, { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" }, { "fooba", "Zm9vYmE=" }, { "foobar", "Zm9vYmFy" },
    };
    for (auto& [plain, encoded] : kVectors) {
        EXPECT_EQ(Encrypt().EncryptBase64(plain), encoded) << plain;
        EXPECT_EQ(Encrypt().DecryptBase64(encoded), plain) << encoded;
    }
}

TEST(EncryptManagerTest, EveryByteAndUtf8TextRoundTrip)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    // The 256 byte values include zero, so lengths must come from the string and not from a
    // terminator. 256 and 1000 both leave one byte over after groups of three, which ends the text
    // in two padding signs.
    for (const std::string& text : { bytes, std::string("{\"NICKNAME\":\"하늘 ท้องฟ้า 天空\"}"), std::string(1000, '\xff') }) {
        std::string encoded = Encrypt().EncryptBase64(text);
        EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
        EXPECT_EQ(Encrypt().DecryptBase64(encoded), text);
    }
    // The bits 11111011 11111111 split into 62, 63 and 60, which reaches both symbols of the
    // standard alphabet.
    EXPECT_EQ(Encrypt().EncryptBase64("\xfb\xff"), "+/8=");
}

struct InvalidCase {
    const char* Text;
    const char* Error;
};

TEST(EncryptManagerTest, InvalidInputIsReportedNotGuessed)
{
    // Length is judged before characters: the seven-byte text with 0xc3 inside is reported for its
    // length. In "Zh==" the h is 33, binary 100001, and one decoded byte needs its low four bits
    // to be zero, as in g, which is 32.
    const InvalidCase kCases[] = {
        { "Zg=", "length 3 is not a multiple of 4" },
        { "Zm9vYg==\n", "length 9" },
        { "Zm9v\r\nYmFy", "length 10" },
        { "Zm 9", "character 0x20 at offset 2" },
        { "Zm9-", "character 0x2d at offset 3" },       // the URL-safe alphabet is another wrapping
        { "Zm9v_mFy", "character 0x5f at offset 4" },
        { "Zg==Zg==", "padding inside the text at offset 2" },
        { "=Zg=", "padding inside the text at offset 0" },
        { "Z===", "padding inside the text at offset 1" },
        { "====", "padding inside the text at offset 0" },
        { "Zh==", "stray bits in the last character at offset 1" },
        { "Zm9=", "stray bits in the last character at offset 2" },
        { "Zm9v\xc3\xa9=", "length 7" },
        { "Zm9\xc3", "character 0xc3 at offset 3" },
    };
    for (auto& c : kCases) {
        std::string error;
        EXPECT_EQ(Encrypt().DecryptBase64(c.Text, &error), std::nullopt) << c.Text;
        EXPECT_NE(error.find(c.Error), std::string::npos) << c.Text << " gave: " << error;
    }
}

}
