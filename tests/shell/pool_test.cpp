// PoolManager and PoolObjects: FIFO hand-out, growth when empty, push back, clearing; the touch
// feedback that GameManager plays from the pool where a finger is lifted.
#include "ShellTestSupport.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/AppOptions.h"
#include "shell/UITouchEffect.h"
#include "shell/UITouchIgnore.h"

using namespace shelltest;
using game::PoolManager;

namespace {

/// A pooled object of a second pool.
class LayerSlot : public PooledSlot {
    QUILL_CLASS(LayerSlot, PooledSlot)
};
// Templates name their components by class, so LayerSlot has to be registered before
// "Prefabs/Layered" can create one.
QUILL_REGISTER_COMPONENT(LayerSlot)

class PoolTest : public ShellTest {
protected:
    // The templates are written after the base set-up and before any test calls Create, which
    // loads them by path. Initialization names the tag of the root that popped objects are placed
    // under.
    void SetUp() override
    {
        ShellTest::SetUp();
        WriteFile("Prefabs/Slot.json", R"({ "name": "Slot", "components": [ { "class": "PooledSlot" } ] })");
        WriteFile("Prefabs/Effect.json", R"({ "name": "Effect", "components": [ { "class": "UITouchEffect" } ] })");
        Pool().Initialization(game::kTAG::UIRoot);
    }
    // Asks for the instance on each call instead of keeping a pointer, because one test disposes
    // the manager and the next access has to reach a new one.
    PoolManager& Pool() { return *PoolManager::Instance(); }
};

TEST_F(PoolTest, CreateTwiceMakesOnePoolAndAnEmptyPoolGrowsByOne)
{
    Pool().Create<PooledSlot>("Prefabs/Slot", 1);
    // The second Create for the same class adds nothing; otherwise two objects would be idle
    // below.
    Pool().Create<PooledSlot>("Prefabs/Slot", 1);
    EXPECT_TRUE(Pool().HasKey<PooledSlot>());
    EXPECT_EQ(Pool().IdleCount<PooledSlot>(), 1u);
    EXPECT_FALSE(m_Scene->FindComponents<PooledSlot>(true).front()->GetNode()->ActiveSelf()) << "copies wait hidden";

    // The first Pop takes the only idle copy. The second finds the pool empty and gets a new copy
    // rather than null, which leaves two in the scene.
    auto* first = Pool().Pop<PooledSlot>();
    auto* second = Pool().Pop<PooledSlot>();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(m_Scene->FindComponents<PooledSlot>(true).size(), 2u);
}

TEST_F(PoolTest, PopPlacesTheObjectAtTheOriginUnderTheUIRootStillHidden)
{
    Pool().Create<PooledSlot>("Prefabs/Slot", 1);
    auto* slot = Pool().Pop<PooledSlot>();
    // The transform is changed before the object goes back, so the checks after the next Pop show
    // that it is reset and not merely untouched.
    slot->GetNode()->SetLocalPosition({ 5, 6, 7 });
    slot->GetNode()->SetLocalScale({ 2, 2, 2 });
    slot->GetNode()->SetLocalEuler({ 0, 0, 45 });
    slot->DisposeObject();
    EXPECT_NE(slot->GetNode()->Parent(), m_UIRoot) << "idle objects are parked with the pool";

    // With a single copy in the pool this has to be the same object, the one whose transform was
    // changed.
    auto* again = Pool().Pop<PooledSlot>();
    EXPECT_EQ(again, slot);
    EXPECT_EQ(again->GetNode()->Parent(), m_UIRoot);
    EXPECT_EQ(again->GetNode()->LocalPosition(), (engine::Vec3 { 0, 0, 0 }));
    EXPECT_EQ(again->GetNode()->LocalScale(), (engine::Vec3 { 1, 1, 1 }));
    EXPECT_EQ(again->GetNode()->LocalEuler(), (engine::Vec3 { 0, 0, 0 }));
    EXPECT_FALSE(again->GetNode()->ActiveSelf());

    // A parent passed to Pop takes the place of the UI root.
    engine::Node* other = m_Scene->CreateRoot("Other");
    again->DisposeObject();
    EXPECT_EQ(Pool().Pop<PooledSlot>(other)->GetNode()->Parent(), other);
}

TEST_F(PoolTest, CopiesTakeTheLayerOfTheUIRootUnlessTheirTemplateNamesOne)
{
    // As in the game's start scene: the UI root is on the layer only the UI camera draws and touches.
    m_UIRoot->SetLayer(5);
    // SetUp already ran this before the layer was changed, so it is run again with the root on
    // layer 5.
    Pool().Initialization(game::kTAG::UIRoot);
    // Only the top node names a layer. Its child names none and is still expected on 8, not on the
    // root's 5.
    WriteFile("Prefabs/Layered.json", R"({ "name": "Layered", "layer": 8, "components": [ { "class": "LayerSlot" } ],
        "children": [ { "name": "Part" } ] })");
    Pool().Create<PooledSlot>("Prefabs/Slot", 1);
    Pool().Create<LayerSlot>("Prefabs/Layered", 1);
    EXPECT_EQ(Pool().Pop<PooledSlot>()->GetNode()->Layer(), 5) << "drawn with the screen it is popped into";
    EXPECT_EQ(Pool().Pop<PooledSlot>()->GetNode()->Layer(), 5) << "also a copy made when the pool ran dry";
    engine::Node* layered = Pool().Pop<LayerSlot>()->GetNode();
    EXPECT_EQ(layered->Layer(), 8);
    EXPECT_EQ(layered->Find("Part")->Layer(), 8);
}

TEST_F(PoolTest, PushedObjectsComeOutFirstPushedFirst)
{
    // A pool made with no copies still has its key, so both pops below create objects instead of
    // logging a missing pool.
    Pool().Create<PooledSlot>("Prefabs/Slot", 0);
    auto* a = Pool().Pop<PooledSlot>();
    auto* b = Pool().Pop<PooledSlot>();
    // Pushed in the reverse of the order they were popped: a queue gives back b, then a, whereas a
    // stack would give a first.
    Pool().Push<PooledSlot>(std::vector<game::SObject*> { b, a });
    Pool().Push<PooledSlot>(b); // already idle: not queued twice
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Warning, "already idle"));
    EXPECT_EQ(Pool().IdleCount<PooledSlot>(), 2u);
    EXPECT_EQ(Pool().Pop<PooledSlot>(), b);
    EXPECT_EQ(Pool().Pop<PooledSlot>(), a);
}

TEST_F(PoolTest, ClassesWithoutAPoolAreLoggedAndClearingDestroysOnlyIdleObjects)
{
    EXPECT_EQ(Pool().Pop<PooledSlot>(), nullptr);
    EXPECT_TRUE(m_Log.Contains("PoolManager::Pop - Not found key PooledSlot"));
    // Even an empty list is reported, so the key is looked up whatever the list holds.
    Pool().Push<PooledSlot>(std::vector<game::SObject*> {});
    EXPECT_TRUE(m_Log.Contains("PoolManager::Push - Not found key PooledSlot"));
    Pool().Clear<PooledSlot>();
    EXPECT_TRUE(m_Log.Contains("PoolManager::Clear - Not found key PooledSlot"));

    Pool().Create<PooledSlot>("Prefabs/Slot", 3);
    // The Ref turns false when its object is destroyed, which lets the check after Clear tell
    // whether the object handed out survived.
    engine::Ref<PooledSlot> out(Pool().Pop<PooledSlot>());
    Pool().Clear<PooledSlot>();
    EXPECT_FALSE(Pool().HasKey<PooledSlot>());
    Step();
    EXPECT_TRUE(out) << "an object handed out belongs to its holder";
    // Three copies were made and one was handed out; clearing removes the two idle ones and leaves
    // this one.
    EXPECT_EQ(m_Scene->FindComponents<PooledSlot>(true).size(), 1u);

    Pool().Create<PooledSlot>("Prefabs/Missing", 2);
    EXPECT_EQ(Pool().Pop<PooledSlot>(), nullptr) << "a template that loads nothing gives nothing";
    // Clear without a class drops every pool, unlike the typed call above.
    Pool().Clear();
    EXPECT_FALSE(Pool().HasKey<PooledSlot>());
}

TEST_F(PoolTest, DisposingThePoolManagerClearsItAndTheNextAccessStartsEmpty)
{
    Pool().Create<PooledSlot>("Prefabs/Slot", 2);
    Pool().DisposeObject();
    // This has to be checked before Pool() is called again, since that call creates a new manager.
    EXPECT_FALSE(PoolManager::HasInstance());
    EXPECT_FALSE(Pool().HasKey<PooledSlot>());
    EXPECT_TRUE(m_Scene->FindComponents<PooledSlot>(true).empty());
}

TEST_F(PoolTest, TheTouchEffectTemplatePlaysItsBurstWhereTheFingerLiftedAndReturnsWhenItEnds)
{
    UseScreen(720, 1280);
    UseGameResources();
    // The pool has to exist before a finger lifts, because the manager takes the effect from it by
    // the type key set next.
    Pool().Create<game::UITouchEffect>("Prefabs/UI/Common/UITouchEffect", 1);
    GM().SetTouchEffectType(game::TypeKey::Of<game::UITouchEffect>());
    // The copy is still idle and inactive, so the search has to include hidden objects.
    auto* effect = m_Scene->FindComponents<game::UITouchEffect>(true).front();
    ASSERT_TRUE(effect->m_ParticleSystem) << "the template names its burst";

    Step(1.f / 60.f, [] { engine::Input::FeedPointerDown({ 100, 100 }); });
    EXPECT_FALSE(effect->GetNode()->ActiveSelf()) << "a finger going down plays nothing";
    // Lifted at the top-left corner of a 720 × 1280 screen: (−360, 640) in UI units.
    Step(1.f / 60.f, [] { engine::Input::FeedPointerUp({ 0, 0 }); });
    ASSERT_TRUE(effect->GetNode()->ActiveSelf());
    EXPECT_EQ(effect->GetNode()->Parent(), m_UIRoot);
    EXPECT_NEAR(effect->GetNode()->LocalPosition().x, -360, 1e-3);
    EXPECT_NEAR(effect->GetNode()->LocalPosition().y, 640, 1e-3);

    Step();
    EXPECT_TRUE(effect->m_ParticleSystem->IsPlaying());
    EXPECT_EQ(effect->m_ParticleSystem->Particles().size(), 12u) << "one burst of twelve dots";
    EXPECT_TRUE(effect->GetNode()->ActiveSelf());
    // The burst is over within its 0.4 s duration and the dots' 0.35 s lives.
    for (int frame = 0; frame < 30 && effect->GetNode()->ActiveSelf(); ++frame)
        Step();
    // The loop ends as soon as the effect hides, and its limit of 30 frames keeps a burst that
    // never ends from hanging the test. Nothing here pushes the effect back: it returns to its
    // pool by itself.
    EXPECT_FALSE(effect->m_ParticleSystem->IsPlaying());
    EXPECT_FALSE(effect->GetNode()->ActiveSelf());
    EXPECT_EQ(Pool().IdleCount<game::UITouchEffect>(), 1u);
}

TEST_F(PoolTest, TouchFeedbackLandsWhereTheFingerLiftedThroughTheUICamera)
{
    // 1080 × 2400: the layout is 720 units wide, so a pixel is 2/3 of a unit, and the visible height
    // is 1600 units, clamped to the 1560 of the largest layout.
    struct Case {
        engine::Vec2 Screen;
        engine::Vec2 UI;
    };
    // Screen y runs down from the top and UI y runs up from the centre. For (810, 600), x is (810
    // - 540) * 2/3 = 180 and y is (1200 - 600) * 2/3 = 400. The corners would reach 800 and are
    // held at 1560 / 2 = 780. The limit does not change the scale: spreading 1560 units over 2400
    // pixels would give 390 for the last case.
    const Case cases[] = {
        { { 540, 1200 }, { 0, 0 } },
        { { 0, 0 }, { -360, 780 } },
        { { 1080, 2400 }, { 360, -780 } },
        { { 810, 600 }, { 180, 400 } },
    };
    UseScreen(1080, 2400);
    Pool().Create<PooledSlot>("Prefabs/Slot", 1);
    GM().SetTouchEffectType(game::TypeKey::Of<PooledSlot>());
    for (const Case& c : cases) {
        // Down and up arrive in the same frame, and the lift still has to be noticed.
        Step(1.f / 60.f, [&] {
            engine::Input::FeedPointerDown(c.Screen);
            engine::Input::FeedPointerUp(c.Screen);
        });
        // Searches active objects only, so it finds the copy being shown and not an idle one.
        auto* shown = m_Scene->FindComponent<PooledSlot>();
        ASSERT_TRUE(shown);
        EXPECT_NEAR(shown->GetNode()->LocalPosition().x, c.UI.x, 1e-2) << c.Screen.x << "," << c.Screen.y;
        EXPECT_NEAR(shown->GetNode()->LocalPosition().y, c.UI.y, 1e-2) << c.Screen.x << "," << c.Screen.y;
        // Returned before the next case; a copy left active could be found again in place of the
        // new one.
        shown->DisposeObject();
    }
}

TEST_F(PoolTest, WithoutAUICameraNoTouchFeedbackIsPlayedAndTheReasonIsLogged)
{
    // UseScreen is not called here, so there is no camera under the UI root to convert the touch
    // position.
    Pool().Create<PooledSlot>("Prefabs/Slot", 1);
    GM().SetTouchEffectType(game::TypeKey::Of<PooledSlot>());
    Step(1.f / 60.f, [] {
        engine::Input::FeedPointerDown({ 10, 10 });
        engine::Input::FeedPointerUp({ 10, 10 });
    });
    EXPECT_EQ(m_Scene->FindComponent<PooledSlot>(), nullptr);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "UtilManager::ScreenToWorldPoint - no camera under the UI root"));
}

TEST_F(ShellTest, TouchIgnoreClosesItselfWhenItsTimeIsUp)
{
    WriteLayer("Prefabs/UI/Common/UITouchIgnore", "UITouchIgnore", 500);
    // The callback sets the time while the layer is being pushed. Two frames of 0.25 s add up to
    // exactly 0.5, so the layer closes in the frame that reaches the limit, not in the one after.
    GM().Push<game::UITouchIgnore>([](game::UITouchIgnore* l) { l->UpdateUI(0.5f); }, "Prefabs/UI/Common/UITouchIgnore");
    Step(0.25f);
    EXPECT_TRUE(GM().HasKey<game::UITouchIgnore>());
    Step(0.25f);
    EXPECT_FALSE(GM().HasKey<game::UITouchIgnore>());
}

}
