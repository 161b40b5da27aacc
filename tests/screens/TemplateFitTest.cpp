// The templates of the choice screens, shop, popups and the download screen fit every phone we support: each widget lies
// inside the 720 × 1280 middle of the layout, which screens from 720 × 1280 to 1080 × 2400 show whole
// (taller screens only add room above and below). Full-screen shades and blockers are meant to overflow.
#include "data/Constants.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/Widget.h"
#include "tests/shell/ShellTestSupport.h"
#include <gtest/gtest.h>

namespace {

class TemplateFitTest : public shelltest::ShellTest { };

/// Every widget of `node`'s tree outside the middle 720 × 1280, with `origin` the node's place.
void CollectOutside(const engine::Node* node, engine::Vec3 origin, const std::string& path, std::vector<std::string>& out)
{
    const engine::Vec3 at = origin + node->LocalPosition();
    if (const auto* w = node->GetComponent<engine::Widget>(); w && w->Width() < 2000 && w->Height() < 2000) {
        const float left = at.x - w->Pivot().x * w->Width(), bottom = at.y - w->Pivot().y * w->Height();
        if (left < -360 || left + w->Width() > 360 || bottom < -640 || bottom + w->Height() > 640)
            out.push_back(path);
    }
    for (size_t i = 0; i < node->ChildCount(); ++i)
        CollectOutside(node->Child(i), at, path + "/" + node->Child(i)->Name(), out);
}

}

TEST_F(TemplateFitTest, EveryWidgetLiesInsideTheMiddleOfTheLayout)
{
    UseScreen(1080, 2400);
    UseGameResources();
    using game::Constants;
    for (std::string_view path : { Constants::kPREFAB_UI_STORY_SELECT, std::string_view("Prefabs/UI/Story/UISelectSlot"),
             Constants::kPREFAB_UI_STORY_SELECT_TIMER, Constants::kPREFAB_UI_COMMON_FAVOR_EFFECT,
             Constants::kPREFAB_UI_POPUP_EPISODE_REWARD_POPUP, Constants::kPREFAB_UI_SHOP, Constants::kPREFAB_UI_COMMON_ITEM_POPUP,
             Constants::kPREFAB_UI_ENDING_ILLUST, Constants::kPREFAB_UI_POPUP_INPUT_NAME, Constants::kPREFAB_UI_POPUP_CHARACTER,
             Constants::kPREFAB_UI_POPUP_CUSTOM_BUTTON, Constants::kPREFAB_UI_ROOM_SPECIAL_SELECTOR,
             Constants::kPREFAB_UI_POPUP_PRIVACY, Constants::kPREFAB_UI_BUNDLE }) {
        SCOPED_TRACE(path);
        auto root = engine::TemplateLoader::Instantiate(path);
        ASSERT_TRUE(root);
        std::vector<std::string> outside;
        CollectOutside(root.get(), {}, std::string(root->Name()), outside);
        EXPECT_TRUE(outside.empty()) << outside.front();
    }
}
