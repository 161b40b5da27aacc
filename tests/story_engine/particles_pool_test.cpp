// Particle pools by name and the particle effect a background picture brings with it.
#include "engine/particles/ParticleSystem.h"
#include "story_engine/VNParticleManager.h"
#include "tests/story_engine/support/BackgroundTestSupport.h"

using game::VNBackgroundParticleData;
using game::VNParticleManager;
using kEFFECT = game::VNBackgroundData::kEFFECT;

namespace {

// Works on the one shared particle manager, which the background layer uses too, so the tests can
// read a pool's idle count after the layer has taken or returned an effect.
class ParticlePoolTest : public bgtest::BackgroundTest {
protected:
    VNParticleManager& Manager() { return *VNParticleManager::Instance(); }
};

TEST_F(ParticlePoolTest, CreateTwiceKeepsTheFirstPool)
{
    Manager().Create({ "snowy", "Prefabs/Story/Particle/Snow" }, 2);
    // The name is already taken, so this call changes neither the template nor the number: two
    // idle effects, not five.
    Manager().Create({ "snowy", "Prefabs/Story/Particle/Rain" }, 5);
    EXPECT_TRUE(Manager().HasKey("snowy"));
    EXPECT_EQ(Manager().IdleCount("snowy"), 2u);
    auto* effect = Manager().Pop("snowy", m_UIRoot);
    ASSERT_TRUE(effect);
    // The name matters beyond looks: an effect whose node name matches no pool cannot be given
    // back, as the stray object below shows.
    EXPECT_EQ(effect->GetNode()->Name(), "snowy") << "named after its pool";
    EXPECT_TRUE(effect->GetNode()->Find("Flakes")) << "made from the first template";
    // The effect returns to its pool and is only hidden, which is why its node can still be read
    // afterwards.
    effect->DisposeObject();
    EXPECT_EQ(Manager().IdleCount("snowy"), 2u) << "disposing gives it back";
    EXPECT_FALSE(effect->GetNode()->ActiveSelf());
}

TEST_F(ParticlePoolTest, PopAndPushWithoutAPoolLogTheirErrors)
{
    EXPECT_EQ(Manager().Pop("nothing", m_UIRoot), nullptr);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "VNParticleManager::Pop - Not found key nothing"));
    // A null object has to be tolerated without a crash; nothing else is expected of it.
    Manager().Push(nullptr);
    engine::Node* stray = m_UIRoot->AddChild("stray");
    // Built by hand and not popped, so no pool carries the name of its node.
    auto* obj = stray->AddComponent<game::VNParticleObject>();
    Manager().Push(obj);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "VNParticleManager::Push - Not found key stray"));
}

TEST_F(ParticlePoolTest, ClearForgetsEveryPool)
{
    Manager().Create({ "a", "Prefabs/Story/Particle/Snow" }, 1);
    // Two pools, so that a Clear which dropped only one would be noticed.
    Manager().Create({ "b", "Prefabs/Story/Particle/Petals" }, 1);
    Manager().Clear();
    EXPECT_FALSE(Manager().HasKey("a"));
    EXPECT_FALSE(Manager().HasKey("b"));
}

TEST_F(ParticlePoolTest, EveryTemplateBuildsAPlayingEffect)
{
    for (const char* name : { "Snow", "Rain", "Petals", "Sparkles" }) {
        Manager().Create({ name, std::string("Prefabs/Story/Particle/") + name }, 1);
        auto* effect = Manager().Pop(name, m_UIRoot);
        ASSERT_TRUE(effect) << name;
        effect->Show();
        auto* system = effect->GetNode()->GetComponentInChildren<engine::ParticleSystem>();
        ASSERT_TRUE(system) << name;
        // One second of frames, enough for each of the four templates to have emitted something.
        for (int i = 0; i < 30; ++i)
            Step(1.f / 30.f);
        EXPECT_FALSE(system->Particles().empty()) << name << " emits";
        effect->DisposeObject();
        // Particles left alive in the pool would hang in the air the next time the effect is
        // popped.
        EXPECT_TRUE(system->Particles().empty()) << name << " starts fresh when shown again";
    }
}

// Adds the background layer, whose pictures bring an effect when their name is found in
// m_Particles.
class BackgroundParticleTest : public ParticlePoolTest {
protected:
    void SetUp() override
    {
        ParticlePoolTest::SetUp();
        // The picture "plain" has no entry in the list below, so it stands for a background
        // without particles.
        for (const char* name : { "snowy", "rainy", "plain" })
            WritePicture(name, 64, 64, { 1, 1, 1, 1 });
        OpenLayer();
        // Has to be filled before the first Play. The entry "broken" names a template that does
        // not exist.
        m_Layer->m_Particles = { { "snowy", "Prefabs/Story/Particle/Snow" }, { "rainy", "Prefabs/Story/Particle/Rain" },
            { "broken", "Prefabs/Story/Particle/Missing" } };
    }
};

TEST_F(BackgroundParticleTest, APictureBringsItsEffectAndKeepsItAcrossSteps)
{
    Play("snowy", kEFFECT::None);
    // Kept to compare addresses later: the effect must survive a repeated picture and come back
    // from the pool as the same object.
    game::SObject* first = m_Layer->m_EnableParticle.Get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetNode()->Name(), "snowy");
    EXPECT_EQ(first->GetNode()->Parent(), Widget()) << "under the picture";
    EXPECT_EQ(first->GetNode()->Layer(), 8) << "drawn by the story camera";
    EXPECT_TRUE(first->GetNode()->ActiveSelf());

    Play("snowy", kEFFECT::ZoomIn, 1);
    EXPECT_EQ(m_Layer->m_EnableParticle.Get(), first) << "the same effect stays";

    Play("rainy", kEFFECT::None);
    EXPECT_EQ(m_Layer->m_EnableParticle->GetNode()->Name(), "rainy");
    // The only effect of this pool was in use, so a count of 1 means that it has been returned.
    EXPECT_EQ(Manager().IdleCount("snowy"), 1u) << "the snow went back to its pool";

    Play("plain", kEFFECT::None);
    EXPECT_TRUE(m_Layer->m_EnableParticle.IsNull());
    EXPECT_EQ(Manager().IdleCount("rainy"), 1u);

    Play("snowy", kEFFECT::None);
    EXPECT_EQ(m_Layer->m_EnableParticle.Get(), first) << "taken from the pool again, not made anew";
}

TEST_F(BackgroundParticleTest, ATemplateThatFailsLeavesTheBackgroundWithoutParticles)
{
    // The picture itself is present, so the template is the only thing that fails; picture and
    // step end must not suffer from it.
    WritePicture("broken", 64, 64, { 1, 1, 1, 1 });
    Play("broken", kEFFECT::None);
    EXPECT_TRUE(m_Ended);
    EXPECT_TRUE(m_Layer->m_EnableParticle.IsNull());
    EXPECT_TRUE(m_Layer->Picture());
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "Prefabs/Story/Particle/Missing"));
}

TEST_F(BackgroundParticleTest, DisposingTheLayerGivesTheEffectBack)
{
    Play("snowy", kEFFECT::None);
    // The pool belongs to the manager and outlives the layer. An effect that was not handed back
    // would be missing from the count.
    GM().Pop<game::UIBaseBackground>();
    EXPECT_EQ(Manager().IdleCount("snowy"), 1u);
}

}
