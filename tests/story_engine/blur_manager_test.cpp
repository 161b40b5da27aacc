// The blur service: registration order, the top backdrop by the deepest active screen, removal, the
// handler equality rule; and the backdrop picture, made once from the frame behind the screen.
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "story_engine/BlurManager.h"
#include "tests/shell/ShellTestSupport.h"
#include "story_engine/TopBlurCheckable.h"
#include <SDL.h>

using game::BlurManager;
using game::TopBlurCheckable;
using shelltest::LayerA;
using shelltest::LayerB;
using shelltest::LayerC;

namespace {

// Popups are pushed from templates written to disk, and the tests then look at which backdrop the
// blur service shows. Open pushes a screen and hands back the TopBlurCheckable from its child
// node; the screen enters the service's list at once, but the top one is chosen in the next Step,
// so Step comes before checks on Shown or TopBlur. The change event is static and shared by the
// screens and the tests' own listeners, so TearDown empties it. MakeBackdrop is tested apart on a
// hand-made surface, and the last test follows a real backdrop from capture to drop.
class BlurTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A and C share depth 20 for the tie test, while B at 30 wins over either.
        WritePopup("A", "LayerA", 20);
        WritePopup("B", "LayerB", 30);
        WritePopup("C", "LayerC", 20);
    }
    void TearDown() override
    {
        // The tests add lambdas that hold their locals by reference, and those locals are gone by
        // now. Clearing before the base teardown keeps closing screens from calling into them.
        BlurManager::OnChangeTopBlur.Clear();
        ShellTest::TearDown();
    }
    void WritePopup(const std::string& name, const std::string& cls, int depth)
    {
        WriteFile("Prefabs/Test/" + name + ".json", R"({ "name": ")" + name + R"(", "components": [ { "class": "Panel", "m_Depth": )"
            + std::to_string(depth) + R"( }, { "class": ")" + cls + R"(" } ],
              "children": [ { "name": "Blur", "components": [ { "class": "Texture", "m_Width": 720, "m_Height": 1280 },
                  { "class": "TopBlurCheckable" } ] } ] })");
    }
    // Gives null when the push yields no layer, so callers assert the result before using it. The
    // word template is needed because the type of GetNode() depends on T.
    template<class T> TopBlurCheckable* Open(const std::string& name)
    {
        T* layer = GM().Push<T>("Prefabs/Test/" + name);
        return layer ? layer->GetNode()->template GetComponentInChildren<TopBlurCheckable>() : nullptr;
    }
    static bool Shown(TopBlurCheckable* blur) { return blur->m_SpriteOfBlur->Enabled(); }
    BlurManager& Blur() { return *BlurManager::Instance(); }
};

TEST_F(BlurTest, TwoPopupsInOneFrameShowOnlyTheDeeperBackdrop)
{
    std::vector<TopBlurCheckable*> announced;
    BlurManager::OnChangeTopBlur.Add([&](TopBlurCheckable* b) { announced.push_back(b); });
    TopBlurCheckable* a = Open<LayerA>("A");
    TopBlurCheckable* b = Open<LayerB>("B");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(Blur().ListOfBlur().size(), 2u);
    EXPECT_EQ(Blur().ListOfBlur()[0], a) << "in order of registration";
    EXPECT_TRUE(announced.empty()) << "checked once the frame's screens are in";
    // Both screens were registered before this frame, so the choice is made once between 20 and 30
    // and a is not announced first.
    Step();
    EXPECT_EQ(announced, (std::vector<TopBlurCheckable*> { b })) << "one announcement for the frame";
    EXPECT_FALSE(Shown(a));
    EXPECT_TRUE(Shown(b));

    GM().Pop<LayerB>();
    Step();   // the popped screen goes at the end of the frame
    EXPECT_EQ(Blur().ListOfBlur().size(), 1u);
    EXPECT_EQ(Blur().TopBlur(), a);
    EXPECT_TRUE(Shown(a)) << "as the deeper one goes";
}

TEST_F(BlurTest, EqualDepthsKeepTheFirstRegistered)
{
    TopBlurCheckable* a = Open<LayerA>("A");
    TopBlurCheckable* c = Open<LayerC>("C");
    Step();
    // Both depths are 20: a later screen has to be strictly deeper to take the top place.
    EXPECT_EQ(Blur().TopBlur(), a);
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(Shown(c));
}

TEST_F(BlurTest, ClosingTheLastBackdropAnnouncesNothingAndItsReturnIsNoChange)
{
    int announcements = 0;
    TopBlurCheckable* a = Open<LayerA>("A");
    Step();
    ASSERT_EQ(Blur().TopBlur(), a);
    auto id = BlurManager::OnChangeTopBlur.Add([&](TopBlurCheckable*) { ++announcements; });
    BlurManager::OnChangeTopBlur.Remove(id);   // the screen's own handler is the only subscriber
    // Hide takes the backdrop off the list at once, with no Step in between, and the screen's own
    // handler goes with it.
    GM().GetObject<LayerA>()->Hide();
    EXPECT_TRUE(Blur().ListOfBlur().empty());
    // TopBlur keeps the last computed answer, so it can still name a backdrop while the list is
    // empty.
    EXPECT_EQ(Blur().TopBlur(), a) << "nobody listens, nothing is computed";
    EXPECT_FALSE(BlurManager::OnChangeTopBlur.HasListeners());

    // With a listener present the top is computed again on the next Step. The result is a, equal
    // to the remembered value, so the counter stays at 0.
    BlurManager::OnChangeTopBlur.Add([&](TopBlurCheckable*) { ++announcements; });
    GM().GetObject<LayerA>()->Show();
    Step();
    EXPECT_EQ(announcements, 0) << "the same backdrop again is no change";
}

TEST_F(BlurTest, RemovalUnsubscribesOnlyAnEqualHandler)
{
    TopBlurCheckable* a = Open<LayerA>("A");
    TopBlurCheckable* b = Open<LayerB>("B");
    Step();
    ASSERT_EQ(Blur().TopBlur(), b);
    // Another object's handler, or another operation, is not the one a subscribed.
    Blur().BlurRemove(nullptr, { b, &TopBlurCheckable::OnChangeTopBlur });
    // Equality goes by the object and the member function together: two handlers built separately
    // from a match, while b with the same function does not.
    EXPECT_EQ((game::BlurHandler { a, &TopBlurCheckable::OnChangeTopBlur }), (game::BlurHandler { a, &TopBlurCheckable::OnChangeTopBlur }));
    EXPECT_FALSE((game::BlurHandler { a, &TopBlurCheckable::OnChangeTopBlur }) == (game::BlurHandler { b, &TopBlurCheckable::OnChangeTopBlur }));
    GM().Pop<LayerB>();
    Step();
    EXPECT_TRUE(Shown(a)) << "a's handler survived the removal of b's";
}

TEST(TopBlurBackdrop, ShrinksAndBlursTheFrame)
{
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 80, 40, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left { 0, 0, 40, 40 }, right { 40, 0, 40, 40 };
    SDL_FillRect(frame, &left, SDL_MapRGBA(frame->format, 255, 0, 0, 255));
    SDL_FillRect(frame, &right, SDL_MapRGBA(frame->format, 0, 0, 255, 255));
    // Dividing by 4 turns 80 x 40 into 20 x 10, and the colour boundary moves from column 40 to
    // column 10.
    SDL_Surface* out = TopBlurCheckable::MakeBackdrop(frame, 4, 2);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->w, 20);
    EXPECT_EQ(out->h, 10);
    // RGBA32 means the byte order R, G, B, A on any machine, so index 0 is red, 2 is blue and 3 is
    // alpha. Rows are reached through the pitch, which may be wider than the pixels.
    auto px = [&](int x, int y) { return static_cast<uint8_t*>(out->pixels) + y * out->pitch + x * 4; };
    EXPECT_EQ(px(0, 5)[0], 255) << "far from the edge: unchanged";
    EXPECT_EQ(px(19, 5)[2], 255);
    EXPECT_GT(px(9, 5)[2], 40) << "blue bleeds over the boundary";
    EXPECT_GT(px(10, 5)[0], 40) << "and red the other way";
    // The two channels share the weight of one pixel; the tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(px(9, 5)[0] + px(9, 5)[2], 255, 2) << "a mix, nothing lost";
    EXPECT_EQ(px(9, 5)[3], 255);
    // The result is a surface of its own, so the caller frees it as well as the frame.
    SDL_FreeSurface(out);
    SDL_FreeSurface(frame);
    EXPECT_EQ(TopBlurCheckable::MakeBackdrop(nullptr, 4, 2), nullptr);
}

TEST_F(BlurTest, TheBackdropIsTheFrameBehindMadeOnce)
{
    UseScreen(720, 1280);
    engine::Node* bg = m_UIRoot->AddChild("Backdrop");
    auto* fill = bg->AddComponent<engine::Texture>();
    fill->SetSize(720, 1280);
    fill->SetColor({ 0, 1, 0, 1 });
    // A green frame has to be drawn before the screen opens, as the backdrop is taken from what
    // the renderer last showed.
    m_Renderer->DrawScene(*m_Scene, true);
    TopBlurCheckable* a = Open<LayerA>("A");
    Step();
    ASSERT_TRUE(a->HasBackdrop());
    SDL_Texture* made = a->m_SpriteOfBlur->CodeTexture();
    ASSERT_TRUE(made);
    m_Renderer->DrawScene(*m_Scene, true);
    // Red behind the screen from here on: a backdrop made again, or one that let the scene
    // through, would turn the sampled pixel red.
    fill->SetColor({ 1, 0, 0, 1 });
    for (int i = 0; i < 3; ++i) {
        Step();
        m_Renderer->DrawScene(*m_Scene, true);
    }
    EXPECT_EQ(a->m_SpriteOfBlur->CodeTexture(), made) << "not made again every frame";
    SDL_Surface* shot = m_Renderer->ReadPixels();
    ASSERT_TRUE(shot);
    // The pixel at (360, 640), the middle of the 720 x 1280 screen.
    auto* p = static_cast<uint8_t*>(shot->pixels) + 640 * shot->pitch + 360 * 4;
    EXPECT_LT(p[0], 20) << "the backdrop still shows the green frame it was made from";
    EXPECT_GT(p[1], 235);
    SDL_FreeSurface(shot);
    GM().GetObject<LayerA>()->Hide();
    EXPECT_FALSE(a->HasBackdrop()) << "dropped with its screen";
}

}
