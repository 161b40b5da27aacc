// Each player's-eye check on a small scene of its own, with the fault it looks for planted and, beside
// it, the same thing done right: a button under another, a button half off the screen, a cut text and
// one whose template lets it run past its box, a code point no face has, a cover that leaves bands and one that covers, the
// English text in the German game, a text code shown as its number, a log line in Korean.
#include "../shell/ShellTestSupport.h"
#include "EyeCheck.h"
#include "engine/platform/AppOptions.h"
#include "engine/render/Camera.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScreenCover.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIEventSystem.h"
#include <gtest/gtest.h>

namespace {

using namespace eyecheck;

class PlantedFaults : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        UseScreen(720, 1280);
        m_Events = m_UIRoot->GetComponentInChildren<engine::Camera>()->GetNode()->AddComponent<engine::UIEventSystem>();
        m_Layer = m_UIRoot->AddChild("Screen");
        m_Layer->AddComponent<engine::Panel>();
        m_Layer->AddComponent<shelltest::LayerA>()->Depth = 100;
    }
    engine::Node* AddButton(const std::string& name, engine::Vec3 at, int depth)
    {
        engine::Node* node = m_Layer->AddChild(name);
        node->SetLocalPosition(at);
        auto* sprite = node->AddComponent<engine::Texture>();
        sprite->SetSize(100, 100);
        sprite->SetDepth(depth);
        node->AddComponent<engine::BoxCollider>()->SetSize({ 100, 100 });
        node->AddComponent<engine::Button>();
        return node;
    }
    engine::Label* AddLabel(const std::string& name, const std::string& text, engine::TextOverflow overflow)
    {
        auto* label = m_Layer->AddChild(name)->AddComponent<engine::Label>();
        label->SetSize(200, 40);
        label->SetFontSize(24);
        label->SetOverflow(overflow);
        label->SetText(text);
        return label;
    }
    std::vector<Finding> Findings(const std::string& column = "ENGLISH")
    {
        View view { m_Scene.get(), m_Events, 720, 1280, 0 };
        return CheckAll(view, { "planted", 720, 1280, "English" }, column, m_Log.Entries());
    }
    /// The findings about the node at `path` (under the screen's layer).
    static std::vector<std::string> About(const std::vector<Finding>& findings, const std::string& name)
    {
        std::vector<std::string> out;
        for (const Finding& f : findings)
            if (f.Path == "UI Root/Screen/" + name || (name == "(log)" && f.Path == name))
                out.push_back(f.What);
        return out;
    }

    engine::UIEventSystem* m_Events { nullptr };
    engine::Node* m_Layer { nullptr };
};

TEST_F(PlantedFaults, AButtonUnderAnotherOrOffTheScreenIsFoundAndAClearOneIsNot)
{
    AddButton("Clear", { -200, 0, 0 }, 1);
    AddButton("Covered", { 0, 0, 0 }, 1);
    AddButton("Cover", { 0, 0, 0 }, 2);
    AddButton("HalfCovered", { 200, 0, 0 }, 1);
    AddButton("HalfCover", { 260, 0, 0 }, 2);
    AddButton("OffTheEdge", { 0, 620, 0 }, 1);
    Step();
    auto findings = Findings();
    EXPECT_TRUE(About(findings, "Clear").empty());
    ASSERT_EQ(About(findings, "Covered").size(), 1u);
    EXPECT_NE(About(findings, "Covered")[0].find("under UI Root/Screen/Cover"), std::string::npos);
    ASSERT_EQ(About(findings, "HalfCovered").size(), 1u);
    EXPECT_NE(About(findings, "HalfCovered")[0].find("partly under UI Root/Screen/HalfCover"), std::string::npos);
    ASSERT_EQ(About(findings, "OffTheEdge").size(), 1u);
    EXPECT_NE(About(findings, "OffTheEdge")[0].find("runs off the screen"), std::string::npos);
}

TEST_F(PlantedFaults, ACutTextIsFoundUnlessItsTemplateLetsItRunPastItsBox)
{
    const std::string longText = "A sentence far too long for the small box it has been given here.";
    AddLabel("Clamped", longText, engine::TextOverflow::Clamp)->GetNode()->SetLocalPosition({ 0, 300, 0 });
    AddLabel("Free", longText, engine::TextOverflow::Free)->GetNode()->SetLocalPosition({ 0, 100, 0 });
    AddLabel("Fits", "Short", engine::TextOverflow::Clamp)->GetNode()->SetLocalPosition({ 0, -100, 0 });
    Step();
    auto findings = Findings();
    ASSERT_EQ(About(findings, "Clamped").size(), 1u);
    EXPECT_NE(About(findings, "Clamped")[0].find("cut off"), std::string::npos);
    EXPECT_TRUE(About(findings, "Free").empty());
    EXPECT_TRUE(About(findings, "Fits").empty());
}

TEST_F(PlantedFaults, ACodePointNoFaceHasIsFoundAndHangulInAKoreanFaceIsNot)
{
    // U+E000 (private use) is in none of the game's faces.
    auto* latin = AddLabel("Latin", "A\uE000", engine::TextOverflow::Shrink);
    latin->SetFont(engine::fonts::kNotoSansRegular);
    auto* korean = AddLabel("Korean", "지호", engine::TextOverflow::Shrink);
    korean->SetFont(engine::fonts::kNotoSansCjkRegular, engine::fonts::kCjkKoreanIndex);
    korean->GetNode()->SetLocalPosition({ 0, 200, 0 });
    Step();
    auto findings = Findings();
    ASSERT_EQ(About(findings, "Latin").size(), 1u);
    EXPECT_NE(About(findings, "Latin")[0].find("without a glyph: U+E000"), std::string::npos);
    EXPECT_TRUE(About(findings, "Korean").empty());
}

TEST_F(PlantedFaults, ACoverThatLeavesBandsIsFound)
{
    for (float height : { 1000.f, 1280.f }) {
        engine::Node* node = m_Layer->AddChild(height < 1280 ? "Short" : "Full");
        node->AddComponent<engine::Texture>()->SetSize(720, height);
        node->AddComponent<engine::ScreenCover>();
    }
    Step();
    auto findings = Findings();
    ASSERT_EQ(About(findings, "Short").size(), 1u);
    EXPECT_NE(About(findings, "Short")[0].find("bands of 0 / 140 / 0 / 140 px"), std::string::npos);
    EXPECT_TRUE(About(findings, "Full").empty());
}

TEST_F(PlantedFaults, EnglishInTheGermanGameACodeAsItsNumberAndAKoreanLogLineAreFound)
{
    // Code 202 reads "Ad Remover" in English and "Werbefrei" in German.
    AddLabel("English", "Ad Remover", engine::TextOverflow::Shrink)->GetNode()->SetLocalPosition({ 0, 300, 0 });
    AddLabel("German", "Werbefrei", engine::TextOverflow::Shrink)->GetNode()->SetLocalPosition({ 0, 200, 0 });
    AddLabel("Code", "1204", engine::TextOverflow::Shrink)->GetNode()->SetLocalPosition({ 0, 100, 0 });
    AddLabel("Count", "50", engine::TextOverflow::Shrink)->GetNode()->SetLocalPosition({ 0, 0, 0 });
    engine::Log::Warning("shop: {} was bought", "광고 제거");
    Step();
    auto findings = Findings("GERMAN");
    ASSERT_EQ(About(findings, "English").size(), 1u);
    EXPECT_NE(About(findings, "English")[0].find("English text"), std::string::npos);
    EXPECT_TRUE(About(findings, "German").empty());
    ASSERT_EQ(About(findings, "Code").size(), 1u);
    EXPECT_NE(About(findings, "Code")[0].find("text code 1204"), std::string::npos);
    EXPECT_TRUE(About(findings, "Count").empty());
    EXPECT_EQ(About(findings, "(log)").size(), 1u);
    EXPECT_TRUE(About(Findings("ENGLISH"), "English").empty()) << "English is right in the English game";
}

}
