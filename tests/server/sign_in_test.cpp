// Sign-in completes on the device: success loads or creates the record, forgets the prologue name and
// tells the title; any other state tells the title it failed.
#include "../shell/ShellTestSupport.h"
#include "data/DataManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "server/NetworkManager.h"
#include <gtest/gtest.h>

namespace {

/// Stands in for the title screen: records the sign-in notices that reach it by name.
class TitleProbe : public game::SLayer {
    QUILL_CLASS(TitleProbe, game::SLayer)
public:
    QUILL_NESTED_ENUM(kNOTIFY, SignInSuccess, SignInFailure)
    std::vector<kNOTIFY> m_Notified;
    void Notify(const engine::EnumCode& code) override
    {
        if (auto notify = code.As<kNOTIFY>())
            m_Notified.push_back(*notify);
    }
};
QUILL_REGISTER_COMPONENT(TitleProbe)

class SignInTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        WriteLayer("Prefabs/Title", "TitleProbe", 10);
        m_Title = GM().Push<TitleProbe>("Prefabs/Title");
        ASSERT_NE(m_Title, nullptr);
    }
    TitleProbe* m_Title { nullptr };
};

TEST_F(SignInTest, EveryLoginTypeSucceedsAtOnceWithARecord)
{
    game::DataManager& data = *game::DataManager::Instance();
    data.SetPrologueName("typed before");
    game::NetworkManager::Instance()->ReqSignIn(game::SettingData::kLOGIN_TYPE::Google);
    ASSERT_NE(data.UserData(), nullptr);
    EXPECT_EQ(data.PrologueName(), "");
    EXPECT_EQ(m_Title->m_Notified, (std::vector<TitleProbe::kNOTIFY> { TitleProbe::kNOTIFY::SignInSuccess }));
}

TEST_F(SignInTest, AnyOtherStateIsAFailureAndLoadsNothing)
{
    game::NetworkManager::Instance()->ResSignIn(game::FirebaseManager::kAUTH_STATE::Cancel);
    game::NetworkManager::Instance()->ResSignIn(game::FirebaseManager::kAUTH_STATE::Failure);
    EXPECT_EQ(game::DataManager::Instance()->UserData(), nullptr);
    EXPECT_EQ(m_Title->m_Notified, (std::vector<TitleProbe::kNOTIFY> { TitleProbe::kNOTIFY::SignInFailure, TitleProbe::kNOTIFY::SignInFailure }));
}

}
