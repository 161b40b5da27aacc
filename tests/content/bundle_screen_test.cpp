// The download screen's template: it builds with every reference bound, and its bar and percentage
// line show what the load phase reports.
#include "content/UIBundle.h"
#include "data/Constants.h"
#include "engine/core/Log.h"
#include "engine/templates/TemplateLoader.h"
#include <gtest/gtest.h>

TEST(BundleScreen, TemplateBindsTheBarTheLinesAndHidesNothingItNeeds)
{
    engine::LogCapture log;
    auto root = engine::TemplateLoader::Instantiate(game::Constants::kPREFAB_UI_BUNDLE);
    ASSERT_NE(root, nullptr);
    auto* screen = root->GetComponent<game::UIBundle>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->m_ProgressGroup);
    ASSERT_TRUE(screen->m_SpriteFill);
    ASSERT_TRUE(screen->m_LabelProgress);
    ASSERT_TRUE(screen->m_LabelSentence);
    EXPECT_EQ(screen->m_SpriteFill->AtlasName(), "Atlases/UICommon");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    screen->UpdateLoadProgress(0.5f);
    EXPECT_FLOAT_EQ(screen->m_SpriteFill->FillAmount(), 0.5f);
    EXPECT_EQ(screen->m_LabelProgress->Text(), "50% (0/0)");
    EXPECT_EQ(screen->State(), game::UIBundle::kSTATE::None);
}
