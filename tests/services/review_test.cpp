// The store-review request: the first one remembers that the player was asked and answers a frame
// later; every later one answers at once, also after a restart.
#include "../shell/ShellTestSupport.h"
#include "engine/storage/PreferenceStore.h"
#include "services/AppReviewManager.h"
#include "shell/PreferenceManager.h"
#include <gtest/gtest.h>

namespace {

class ReviewTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(m_Temp / "prefs.db"));
        ASSERT_NE(engine::PreferenceStore::Default(), nullptr);
        game::PreferenceManager::Instance()->SetStore(nullptr);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        engine::PreferenceStore::SetDefault(nullptr);
    }
};

}

TEST_F(ReviewTest, TheFirstRequestAnswersAFrameLaterAndIsRemembered)
{
    auto* review = game::AppReviewManager::Instance();
    int answered = 0;
    m_Log.Clear();
    review->RequestReview([&] { ++answered; });
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(engine::PreferenceStore::Default()->GetInt("IsAppReview", 0), 1);
    EXPECT_TRUE(m_Log.Contains("AppReviewManager::RequestReview"));
    Step();
    EXPECT_EQ(answered, 1);
    Step();
    EXPECT_EQ(answered, 1) << "once";

    review->RequestReview([&] { ++answered; });
    EXPECT_EQ(answered, 2) << "asked already: at once";
    review->RequestReview({});

    // After a restart the saved answer holds.
    review->DisposeObject();
    review = game::AppReviewManager::Instance();
    review->RequestReview([&] { ++answered; });
    EXPECT_EQ(answered, 3);

    review->SetIsAlreadyReview(false);
    EXPECT_EQ(engine::PreferenceStore::Default()->GetInt("IsAppReview", 1), 0);
}
