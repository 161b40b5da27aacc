#pragma once
// SpriteManager: the game's naming and sizing rules for atlases, sprites and textures — which atlas a
// picture lives in, what its sprite or texture is called, and how it is fitted into a box — and the one
// way the screens set them on the engine's Sprite and Texture widgets: content atlases and pictures
// come from the bundles (BundleAssets) through UpdateAtlas, UpdateItem and UpdateTexture here.
#include "shell/BundleCodes.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "shell/SingletonObject.h"
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Sprite;
class Texture;
class Widget;
}

namespace game {

class SpriteManager : public SingletonObject<SpriteManager> {
public:
    QUILL_NESTED_ENUM(kBUTTON, Disable, Enable, BigEnable, BigDisable, Green, Ad, Shop)
    /// Where a content atlas is read from: the Atlas bundle, or the resource folder's copy of it (the
    /// stories played from local files).
    QUILL_NESTED_ENUM(kATLAS_SOURCE, Bundle, ResourceFolder)

    static constexpr std::string_view kCOMMON_ATLAST_NAME = "Common32";
    static constexpr std::string_view kITEM_ATLAS_NAME = "Item";
    static constexpr std::string_view kFACE_CHIP_ATLAS_NAME = "FaceChip";
    static constexpr std::string_view kSHOP_ATLAS_NAME = "Shop";
    static constexpr std::string_view kDIARY_ATLAS_NAME = "Diary";
    static constexpr std::string_view kEMOTION_ATLAS_NAME = "Emotion";
    static constexpr std::string_view kENDING_ATLAS_NAME = "Ending";
    static constexpr std::string_view kLOBBY_BUTTON_FONT = "imagefont_{0}";
    static constexpr std::string_view kSTORY_LOGO_FONT = "Episode_Start_Imagefont_{0}";
    static constexpr std::string_view kBUTTON_ENABLE = "bt_red";
    static constexpr std::string_view kBUTTON_BIG_ENABLE = "bt_red";
    static constexpr std::string_view kBUTTON_DISABLE = "bt_gray";
    static constexpr std::string_view kBUTTON_BIG_DISABLE = "bt_gray";
    static constexpr std::string_view kBUTTON_GREEN = "bt_green";
    static constexpr std::string_view kBUTTON_AD = "bt_blue";
    static constexpr std::string_view kBUTTON_SHOP = "bt_purple";
    static constexpr std::string_view kSPRITE_LOG_PLAYER = "log_box_1";
    static constexpr std::string_view kSPRITE_LOG_OTHER = "log_box_2";
    static constexpr std::string_view kSPRITE_ROOM_FACE = "MAP_FACE_";
    static constexpr std::string_view kSPRITE_DIARY_TAB = "DIARY_TAB_{0}_{1}";
    static constexpr std::string_view kSPRITE_DIARY_PROFILE = "DIARY_PROFILE_{0}";
    static constexpr std::string_view kSPRITE_EMOTION = "Emotion{0}_{1}";
    static constexpr std::string_view kSPRITE_OPEN = "_OPEN";
    static constexpr std::string_view kSPRITE_CLOSE = "_CLOSE";
    static constexpr std::string_view kSPRITE_BANNER = "_BANNER";
    static constexpr std::string_view kTEXTURE_ILLUST = "Textures/Illust/{0}";
    static constexpr std::string_view kTEXTURE_MISSION_PLACE = "Textures/BG/{0}";
    static constexpr std::string_view kTEXTURE_CHARACTER_BODY = "Textures/Character/Char_{0}/body_0";
    /// Height of the largest layout (720 × 1560): the box tall pictures are fitted into.
    static constexpr float kSCREEN_MAX_HEIGHT = 1560;

    // ---- atlases ----------------------------------------------------------------------------------
    /// The asset name of an atlas in the Atlas bundle ("Atlas/Item"; its extension is kATLAS_EXTENSION).
    static std::string AtlasAssetName(std::string_view atlasName);
    static constexpr std::string_view kATLAS_EXTENSION = ".asset";
    /// The shop's atlas for a language ("Shop_English").
    static std::string ShopAtlasName(std::string_view languageName);

    // ---- sprite names -----------------------------------------------------------------------------
    /// An item's sprite: its code in decimal ("200"); face chips and shop icons are named the same way.
    static std::string ItemSpriteName(int itemCode) { return std::to_string(itemCode); }
    static std::string DiaryProfileName(int characterIndex);
    /// "DIARY_TAB_03_ON": the index as two digits, then ON or OFF.
    static std::string DiaryTabName(int characterIndex, bool isActive);
    /// Sprite `index` (from 1) of an emotion mark: "Emotion{emotion}_{index}".
    static std::string EmotionName(int emotion, int index);
    /// directionFile + "_OPEN" for a normal ending or one that can be reached, else + "_CLOSE".
    static std::string EndingStatusName(bool isNormalType, std::string_view directionFile, bool isPossible);
    /// The banner of a package popup: the package type's name in upper case + "_BANNER".
    static std::string LobbyPackageBannerName(std::string_view shopTypeName);
    static std::string RoomFaceName(int characterCode);
    /// The log box of a script line: the other speaker's box when nameCode is 0, else the player's.
    static std::string_view ScriptLogName(int nameCode) { return nameCode == 0 ? kSPRITE_LOG_OTHER : kSPRITE_LOG_PLAYER; }
    /// A button's sprite for its state; a value without a sprite keeps `current`.
    static std::string ButtonName(kBUTTON button, std::string_view current);
    /// The two digit sprites of a number through a format like "imagefont_{0}": tens, then units.
    static std::pair<std::string, std::string> ImageFontNames(std::string_view format, int number);

    // ---- texture paths ----------------------------------------------------------------------------
    static std::string CharacterBodyPath(int characterIndex);
    static std::string MissionLocationPath(std::string_view imageName);
    /// "Textures/Illust/{name}", with "_CLOSE" appended while the illustration is locked.
    static std::string IllustPath(std::string_view imageName, bool isUnlock = true);

    // ---- sizes ------------------------------------------------------------------------------------
    /// Fits w × h into maxW × maxH keeping the aspect ratio (unchanged if it fits), in whole pixels.
    static engine::Vec2 FitToMaxSize(float maxWidth, float maxHeight, float width, float height);
    /// Fits into size × size, then scales so that the width is exactly `size`.
    static engine::Vec2 MaxHorizontalSize(float size, float width, float height);
    /// Fits into the height of the largest layout.
    static engine::Vec2 VerticalMaxSize(float width, float height) { return FitToMaxSize(kSCREEN_MAX_HEIGHT, kSCREEN_MAX_HEIGHT, width, height); }

    // ---- setting widgets --------------------------------------------------------------------------
    /// The name a Sprite shows the content atlas `atlasName` ("Item") by, when read from `source`.
    static std::string ContentAtlasName(std::string_view atlasName, kATLAS_SOURCE source = kATLAS_SOURCE::Bundle);
    /// Gives `sprite` the content atlas `atlasName` ("Item": the asset "Atlas/Item" + kATLAS_EXTENSION),
    /// keeping its sprite name. A sprite that already shows that atlas (still held: not cleared by a
    /// content reload) is left alone: nothing is read again and nothing is reassigned. False, with the sprite as it was, when the atlas cannot be read
    /// (the bundle layer logs what is missing).
    static bool UpdateAtlas(engine::Sprite& sprite, std::string_view atlasName, kATLAS_SOURCE source = kATLAS_SOURCE::Bundle);
    /// An item's picture: the Item atlas (as UpdateAtlas), the item code as the sprite name, then
    /// ShowItem's sizing. An item without a picture is logged with its code and the slot keeps its
    /// atlas, sprite and size; false then.
    static bool UpdateItem(engine::Sprite& sprite, int itemCode, bool isMakePixelPerfect = true, float size = 0);
    /// The same in the atlas the sprite already shows (a screen whose own atlas carries the item icons):
    /// the item code as the sprite name; when `isMakePixelPerfect`, the sprite's own pixels; when `size`
    /// is not 0, shrunk into size × size (UpdateMaxSize). Logged and left as it was when the atlas has
    /// no picture of the item; false then.
    static bool ShowItem(engine::Sprite& sprite, int itemCode, bool isMakePixelPerfect = true, float size = 0);
    /// Shrinks a widget into maxWidth × maxHeight keeping its aspect ratio (FitToMaxSize).
    static void UpdateMaxSize(engine::Widget& widget, float maxWidth, float maxHeight);
    static void UpdateMaxSize(engine::Widget& widget, float size) { UpdateMaxSize(widget, size, size); }
    /// Fits a widget into size × size, then scales it so that its width is exactly `size`.
    static void UpdateMaxHorizontalSize(engine::Widget& widget, float size);
    /// Shows the picture `path` + ".png" of `bundle` in `texture`; false, with the texture as it was,
    /// when the bundle has none (logged).
    static bool UpdateTexture(engine::Texture& texture, kBUNDLE bundle, std::string_view path);
    /// The picture of a mission's place ("Textures/BG/{name}" of the BG bundle).
    static bool UpdateMissionLocation(engine::Texture& texture, std::string_view imageName);
};

}
