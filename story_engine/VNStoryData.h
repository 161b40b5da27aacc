#pragma once
// The step of an episode script and every record nested in it. All fields start at zero: a member a
// script does not give reads as zero, false, empty or an empty list, and nested records always exist.
// Enumerations are stored as their numbers; a number the enumeration does not name is kept as it is
// (the layers perform no effect for it).
#include "engine/core/FastJson.h"
#include "story_engine/VNScriptData.h"
#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// Music and story sound effect started by a step ("" keeps, "1" fades out, else a name to play).
struct VNSoundData {
    std::string BGM;
    std::string SFX;
    QUILL_RECORD(VNSoundData, BGM, SFX)
};

/// Background picture of a step and how it comes in or moves.
struct VNBackgroundData {
    QUILL_NESTED_ENUM_VALUES(kEFFECT, (None, 0), (FadeOut, 1), (FadeIn, 2), (FadeInOut, 3), (FadeOutIn, 4),
        (Flicker, 5), (Tilt, 7), (ZoomIn, 8), (ZoomOut, 9), (ZoomIn3Step, 10), (ZoomOut3Step, 11),
        (ExtremeZoomIn, 12), (HorizontalRotate, 13), (VerticalRotate, 14), (Reset, 15), (LookLeft, 17),
        (LookRight, 18), (LookAround, 19))

    std::string IMAGE_NAME;
    kEFFECT EFFECT { kEFFECT::None };
    float DURATION { 0.f };
    float VALUE { 0.f };
    QUILL_RECORD(VNBackgroundData, IMAGE_NAME, EFFECT, DURATION, VALUE)
};

/// One illustration (still picture or video) of a step; matched between steps by IMAGE_NAME.
struct VNIllustData {
    QUILL_NESTED_ENUM_VALUES(kTYPE, (Illust, 0), (CutScene, 1), (Video, 2))
    QUILL_NESTED_ENUM_VALUES(kEFFECT, (None, 0), (FadeOut, 1), (FadeIn, 2), (FadeInOut, 3), (FadeOutIn, 4),
        (Tilt, 7), (ZoomIn, 8), (ZoomOut, 9), (ZoomIn3Step, 10), (ZoomOut3Step, 11), (ExtremeZoomIn, 12),
        (TurnOn, 13), (TurnOff, 14), (RotateBottomToRight, 15), (AppearLeft, 17), (AppearRight, 18))

    kTYPE TYPE { kTYPE::Illust };
    std::string IMAGE_NAME;
    kEFFECT EFFECT { kEFFECT::None };
    float DURATION { 0.f };
    int32_t POS_X { 0 };
    int32_t POS_Y { 0 };
    float VALUE { 0.f };
    QUILL_RECORD(VNIllustData, TYPE, IMAGE_NAME, EFFECT, DURATION, POS_X, POS_Y, VALUE)
};

/// The illustrations of a step. Scripts write ILLUST as one object or as an array of objects; both
/// read into this list in order.
struct VNIllustList : std::vector<VNIllustData> {
    using std::vector<VNIllustData>::vector;
};

/// A full-screen picture or effect over everything.
struct VNScreenData {
    QUILL_NESTED_ENUM_VALUES(kEFFECT, (None, 0), (FadeOut, 1), (FadeIn, 2), (FadeInOut, 3), (FadeOutIn, 4),
        (Flicker, 5), (FlashOut, 7), (Bounce, 13), (Shaking, 21))

    std::string IMAGE_NAME;
    kEFFECT EFFECT { kEFFECT::None };
    float DURATION { 0.f };
    float VALUE { 0.f };
    QUILL_RECORD(VNScreenData, IMAGE_NAME, EFFECT, DURATION, VALUE)
};

/// The character on screen during a step: body, face, mouth, emotion mark, effect and position.
struct VNCharacterData {
    QUILL_NESTED_ENUM_VALUES(kEFFECT, (None, 0), (FadeOut, 1), (FadeIn, 2), (ZoomIn, 8), (ZoomOut, 9))
    QUILL_NESTED_ENUM_VALUES(kPOSITION, (Center, 0), (Left, 1), (Right, 2), (Torso, 3))

    int32_t CODE { 0 };
    int32_t BODY { 0 };
    int32_t FACE { 0 };
    bool MOUTH { false };
    int32_t EMOTION { 0 };
    kEFFECT EFFECT { kEFFECT::None };
    kPOSITION POSITION { kPOSITION::Center };
    float DURATION { 0.f };
    QUILL_RECORD(VNCharacterData, CODE, BODY, FACE, MOUTH, EMOTION, EFFECT, POSITION, DURATION)
};

/// The characters of a step: empty, or the one character its CHARACTER object names. Scripts write a
/// single object (a step shows at most one character); an array there is a reading error.
struct VNCharacterList : std::vector<VNCharacterData> {
    using std::vector<VNCharacterData>::vector;
};

/// The choice group a step opens after its line (0: none) and its time limit in seconds (0: none).
struct VNStorySelectData {
    int32_t GROUP_CODE { 0 };
    float TIME_LIMIT { 0.f };
    QUILL_RECORD(VNStorySelectData, GROUP_CODE, TIME_LIMIT)
};

/// The inference group a step offers after its line (0: none) and the picture tapped on.
struct VNStoryInferenceData {
    int32_t GROUP_CODE { 0 };
    std::string IMAGE_NAME;
    float TIME_LIMIT { 0.f };
    QUILL_RECORD(VNStoryInferenceData, GROUP_CODE, IMAGE_NAME, TIME_LIMIT)
};

/// A reward: in a step (ITEM_CODE 0 means none) or in an answer's REWARD list.
struct VNRewardData {
    int32_t TYPE { 0 };
    int32_t ITEM_CODE { 0 };
    int32_t QTY { 0 };
    QUILL_RECORD(VNRewardData, TYPE, ITEM_CODE, QTY)
};

/// One tap area of an inference group, in game-screen units from the top-left corner, y downwards.
struct VNInferenceData {
    int32_t GROUP_CODE { 0 };
    int32_t INDEX { 0 };
    int32_t X { 0 };
    int32_t Y { 0 };
    int32_t WIDTH { 0 };
    int32_t HEIGHT { 0 };
    QUILL_RECORD(VNInferenceData, GROUP_CODE, INDEX, X, Y, WIDTH, HEIGHT)
};

/// One step of an episode script. Steps are found by INDEX (1, 2, 3 ...), never by array position.
struct VNStoryData {
    QUILL_NESTED_ENUM_VALUES(kESCAPE, (None, 0), (Prologue, 1), (Failure, 2))

    int32_t INDEX { 0 };
    VNSoundData SOUND;
    int32_t VIB { 0 };
    VNBackgroundData BG;
    VNIllustList ILLUST;
    VNScriptData SCRIPT;
    VNScreenData SCREEN_EFFECT;
    VNStorySelectData SELECT;
    VNCharacterList CHARACTER;
    VNStoryInferenceData INFERENCE;
    VNRewardData REWARD;
    kESCAPE ESCAPE { kESCAPE::None };
    QUILL_RECORD(VNStoryData, INDEX, SOUND, VIB, BG, ILLUST, SCRIPT, SCREEN_EFFECT, SELECT, CHARACTER,
        INFERENCE, REWARD, ESCAPE)
};

}

// ---- JSON forms of the two step lists, for both readers ------------------------------------------

template<> struct engine::JsonCodec<game::VNIllustList> {
    /// Written as an array always; read from an array or from one object.
    static engine::Json Write(const game::VNIllustList& list);
    static void Read(const engine::Json& j, game::VNIllustList& list, engine::JsonReadContext& ctx);
};

template<> struct engine::FastJsonCodec<game::VNIllustList> {
    static void Read(engine::FastValue v, game::VNIllustList& list, engine::JsonReadContext& ctx);
};

template<> struct engine::JsonCodec<game::VNCharacterList> {
    /// Written as the single object, or null when there is no character (null also reads as none).
    static engine::Json Write(const game::VNCharacterList& list);
    static void Read(const engine::Json& j, game::VNCharacterList& list, engine::JsonReadContext& ctx);
};

template<> struct engine::FastJsonCodec<game::VNCharacterList> {
    static void Read(engine::FastValue v, game::VNCharacterList& list, engine::JsonReadContext& ctx);
};
