#pragma once
// ScreenCover: put beside a widget that is meant to cover the whole screen at every screen size (a
// backdrop, the picture of a scene). It changes nothing on its node: it is the template's word that
// no band of the screen may show past that widget, which the player's-eye check (tests/eyecheck)
// holds every screen size to.
#include "engine/scene/Component.h"

namespace engine {

class ScreenCover : public Component {
    QUILL_CLASS(ScreenCover, Component)
};

}
