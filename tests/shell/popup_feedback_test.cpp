// Toasts (depths, counters, the end of the animation), the network overlay's delayed spinner, and the
// notice board (validity, order, closing at once, cached images, slot heights, new notices).
#include "data/Constants.h"
#include "content/PacketManager.h"
#include "popup_fixture.h"
#include "engine/device/Device.h"
#include "shell/UINetworkProgress.h"
#include "shell/UINotice.h"
#include "engine/render/Renderer.h"
#include <SDL.h>
#include <fstream>
#include <SDL_image.h>
#include <unistd.h>

using namespace popuptest;
using game::UIToast;

namespace {

// Drives toasts, the network overlay and the notice board through the game's own templates, then
// checks what they show and what they leave behind. Toasts come from a pool and share static depth
// and counters, which the fixture zeroes before each test. The overlay reacts to static events
// that outlive it, so it has to unsubscribe when popped. NoticeTest points the device's data
// folder at a temporary one, where Cache() stores images as downloads would; the board then sorts,
// stacks or rejects the notices passed to UpdateUI.
TEST_F(PopupTest, ToastsStackAboveEachOtherAndTheCountersResetOnceAllHaveEnded)
{
    std::vector<UIToast*> toasts;
    for (int i = 0; i < 3; ++i) {
        auto* toast = Pools().Pop<UIToast>();
        ASSERT_TRUE(toast);
        toast->Show(1035, {}, 0, true);
        toasts.push_back(toast);
    }
    // The fixture set m_Depth to 0, and showing a toast raised it to this base. The base then
    // stays put while each toast adds its place in the count, giving 501, 502 and 503.
    const int base = 500;
    EXPECT_EQ(UIToast::m_Depth, base);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(toasts[size_t(i)]->m_RootOfPanel->Depth(), base + i + 1);
        EXPECT_TRUE(toasts[size_t(i)]->m_RootOfPanel->GetNode()->ActiveSelf());
    }
    EXPECT_EQ(toasts[0]->m_LabelText->Text(), "Do you want to quit the game?");
    EXPECT_GT(toasts[0]->m_SpriteBG->Width(), toasts[0]->m_LabelText->PrintedSize().x) << "the pill holds the text";

    // The animation's end returns each toast to its pool.
    for (int frame = 0; frame < 200; ++frame)
        Step(1.f / 60.f);
    // The counters return to zero only when the last toast has ended. Resetting them earlier would
    // give a new toast the depth of one still on screen.
    EXPECT_EQ(UIToast::m_Count, 0);
    EXPECT_EQ(UIToast::m_DisposeCount, 0);
    EXPECT_EQ(UIToast::m_Depth, base) << "the base depth is kept";
    EXPECT_EQ(Pools().IdleCount<UIToast>(), 3u);
    for (auto* t : toasts)
        EXPECT_FALSE(t->GetNode()->ActiveSelf());

    auto* next = Pools().Pop<UIToast>();
    next->Show("again");
    // Counting starts over, so this is 501 again and not 504.
    EXPECT_EQ(next->m_RootOfPanel->Depth(), base + 1);
}

TEST_F(PopupTest, DelayedToastShowsItsPanelAndCallsBackOnlyAfterTheDelay)
{
    int called = 0;
    auto* toast = Pools().Pop<UIToast>();
    // 0.5 s is 30 frames at 60 a second, so the checks after 20 and 40 frames fall on either side
    // of it. The toast's own node is active during the wait; only its panel is hidden.
    toast->Show("later", [&] { ++called; }, 0.5f);
    EXPECT_TRUE(toast->GetNode()->ActiveSelf());
    EXPECT_FALSE(toast->m_RootOfPanel->GetNode()->ActiveSelf());
    for (int frame = 0; frame < 20; ++frame)
        Step(1.f / 60.f);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(toast->m_RootOfPanel->GetNode()->ActiveSelf());
    for (int frame = 0; frame < 20; ++frame)
        Step(1.f / 60.f);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(toast->m_RootOfPanel->GetNode()->ActiveSelf());
}

TEST_F(PopupTest, NetworkOverlayShowsItsSpinnerOnlyAfterTheDelay)
{
    auto* overlay = GM().Push<game::UINetworkProgress>(game::Constants::kPREFAB_UI_COMMON_NETWORK_PROGRESS);
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->GetNode()->ActiveSelf());
    EXPECT_FALSE(overlay->IsTopCheckable);

    // A short operation: active (back key ignored) but no spinner.
    game::UIBaseNetworkProgress::OnSignInConnect.Raise(true);
    EXPECT_TRUE(overlay->GetNode()->ActiveSelf());
    // Eight frames are about 0.13 s, still inside the delay, while the twelve frames used further
    // down are 0.2 s.
    for (int frame = 0; frame < 8; ++frame)
        Step(1.f / 60.f);
    EXPECT_FALSE(overlay->m_Root->ActiveSelf());
    game::UIBaseNetworkProgress::OnSignInConnect.Raise(false);
    EXPECT_FALSE(overlay->GetNode()->ActiveSelf());

    game::PacketManager::OnConnect.Raise(true);
    for (int frame = 0; frame < 12; ++frame)
        Step(1.f / 60.f);
    EXPECT_TRUE(overlay->m_Root->ActiveSelf()) << "0.2 s is past the delay";
    game::PacketManager::OnConnect.Raise(false);

    // Unsubscribed from the packet queue, the overlay ignores it; the other events still reach it.
    overlay->Notify(engine::EnumCode(game::UIBaseNetworkProgress::kNOTIFY::DisconnectDownloadProgress));
    game::PacketManager::OnConnect.Raise(true);
    EXPECT_FALSE(overlay->GetNode()->ActiveSelf());
    overlay->Notify(engine::EnumCode(game::UIBaseNetworkProgress::kNOTIFY::ConnectDownloadProgress));
    // Raised anew because the previous event came while the overlay was unsubscribed, and
    // subscribing does not replay it.
    game::PacketManager::OnConnect.Raise(true);
    EXPECT_TRUE(overlay->GetNode()->ActiveSelf());

    // The events are static and outlive the layer. A listener left behind would be called on a
    // destroyed overlay at the next Raise.
    GM().Pop<game::UINetworkProgress>();
    EXPECT_FALSE(game::PacketManager::OnConnect.HasListeners());
    EXPECT_FALSE(game::UIBaseNetworkProgress::OnAdvertisingConnect.HasListeners());
}

class NoticeTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // The data folder is shared by the whole process, so the old one is kept here and put back
        // in TearDown.
        m_OldData = engine::Device::DataFolder();
        std::filesystem::create_directories(m_Temp / "data");
        engine::Device::SetDataFolder((m_Temp / "data").string());
    }
    void TearDown() override
    {
        engine::Device::SetDataFolder(m_OldData);
        PopupTest::TearDown();
        // After the scene: the slots' textures belong to it.
        m_Renderer.reset();
    }
    /// A w × h PNG image's bytes.
    static std::vector<uint8_t> Png(int w, int h)
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 80, 120, 255));
        // The memory stream cannot grow, so the buffer is sized for the uncompressed pixels plus
        // room for the PNG's own data: 600 × 300 gives 721,024 bytes. A single flat colour
        // compresses to far less.
        std::vector<uint8_t> bytes(size_t(w * h * 4 + 1024));
        SDL_RWops* rw = SDL_RWFromMem(bytes.data(), int(bytes.size()));
        // The last argument 0 leaves the stream open, because its position is read next to cut the
        // buffer to the bytes actually written.
        IMG_SavePNG_RW(s, rw, 0);
        bytes.resize(size_t(SDL_RWtell(rw)));
        SDL_RWclose(rw);
        SDL_FreeSurface(s);
        return bytes;
    }
    /// Caches an image for a notice as a finished download would.
    void Cache(const game::NoticeData& n, int w, int h)
    {
        // The path is dereferenced unchecked, so the notice needs a usable image name, and the
        // path lies in the data folder set by SetUp.
        auto path = *n.CacheImagePath();
        auto bytes = Png(w, h);
        // The stream is a temporary and closes at the end of this statement, so the image is
        // complete on disk before its record is saved.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // argument. A failure here leaves only this helper, not the calling test.
        ASSERT_TRUE((game::NoticeFileData { w, h, path }.Save(n)));
    }
    // By default a notice has no time limit, since 0 and 0 leave the window open, and an empty
    // platform suits every device.
    static game::NoticeData Notice(const char* image, int order, int64_t from = 0, int64_t to = 0, const char* platform = "")
    {
        game::NoticeData n;
        n.IMAGE_PATH = std::string("https://cdn.example/notice/") + image + ".png";
        n.ORDER_BY_ASC = order;
        n.STDT = from;
        n.EDDT = to;
        n.PLATFORM = platform;
        return n;
    }
    game::UINotice* Open() { return GM().Push<game::UINotice>(game::Constants::kPREFAB_UI_NOTICE); }
    std::string m_OldData;
    std::unique_ptr<engine::Renderer> m_Renderer;
};

TEST_F(NoticeTest, ValidityWindowAndPlatform)
{
    // Every case is judged at time 150. Both ends of the window count as valid: 150..200 and
    // 100..150 pass, 151..200 and 100..149 do not.
    struct Case {
        int64_t From, To;
        const char* Platform;
        bool Valid;
    } cases[] = {
        { 0, 0, "", true }, { 0, 0, "AOS", true }, { 0, 0, "IOS", false }, { 100, 200, "", true },
        { 150, 200, "", true }, { 100, 150, "", true }, { 151, 200, "", false }, { 100, 149, "", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Notice("a", 0, c.From, c.To, c.Platform).IsValid(150), c.Valid) << c.From << ".." << c.To << " " << c.Platform;
    // The image file is named "...png"; without its extension that leaves "..", the parent folder.
    EXPECT_FALSE(Notice("..", 0).CachePath()) << "a name that leaves the data folder is refused";
    EXPECT_EQ(*Notice("banner_01", 0).CachePath(), engine::Device::DataFolder() + "/banner_01");
}

TEST_F(NoticeTest, BoardShowsValidNoticesInOrderStackedByImageHeight)
{
    m_Renderer = engine::Renderer::CreateOffscreen(720, 1280);
    auto a = Notice("a", 3), b = Notice("b", 1), c = Notice("c", 2), expired = Notice("x", 0, 1, 2), ios = Notice("i", 0, 0, 0, "IOS");
    Cache(a, 600, 300);
    Cache(b, 600, 200);
    EXPECT_TRUE(game::UIBaseNotice::IsNewNotice({ a, b, c, expired }, 1000)) << "c has no cached image";
    // The expired and the iOS notice have no cached image either, but they are not valid here and
    // so do not count as new.
    EXPECT_FALSE(game::UIBaseNotice::IsNewNotice({ a, b, expired, ios }, 1000));

    auto* board = Open();
    ASSERT_TRUE(board);
    // Passed as a, b, c with orders 3, 1, 2, the notices have to come out as b, c, a. The two
    // invalid ones get no slot.
    board->UpdateUI({ a, b, c, expired, ios }, 1000);
    ASSERT_EQ(board->m_ListSlot.size(), 3u);
    EXPECT_EQ(board->m_ListSlot[0]->m_Data.IMAGE_PATH, b.IMAGE_PATH);
    EXPECT_EQ(board->m_ListSlot[1]->m_Data.IMAGE_PATH, c.IMAGE_PATH);
    EXPECT_EQ(board->m_ListSlot[2]->m_Data.IMAGE_PATH, a.IMAGE_PATH);
    EXPECT_EQ(board->m_ListSlot[0]->m_Texture->Height(), 200);
    // The slot hangs down from its top edge, so the collider's centre lies half of the 200 units
    // below it.
    EXPECT_EQ(board->m_ListSlot[0]->m_BoxCollider->Center().y, -100);
    // c has no image: the stacking stops there, so a stays below b only.
    EXPECT_EQ(board->m_ListSlot[1]->GetNode()->LocalPosition().y, -200);
    EXPECT_EQ(board->m_ListSlot[2]->GetNode()->LocalPosition().y, -200);

    // c's download arrives: it is shown, cached, and a moves below it.
    board->m_ListSlot[1]->OnDownloaded("", Png(600, 250));
    // b takes 200 and c now 250, which puts a at -450.
    EXPECT_EQ(board->m_ListSlot[2]->GetNode()->LocalPosition().y, -450);
    // The download also stored c's image, so nothing is new any more.
    EXPECT_FALSE(game::UIBaseNotice::IsNewNotice({ a, b, c }, 1000));
    board->m_ListSlot[0]->OnDownloaded("timeout", {});

    // The Ref turns false once the slot is destroyed, which can be tested after the board itself
    // has gone.
    engine::Ref<game::UIBaseNoticeSlot> slot(board->m_ListSlot[0].Get());
    board->OnTouchClose();
    EXPECT_FALSE(GM().HasKey<game::UINotice>());
    EXPECT_EQ(m_Sounds.back(), "CANCEL");
    Step();
    EXPECT_FALSE(slot) << "slots are destroyed with the board";
}

TEST_F(NoticeTest, NothingToShowClosesTheBoardAtOnce)
{
    auto* board = Open();
    ASSERT_TRUE(board);
    // The JSON form of UpdateUI. One notice ran out at time 2 and the other is for another
    // platform, so none is left; the board closes inside this call and its pointer is not used
    // again.
    board->UpdateUI(R"([{ "IMAGE_PATH": "x/old.png", "STDT": 1, "EDDT": 2 }, { "IMAGE_PATH": "x/ios.png", "PLATFORM": "IOS" }])", 1000);
    EXPECT_FALSE(GM().HasKey<game::UINotice>());
}

TEST_F(NoticeTest, WithoutASlotTemplateTheBoardLogsAndIsNotSetUp)
{
    // The template has the board component but names no slot template.
    WriteFile("Prefabs/UI/Notice/Bare.json", R"({ "name": "Bare", "components": [ { "class": "Panel" }, { "class": "UINotice" } ] })");
    auto* board = GM().Push<game::UINotice>("Prefabs/UI/Notice/Bare");
    ASSERT_TRUE(board);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "You need UIBaseNoticeSlot prefab link to inspector."));
    // This notice would be valid at time 0, so the empty list comes from the missing slot template
    // and not from filtering.
    board->UpdateUI({ Notice("a", 0) }, 0);
    EXPECT_TRUE(board->m_ListSlot.empty());
}

}
