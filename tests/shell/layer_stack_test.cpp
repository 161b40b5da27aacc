// GameManager's layer stack: opening and closing by class, the registry order, the top layer, the
// back key, notifications by member name and closing everything.
#include "content/PacketManager.h"
#include "ShellTestSupport.h"
#include "engine/input/Input.h"
#include "shell/UINetworkProgress.h"

using namespace shelltest;
using game::GameManager;
using game::TypeKey;

namespace {

class LayerStackTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        WriteLayer("Prefabs/A", "LayerA", 10);
        WriteLayer("Prefabs/B", "LayerB", 20);
        WriteLayer("Prefabs/C", "LayerC", 30);
        WriteLayer("Prefabs/D", "LayerD", 10);
        WriteLayer("Prefabs/Bar", "BarLayer", 100);
        WriteLayer("Prefabs/Progress", "UINetworkProgress", 200);
        WriteFile("Prefabs/NoLayer.json", R"({ "name": "NoLayer", "components": [ { "class": "Panel" } ] })");
    }
    /// Every change of the top layer, by class name ("none" for no layer).
    std::vector<std::string> WatchTopLayer()
    {
        m_TopLayerListener = GameManager::OnChangeTopLayer.Add([this](game::SLayer* l) { m_TopChanges.push_back(l ? std::string(l->ClassName()) : "none"); });
        return {};
    }
    void TearDown() override
    {
        if (m_TopLayerListener)
            GameManager::OnChangeTopLayer.Remove(*m_TopLayerListener);
        ShellTest::TearDown();
    }
    std::vector<std::string> m_TopChanges;
    std::optional<game::ListenerList<game::SLayer*>::Id> m_TopLayerListener;
};

TEST_F(LayerStackTest, PushInitializesTheLayerThenCallsBackAndPopDisposesOnce)
{
    bool calledBack = false;
    int disposed = 0;
    auto* a = GM().Push<LayerA>([&](LayerA* layer) {
        calledBack = true;
        // The callback comes after Initialization: flags set, depth copied from the panel.
        EXPECT_TRUE(layer->IsEscapeEvent);
        EXPECT_TRUE(layer->IsTopCheckable);
        EXPECT_EQ(layer->Depth, 10);
        EXPECT_TRUE(layer->m_Panel);
    }, "Prefabs/A");
    ASSERT_TRUE(a);
    EXPECT_TRUE(calledBack);
    EXPECT_EQ(a->GetNode()->Parent(), m_UIRoot);

    auto* b = GM().Push<LayerB>("Prefabs/B", [&] { ++disposed; });
    ASSERT_TRUE(b);
    EXPECT_TRUE(GM().HasKey<LayerB>());
    EXPECT_EQ(GM().GetObject<LayerB>(), b);
    LayerB* out = nullptr;
    EXPECT_TRUE(GM().TryGetObject(out));
    EXPECT_EQ(out, b);

    GM().Pop<LayerB>();
    // The close callback runs inside Pop, without waiting for a frame.
    EXPECT_EQ(disposed, 1);
    // Reading b after Pop works because its node lives until the end of the frame; after the Step
    // below the pointer must not be used.
    EXPECT_EQ(b->m_Disposes, 1);
    EXPECT_FALSE(GM().HasKey<LayerB>());
    // `out` still holds b from the successful lookup, so the null check shows that a failed lookup
    // resets it.
    EXPECT_FALSE(GM().TryGetObject(out));
    EXPECT_EQ(out, nullptr);
    // Taken while the node still exists. The Ref turns false once its target is destroyed, which a
    // raw pointer cannot show.
    engine::Ref<LayerB> gone(b);
    Step();
    EXPECT_FALSE(gone) << "the popped layer's node is destroyed at the end of the frame";
    EXPECT_TRUE(m_Scene->TakeUnloadRequest());
}

TEST_F(LayerStackTest, PushOfAnOpenClassKeepsTheOpenLayerAndWarns)
{
    auto* first = GM().Push<LayerA>("Prefabs/A");
    // Hidden first, so that a second Push showing the open layer again would be noticed at the
    // end.
    first->Hide();
    bool secondCalledBack = false;
    // A refused Push returns null, not the open layer; code that wants the open one has to ask
    // GetObject.
    EXPECT_EQ(GM().Push<LayerA>([&](LayerA*) { secondCalledBack = true; }, "Prefabs/A"), nullptr);

    EXPECT_FALSE(secondCalledBack);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Warning, "GameManager::Push - already key LayerA"));
    EXPECT_EQ(m_UIRoot->ChildCount(), 1u);
    EXPECT_EQ(GM().GetObject<LayerA>(), first);
    EXPECT_FALSE(first->GetNode()->ActiveSelf()) << "the open layer is not re-shown";
}

TEST_F(LayerStackTest, PushOfABadTemplateRegistersNothing)
{
    // The two failures happen at different points. A missing template stops before a node is made,
    // while NoLayer is instantiated first and then found to have no SLayer, which is why one child
    // remains under the UI root.
    EXPECT_EQ(GM().Push<LayerA>("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "GameManager::Push - not found prefab : Prefabs/Missing"));

    EXPECT_EQ(GM().Push<LayerA>("Prefabs/NoLayer"), nullptr);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "GameManager::Push - missing SLayer component"));
    EXPECT_FALSE(GM().HasKey<LayerA>());
    EXPECT_EQ(m_UIRoot->ChildCount(), 1u) << "the node without a layer stays in the scene";
}

TEST_F(LayerStackTest, ThePopFormsAndTheirWarnings)
{
    GM().Pop<LayerA>();
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Warning, "GameManager::Pop - not found key LayerA"));

    m_Log.Clear();
    // An empty key has no class name to report, so the warning ends after "key". The log is
    // cleared before each form so that one form's messages cannot satisfy the check of the next.
    GM().Pop(TypeKey {});
    ASSERT_EQ(m_Log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(m_Log.Entries().back().Message, "GameManager::Pop - not found key");

    m_Log.Clear();
    GM().Pop(TypeKey::Of<LayerB>());
    EXPECT_EQ(m_Log.Entries().size(), 0u) << "a class value that is not open is ignored silently";

    auto* a = GM().Push<LayerA>("Prefabs/A");
    auto* b = GM().Push<LayerB>("Prefabs/B");
    GM().Pop(TypeKey::Of<LayerA>());
    EXPECT_FALSE(GM().HasKey<LayerA>());
    EXPECT_EQ(a->m_Disposes, 1);

    // By the object: the entry holding this very layer; a layer that is not registered does nothing.
    auto* stray = m_Scene->CreateRoot("Stray")->AddComponent<LayerB>();
    // The stray has the same class as the open b. A match by class would close b here, so this
    // shows that the object form compares the instance.
    GM().Pop(stray);
    EXPECT_TRUE(GM().HasKey<LayerB>());
    EXPECT_EQ(stray->m_Disposes, 0);
    GM().Pop(b);
    EXPECT_FALSE(GM().HasKey<LayerB>());
    EXPECT_EQ(b->m_Disposes, 1);
}

TEST_F(LayerStackTest, RegistryOrderReusesTheSlotOfTheLastRemovedEntry)
{
    GM().Push<LayerA>("Prefabs/A");
    GM().Push<LayerB>("Prefabs/B");
    GM().Push<LayerC>("Prefabs/C");
    GM().Pop<LayerB>();
    // Counting slots from 0, A, B and C took 0, 1 and 2. Popping B freed slot 1 and D moves into
    // it, so the walk meets A, D, C and not the order of pushing.
    GM().Push<LayerD>("Prefabs/D");
    g_Calls.clear();
    GM().NotifyAll(LayerA::kNOTIFY::Refresh);
    EXPECT_EQ(g_Calls, (std::vector<std::string> { "LayerA:Notify:Refresh", "LayerD:Notify:Refresh", "LayerC:Notify:Refresh" }));

    // A and D have the same depth: the one met first in registry order is the top. Freed slots are
    // taken most recently freed first, so D pushed before A lands behind it again.
    GM().Pop<LayerC>();
    // The pops free slots 2, 0 and 1 in that order. D is pushed next and takes 1, the latest
    // freed, then A takes 0. A is therefore met first and wins the tie at depth 10, although it
    // was pushed last.
    GM().Pop<LayerA>();
    GM().Pop<LayerD>();
    GM().Push<LayerD>("Prefabs/D");
    GM().Push<LayerA>("Prefabs/A");
    EXPECT_TRUE(GM().IsTop<LayerA>());
    g_Calls.clear();
    GM().NotifyAll(LayerA::kNOTIFY::Refresh);
    EXPECT_EQ(g_Calls, (std::vector<std::string> { "LayerA:Notify:Refresh", "LayerD:Notify:Refresh" }));
}

TEST_F(LayerStackTest, TopLayerIsTheDeepestActiveCheckableOneAndListenersAreTold)
{
    WatchTopLayer();
    GM().Push<LayerA>("Prefabs/A");
    GM().Push<BarLayer>("Prefabs/Bar");
    auto* b = GM().Push<LayerB>("Prefabs/B");
    EXPECT_EQ(GM().GetTopLayer(), b) << "the bar is deeper but never the top layer";
    EXPECT_TRUE(GM().IsTop<LayerB>());
    EXPECT_FALSE(GM().IsTop<LayerA>()) << "the exact run-time class counts, not a base class";

    b->Hide();
    EXPECT_TRUE(GM().IsTop<LayerA>());
    EXPECT_TRUE(GM().HasKey<LayerB>());
    EXPECT_FALSE(GM().IsActive<LayerB>());
    GM().Show<LayerB>();
    EXPECT_TRUE(GM().IsActive<LayerB>());
    GM().Pop<LayerB>();
    GM().Pop<LayerA>();
    // Traced: A opens, the bar changes nothing, B opens, hiding B gives A, showing it gives B,
    // popping B gives A. Popping A reports "none" although the bar is still open.
    EXPECT_EQ(m_TopChanges, (std::vector<std::string> { "LayerA", "LayerB", "LayerA", "LayerB", "LayerA", "none" }));
}

TEST_F(LayerStackTest, WithoutListenersTheTopLayerIsNotTracked)
{
    // Pushed before the listener is added. Had this push stored A as the known top layer, the
    // later check would find no change and m_TopChanges would stay empty.
    GM().Push<LayerA>("Prefabs/A");
    WatchTopLayer();
    // The change to A happened while nobody listened; the next check reports it.
    GM().CheckTopLayer();
    EXPECT_EQ(m_TopChanges, std::vector<std::string> { "LayerA" });
}

TEST_F(LayerStackTest, BackKeyGoesToTheFirstShownPopupThenToTheTopLayer)
{
    auto pressBack = [this] { Step(1.f / 60.f, [] { engine::Input::FeedBackKey(); }); };
    pressBack(); // no layer, no popup: nothing happens
    EXPECT_TRUE(g_Calls.empty());

    auto* a = GM().Push<LayerA>("Prefabs/A");
    auto* c = GM().Push<LayerC>("Prefabs/C");
    // The popups are built by hand and not pushed, so they are missing from the layer registry and
    // the test has to call Initialization, which Push does for a layer.
    auto* popup1 = m_UIRoot->AddChild("Popup1")->AddComponent<LayerB>();
    auto* popup2 = m_UIRoot->AddChild("Popup2")->AddComponent<LayerD>();
    popup1->Initialization();
    popup2->Initialization();
    GM().AddPopup(popup1);
    GM().AddPopup(popup2);

    pressBack();
    EXPECT_EQ(popup1->m_Escapes, 1) << "a showing popup takes the key before a deeper layer";
    // Neither counter can go below zero, so a sum of 0 proves both are 0.
    EXPECT_EQ(popup2->m_Escapes + c->m_Escapes, 0);
    // Takes the front entry, popup1, out of the queue; the next key press reaches popup2.
    GM().RemovePopup();
    pressBack();
    EXPECT_EQ(popup2->m_Escapes, 1);
    GM().RemovePopup();
    EXPECT_FALSE(GM().IsActivePopup());
    pressBack();
    EXPECT_EQ(c->m_Escapes, 1);

    c->IsEscapeEvent = false;
    pressBack();
    EXPECT_EQ(c->m_Escapes, 1) << "the top layer does not take the key; nobody else gets it";
    EXPECT_EQ(a->m_Escapes, 0);
    c->IsEscapeEvent = true;

    auto* progress = GM().Push<game::UINetworkProgress>("Prefabs/Progress");
    EXPECT_TRUE(GM().IsTop<LayerC>()) << "the progress overlay is never the top layer";
    EXPECT_FALSE(progress->GetNode()->ActiveSelf()) << "hidden until work starts";
    // Raising OnConnect with true shows the overlay, and while it is active the back key reaches
    // no layer. Hiding it lets C have the key again.
    game::PacketManager::OnConnect.Raise(true);
    pressBack();
    EXPECT_EQ(c->m_Escapes, 1) << "blocked while the network progress is active";
    progress->Hide();
    pressBack();
    EXPECT_EQ(c->m_Escapes, 2);
}

TEST_F(LayerStackTest, NotificationsAreMatchedByMemberNameAcrossEnumerations)
{
    auto* a = GM().Push<LayerA>("Prefabs/A");
    // UpdateCash stands first in kOTHER_NOTIFY but second in kNOTIFY. Matching by position would
    // deliver Refresh here, and would turn Unknown into UpdateCash on the next line.
    GM().Notify<LayerA>(kOTHER_NOTIFY::UpdateCash);
    GM().Notify<LayerA>(kOTHER_NOTIFY::Unknown);
    GM().Notify<LayerA>(LayerA::kNOTIFY::Refresh);
    GM().Notify<LayerB>(LayerA::kNOTIFY::Refresh); // not open: nothing
    EXPECT_EQ(a->m_Notified, (std::vector<LayerA::kNOTIFY> { LayerA::kNOTIFY::UpdateCash, LayerA::kNOTIFY::Refresh }));

    EXPECT_TRUE(GM().CheckResult<LayerA>(LayerA::kNOTIFY::Refresh));
    // Unknown converts to an empty optional, which compares unequal to Refresh. The LayerB query
    // below is false because no such layer is open.
    EXPECT_FALSE(GM().CheckResult<LayerA>(kOTHER_NOTIFY::Unknown));
    EXPECT_FALSE(GM().CheckResult<LayerB>(LayerA::kNOTIFY::Refresh));

    auto* slot = m_Scene->CreateRoot("Obj")->AddComponent<PooledSlot>();
    GM().SendObject<LayerA>(kOTHER_NOTIFY::UpdateCash, slot);
    EXPECT_EQ(a->m_Received, slot);
}

TEST_F(LayerStackTest, ClearClosesEveryLayerAndKeepsThePopupQueue)
{
    WatchTopLayer();
    auto* a = GM().Push<LayerA>("Prefabs/A");
    auto* b = GM().Push<LayerB>("Prefabs/B");
    // b is now both an open layer and a queued popup, so Clear disposes it while its queue entry
    // remains.
    GM().AddPopup(b);
    // Drops the changes reported by the two pushes, leaving the list to show what Clear itself
    // raises.
    m_TopChanges.clear();
    bool calledBack = false;
    GM().Clear([&] { calledBack = true; });

    EXPECT_TRUE(calledBack);
    EXPECT_FALSE(GM().HasKey<LayerA>());
    EXPECT_FALSE(GM().HasKey<LayerB>());
    EXPECT_EQ(a->m_Disposes, 1);
    EXPECT_EQ(b->m_Disposes, 1);
    EXPECT_TRUE(GM().IsActivePopup());
    EXPECT_TRUE(m_TopChanges.empty()) << "Clear raises no top-layer change";
    Step();
    EXPECT_EQ(m_UIRoot->ChildCount(), 0u);

    // The popup's node is gone: the back key skips the dead entry instead of sending it anywhere.
    GM().Push<LayerC>("Prefabs/C");
    Step(1.f / 60.f, [] { engine::Input::FeedBackKey(); });
    EXPECT_EQ(GM().GetObject<LayerC>()->m_Escapes, 1);
}

TEST_F(LayerStackTest, DisposeObjectListDisposesEachThenEmptiesTheList)
{
    GM(); // the pool needs the scene set up
    game::PoolManager::Instance()->CreateFromObject<PooledSlot>(nlohmann::ordered_json::parse(R"({ "name": "Slot", "components": [ { "class": "PooledSlot" } ] })"), 0);
    std::vector<PooledSlot*> slots { game::PoolManager::Instance()->Pop<PooledSlot>(), game::PoolManager::Instance()->Pop<PooledSlot>() };
    // PooledSlot's DisposeObject hands the object back to its pool, so both slots end up idle.
    // Emptying the list keeps the caller from using objects that the pool may give out again.
    GameManager::DisposeObjectList(&slots);
    EXPECT_TRUE(slots.empty());
    EXPECT_EQ(game::PoolManager::Instance()->IdleCount<PooledSlot>(), 2u);
    // A null list is accepted. The element type has to be spelled out because nullptr gives the
    // compiler nothing to deduce it from.
    GameManager::DisposeObjectList<PooledSlot*>(nullptr);
}

}
