#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

QUILL_REGISTER_COMPONENT(ParticleSystem)

void ParticleSystem::OnEnable()
{
    if (m_PlayOnEnable)
        Play();
}

void ParticleSystem::Play()
{
    // Particles still alive from an earlier run are kept; only the clock and the fractional
    // emission restart.
    m_Emitting = true;
    m_Elapsed = 0;
    m_EmitDebt = 0;
    // Bursts at time 0 come out at once, so a touch effect shows on the frame of the touch.
    for (auto& b : m_Bursts)
        if (b.Time <= 0)
            Emit(b.Count);
    MarkChanged();
}

void ParticleSystem::Stop() { m_Emitting = false; }

void ParticleSystem::Clear()
{
    m_Particles.clear();
    MarkChanged();
}

void ParticleSystem::Emit(int count)
{
    // Particles over the limit are dropped, not queued for later. Works while stopped too, as
    // m_Emitting is not checked.
    for (int i = 0; i < count && int(m_Particles.size()) < m_MaxParticles; ++i)
        Spawn();
}

void ParticleSystem::Spawn()
{
    Particle p;
    // A maximum below the minimum is raised to it. The order of the random calls matters: changing
    // it changes what a seeded run produces.
    p.Life = Random::Range(m_LifetimeMin, std::max(m_LifetimeMin, m_LifetimeMax));
    // The spread is centred on the direction: 90 with a spread of 30 gives 75 to 105 degrees.
    float angle = (m_Direction + Random::Range(-m_Spread * 0.5f, m_Spread * 0.5f)) * float(M_PI) / 180.f;
    float speed = Random::Range(m_SpeedMin, std::max(m_SpeedMin, m_SpeedMax));
    p.Velocity = { std::cos(angle) * speed, std::sin(angle) * speed };
    p.Position = { Random::Range(-m_EmitArea.x * 0.5f, m_EmitArea.x * 0.5f), Random::Range(-m_EmitArea.y * 0.5f, m_EmitArea.y * 0.5f) };
    p.Spin = m_RotationSpeed == 0 ? 0 : Random::Range(-m_RotationSpeed, m_RotationSpeed);
    // Converted once at birth, so world-space particles stay behind when the node moves
    // afterwards.
    if (m_WorldSpace && GetNode()) {
        const Mat4& m = GetNode()->WorldMatrix();
        Vec3 w = m.TransformPoint({ p.Position.x, p.Position.y, 0 });
        Vec3 v = m.TransformVector({ p.Velocity.x, p.Velocity.y, 0 });
        p.Position = { w.x, w.y };
        p.Velocity = { v.x, v.y };
    }
    m_Particles.push_back(p);
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float dt)
{
    // An idle system returns here without marking itself changed; the step in which the last
    // particle dies still gets through.
    if (dt <= 0 || (!m_Emitting && m_Particles.empty()))
        return;
    for (auto& p : m_Particles) {
        p.Age += dt;
        p.Velocity = p.Velocity + m_Gravity * dt;
        p.Position = p.Position + p.Velocity * dt;
        p.Rotation += p.Spin * dt;
    }
    // Removing the dead before emitting frees their places under the limit. New particles first
    // move in the next step.
    std::erase_if(m_Particles, [](const Particle& p) { return p.Age >= p.Life; });

    if (m_Emitting) {
        float from = m_Elapsed;
        m_Elapsed += dt;
        // The window excludes its start and includes its end, so a burst on a step boundary fires
        // once, and time-0 bursts are left to Play.
        for (auto& b : m_Bursts)
            if (b.Time > from && b.Time <= m_Elapsed)
                Emit(b.Count);
        // Carries the fraction between steps: at rate 10 and steps of 0.04 s the debt grows 0.4,
        // 0.8, 1.2, then one particle is emitted and 0.2 stays.
        m_EmitDebt += m_Rate * dt;
        int n = int(m_EmitDebt);
        m_EmitDebt -= float(n);
        Emit(n);
        if (m_Elapsed >= m_Duration) {
            if (m_Looping) {
                // Keeps the overshoot: 5.02 s of a 5 s cycle continues at 0.02, and bursts due by
                // then, including those at 0, fire now. The lower bound avoids a division by zero.
                m_Elapsed = std::fmod(m_Elapsed, std::max(m_Duration, 1e-3f));
                for (auto& b : m_Bursts)
                    if (b.Time <= m_Elapsed)
                        Emit(b.Count);
            } else
                m_Emitting = false;
        }
    }
    MarkChanged();
}

void ParticleSystem::Fill(DrawContext& context)
{
    if (m_Particles.empty())
        return;
    SDL_Texture* texture = nullptr;
    if (TextureCache* textures = context.Textures())
        texture = m_Texture.empty() ? textures->GetGenerated(ParticleTexture::kSoftDotKey, &ParticleTexture::MakeSoftDot) : textures->Get(m_Texture);
    if (!texture)
        return;
    const Mat4& nodeToWorld = GetNode()->WorldMatrix();
    Color base = GetColor();
    for (auto& p : m_Particles) {
        // Share of life used, 0 to 1; a particle without a lifetime counts as at its end.
        float t = p.Life > 0 ? std::clamp(p.Age / p.Life, 0.f, 1.f) : 1.f;
        float size = m_SizeStart + (m_SizeEnd - m_SizeStart) * t;
        float alpha = m_AlphaStart + (m_AlphaEnd - m_AlphaStart) * t;
        // Ends at the widget colour multiplied by the end colour, so a white end colour leaves the
        // tint unchanged.
        Color c = Color::Lerp(base, base * m_EndColor, t);
        c.a *= alpha * context.PanelAlpha();
        if (c.a <= 0.004f || size <= 0)
            continue;
        float h = size * 0.5f;
        float cs = 1, sn = 0;
        if (p.Rotation != 0) {
            cs = std::cos(p.Rotation * float(M_PI) / 180.f);
            sn = std::sin(p.Rotation * float(M_PI) / 180.f);
        }
        // Top-left, top-right, bottom-right, bottom-left (world y up).
        const Vec2 offsets[4] = { { -h, h }, { h, h }, { h, -h }, { -h, -h } };
        DrawQuad q;
        q.Texture = texture;
        q.Tint = c;
        for (int i = 0; i < 4; ++i) {
            Vec2 o { offsets[i].x * cs - offsets[i].y * sn, offsets[i].x * sn + offsets[i].y * cs };
            Vec3 local { p.Position.x + o.x, p.Position.y + o.y, 0 };
            // World-space particles were already transformed in Spawn; applying the node matrix
            // again would move them twice.
            Vec3 world = m_WorldSpace ? local : nodeToWorld.TransformPoint(local);
            q.Corners[i] = context.ToScreen(world);
        }
        context.Add(q);
    }
}

}
