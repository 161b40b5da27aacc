#pragma once
// Small component classes and a fixture for the template loader tests: the resource folder is a
// fresh temporary folder (for templates a test writes) followed by the fixtures beside this file.
#include "engine/assets/ResourceFolder.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/templates/MethodBinding.h"
#include "engine/templates/RefCodec.h"
#include "engine/templates/TemplateLoader.h"
#include "support/KeptProcessState.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace tpltest {

/// Records in Awake what its configuration was at that moment.
class TplRecorder : public engine::Component {
    QUILL_CLASS(TplRecorder, engine::Component)
    QUILL_FIELDS(m_Count, m_Title, m_Partner)
public:
    int m_Count { 1 };
    std::string m_Title { "unset" };
    engine::Ref<engine::Node> m_Partner;

    int m_AwakeCalls { 0 };
    int m_SeenCount { -1 };
    std::string m_SeenTitle;
    std::string m_SeenPartner;
    static inline int s_Awakes = 0;

protected:
    void Awake() override
    {
        ++m_AwakeCalls;
        ++s_Awakes;
        m_SeenCount = m_Count;
        m_SeenTitle = m_Title;
        m_SeenPartner = m_Partner ? m_Partner->Name() : "<none>";
    }
};

/// Holds references to a node and to a component of the same template.
class TplLink : public engine::Component {
    QUILL_CLASS(TplLink, engine::Component)
    QUILL_FIELDS(m_Target, m_Recorder)
public:
    engine::Ref<engine::Node> m_Target;
    engine::Ref<TplRecorder> m_Recorder;
};

/// A receiver of button events.
class TplHandler : public engine::Component {
    QUILL_CLASS(TplHandler, engine::Component)
    QUILL_METHODS(OnPress)
public:
    int m_Presses { 0 };
    void OnPress() { ++m_Presses; }
};

/// Derives its bindable methods from TplHandler.
class TplSpecialHandler : public TplHandler {
    QUILL_CLASS(TplSpecialHandler, TplHandler)
};

/// A stand-in for a button: one event bound by "Class.Method".
class TplButton : public engine::Component {
    QUILL_CLASS(TplButton, engine::Component)
    QUILL_FIELDS(m_OnClick)
public:
    engine::MethodBinding m_OnClick;
};

class TemplateTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Writes a template (or any text) at a resource path under the temporary root.
    void WriteFile(const std::string& resourcePath, const std::string& text);

    std::filesystem::path m_Temp;
    std::vector<std::filesystem::path> m_OldRoots;
    testsupport::KeptProcessState m_KeptState;
};

}
