#pragma once
// What every harness shares: the input as text and a quiet log (a reader's refusals are its normal
// answer to bad input, and printing them would cost more than reading). Readers that look things up
// in the resource folder find the shipped one: the fuzz build points the engine's default roots at
// the main build and the source tree.
#include "engine/core/Log.h"
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return { reinterpret_cast<const char*>(data), size }; }

/// Silences the log unless FUZZ_LOG is set (replaying one input to see what the reader said).
inline void QuietLog()
{
    if (!std::getenv("FUZZ_LOG"))
        engine::Log::SetPrintLevel(static_cast<engine::LogLevel>(int(engine::LogLevel::Error) + 1));
}

}
