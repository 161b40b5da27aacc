#pragma once
// UIShadowCurtain: the dimming layer behind a full-screen (cut-scene) illustration. Created once by the
// story manager, then shown and hidden; its panel is put at the illustration layer's depth so that it
// lies behind the cut scene and in front of the background and characters.
#include "shell/SLayer.h"

namespace game {

class UIShadowCurtain : public SLayer {
    QUILL_CLASS(UIShadowCurtain, SLayer)
public:
    /// Re-sorts its depth; the curtain never takes the back key nor becomes the top layer.
    void Initialization() override;
    /// Puts the panel at `depth` and re-sorts the layer.
    void UpdateUI(int depth);
};

}
