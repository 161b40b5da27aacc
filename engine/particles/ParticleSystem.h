#pragma once
// ParticleSystem: a small 2-D emitter drawn as a widget (so it sorts with the UI by panel and depth).
// Particles are born at a rate and in bursts, live a random time, move with a random speed within a
// spread around a direction, fall with gravity, and change size, alpha and colour over their life.
// Their picture is a resource path, or a soft round dot when none is given. Simulated with the scaled
// frame time, and with the engine's one random source, so seeded runs repeat.
#include "engine/core/Random.h"
#include "engine/ui/Widget.h"
#include <string>
#include <vector>

namespace engine {

struct ParticleBurst {
    float Time { 0 };
    int Count { 10 };
    QUILL_RECORD(ParticleBurst, Time, Count)
};

class ParticleSystem : public Widget {
    QUILL_CLASS(ParticleSystem, Widget)
    QUILL_FIELDS(m_Texture, m_Duration, m_Looping, m_PlayOnEnable, m_Rate, m_Bursts, m_LifetimeMin, m_LifetimeMax, m_SpeedMin,
        m_SpeedMax, m_Direction, m_Spread, m_Gravity, m_EmitArea, m_SizeStart, m_SizeEnd, m_AlphaStart, m_AlphaEnd, m_EndColor,
        m_RotationSpeed, m_WorldSpace, m_MaxParticles)
public:
    struct Particle {
        Vec2 Position;      ///< in the node's space, or world space when m_WorldSpace
        Vec2 Velocity;
        float Age { 0 };
        float Life { 1 };
        float Rotation { 0 };
        float Spin { 0 };
    };

    /// Starts emitting from the beginning of its duration.
    void Play();
    /// Stops emitting; the living particles finish their lives.
    void Stop();
    /// Removes every particle at once.
    void Clear();
    /// Emitting, or particles still alive.
    bool IsPlaying() const { return m_Emitting || !m_Particles.empty(); }
    bool IsEmitting() const { return m_Emitting; }
    /// Emits a number of particles now.
    void Emit(int count);
    const std::vector<Particle>& Particles() const { return m_Particles; }
    /// Advances the simulation (Update calls it with the frame time; tests may call it directly).
    void Simulate(float dt);

    void SetRate(float perSecond) { m_Rate = perSecond; }
    void SetBursts(std::vector<ParticleBurst> bursts) { m_Bursts = std::move(bursts); }
    void SetDuration(float seconds, bool looping)
    {
        m_Duration = seconds;
        m_Looping = looping;
    }
    void SetLifetime(float min, float max)
    {
        m_LifetimeMin = min;
        m_LifetimeMax = max;
    }
    void SetMotion(float speedMin, float speedMax, float directionDegrees, float spreadDegrees, Vec2 gravity)
    {
        m_SpeedMin = speedMin;
        m_SpeedMax = speedMax;
        m_Direction = directionDegrees;
        m_Spread = spreadDegrees;
        m_Gravity = gravity;
    }
    void SetPlayOnEnable(bool play) { m_PlayOnEnable = play; }
    void SetWorldSpace(bool world) { m_WorldSpace = world; }

    void Fill(DrawContext& context) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Spawn();

    std::string m_Texture;
    float m_Duration { 5 };
    bool m_Looping { true };
    bool m_PlayOnEnable { true };
    float m_Rate { 10 };
    std::vector<ParticleBurst> m_Bursts;
    float m_LifetimeMin { 1 };
    float m_LifetimeMax { 2 };
    float m_SpeedMin { 50 };
    float m_SpeedMax { 100 };
    float m_Direction { 90 };
    float m_Spread { 30 };
    Vec2 m_Gravity;
    Vec2 m_EmitArea;
    float m_SizeStart { 16 };
    float m_SizeEnd { 16 };
    float m_AlphaStart { 1 };
    float m_AlphaEnd { 0 };
    Color m_EndColor { 1, 1, 1, 1 };
    float m_RotationSpeed { 0 };
    bool m_WorldSpace { false };
    int m_MaxParticles { 500 };

    std::vector<Particle> m_Particles;
    bool m_Emitting { false };
    float m_Elapsed { 0 };
    float m_EmitDebt { 0 };
};

}
