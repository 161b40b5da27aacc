// Particle systems: bursts and rates emit what they say, a burst ends and IsPlaying turns false (touch
// effects return to their pool on that), and seeded runs repeat.
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "support/KeptProcessState.h"
#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct ParticleTest : testing::Test {
    void SetUp() override { Time::Reset(); }
    ParticleSystem* Make(bool playOnEnable = false)
    {
        auto tree = std::make_unique<Node>("Effect");
        auto* ps = tree->AddComponent<ParticleSystem>();
        ps->SetPlayOnEnable(playOnEnable);
        scene.AdoptRoot(std::move(tree));
        return ps;
    }
    void Step(float dt = 0.05f)
    {
        Time::BeginFrame(dt);
        scene.Frame();
    }
    testsupport::KeptProcessState kept;   // particles draw from the one random generator
    Scene scene;
};

}

TEST_F(ParticleTest, BurstEndsAndIsPlayingTurnsFalse)
{
    auto* ps = Make();
    ps->SetRate(0);
    ps->SetBursts({ { 0, 12 } });
    // Emission is over after 0.2 s while the particles live for 0.3 s, so IsPlaying must stay true
    // for a time with nothing left to emit.
    ps->SetDuration(0.2f, false);
    ps->SetLifetime(0.3f, 0.3f);
    ps->Play();
    EXPECT_EQ(ps->Particles().size(), 12u) << "a burst at time 0 comes out on the frame it is played";
    EXPECT_TRUE(ps->IsPlaying());
    int frames = 0;
    // The cap of 100 frames ends the loop if the system never stops. Six steps of 0.05 s make the
    // 0.3 s lifetime, and the tolerance below allows one more step for float rounding.
    while (ps->IsPlaying() && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->Particles().empty());
    EXPECT_NEAR(frames * 0.05f, 0.3f, 0.051f) << "it ends when the last particle's life is over";
}

TEST_F(ParticleTest, RateEmitsEvenlyAndStopLetsParticlesFinish)
{
    auto* ps = Make();
    ps->SetRate(20);
    ps->SetDuration(10, true);
    // Longer than the test runs, so no particle dies and the count equals what was emitted: 20 per
    // second over 20 steps of 0.05 s gives 20.
    ps->SetLifetime(5, 5);
    ps->Play();
    for (int i = 0; i < 20; ++i)
        Step(0.05f); // 1 s
    EXPECT_NEAR(double(ps->Particles().size()), 20.0, 1.0);
    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying()) << "stopping lets the living particles finish";
    // Counted after Stop(), so an unchanged number one step later means that nothing more is
    // emitted.
    size_t alive = ps->Particles().size();
    Step(0.05f);
    EXPECT_EQ(ps->Particles().size(), alive);
}

TEST_F(ParticleTest, MotionFollowsDirectionAndGravityAndRepeatsWithASeed)
{
    // Each run seeds the generator again, builds a new system and destroys it at the end, so both
    // start from the same state. The positions are copied out before the node goes, because ps
    // dangles after that.
    auto positions = [this]() {
        Random::Seed(11);
        auto* ps = Make();
        ps->SetRate(0);
        ps->SetBursts({ { 0, 5 } });
        ps->SetLifetime(10, 10);
        ps->SetMotion(100, 100, 90, 0, { 0, -200 });
        ps->Play();
        ps->Simulate(0.5f);
        std::vector<Vec2> out;
        for (auto& p : ps->Particles())
            out.push_back(p.Position);
        scene.DestroyImmediate(ps->GetNode());
        return out;
    };
    auto a = positions();
    auto b = positions();
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a, b);
    // Straight up at 100 units/s for 0.5 s while gravity pulls at 200 units/s²: stepped velocity first.
    EXPECT_NEAR(a[0].x, 0, 1e-3);
    // Velocity drops to 100 - 200 * 0.5 = 0 before the particle moves, so y stays 0. Moving first
    // would give 50 and the exact curve 25, so this also pins Simulate to a single step.
    EXPECT_NEAR(a[0].y, 0.5f * (100 - 200 * 0.5f), 1e-3);
}

TEST_F(ParticleTest, DrawnParticlesLightUpTheScreen)
{
    auto renderer = Renderer::CreateOffscreen(200, 200);
    Node* camNode = scene.CreateRoot("Camera");
    camNode->AddComponent<Camera>()->SetSize(100);
    auto* ps = Make();
    ps->SetRate(0);
    ps->SetBursts({ { 0, 1 } });
    // Without speed or gravity the particle stays at the origin, which the camera shows in the
    // middle of the 200 by 200 picture.
    ps->SetMotion(0, 0, 90, 0, {});
    ps->SetLifetime(1, 1);
    ps->SetColor({ 1, 0, 0, 1 });
    ps->Play();
    Step(0.01f);
    ASSERT_TRUE(renderer->DrawScene(scene, true));
    SDL_Surface* pixels = renderer->ReadPixels();
    ASSERT_NE(pixels, nullptr);
    // SDL_GetRGBA decodes the pixel by the surface's own format, so the channel order does not
    // matter; indexing by pitch / 4 needs 32-bit pixels.
    auto at = [&](int x, int y) {
        uint8_t r, g, b, a;
        SDL_GetRGBA(static_cast<uint32_t*>(pixels->pixels)[y * (pixels->pitch / 4) + x], pixels->format, &r, &g, &b, &a);
        return std::array<int, 3> { r, g, b };
    };
    auto centre = at(100, 100);
    EXPECT_GT(centre[0], 150) << "a red dot at the centre";
    EXPECT_LT(centre[1], 60);
    auto corner = at(5, 5);
    EXPECT_LT(corner[0], 30) << "nothing far from it";
    SDL_FreeSurface(pixels);
}
