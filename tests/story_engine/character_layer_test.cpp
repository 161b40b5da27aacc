// The character layer through its real templates: the body with the face painted in, the eye and mouth
// frames, the four positions (drawn and sampled), the four effects played to the end and finished early,
// and missing pictures that leave the step going on.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "shell/PoolManager.h"
#include "story_engine/UIBaseCharacter.h"
#include "story_engine/VNTools.h"
#include "tests/story_engine/support/StoryLayerTestSupport.h"
#include <gtest/gtest.h>

using namespace storytest;
using game::VNCharacterData;

namespace {

// The character layer is fed one character at a time and its slot is read back after a chosen
// number of frames. ShowCharacter passes the data to UpdateUI with a callback that counts into
// m_Ends, so a test can tell both when a step may continue and that it was told once. The effect
// table runs twice, played to the end and cut short by FinishDirection. Other tests edit the
// pooled slot or the data to reach missing and misplaced pictures, and the position tests draw the
// scene and sample pixels with the colours below.
constexpr uint32_t kBody = kBodyColor;
constexpr uint32_t kFace = kFaceColor;
constexpr uint32_t kEyes = kEyesColor;
constexpr uint32_t kMouth = kMouthColor;
class CharacterLayerTest : public StoryLayerTest {
protected:
    void SetUp() override
    {
        StoryLayerTest::SetUp();
        WriteCharacterPictures(m_Temp);
        GM().Push<game::UIBaseCharacter>("Prefabs/UI/Story/UICharacter");
        m_Layer = GM().GetObject<game::UIBaseCharacter>();
        ASSERT_NE(m_Layer, nullptr);
        // The layer starts hidden, so the UpdateUI in a test is what brings it up.
        m_Layer->Hide();
    }
    /// Shows one character; the end callback counts into m_Ends.
    game::UIBaseCharacterSlot* ShowCharacter(VNCharacterData data)
    {
        game::VNCharacterList list { data };
        m_Layer->UpdateUI(list, 0, [this] { ++m_Ends; });
        // The slot belongs to the layer's pool and may be handed out again by a later call; null
        // means that no slot is in use.
        return m_Layer->Slots().empty() ? nullptr : m_Layer->Slots().front();
    }
    // The defaults lead to body_2 and face_4 in Char_3. A duration of 0 takes the effect's own
    // default length.
    static VNCharacterData Character(VNCharacterData::kEFFECT effect = VNCharacterData::kEFFECT::None, float duration = 0,
        VNCharacterData::kPOSITION position = VNCharacterData::kPOSITION::Center)
    {
        VNCharacterData d;
        d.CODE = 3;
        d.BODY = 2;
        d.FACE = 4;
        d.EFFECT = effect;
        d.DURATION = duration;
        d.POSITION = position;
        return d;
    }
    game::UIBaseCharacter* m_Layer { nullptr };
    // Counts on over several ShowCharacter calls in one test; it is not reset between them.
    int m_Ends { 0 };
};

// The zooms scale different nodes: ZoomIn the body's, ZoomOut the whole slot's.
enum class Watched { BodyAlpha, BodyScale, SlotScale };

struct EffectCase {
    const char* name;
    VNCharacterData::kEFFECT effect;
    float duration;
    Watched watched;
    float start;       // right after UpdateUI
    // Frames to run before comparing with mid; 0 compares right after UpdateUI.
    int midFrames;
    float mid;
    // 0 means that the end is reported inside UpdateUI, with no frame in between.
    int totalFrames;   // frames until the end callback
    float end;
};

void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

float Read(game::UIBaseCharacterSlot& slot, Watched w)
{
    switch (w) {
    case Watched::BodyAlpha: return slot.m_TextureOfBody->Alpha();
    case Watched::BodyScale: return slot.m_TextureOfBody->GetNode()->LocalScale().x;
    case Watched::SlotScale: return slot.GetNode()->LocalScale().x;
    }
    // Reached only by a value outside the enumeration; it gives the function a result on that path
    // too.
    return 0;
}

class CharacterEffects : public CharacterLayerTest, public testing::WithParamInterface<EffectCase> { };

}

TEST_P(CharacterEffects, PlayedToTheEnd)
{
    const auto& c = GetParam();
    auto* slot = ShowCharacter(Character(c.effect, c.duration));
    ASSERT_NE(slot, nullptr);
    EXPECT_FLOAT_EQ(Read(*slot, c.watched), c.start);
    Frames(c.midFrames);
    EXPECT_FLOAT_EQ(Read(*slot, c.watched), c.mid);
    // Cases that end at once have already counted their end, so the checks for a running effect
    // would fail for them.
    if (c.totalFrames > 0) {
        EXPECT_EQ(m_Ends, 0);
        EXPECT_TRUE(m_Layer->IsEnableDirection());
        // For FadeInDefault this is 8 - 4 - 1 = 3 frames, which stops at frame 7; the single frame
        // after it must bring the end.
        Frames(c.totalFrames - c.midFrames - 1);
        EXPECT_EQ(m_Ends, 0) << "one frame before the end";
        Frames(1);
    }
    EXPECT_EQ(m_Ends, 1);
    EXPECT_FLOAT_EQ(Read(*slot, c.watched), c.end);
    EXPECT_FALSE(slot->IsProgress());
    EXPECT_FALSE(m_Layer->EnableDirection());
    Frames(3);
    EXPECT_EQ(m_Ends, 1) << "the end is reported once";
}

TEST_P(CharacterEffects, FinishedEarlyByATouch)
{
    const auto& c = GetParam();
    auto* slot = ShowCharacter(Character(c.effect, c.duration));
    ASSERT_NE(slot, nullptr);
    Frames(1);
    // A case that had already ended gets no second end from this call, which is why m_Ends is 1
    // throughout the table.
    m_Layer->FinishDirection();
    EXPECT_EQ(m_Ends, 1);
    EXPECT_FLOAT_EQ(Read(*slot, c.watched), c.end);
    EXPECT_FALSE(slot->IsProgress());
    // Two frames past the natural end, so an effect still running would have changed the value or
    // reported again.
    Frames(c.totalFrames + 2);
    EXPECT_FLOAT_EQ(Read(*slot, c.watched), c.end) << "the stopped effect does not go on";
    EXPECT_EQ(m_Ends, 1);
    // A zoom cut short must still leave the body with the top pivot it has when shown without an
    // effect.
    if (c.effect == VNCharacterData::kEFFECT::ZoomIn || c.effect == VNCharacterData::kEFFECT::ZoomOut) {
        EXPECT_EQ(slot->m_TextureOfBody->Pivot(), game::UIBaseCharacterSlot::kPIVOT_TOP);
    }
}

using E = VNCharacterData::kEFFECT;
INSTANTIATE_TEST_SUITE_P(Table, CharacterEffects,
    testing::Values(EffectCase { "FadeOutDefault", E::FadeOut, 0, Watched::BodyAlpha, 1, 4, 0.5f, 8, 0 },
        EffectCase { "FadeInDefault", E::FadeIn, 0, Watched::BodyAlpha, 0, 4, 0.5f, 8, 1 },
        EffectCase { "FadeInTwoSeconds", E::FadeIn, 2, Watched::BodyAlpha, 0, 4, 0.25f, 16, 1 },
        EffectCase { "ZoomIn", E::ZoomIn, 0, Watched::BodyScale, 1, 4, 1.25f, 8, 1.5f },
        EffectCase { "ZoomOut", E::ZoomOut, 0, Watched::SlotScale, 1.5f, 2, 1.375f, 8, 1 },
        EffectCase { "FadeOutLimitedEndsAtOnce", E::FadeOut, -1, Watched::BodyAlpha, 0, 0, 0, 0, 0 },
        EffectCase { "NoneContinuesAtOnce", E::None, 0, Watched::BodyAlpha, 1, 0, 1, 0, 1 },
        EffectCase { "OutsideTheEnumerationDoesNothing", E(57), 0, Watched::BodyAlpha, 1, 0, 1, 0, 1 }),
    [](const testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

TEST_F(CharacterLayerTest, BodyWithThePaintedFaceEyesAndMouth)
{
    auto* slot = ShowCharacter(Character());
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(m_Ends, 1) << "no effect: the step continues at once";
    auto* body = slot->m_TextureOfBody.Get();
    EXPECT_TRUE(body->Enabled());
    EXPECT_NE(body->CodeTexture(), nullptr) << "the composed picture is shown";
    EXPECT_EQ(body->Width(), 200);
    EXPECT_EQ(body->Height(), 400);
    EXPECT_EQ(body->Pivot(), game::UIBaseCharacterSlot::kPIVOT_TOP);
    // The face widget moves to the face's place, 290 below the body's top, so the eyes and mouth
    // line up with the painted face.
    EXPECT_EQ(slot->m_WidgetOfFace->GetNode()->LocalPosition(), (engine::Vec3 { 0, -290, 0 }));
    EXPECT_TRUE(slot->IsEyesImg());
    EXPECT_TRUE(slot->IsActiveMouth());
    // The number comes from the element's address within the array, so the loop must take
    // references; the first element gives eyes_1.
    for (auto& eyes : slot->m_TextureOfEyes)
        EXPECT_EQ(eyes->Path(), "Textures/Character/Char_3/eyes_" + std::to_string(&eyes - &slot->m_TextureOfEyes[0] + 1) + ".png");
    for (auto& mouth : slot->m_TextureOfMouth)
        EXPECT_TRUE(mouth->Enabled());
}

TEST_F(CharacterLayerTest, WithoutAFacePositionThePlainBodyStays)
{
    auto* slot = ShowCharacter(Character());
    ASSERT_NE(slot, nullptr);
    // Changes the live slot, which works because the next call gets this same slot from the pool.
    // It also shows that the earlier composed picture and face offset are cleared on reuse.
    slot->m_ListOfFacePosition.clear();
    auto* again = ShowCharacter(Character());   // the pool hands the same slot back
    ASSERT_EQ(again, slot);
    EXPECT_EQ(slot->m_TextureOfBody->CodeTexture(), nullptr);
    EXPECT_EQ(slot->m_TextureOfBody->Path(), "Textures/Character/Char_3/body_2.png");
    EXPECT_EQ(slot->m_WidgetOfFace->GetNode()->LocalPosition(), (engine::Vec3 {}));
}

TEST_F(CharacterLayerTest, FaceZeroWithoutAPictureLeavesThePlainBody)
{
    auto data = Character();
    data.FACE = 0;
    auto* slot = ShowCharacter(data);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->m_TextureOfBody->Path(), "Textures/Character/Char_3/body_2.png");
    EXPECT_EQ(slot->m_TextureOfBody->CodeTexture(), nullptr);
    EXPECT_FALSE(m_Log.Contains("face_0")) << "face 0 is no picture: nothing is looked for, no error is logged";
}

TEST_F(CharacterLayerTest, MouthClosedLoadsNoMouthFrames)
{
    auto data = Character();
    // The flag means closed: true keeps the mouth frames from being loaded.
    data.MOUTH = true;
    auto* slot = ShowCharacter(data);
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->IsActiveMouth());
    for (auto& mouth : slot->m_TextureOfMouth)
        EXPECT_EQ(mouth->Path(), "");
}

TEST_F(CharacterLayerTest, MissingBodyIsLoggedByNameAndTheStepGoesOn)
{
    auto data = Character(E::FadeIn);
    data.BODY = 9;
    auto* slot = ShowCharacter(data);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(m_Log.Contains("Textures/Character/Char_3/body_9.png"));
    EXPECT_FALSE(slot->m_TextureOfBody->Enabled());
    // The fade still takes its 8 frames on the disabled body, and its end lets the step continue.
    Frames(8);
    EXPECT_EQ(m_Ends, 1);
}

TEST_F(CharacterLayerTest, FaceReachingOutsideTheBodyIsWarnedAndClipped)
{
    auto* slot = ShowCharacter(Character());
    ASSERT_NE(slot, nullptr);
    slot->m_ListOfFacePosition = { { 3, { 0, 0 } } };   // centred on the top edge: half of it above
    ShowCharacter(Character());
    EXPECT_TRUE(m_Log.Contains("face Textures/Character/Char_3/face_4 of character 3 reaches outside body Textures/Character/Char_3/body_2"));
    // The overhang gives a warning and not a refusal: the composed picture is used all the same.
    EXPECT_NE(slot->m_TextureOfBody->CodeTexture(), nullptr);
}

TEST_F(CharacterLayerTest, EmptyListHidesTheLayerAndReturnsTheSlots)
{
    ShowCharacter(Character(E::FadeIn));
    ASSERT_EQ(m_Layer->Slots().size(), 1u);
    game::VNCharacterList none;
    m_Layer->UpdateUI(none, 0, [this] { ++m_Ends; });
    // The fade was still running and had reported nothing. The one end comes from the empty list;
    // the interrupted fade adds none.
    EXPECT_EQ(m_Ends, 1);
    EXPECT_TRUE(m_Layer->Slots().empty());
    EXPECT_FALSE(m_Layer->GetNode()->ActiveSelf());
    EXPECT_EQ(game::PoolManager::Instance()->IdleCount<game::UIBaseCharacterSlot>(), 1u);
}

struct PositionCase {
    VNCharacterData::kPOSITION position;
    float x, top;   // the slot's position: the body's top centre
};

void PrintTo(const PositionCase& c, std::ostream* os) { *os << engine::EnumName(c.position); }

class CharacterPositions : public CharacterLayerTest, public testing::WithParamInterface<PositionCase> { };

TEST_P(CharacterPositions, ScreenshotShowsBodyFaceEyesAndOpenMouth)
{
    const auto& c = GetParam();
    auto* slot = ShowCharacter(Character(E::None, 0, c.position));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetNode()->LocalPosition(), (engine::Vec3 { c.x, c.top, 0 }));
    slot->m_RootOfMouth->SetActive(true);   // what the talking slot does while the line types
    Step(kStep);
    // Local units are screen pixels on a 720 × 1280 screen, y up from the centre.
    auto screenX = [&](float dx) { return int(360 + c.x + dx); };
    // For Center, dy -390 gives 640 - (520 - 390) = 510; for Torso, whose top is at 400, it gives
    // 630.
    auto screenY = [&](float dy) { return int(640 - (c.top + dy)); };
    // The comma operator draws first and then reads, so the surface holds this frame.
    SDL_Surface* frame = (m_Renderer->DrawScene(*m_Scene, true), m_Renderer->ReadPixels());
    ASSERT_NE(frame, nullptr);
    // A row outside the screen gives 0, which has no alpha and so fails even against opaque black.
    auto at = [&](int x, int y) { return (y >= 0 && y < 1280) ? PixelOf(frame, x, y) : 0u; };
    // The body is 200 x 400 and hangs from its top centre, so (80, -390) lies just inside its
    // lower right corner.
    EXPECT_EQ(at(screenX(80), screenY(-390)), kBody) << "lower body";
    EXPECT_EQ(at(screenX(15), screenY(-290)), kFace) << "face painted at its position";
    EXPECT_EQ(at(screenX(0), screenY(-290 + 12)), kEyes) << "eyes";
    EXPECT_EQ(at(screenX(0), screenY(-290 - 49)), kMouth) << "open mouth";
    // 150 is beyond the body's half width of 100, so the cleared black background shows.
    EXPECT_EQ(at(screenX(150), screenY(-300)), 0xFF000000u) << "beside the body";
    SDL_FreeSurface(frame);
}

INSTANTIATE_TEST_SUITE_P(FourPositions, CharacterPositions,
    testing::Values(PositionCase { VNCharacterData::kPOSITION::Center, 0, 520 }, PositionCase { VNCharacterData::kPOSITION::Left, -190, 520 },
        PositionCase { VNCharacterData::kPOSITION::Right, 190, 520 }, PositionCase { VNCharacterData::kPOSITION::Torso, 0, 400 }),
    [](const testing::TestParamInfo<PositionCase>& info) { return std::string(engine::EnumName(info.param.position)); });
