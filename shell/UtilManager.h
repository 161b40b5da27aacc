#pragma once
// Shared services of the shell: the day-boundary and validity rules of times, the screen's reference
// area, and what the game asks of the device (browser, mail, vibration, quitting).
#include "engine/core/Math.h"
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace game {

/// Time rules, device services and screen bounds. Plain class reached through Instance() until the
/// shell's singleton template takes it over. Main thread only.
class UtilManager {
public:
    /// The largest layout the interface is designed for (720 × 1280 stretched up to 1560).
    static constexpr engine::Vec2 ScreenMaxSize { 720, 1560 };
    /// Reported in the support mail's device block.
    static constexpr std::string_view kAPP_VERSION = "1.0.0";

    static UtilManager& Instance();

    /// Whether the two epoch-ms times fall on different local calendar dates; true when `compareDT`
    /// is 0 (the event never happened), so the day changes at local midnight.
    static bool IsDifferentDay(int64_t curTime, int64_t compareDT);
    /// Seconds from `curTime` to `compareDT` on the local wall clock (negative when past).
    static double GetRemainTime(int64_t curTime, int64_t compareDT);
    /// True when both bounds are 0 (always valid); otherwise stdt ≤ curTime ≤ eddt, bounds included.
    static bool IsValidTime(int64_t stdt, int64_t curTime, int64_t eddt);

    /// Clamps x into ±360 and y into ±780 (the reference area centred on the origin); z is kept.
    static engine::Vec3 ClampPositionWithScreenSize(engine::Vec3 position);

    /// Opens the address in the browser or the store; `resumeCallback` (if any) is called once, the
    /// next time the app regains focus. Returns whether the address was handed to an opener.
    bool OpenURL(const std::string& path, std::function<void()> resumeCallback = {});
    /// Focus listener: on a gain runs (and forgets) the callback that OpenURL stored.
    void OnApplicationFocus(bool hasFocus);

    /// Opens the mail composer with the support mail (see MailAddress).
    static bool SendToMail(std::string_view emailAddress, std::string_view subject, std::string_view body,
        std::string_view uuid, std::string_view loginType, std::string_view bundleVer);
    /// The "mailto:" address SendToMail opens: the subject and the device block with the body, escaped.
    static std::string MailAddress(std::string_view emailAddress, std::string_view subject, std::string_view body,
        std::string_view uuid, std::string_view loginType, std::string_view bundleVer);
    /// Percent-escapes every byte but letters, digits and "-_.~"; a space becomes "%20", never "+".
    static std::string EscapeURL(std::string_view text);

    /// One short vibration of the device.
    static void Vibrator();
    /// Quits the app at the end of the frame.
    static void KillApp();
    /// The Android API level the push-permission check reasons about.
    static int GetAndoridAPILevel();

private:
    std::function<void()> m_OpenURLCallback;
};

}
