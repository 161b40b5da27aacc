// The diary with an owned and a locked picture, a room with its gifts, the endings screen and the
// special selector, drawn off-screen at 720 × 1280 and at 1080 × 2400; chosen pixels of the main
// widgets are checked. The pictures are kept in the build folder (screenshots/).
#include "MetaFixture.h"
#include "../story_engine/illust_screenshot.h"
#include "data/Constants.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "screens/UIDiary.h"
#include "screens/UIEnding.h"
#include "screens/UIEndingSlot.h"
#include "screens/UIGallerySlot.h"
#include "screens/UIGiftSlot.h"
#include "screens/UIRoom.h"
#include "screens/UIRoomInfo.h"
#include "screens/UIRoomSlot.h"
#include "screens/UISpecialSelector.h"

namespace {

using namespace metatest;

struct Size {
    int W, H;
};

void PrintTo(const Size& c, std::ostream* os) { *os << c.W << "x" << c.H; }

class MetaScreenshot : public MetaTest, public testing::WithParamInterface<Size> {
protected:
    void SetUp() override
    {
        MetaTest::SetUp();
        UseScreen(GetParam().W, GetParam().H);
        m_UIRoot->GetComponentInChildren<engine::Camera>()->SetClear(true, { 0, 0, 0, 1 });
    }
    /// Screen pixel of a widget's centre.
    SDL_Point ScreenOf(const engine::Widget& widget) const
    {
        engine::Vec3 corners[4];
        widget.WorldCorners(corners);
        engine::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
        engine::Vec2 px = m_UIRoot->GetComponentInChildren<engine::Camera>()->WorldToScreenPoint(centre);
        return { int(px.x), int(px.y) };
    }
    SDL_Surface* Shot(const std::string& name)
    {
        for (int i = 0; i < 3; ++i)
            Step(1.f / 60.f);
        return illusttest::TakeScreenshot(*m_Renderer, *m_Scene, name + "_" + std::to_string(GetParam().W) + "x" + std::to_string(GetParam().H));
    }
    static bool Near(SDL_Color c, int r, int g, int b, int tolerance = 40)
    {
        return std::abs(c.r - r) < tolerance && std::abs(c.g - g) < tolerance && std::abs(c.b - b) < tolerance;
    }
};

TEST_P(MetaScreenshot, DiaryShowsAnOwnedAndALockedPicture)
{
    ClearEpisode(20004);
    auto* diary = Open<game::UIDiary>(game::Constants::kPREFAB_UI_DIARY);
    ASSERT_TRUE(diary);
    ASSERT_EQ(diary->m_ListOfGallery.size(), 3u);
    SDL_Surface* s = Shot("diary");
    ASSERT_TRUE(s);
    // The locked thumbnail is a dim blue silhouette all over (away from its padlock); the owned one is
    // the picture itself, with the warm lamplight of the scene.
    auto warmSamples = [&](const engine::Sprite& sprite) {
        SDL_Point c = ScreenOf(sprite);
        float scale = float(s->w) / 720.f;
        int warm = 0;
        for (int row : { -80, -60, 60, 80 })
            for (int col = -60; col <= 60; col += 20) {
                SDL_Color p = illusttest::PixelAt(s, c.x + int(float(col) * scale), c.y + int(float(row) * scale));
                warm += p.r > p.b + 20 ? 1 : 0;
            }
        return warm;
    };
    EXPECT_EQ(warmSamples(*diary->m_ListOfGallery[1]->m_SpriteOfIllust), 0) << "locked silhouette";
    EXPECT_GE(warmSamples(*diary->m_ListOfGallery[0]->m_SpriteOfIllust), 4) << "owned picture";
    // The new-mark's rose pill on the owned slot; the backdrop is cream.
    SDL_Point mark = ScreenOf(*diary->m_ListOfGallery[0]->m_SpriteOfNew);
    EXPECT_TRUE(Near(illusttest::PixelAt(s, mark.x, mark.y + 4), 230, 77, 102, 60));
    EXPECT_TRUE(Near(illusttest::PixelAt(s, 4, s->h / 2), 255, 244, 224, 12)) << "cream backdrop to the screen's edge";
    SDL_FreeSurface(s);
}

TEST_P(MetaScreenshot, RoomShowsTheCharacterAndItsGifts)
{
    ClearPrologue();
    Data().AddItem(211, 1);
    Data().AddItem(210, 3);
    auto* room = Open<game::UIRoom>(game::Constants::kPREFAB_UI_ROOM);
    ASSERT_TRUE(room);
    room->m_List[0]->OnTouch();
    auto* info = GM().GetObject<game::UIRoomInfo>();
    ASSERT_TRUE(info);
    ASSERT_EQ(info->m_List.size(), 2u);
    SDL_Surface* s = Shot("room");
    ASSERT_TRUE(s);
    // Jiho stands in the room: his picture is not the cream backdrop at the middle of his body.
    ASSERT_TRUE(info->m_Character && info->m_Character->m_TextureOfBody);
    SDL_Point body = ScreenOf(*info->m_Character->m_TextureOfBody);
    EXPECT_FALSE(Near(illusttest::PixelAt(s, body.x, body.y), 255, 244, 224, 12));
    for (auto* gift : info->m_List) {
        SDL_Point icon = ScreenOf(*gift->m_Sprite);
        SDL_Color c = illusttest::PixelAt(s, icon.x - 20, icon.y + 10);
        SCOPED_TRACE(gift->m_Data.ITEM_CODE);
        if (gift->m_Data.ITEM_CODE == 210)
            EXPECT_TRUE(Near(c, 242, 165, 65)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        else
            EXPECT_TRUE(Near(c, 140, 92, 61)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    SDL_FreeSurface(s);
}

TEST_P(MetaScreenshot, EndingsShowTheOpenAndTheLockedEnding)
{
    User().STORY.SCENE_NUMBER = 3;
    ASSERT_TRUE(Data().AddFavor(2, 40));
    auto* ending = Open<game::UIEnding>(game::Constants::kPREFAB_UI_ENDING);
    ASSERT_TRUE(ending);
    SDL_Surface* s = Shot("endings");
    ASSERT_TRUE(s);
    SDL_Point open = ScreenOf(*ending->m_EndingSlots[0]->m_SpriteOfBG);
    SDL_Point locked = ScreenOf(*ending->m_EndingSlots[1]->m_SpriteOfBG);
    SDL_Color lockedCorner = illusttest::PixelAt(s, locked.x - 100, locked.y - 150);
    EXPECT_LT(lockedCorner.r, 90);
    EXPECT_GT(lockedCorner.b, lockedCorner.r);
    SDL_Color openCorner = illusttest::PixelAt(s, open.x - 100, open.y - 150);
    EXPECT_GT(openCorner.r + openCorner.g + openCorner.b, lockedCorner.r + lockedCorner.g + lockedCorner.b + 60);
    // The enabled button is rose, the disabled one lilac grey.
    SDL_Point enable = ScreenOf(*ending->m_EndingSlots[0]->m_RootOfEnableButton->GetComponent<engine::Sprite>());
    SDL_Point disable = ScreenOf(*ending->m_EndingSlots[1]->m_RootOfDisableButton->GetComponent<engine::Sprite>());
    EXPECT_TRUE(Near(illusttest::PixelAt(s, enable.x - 80, enable.y + 20), 224, 92, 115, 50));
    EXPECT_TRUE(Near(illusttest::PixelAt(s, disable.x - 80, disable.y + 20), 148, 143, 173, 50));
    SDL_FreeSurface(s);
}

TEST_P(MetaScreenshot, SpecialSelectorShowsTheDateAndItsTwoAnswers)
{
    auto* selector = Open<game::UISpecialSelector>(game::Constants::kPREFAB_UI_ROOM_SPECIAL_SELECTOR);
    ASSERT_TRUE(selector);
    selector->UpdateUI(game::StoryManager::Instance()->GetDirectionData(20009));
    ASSERT_EQ(selector->m_List.size(), 2u);
    SDL_Surface* s = Shot("special_selector");
    ASSERT_TRUE(s);
    // Both answers are the story's dark answer boxes over the cream panel; the date's price is the
    // amber gem pill at the right of the first.
    for (auto* slot : selector->m_List) {
        SDL_Point box = ScreenOf(*slot->GetNode()->Find("Box")->GetComponent<engine::Sprite>());
        SDL_Color c = illusttest::PixelAt(s, box.x - int(200.f * float(s->w) / 720.f), box.y);
        EXPECT_TRUE(Near(c, 59, 46, 74, 30)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    // The date's picture, not owned yet: a dim blue silhouette where the preview stands.
    SDL_Color preview = illusttest::PixelAt(s, ScreenOf(*selector->m_TextureOfIllust).x, ScreenOf(*selector->m_TextureOfIllust).y);
    EXPECT_LT(preview.r, 120);
    EXPECT_GE(preview.b, preview.r);
    SDL_Point price = ScreenOf(*selector->m_List[0]->m_SpriteOfPayBG);
    SDL_Color pill = illusttest::PixelAt(s, price.x + int(40.f * float(s->w) / 720.f), price.y);
    EXPECT_TRUE(Near(pill, 242, 165, 65, 50)) << int(pill.r) << "," << int(pill.g) << "," << int(pill.b);
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Screens, MetaScreenshot, testing::Values(Size { 720, 1280 }, Size { 1080, 2400 }),
    [](const auto& info) { return std::to_string(info.param.W) + "x" + std::to_string(info.param.H); });

}
