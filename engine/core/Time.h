#pragma once
// Frame time, real time since start-up and the frame count. With a forced fixed step (--fixed-dt) both
// clocks advance by exactly that step each frame, so runs are repeatable to the frame.
// Threads: the frame thread only (the loop advances it, the frame's code reads it); no lock.
#include <cstdint>

namespace engine {

class Time {
public:
    /// Scaled seconds of the current frame.
    static float DeltaTime() { return s_DeltaTime; }
    static float UnscaledDeltaTime() { return s_UnscaledDeltaTime; }
    /// Seconds of one fixed-rate step (1/50 by default).
    static float FixedDeltaTime() { return s_FixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds) { s_FixedDeltaTime = seconds > 0 ? seconds : s_FixedDeltaTime; }
    static float TimeScale() { return s_TimeScale; }
    static void SetTimeScale(float scale) { s_TimeScale = scale < 0 ? 0 : scale; }
    /// Scaled seconds since start-up.
    static double TimeSinceStart() { return s_Time; }
    static double RealTimeSinceStartup() { return s_RealTime; }
    static uint64_t FrameCount() { return s_FrameCount; }

    /// Advances the clocks to a new frame (the frame loop calls this; tests may too).
    static void BeginFrame(float unscaledDelta);
    /// Back to the state at start-up (tests, restart of a headless run).
    static void Reset();
    /// Marks a frame of the real clock that does not advance the scaled one (used while paused).
    static void AdvanceRealTime(double seconds) { s_RealTime += seconds; }

private:
    static inline float s_DeltaTime { 0 };
    static inline float s_UnscaledDeltaTime { 0 };
    static inline float s_FixedDeltaTime { 1.f / 50.f };
    static inline float s_TimeScale { 1 };
    static inline double s_Time { 0 };
    static inline double s_RealTime { 0 };
    static inline uint64_t s_FrameCount { 0 };
};

}
