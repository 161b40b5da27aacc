// The pictures of the diary's viewer, the special selector's preview and the room's standing character
// in bundle mode on the build's packed bundles, as on a device where those pictures exist only inside
// the loaded bundles: each screen is drawn off-screen at 720 × 1280 and blocks of the picture on
// screen are compared with the same blocks of the bundle's own picture.
#include "MetaFixture.h"
#include "../story_engine/illust_screenshot.h"
#include "data/Constants.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureCache.h"
#include "screens/UIDiaryIllust.h"
#include "screens/UIRoom.h"
#include "screens/UIRoomInfo.h"
#include "screens/UIRoomSlot.h"
#include "screens/UISpecialSelector.h"
#include <algorithm>
#include <functional>

namespace {

using namespace metatest;

/// What a screen shows: its picture widget and the bundle picture it should show, tinted.
struct Shown {
    engine::Texture* Widget { nullptr };
    std::string Bundle;
    std::string Picture;   ///< the path in the bundle, without the setting's prefix and extension
    engine::Color Tint { 1, 1, 1, 1 };
};

struct Case;

class MetaBundlePictures : public MetaTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        MetaTest::SetUp();
        UseScreen(720, 1280);
        UsePackedBundles();
        m_UIRoot->GetComponentInChildren<engine::Camera>()->SetClear(true, { 0, 0, 0, 1 });
    }
    void TearDown() override
    {
        if (m_Source)
            SDL_FreeSurface(m_Source);
        MetaTest::TearDown();
    }

    /// Every block of `shown`'s picture on screen has the colour of the same block of the bundle's
    /// picture (u, v from the top-left corner, 0 to 1).
    void ExpectOnScreen(const Shown& shown, const std::string& name)
    {
        ASSERT_TRUE(shown.Widget);
        EXPECT_NE(shown.Widget->CodeTexture(), nullptr) << "the widget shows no picture of its own";
        auto bytes = testsupport::ReadPackedBundle(shown.Bundle, game::ResourceManager::Instance()->Setting().m_BundleResourcePath + shown.Picture + ".png");
        ASSERT_TRUE(bytes) << shown.Picture << " is not in the packed " << shown.Bundle << " bundle";
        std::string error;
        m_Source = engine::TextureCache::Decode(*bytes, error);
        ASSERT_TRUE(m_Source) << error;
        for (int i = 0; i < 3; ++i)
            Step(1.f / 60.f);
        SDL_Surface* screen = illusttest::TakeScreenshot(*m_Renderer, *m_Scene, "bundle_picture_" + name);
        ASSERT_TRUE(screen);
        engine::Vec3 c[4];   // bottom-left, top-left, top-right, bottom-right
        shown.Widget->WorldCorners(c);
        auto* camera = m_UIRoot->GetComponentInChildren<engine::Camera>();
        for (engine::Vec2 uv : { engine::Vec2 { 0.5f, 0.55f }, engine::Vec2 { 0.35f, 0.7f }, engine::Vec2 { 0.65f, 0.7f } }) {
            const engine::Vec3 world = c[1] + (c[2] - c[1]) * uv.x + (c[0] - c[1]) * uv.y;
            const engine::Vec2 px = camera->WorldToScreenPoint(world);
            const engine::Color seen = Average(screen, int(px.x) - 3, int(px.y) - 3, 7, 7);
            const engine::Color source = Average(m_Source, int(uv.x * float(m_Source->w)) - 4, int(uv.y * float(m_Source->h)) - 4, 9, 9);
            const engine::Color expected { source.r * shown.Tint.r, source.g * shown.Tint.g, source.b * shown.Tint.b, 1 };
            EXPECT_NEAR(seen.r, expected.r, 0.12f) << name << " at " << uv.x << "," << uv.y;
            EXPECT_NEAR(seen.g, expected.g, 0.12f) << name << " at " << uv.x << "," << uv.y;
            EXPECT_NEAR(seen.b, expected.b, 0.12f) << name << " at " << uv.x << "," << uv.y;
        }
        SDL_FreeSurface(screen);
    }

    /// The mean colour of a block (clamped to the surface), straight alpha ignored.
    static engine::Color Average(SDL_Surface* s, int x0, int y0, int w, int h)
    {
        float r = 0, g = 0, b = 0;
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(s->h, y0 + h); ++y)
            for (int x = std::max(0, x0); x < std::min(s->w, x0 + w); ++x, ++n) {
                SDL_Color p = illusttest::PixelAt(s, x, y);
                r += float(p.r) / 255.f, g += float(p.g) / 255.f, b += float(p.b) / 255.f;
            }
        return n ? engine::Color { r / float(n), g / float(n), b / float(n), 1 } : engine::Color {};
    }

    SDL_Surface* m_Source { nullptr };

public:
    // What the cases below open the screens with.
    using MetaTest::ClearPrologue;
    using MetaTest::Data;
    using MetaTest::GM;
    using MetaTest::Open;
    /// The special selector for Ian's date.
    game::UISpecialSelector* Selector()
    {
        auto* selector = Open<game::UISpecialSelector>(game::Constants::kPREFAB_UI_ROOM_SPECIAL_SELECTOR);
        if (selector)
            selector->UpdateUI(game::StoryManager::Instance()->GetDirectionData(20009));
        return selector;
    }
    /// The picture of Ian's date, its reward.
    static std::string DatePicture()
    {
        const game::GalleryData* gallery = game::TableManager::Instance()->GetGalleryData(3, 407);
        return gallery ? "Textures/Illust/" + gallery->REPLAY.IMAGE_NAME : std::string();
    }
};

struct Case {
    const char* Name;
    std::function<Shown(MetaBundlePictures&)> Open;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.Name; }

TEST_P(MetaBundlePictures, TheScreenShowsItsPictureFromTheLoadedBundle)
{
    Shown shown = GetParam().Open(*this);
    ExpectOnScreen(shown, GetParam().Name);
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, MetaBundlePictures,
    testing::Values(
        // The diary's viewer with Jiho's ending, full-screen.
        Case { "viewer",
            [](MetaBundlePictures& test) {
                auto* viewer = test.Open<game::UIDiaryIllust>(game::Constants::kPREFAB_UI_DIARY_ILLUST);
                const game::GalleryData* gallery = game::TableManager::Instance()->GetGalleryData(2, 406);
                if (!viewer || !gallery)
                    return Shown {};
                viewer->UpdateUI(gallery->REPLAY);
                viewer->Show();
                return Shown { viewer->m_Texture.Get(), "illust", "Textures/Illust/" + gallery->REPLAY.IMAGE_NAME };
            } },
        // The date's picture once owned: the open picture.
        Case { "preview_owned",
            [](MetaBundlePictures& test) {
                test.Data().AddItem(407, 1);
                auto* selector = test.Selector();
                return selector ? Shown { selector->m_TextureOfIllust.Get(), "illust", test.DatePicture() } : Shown {};
            } },
        // Not owned, and the content has no locked picture: the open one as a silhouette.
        Case { "preview_locked",
            [](MetaBundlePictures& test) {
                auto* selector = test.Selector();
                return selector ? Shown { selector->m_TextureOfIllust.Get(), "illust", test.DatePicture(), selector->m_ColorOfSilhouette }
                                : Shown {};
            } },
        // Jiho standing in his room: his first outfit (the torso, below the painted-in face).
        Case { "room",
            [](MetaBundlePictures& test) {
                test.ClearPrologue();
                auto* room = test.Open<game::UIRoom>(game::Constants::kPREFAB_UI_ROOM);
                if (!room || room->m_List.empty())
                    return Shown {};
                room->m_List[0]->OnTouch();
                auto* info = test.GM().GetObject<game::UIRoomInfo>();
                if (!info || !info->m_Character)
                    return Shown {};
                return Shown { info->m_Character->m_TextureOfBody.Get(), "character",
                    "Textures/Character/Char_" + std::to_string(info->m_Data.INDEX) + "/body_0" };
            } }),
    [](const auto& info) { return std::string(info.param.Name); });

}
