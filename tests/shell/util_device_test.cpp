#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "shell/GameManager.h"
#include "shell/UtilManager.h"
#include "shell/YieldManager.h"
#include "support/KeptProcessState.h"
#include "support/ListenersSetAside.h"
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/utsname.h>

using engine::Device;
using engine::LogCapture;
using engine::LogLevel;
using game::UtilManager;

namespace {

// Addresses are recorded by the device but never handed to a real browser or mail program.
class UtilDeviceTest : public testing::Test {
protected:
    void SetUp() override { setenv("QUILLORY_NO_OPEN", "1", 1); }
    testsupport::KeptProcessState m_KeptState;
    // The tests see whether a waiting callback alone listens to the focus.
    testsupport::ListenersSetAside<game::ListenerList<bool>> m_FocusListeners { game::GameManager::OnApplicationFocusEvent };
};

// Reverses the escaping one byte at a time, so a multi-byte character such as %EB%AC%B8 comes back
// together as UTF-8.
std::string PercentDecode(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Two characters must follow the percent sign; a shorter rest, such as "%2" at the end, is
        // copied unchanged.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += char(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            // Skips the two digits; the loop's own increment steps over the percent sign.
            i += 2;
        } else
            out += text[i];
    }
    return out;
}

TEST(EscapeURLTest, TableOfCases)
{
    // Escaping works on UTF-8 bytes, so each Korean letter becomes three groups. A space becomes
    // %20 and not +, which a mail address would keep as a literal plus. The last row passes its
    // length, as a plain literal would end at the zero byte.
    const std::pair<std::string, std::string> kCases[] = {
        { "", "" },
        { "abcXYZ019-_.~", "abcXYZ019-_.~" },
        { "a b", "a%20b" },
        { "a+b", "a%2Bb" },
        { "<br>\n", "%3Cbr%3E%0A" },
        { "line\r\nnext", "line%0D%0Anext" },
        { "&=?#%/:@", "%26%3D%3F%23%25%2F%3A%40" },
        { "100% \"sure\"", "100%25%20%22sure%22" },
        { "문의", "%EB%AC%B8%EC%9D%98" },
        { std::string("nul\0end", 7), "nul%00end" },
    };
    for (auto& [text, escaped] : kCases)
        EXPECT_EQ(UtilManager::EscapeURL(text), escaped) << text;
}

TEST_F(UtilDeviceTest, SupportMailCarriesTheDeviceBlockThenTheBody)
{
    const std::string body = "Hello + bye & more\n두 번째 줄";
    // Recorded by the device; not handed to a mail program here, so the result is false.
    UtilManager::SendToMail("support@quillory.test", "Inquiry + help", body, "0123abcd", "Guest", "12");
    const std::string& url = Device::LastOpenedURL();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check. It is an ASSERT because the slicing below relies on "&body=" being present.
    ASSERT_EQ(url.rfind("mailto:support@quillory.test?subject=Inquiry%20%2B%20help&body=", 0), 0u) << url;
    EXPECT_EQ(url.find_first_of(" +\n"), std::string::npos) << "nothing unescaped after the address";

    utsname machine {};
    // Model and platform are read from the running machine, so the expected block fits whichever
    // host runs the test.
    uname(&machine);
    const std::string expected = std::string("<br>\n-------------------------------------")
        + "<br>\nID : 0123abcd"
        + "<br>\nDEVICE MODEL : " + machine.machine
        + "<br>\nVERSION : " + std::string(UtilManager::kAPP_VERSION)
        + "<br>\nBUNDLE VERSION : 12"
        + "<br>\nPLATFORM : " + machine.sysname
        + "<br>\nLOGIN : Guest"
        + "<br>\n-------------------------------------<br>\n" + body;
    // The first "&body=" is the real field, since an ampersand inside the subject would have been
    // escaped; 6 is the length of that marker.
    EXPECT_EQ(PercentDecode(url.substr(url.find("&body=") + 6)), expected);
    EXPECT_EQ(url, UtilManager::MailAddress("support@quillory.test", "Inquiry + help", body, "0123abcd", "Guest", "12"));
}

TEST_F(UtilDeviceTest, AnAddressThatWouldAddHeadersIsRefused)
{
    // A question mark or ampersand would begin further mail fields, such as cc or body; blanks,
    // line breaks and an empty address are refused as well.
    for (const char* address : { "a@b.test?cc=x@evil.test", "a@b.test&body=x", "a b@c.test", "", "a@b.test\n" }) {
        LogCapture log;
        EXPECT_FALSE(UtilManager::SendToMail(address, "s", "b", "u", "l", "1")) << address;
        // The result alone proves little, because SendToMail also returns false for an accepted
        // address that was only recorded. The logged error tells a refusal apart.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "UtilManager::SendToMail - refused the support address")) << address;
    }
}

TEST_F(UtilDeviceTest, OpenURLCallsItsCallbackOnceAtTheNextFocusGainRaisedByGameManager)
{
    auto& focus = game::GameManager::OnApplicationFocusEvent;
    UtilManager& util = *UtilManager::Instance();
    // Captured by reference, so no callback may still be waiting when the test ends; the last
    // HasListeners check confirms it.
    int calls = 0;
    util.OpenURL("https://store.quillory.test/app", [&] { ++calls; });
    EXPECT_EQ(Device::LastOpenedURL(), "https://store.quillory.test/app");
    EXPECT_TRUE(focus.HasListeners()) << "the waiting callback listens for the focus";
    // Losing the focus, as happens when a browser comes to the front, must not use up the
    // callback.
    focus.Raise(false);
    EXPECT_EQ(calls, 0);
    focus.Raise(true);
    focus.Raise(true);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(focus.HasListeners()) << "nothing waits any more";

    // A callback may open another address with a callback of its own.
    int second = 0;
    // The inner callback is registered while the outer one runs. It must survive that Raise and
    // wait for the next gain, hence 0 first and 1 afterwards.
    util.OpenURL("https://a.test", [&] { util.OpenURL("https://b.test", [&] { ++second; }); });
    focus.Raise(true);
    EXPECT_EQ(Device::LastOpenedURL(), "https://b.test");
    EXPECT_EQ(second, 0);
    focus.Raise(true);
    EXPECT_EQ(second, 1);

    // Opening without a callback forgets the one still waiting.
    util.OpenURL("https://c.test", [&] { ++calls; });
    util.OpenURL("https://d.test");
    focus.Raise(true);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(focus.HasListeners());
}

TEST_F(UtilDeviceTest, VibrationQuittingAndApiLevelGoThroughTheDevice)
{
    // The count runs on across tests, so only the difference means anything.
    const int before = Device::VibrationCount();
    UtilManager::Vibrator();
    EXPECT_EQ(Device::VibrationCount(), before + 1);

    UtilManager::KillApp();
    EXPECT_TRUE(Device::QuitRequested());
    // Left set, the request would still be visible to later tests in this process.
    Device::ClearQuitRequest();

    const int level = Device::ApiLevel();
    Device::SetApiLevel(29);
    EXPECT_EQ(UtilManager::GetAndoridAPILevel(), 29);
    Device::SetApiLevel(level);
}

TEST(UtilManagerTest, PositionsAreClampedToTheReferenceArea)
{
    // The area is centred on the origin, so x stays within ±360 and y within ±780, edges included;
    // z passes through unchanged.
    EXPECT_EQ(UtilManager::ScreenMaxSize, (engine::Vec2 { 720, 1560 }));
    const std::pair<engine::Vec3, engine::Vec3> kCases[] = {
        { { 0, 0, 0 }, { 0, 0, 0 } },
        { { 400, -900, 5 }, { 360, -780, 5 } },
        { { -361, 781, 0 }, { -360, 780, 0 } },
        { { 360, -780, 0 }, { 360, -780, 0 } },
    };
    for (auto& [in, out] : kCases)
        EXPECT_EQ(UtilManager::ClampPositionWithScreenSize(in), out);
}

TEST(YieldManagerTest, OneWaitPerExactDuration)
{
    game::YieldManager yields;
    EXPECT_EQ(yields.GetYield(0.5f).Value, 0.5f);
    EXPECT_EQ(yields.GetYield(0.5f).Value, 0.5f);
    EXPECT_EQ(yields.Count(), 1u);
    // The next float above 0.5 is a duration of its own and gets a second entry.
    yields.GetYield(std::nextafter(0.5f, 1.f));
    EXPECT_EQ(yields.Count(), 2u) << "no rounding between nearby durations";
    // 0 and -0 compare equal, so the two calls add one entry and the count goes from 2 to 3.
    yields.GetYield(0.f);
    yields.GetYield(-0.f);
    EXPECT_EQ(yields.Count(), 3u);
    {
        LogCapture log;
        // NaN is unequal even to itself and could never be found again as a key, so it is logged
        // and answered with a wait of 0.
        EXPECT_EQ(yields.GetYield(std::nanf("")).Value, 0.f);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "YieldManager::GetYield - a duration that is not a number"));
    }
    yields.Clear();
    EXPECT_EQ(yields.Count(), 0u);
}

}
