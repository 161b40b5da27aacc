#pragma once
// TextInitializer: placed on a label in a template, fills it with a text of the local or the bundle
// table when the template is built, then removes itself from its node.
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "shell/SObject.h"
#include <cstdint>

namespace game {

class TextInitializer : public SObject {
    QUILL_CLASS(TextInitializer, SObject)
    QUILL_FIELDS(m_Label, m_TextCode, m_Type)
public:
    QUILL_NESTED_ENUM(kTYPE, Local, Bundle)

    engine::Ref<engine::Label> m_Label;
    int32_t m_TextCode { 0 };
    kTYPE m_Type { kTYPE::Bundle };

    void DisposeObject() override { }

protected:
    void Awake() override;
};

}
