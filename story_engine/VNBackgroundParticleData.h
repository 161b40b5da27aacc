#pragma once
// VNBackgroundParticleData: which particle effect plays over a background picture. Listed in the
// background layer's template; IMAGE_NAME is also the name of the effect's pool.
#include "engine/core/Record.h"
#include <string>

namespace game {

struct VNBackgroundParticleData {
    /// The background picture the effect belongs to, and the pool's name.
    std::string IMAGE_NAME;
    /// Template path of the effect (a node with a VNParticleObject and its particle systems).
    std::string PREFAB;
    QUILL_RECORD(VNBackgroundParticleData, IMAGE_NAME, PREFAB)
};

}
