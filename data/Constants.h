/*
 * Gives one name to each number and path that several parts of the game must agree on. The values
 * are of different sorts: some are used as they stand, such as the item codes, while the VALUE
 * keys only say which table row holds the real figure. Request numbers have meaning only together
 * with their family, and template paths still need their file ending. All members are static
 * constexpr and therefore inline, so including the header in many sources makes no duplicate
 * definitions.
 */
#pragma once
// Fixed values shared by the whole game: the app version, the item codes with rules of their own, the
// row keys of the tuning-value table, the request type numbers of the server protocol and the template
// paths of every screen and widget.
#include <cstdint>
#include <string_view>

namespace game {

/// Class-wide constants; never instantiated.
class Constants {
public:
    // Leaves the class as a mere scope: an attempt to create one fails to compile.
    Constants() = delete;

    // UIBundle compares this with the server's ESSENTIAL_VERSION before it touches a bundle. At
    // 15, a server value of 16 shows the update popup, while 15 or less lets the update run. It is
    // separate from the bundle version, which the server data supplies.
    static constexpr int32_t kVERSION = 15;
    // The gems. The account rules grant this code for the shop advertisement, the offerwall,
    // advertisement bundles 0 and 4 and one type of gift code.
    static constexpr int32_t kITEM_CASH = 200;
    // Advertisement bundle 1 grants ten of these, and one type of gift code grants its own amount.
    static constexpr int32_t kITEM_HINT = 201;
    static constexpr int32_t kERROR_DUPLICATE_ACCESS = 9000;

    // ---- rows of the VALUE table (TableManager::GetValue); times in seconds, prices in gems ------
    static constexpr int32_t kVALUE_DAILY_SHOP_AD_REWARD = 30000;
    // The row holds seconds, but ShopRewardedAd stores the end of the cooldown in milliseconds and
    // multiplies by 1000: a row of 60 ends 60000 after now.
    static constexpr int32_t kVALUE_DAILY_SHOP_AD_DELAY = 30001;
    // Editing this row moves the gallery along with the rooms. To part them, one of the two names
    // needs a key and a row of its own.
    static constexpr int32_t kVALUE_UNLOCK_ROOM = 30002;
    /// The same row as the rooms: both open after the same episode.
    static constexpr int32_t kVALUE_UNLOCK_GALLERY = 30002;
    // A time in seconds, so it has to be multiplied by 1000 before it is added to a millisecond
    // clock such as the one the account rules take.
    static constexpr int32_t kVALUE_MISSION_NEED_TIME = 30003;
    static constexpr int32_t kVALUE_MISSION_CHANGE_PRICE = 30004;
    static constexpr int32_t kVALUE_MISSION_CHANGE_AD_COOLDOWN = 30005;
    static constexpr int32_t kVALUE_MISSION_REDUCTION_AD_TIME = 30006;
    static constexpr int32_t kVALUE_MISSION_REDUCTION_AD_COOLDOWN = 30007;
    // Neighbouring keys differ in unit: this row is a price in gems, the next one a time in
    // seconds. Both are plain int32_t keys, so a mix-up compiles and still yields a number.
    static constexpr int32_t kVALUE_MISSION_REDUCTION_PRICE = 30008;
    static constexpr int32_t kVALUE_MISSION_REDUCTION_TIME = 30009;
    // Key 30010 has no name here, so the keys are not a gapless range to loop over or to count up
    // from a base.
    static constexpr int32_t kVALUE_START_AD_IS_EPISODE_INDEX = 30011;
    static constexpr int32_t kVALUE_MAIN_EPISODE_REWARD = 30012;
    static constexpr int32_t kVALUE_MAIN_EPISODE_REWARD_AD = 30013;
    static constexpr int32_t kVALUE_FAVOR_SMALL = 30014;
    static constexpr int32_t kVALUE_FAVOR_MIDDLE = 30015;

    // ---- request types of the server protocol; numbers restart in each family --------------------
    static constexpr int32_t kAPI_TYPE_USER_GET_ALL = 1;
    // The user family jumps from 1 to 4. Keep each value written out, since numbering by position
    // would change the type of a request.
    static constexpr int32_t kAPI_TYPE_USER_REVIEW = 4;
    static constexpr int32_t kAPI_TYPE_USER_TUTORIAL_CLEAR = 5;
    // The suffix belongs to the name alone and does not enter the value, which is 6.
    static constexpr int32_t kAPI_TYPE_USER_ATTENDANCE_V2 = 6;
    static constexpr int32_t kAPI_TYPE_USER_ACCOUNT_DROP = 7;
    static constexpr int32_t kAPI_TYPE_USER_LOBBY_CHARACTER = 8;
    // The count starts over, so this equals kAPI_TYPE_USER_GET_ALL. A type number alone does not
    // identify a request and must travel or be compared with its family.
    static constexpr int32_t kAPI_TYPE_ILLUST_OBTAIN = 1;
    static constexpr int32_t kAPI_TYPE_ILLUST_CHECK = 2;
    static constexpr int32_t kAPI_TYPE_MAIL_OPEN = 1;
    static constexpr int32_t kAPI_TYPE_MAIL_OBTAIN = 2;
    // An example of the overlap: 3 is also kAPI_TYPE_STORY_SELECT_BUY, kAPI_TYPE_SHOP_REWARDED_AD
    // and kAPI_TYPE_MISSION_REDUCTION. A switch over types of mixed families would not compile
    // with two of them as cases.
    static constexpr int32_t kAPI_TYPE_MAIL_DELETE = 3;
    static constexpr int32_t kAPI_TYPE_STORY_CLEAR_V4 = 1;
    static constexpr int32_t kAPI_TYPE_STORY_SEND_GIFT = 2;
    static constexpr int32_t kAPI_TYPE_STORY_SELECT_BUY = 3;
    static constexpr int32_t kAPI_TYPE_STORY_SELECT_REWARD = 4;
    static constexpr int32_t kAPI_TYPE_STORY_START = 5;
    static constexpr int32_t kAPI_TYPE_STORY_INPUT_NAME = 6;
    static constexpr int32_t kAPI_TYPE_STORY_RESET = 7;
    static constexpr int32_t kAPI_TYPE_STORY_USE_HINT = 8;
    static constexpr int32_t kAPI_TYPE_STORY_SKIP = 9;
    // The story family runs from 1 to 10 without a gap, so a further type would take 11.
    static constexpr int32_t kAPI_TYPE_STORY_OBTAIN_EPISODE_REWARD = 10;
    // The shop numbers named here start at 3 and end at 7. A new type goes after 7, because 1 and
    // 2 are left without a name and should not be taken as free.
    static constexpr int32_t kAPI_TYPE_SHOP_REWARDED_AD = 3;
    static constexpr int32_t kAPI_TYPE_SHOP_OFFERWALL = 4;
    /// Ours, so that a game server hears of every grant: a shop purchase, an advertisement's bundle,
    /// a redeemed gift code.
    static constexpr int32_t kAPI_TYPE_SHOP_PURCHASE = 5;
    static constexpr int32_t kAPI_TYPE_SHOP_AD_REWARD = 6;
    static constexpr int32_t kAPI_TYPE_SHOP_GIFT_CODE = 7;
    static constexpr int32_t kAPI_TYPE_MISSION_START = 1;
    static constexpr int32_t kAPI_TYPE_MISSION_CHANGE = 2;
    static constexpr int32_t kAPI_TYPE_MISSION_REDUCTION = 3;
    static constexpr int32_t kAPI_TYPE_MISSION_COMPLETE = 4;
    static constexpr int32_t kAPI_TYPE_MISSION_FREE_CHANGE = 5;
    // This family starts at 0, so 0 is a real type and cannot serve as a mark for "no request".
    static constexpr int32_t kAPI_TYPE_CHEAT_DROP_ACCOUNT = 0;
    static constexpr int32_t kAPI_TYPE_CHEAT_STORY = 1;

    // ---- templates of the screens and widgets in the resource folder (+ ".json") ---------------
    static constexpr std::string_view kPREFAB_UI_ATTENDANCE = "Prefabs/UI/Attendance/UIAttendance";
    // A string_view cannot be joined to ".json" with a plus sign directly; build a std::string
    // from it first. The view points at a literal, so it stays valid for the whole run and can be
    // kept or passed by value.
    static constexpr std::string_view kPREFAB_UI_BUNDLE = "Prefabs/UI/Bundle/UIBundle";
    static constexpr std::string_view kPREFAB_UI_COMMON_ASSET_DIRECTION = "Prefabs/UI/Common/UIAssetDirection";
    static constexpr std::string_view kPREFAB_UI_COMMON_FADE = "Prefabs/UI/Common/UIFade";
    static constexpr std::string_view kPREFAB_UI_COMMON_FAVOR_EFFECT = "Prefabs/UI/Common/UIFavorEffect";
    static constexpr std::string_view kPREFAB_UI_COMMON_ITEM_POPUP = "Prefabs/UI/Common/UIItemPopup";
    static constexpr std::string_view kPREFAB_UI_COMMON_NETWORK_PROGRESS = "Prefabs/UI/Common/UINetworkProgress";
    static constexpr std::string_view kPREFAB_UI_COMMON_TOAST = "Prefabs/UI/Common/UIToast";
    // The file name is spelled with a small b although the constant separates the words. Paths
    // cannot be derived from the constants' names, and the letter case counts on a case-sensitive
    // file system.
    static constexpr std::string_view kPREFAB_UI_COMMON_TOP_BAR = "Prefabs/UI/Common/UITopbar";
    static constexpr std::string_view kPREFAB_UI_COMMON_TOUCH_EFFECT = "Prefabs/UI/Common/UITouchEffect";
    static constexpr std::string_view kPREFAB_UI_COMMON_TOUCH_IGNORE = "Prefabs/UI/Common/UITouchIgnore";
    // Ends in "PopUp" with a capital U, unlike the other popup templates here, which end in
    // "Popup".
    static constexpr std::string_view kPREFAB_UI_COMMON_CURRENCY_SALE_POPUP = "Prefabs/UI/Common/UICurrencySalePopUp";
    static constexpr std::string_view kPREFAB_UI_COMMON_SHADOW_CURTAIN = "Prefabs/UI/Common/UIShadowCurtain";
    static constexpr std::string_view kPREFAB_UI_DIARY = "Prefabs/UI/Diary/UIDiary";
    static constexpr std::string_view kPREFAB_UI_DIARY_ILLUST = "Prefabs/UI/Diary/UIDiaryIllust";
    static constexpr std::string_view kPREFAB_UI_DIARY_TAB = "Prefabs/UI/Diary/UIDiaryTab";
    // The file name does not repeat its folder: the diary's slot is UIGallerySlot, not
    // UIDiaryGallerySlot.
    static constexpr std::string_view kPREFAB_UI_DIARY_GALLERY_SLOT = "Prefabs/UI/Diary/UIGallerySlot";
    static constexpr std::string_view kPREFAB_UI_ENDING = "Prefabs/UI/Ending/UIEnding";
    static constexpr std::string_view kPREFAB_UI_ENDING_ILLUST = "Prefabs/UI/Ending/UIEndingIllust";
    static constexpr std::string_view kPREFAB_UI_LOBBY = "Prefabs/UI/Lobby/UILobby";
    static constexpr std::string_view kPREFAB_UI_LOBBY_NAV = "Prefabs/UI/Lobby/UILobbyNav";
    static constexpr std::string_view kPREFAB_UI_LOBBY_PACKAGE_POPUP = "Prefabs/UI/Lobby/UILobbyPackagePopup";
    static constexpr std::string_view kPREFAB_UI_LOBBY_FREE_CHARGE_POPUP = "Prefabs/UI/Lobby/UIFreeChargePopup";
    static constexpr std::string_view kPREFAB_UI_LOBBY_FREE_CHARGE_BUTTON = "Prefabs/UI/Lobby/UIFreeChargeButton";
    static constexpr std::string_view kPREFAB_UI_MAIL = "Prefabs/UI/Mail/UIMail";
    static constexpr std::string_view kPREFAB_UI_MAIL_POPUP = "Prefabs/UI/Mail/UIMailPopup";
    static constexpr std::string_view kPREFAB_UI_MAIL_REWARD_SLOT = "Prefabs/UI/Mail/UIMailRewardSlot";
    static constexpr std::string_view kPREFAB_UI_MAIL_SLOT = "Prefabs/UI/Mail/UIMailSlot";
    // A template of its own, not a prefix for the popups below: appending a name to it would not
    // give one of their paths.
    static constexpr std::string_view kPREFAB_UI_POPUP = "Prefabs/UI/Popup/UIPopup";
    static constexpr std::string_view kPREFAB_UI_MISSION = "Prefabs/UI/Mission/UIMission";
    static constexpr std::string_view kPREFAB_UI_MISSION_CHANGE = "Prefabs/UI/Mission/UIMissionChange";
    static constexpr std::string_view kPREFAB_UI_POPUP_CHARACTER = "Prefabs/UI/Popup/UICharacterPopup";
    static constexpr std::string_view kPREFAB_UI_POPUP_CUSTOM_BUTTON = "Prefabs/UI/Popup/UICustomButton";
    static constexpr std::string_view kPREFAB_UI_POPUP_EPISODE_REWARD_POPUP = "Prefabs/UI/Popup/UIEpisodeRewardPopup";
    static constexpr std::string_view kPREFAB_UI_POPUP_INPUT_NAME = "Prefabs/UI/Popup/UIInputName";
    static constexpr std::string_view kPREFAB_UI_POPUP_PRIVACY = "Prefabs/UI/Popup/UIPrivacyPopup";
    // The folder is Popup although the constant's name does not say so, so look for the file by
    // its path.
    static constexpr std::string_view kPREFAB_UI_RESTORE_ACCOUNT = "Prefabs/UI/Popup/UIRestoreAccount";
    static constexpr std::string_view kPREFAB_UI_ROOM_GIFT_SLOT = "Prefabs/UI/Room/UIGiftSlot";
    static constexpr std::string_view kPREFAB_UI_ROOM = "Prefabs/UI/Room/UIRoom";
    static constexpr std::string_view kPREFAB_UI_ROOM_INFO = "Prefabs/UI/Room/UIRoomInfo";
    static constexpr std::string_view kPREFAB_UI_ROOM_SLOT = "Prefabs/UI/Room/UIRoomSlot";
    static constexpr std::string_view kPREFAB_UI_ROOM_SPECIAL_SELECTOR = "Prefabs/UI/Room/UISpecialSelector";
    static constexpr std::string_view kPREFAB_UI_SETTING = "Prefabs/UI/Setting/UISetting";
    static constexpr std::string_view kPREFAB_UI_SETTING_ACCOUNT_LINK = "Prefabs/UI/Setting/UIAccountLink";
    // Written as one word here, while the slot in the next constant keeps the underscore.
    static constexpr std::string_view kPREFAB_UI_SETTING_LANGUAGEPOPUP = "Prefabs/UI/Setting/UILanguagePopup";
    static constexpr std::string_view kPREFAB_UI_SETTING_LANGUAGE_SLOT = "Prefabs/UI/Setting/UILanguageSlot";
    static constexpr std::string_view kPREFAB_UI_SHOP = "Prefabs/UI/Shop/UIShop";
    static constexpr std::string_view kPREFAB_UI_SHOP_ITEM_SLOT = "Prefabs/UI/Shop/UIShopItemSlot";
    static constexpr std::string_view kPREFAB_UI_SHOP_PACKAGE_SLOT = "Prefabs/UI/Shop/UIShopPackageSlot";
    // Differs from the path above by one word, and the tooltip below continues the same name. Both
    // slots have the same type and compile in each other's place, so check the whole name when
    // using one.
    static constexpr std::string_view kPREFAB_UI_SHOP_PACKAGE_ITEM_SLOT = "Prefabs/UI/Shop/UIShopPackageItemSlot";
    static constexpr std::string_view kPREFAB_UI_SHOP_PACKAGE_ITEM_TOOL_TIP = "Prefabs/UI/Shop/UIShopPackageItemToolTip";
    static constexpr std::string_view kPREFAB_UI_STORY_DEBUG = "Prefabs/UI/Story/UIDebug";
    static constexpr std::string_view kPREFAB_UI_STORY_ILLUST = "Prefabs/UI/Story/UIIllust";
    static constexpr std::string_view kPREFAB_UI_STORY_ILLUST_SLOT = "Prefabs/UI/Story/UIIllustSlot";
    static constexpr std::string_view kPREFAB_UI_STORY_LOG = "Prefabs/UI/Story/UILog";
    static constexpr std::string_view kPREFAB_UI_STORY_LOG_SLOT = "Prefabs/UI/Story/UILogSlot";
    static constexpr std::string_view kPREFAB_UI_STORY_BACKGROUND = "Prefabs/UI/Story/UIBackground";
    // The character shown in the story, not to be confused with UICharacterPopup in the Popup
    // folder.
    static constexpr std::string_view kPREFAB_UI_STORY_CHARACTER = "Prefabs/UI/Story/UICharacter";
    static constexpr std::string_view kPREFAB_UI_STORY_SCREEN_EFFECT = "Prefabs/UI/Story/UIScreenEffect";
    static constexpr std::string_view kPREFAB_UI_STORY_SCRIPT = "Prefabs/UI/Story/UIScript";
    static constexpr std::string_view kPREFAB_UI_STORY_SELECT = "Prefabs/UI/Story/UISelect";
    static constexpr std::string_view kPREFAB_UI_STORY_SELECT_TIMER = "Prefabs/UI/Story/UISelectTimer";
    static constexpr std::string_view kPREFAB_UI_STORY_OPTION = "Prefabs/UI/Story/UIStoryOption";
    static constexpr std::string_view kPREFAB_UI_STORY_LOGO = "Prefabs/UI/Story/UIStoryLogo";
    static constexpr std::string_view kPREFAB_UI_NOTICE = "Prefabs/UI/Notice/UINotice";
    static constexpr std::string_view kPREFAB_UI_TITLE = "Prefabs/UI/Title/UITitle";
    // A further template is added the same way, with the path below the resource folder, forward
    // slashes and no file ending.
    static constexpr std::string_view kPREFAB_UI_TUTORIAL = "Prefabs/UI/Tutorial/UITutorial";
};

}
