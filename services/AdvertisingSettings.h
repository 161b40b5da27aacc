#pragma once
// The settings assets of the advertising bridge, read from the app's resource folder on first use:
// the rewarded-video network's keys and placements, which offerwall providers are offered for which
// languages, and the offerwall's placements. Their values are configuration, never code.
#include "engine/core/Enum.h"
#include "engine/core/Record.h"
#include "text/SettingsResource.h"
#include <string>
#include <vector>

namespace game {

/// The rewarded-video, interstitial and banner network. The SDK key is a secret of the publisher
/// account: it lives only in this asset and is never logged.
struct AppLovinSetting {
    std::string m_SdkKey;
    std::string m_AOSBannerPlacement;
    std::string m_AOSInterstitialPlacement;
    std::string m_AOSRewardedVideoPlacement;
    std::string m_IOSBannerPlacement;
    std::string m_IOSInterstitialPlacement;
    std::string m_IOSRewardedVideoPlacement;
    std::string m_AdmobAOSAppID;
    std::string m_AdmobIOSAppID;
    float m_RewardedVideoRevenue { 0 };
    float m_InterstitialRevenue { 0 };
    QUILL_RECORD(AppLovinSetting, m_SdkKey, m_AOSBannerPlacement, m_AOSInterstitialPlacement, m_AOSRewardedVideoPlacement,
        m_IOSBannerPlacement, m_IOSInterstitialPlacement, m_IOSRewardedVideoPlacement, m_AdmobAOSAppID, m_AdmobIOSAppID,
        m_RewardedVideoRevenue, m_InterstitialRevenue)

    static constexpr const char* kResourcePath = "AppLovinSetting.json";
    static constexpr const char* kANDROID_MANIFEST_PATH = "/Plugins/Android/AndroidManifest.xml";
    static std::optional<AppLovinSetting> FromJson(std::string_view json, std::string_view source) { return ReadSettingsJson<AppLovinSetting>(json, source); }
    static const AppLovinSetting& Get() { return SettingsInstance<AppLovinSetting>::Get(); }

    static const std::string& BannerPlacement() { return Get().m_AOSBannerPlacement; }
    static const std::string& InterstitialPlacement() { return Get().m_AOSInterstitialPlacement; }
    static const std::string& RewardedVideoPlacement() { return Get().m_AOSRewardedVideoPlacement; }
};

/// One offerwall provider and the languages it is offered for.
struct OfferwallSettingData {
    QUILL_NESTED_ENUM_VALUES(kFLAG_OFFERWALL, (TAPJOY, 1), (CARROT, 2), (TNK, 4), (DT, 8))

    kFLAG_OFFERWALL TYPE { kFLAG_OFFERWALL::TAPJOY };
    /// Offered when the game's language is Korean.
    bool KOREAN { false };
    /// Offered for every other language.
    bool ETC { false };
    QUILL_RECORD(OfferwallSettingData, TYPE, KOREAN, ETC)
};

struct OfferwallSetting {
    std::vector<OfferwallSettingData> m_ListOfOfferwallSettingData;
    OfferwallSettingData::kFLAG_OFFERWALL m_FlagOfOfferwall { OfferwallSettingData::kFLAG_OFFERWALL::TAPJOY };
    QUILL_RECORD(OfferwallSetting, m_ListOfOfferwallSettingData, m_FlagOfOfferwall)

    static constexpr const char* kResourcePath = "OfferwallSetting.json";
    static std::optional<OfferwallSetting> FromJson(std::string_view json, std::string_view source) { return ReadSettingsJson<OfferwallSetting>(json, source); }
    static const OfferwallSetting& Get() { return SettingsInstance<OfferwallSetting>::Get(); }
};

struct TapjoySetting {
    std::string m_PlacementNameOfAndroid;
    std::string m_PlacementNameOfIOS;
    QUILL_RECORD(TapjoySetting, m_PlacementNameOfAndroid, m_PlacementNameOfIOS)

    static constexpr const char* kResourcePath = "TapjoySetting.json";
    static std::optional<TapjoySetting> FromJson(std::string_view json, std::string_view source) { return ReadSettingsJson<TapjoySetting>(json, source); }
    static const TapjoySetting& Get() { return SettingsInstance<TapjoySetting>::Get(); }
    static const std::string& PlacementName() { return Get().m_PlacementNameOfAndroid; }
};

}
