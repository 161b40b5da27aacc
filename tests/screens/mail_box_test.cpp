// The mail box on its real templates: rows for every mail (texts in the current language, else the
// first entry's), claiming one mail and all mails (the rewards reach the record once and are saved),
// deleting the read and claimed ones, expired mails, the empty answers, and gift codes.
#include "ScreensFixture.h"
#include "data/Constants.h"
#include "screens/MailLinks.h"
#include "screens/UIMail.h"
#include "screens/UIMailPopup.h"
#include "services/GiftCodes.h"
#include "shell/Installed.h"
#include <algorithm>
#include <fstream>
#include <map>

using namespace screenstest;
using game::MailData;

namespace {

/// The gift-code result label's texts in English (local texts 10730, 10731).
const std::string kGiftCodeRedeemed = "Gift code redeemed!";
const std::string kGiftCodeRefused = "This gift code can't be redeemed.";

MailData Mail(int64_t id, std::vector<game::ItemQtyData> rewards, int64_t openDt = 0, int64_t obtainDt = 0,
    std::vector<game::MailLocalizationData> texts = {})
{
    MailData m;
    m.MAIL_ID = id;
    m.OPEN_DT = openDt;
    m.OBTAIN_DT = obtainDt;
    m.REWARD = std::move(rewards);
    if (texts.empty())
        texts.push_back({ "English", "Mail " + std::to_string(id), "Body " + std::to_string(id), "" });
    m.LOCALIZATION = std::move(texts);
    return m;
}

/// Saves of the player record seen by a log capture.
size_t RecordSaves(const engine::LogCapture& log)
{
    // Counts log messages, so it depends on the wording of the save message and sees just the
    // saves made while the capture is alive.
    return size_t(std::count_if(log.Entries().begin(), log.Entries().end(),
        [](const engine::LogEntry& e) { return e.Message.find("PreferenceManager::Save ] = UserData") != std::string::npos; }));
}

/// Notes the size of every queue of gained items the mail popups show, while it lives; tells nothing
/// else and opens no link.
class MailGainsWatch : public game::MailLinks {
public:
    explicit MailGainsWatch(std::vector<size_t>& shown) : m_Shown(shown) { }
    void MailChanged() override { }
    void MailPopupClosed() override { }
    void OpenURL(const std::string&) override { }
    void ShowGainedItems(std::queue<game::ItemQtyData> items) override { m_Shown.push_back(items.size()); }

private:
    std::vector<size_t>& m_Shown;
    game::Installed<game::MailLinks>::Scope m_Installed { *this };
};

// Base of the mail tests. They fill User().MAIL first and open the box afterwards; ListedIds reads
// the rows on screen and RecordIds the record, so comparing both shows whether the screen kept up.
class MailBoxTest : public ScreensTest {
protected:
    game::UIMail* Open()
    {
        game::UIMail* box = GM().Push<game::UIMail>(game::Constants::kPREFAB_UI_MAIL);
        EXPECT_NE(box, nullptr);
        // Gives the new screen one frame before a test looks at its rows.
        Step();
        return box;
    }
    // Looks the popup up anew on each call and gives null once it has closed, which the tests use
    // to check the closing.
    game::UIMailPopup* Popup() { return GM().GetObject<game::UIMailPopup>(); }
    std::vector<int64_t> ListedIds(game::UIMail& box)
    {
        std::vector<int64_t> ids;
        for (auto& row : box.m_List)
            ids.push_back(row->m_Data.MAIL_ID);
        return ids;
    }
    std::vector<int64_t> RecordIds()
    {
        std::vector<int64_t> ids;
        for (const MailData& m : User().MAIL)
            ids.push_back(m.MAIL_ID);
        return ids;
    }
};

TEST_F(MailBoxTest, ListsEveryMailInRecordOrderWithItsTextsAndDots)
{
    // Ids in the order 3, 1, 2 show that the list isn't sorted by id. The second mail has no
    // English entry and must fall back to its first one, the Korean.
    User().MAIL = { Mail(3, { { 200, 10 } }),
        Mail(1, {}, kNow - 5, kNow - 5, { { "Korean", "제목", "본문", "" }, { "German", "Titel", "Text", "" } }),
        Mail(2, { { 201, 1 } }, kNow - 5, kNow - 5, {}) };
    User().MAIL[2].LOCALIZATION.clear();
    game::UIMail* box = Open();
    ASSERT_TRUE(box);
    ASSERT_EQ(ListedIds(*box), (std::vector<int64_t> { 3, 1, 2 }));
    EXPECT_FALSE(box->m_Root->ActiveSelf()) << "the old list panel stays hidden";
    EXPECT_TRUE(box->m_List[0]->GetNode()->ActiveInHierarchy()) << "the list itself is shown";
    EXPECT_EQ(box->m_List[0]->m_LabelOfTitle->Text(), "Mail 3");
    EXPECT_EQ(box->m_List[0]->m_LabelOfMessange->Text(), "Body 3");
    // No English entry: the first one; no entry at all: no text.
    EXPECT_EQ(box->m_List[1]->m_LabelOfTitle->Text(), "제목");
    EXPECT_EQ(box->m_List[2]->m_LabelOfTitle->Text(), "");
    EXPECT_TRUE(box->m_List[0]->m_RootOfRedDot->ActiveSelf());
    EXPECT_FALSE(box->m_List[1]->m_RootOfRedDot->ActiveSelf());
    EXPECT_FALSE(box->m_RootOfEmpty->ActiveSelf());
    // This label carries the answer to a gift code, so it stays hidden until a code has been
    // entered.
    EXPECT_FALSE(box->vonitLabel->GetNode()->ActiveSelf());
}

TEST_F(MailBoxTest, AnEmptyBoxShowsItsMarker)
{
    game::UIMail* box = Open();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->m_List.empty());
    EXPECT_TRUE(box->m_RootOfEmpty->ActiveSelf());
}

TEST_F(MailBoxTest, ClaimingOneMailGrantsOnceSavesAndTurnsTheButtonToDelete)
{
    User().MAIL = { Mail(7, { { 200, 10 }, { 201, 2 } }), Mail(8, { { 200, 5 } }) };
    const int32_t gems = Gems(), hints = Data().GetItemQty(201);
    game::UIMail* box = Open();
    ASSERT_TRUE(box);
    std::vector<size_t> shown;
    MailGainsWatch watch(shown);
    box->m_List[0]->OnTouch();
    game::UIMailPopup* popup = Popup();
    ASSERT_TRUE(popup);
    EXPECT_NE(User().MAIL[0].OPEN_DT, 0) << "opening a row marks the mail read";
    EXPECT_EQ(popup->m_LabelOfTitle->Text(), "Mail 7");
    EXPECT_EQ(popup->m_LabelOfExpire->Text(), "");
    ASSERT_EQ(popup->m_List.size(), 2u);
    EXPECT_EQ(popup->m_LabelOfButton->Text(), Bundle(1042));
    EXPECT_FALSE(popup->m_List[0]->m_RootOfDisable->ActiveSelf());

    {
        engine::LogCapture log;
        popup->OnTouch();
        EXPECT_EQ(RecordSaves(log), 1u) << "one commit for the claim";
    }
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_EQ(Data().GetItemQty(201), hints + 2);
    EXPECT_EQ(shown, (std::vector<size_t> { 2 }));
    EXPECT_EQ(popup->m_LabelOfButton->Text(), Bundle(1043));
    EXPECT_TRUE(popup->m_List[0]->m_RootOfDisable->ActiveSelf());
    EXPECT_FALSE(box->m_List[0]->m_RootOfRedDot->ActiveSelf()) << "the box was told to refresh";
    auto stored = datatest::StoredRecord();
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->MAIL[0].OBTAIN_DT, 0);
    EXPECT_EQ(stored->MAIL[0].OBTAIN_DT, User().MAIL[0].OBTAIN_DT);
    EXPECT_EQ(stored->MAIL[1].OBTAIN_DT, 0);

    // The button now deletes the claimed mail and closes the popup; the rewards are not given again.
    popup->OnTouch();
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_EQ(RecordIds(), (std::vector<int64_t> { 8 }));
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(ListedIds(*box), (std::vector<int64_t> { 8 }));
}

TEST_F(MailBoxTest, AMailWithoutRewardsOffersDeleteOnly)
{
    // No rewards means nothing to wait for: the button deletes at the first touch, although the
    // mail has no claim time.
    User().MAIL = { Mail(4, {}) };
    game::UIMail* box = Open();
    box->m_List[0]->OnTouch();
    ASSERT_TRUE(Popup());
    EXPECT_EQ(Popup()->m_LabelOfButton->Text(), Bundle(1043));
    EXPECT_FALSE(Popup()->m_RootOfReward->ActiveSelf());
    Popup()->OnTouch();
    EXPECT_TRUE(User().MAIL.empty());
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(MailBoxTest, ClaimAllSumsPerItemThenGrantsEveryClaimableMailOnce)
{
    User().MAIL = { Mail(1, { { 200, 10 } }), Mail(2, { { 201, 1 }, { 200, 10 } }, kNow - 9), Mail(3, { { 200, 99 } }, kNow - 9, kNow - 9),
        Mail(4, {}) };
    const int32_t gems = Gems(), hints = Data().GetItemQty(201);
    game::UIMail* box = Open();
    std::vector<size_t> shown;
    MailGainsWatch watch(shown);
    box->OnTouchObtainAll();
    game::UIMailPopup* popup = Popup();
    ASSERT_TRUE(popup);
    EXPECT_NE(User().MAIL[0].OPEN_DT, 0) << "an unread mail among them opens every mail first";
    EXPECT_EQ(popup->m_LabelOfTitle->Text(), Bundle(1047));
    EXPECT_EQ(popup->m_LabelOfMessage->Text(), Bundle(1048));
    ASSERT_EQ(popup->m_List.size(), 2u);
    EXPECT_EQ(popup->m_List[0]->GetData().ITEM_CODE, 200);
    EXPECT_EQ(popup->m_List[0]->GetData().QTY, 20);
    EXPECT_EQ(popup->m_List[1]->GetData().ITEM_CODE, 201);
    EXPECT_EQ(popup->m_LabelOfButton->Text(), Bundle(1042));

    {
        engine::LogCapture log;
        popup->OnTouch();
        EXPECT_EQ(RecordSaves(log), 1u) << "one commit for every mail claimed";
    }
    EXPECT_EQ(Gems(), gems + 20) << "the claimed mail's 99 gems are not given again";
    EXPECT_EQ(Data().GetItemQty(201), hints + 1);
    EXPECT_EQ(shown, (std::vector<size_t> { 3 })) << "the item popup lists what was really gained";
    EXPECT_EQ(Popup(), nullptr);
    auto stored = datatest::StoredRecord();
    ASSERT_TRUE(stored);
    for (const MailData& m : stored->MAIL)
        EXPECT_NE(m.OBTAIN_DT, 0) << m.MAIL_ID;
}

// One parameter row: the mails in the box, which of the two buttons is touched, and the text
// number of the toast that must answer.
struct EmptyCase {
    const char* Name;
    std::vector<MailData> Mails;
    bool Claim; // else delete
    int32_t Toast;
};

void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.Name; }

class MailBoxEmptyAnswer : public MailBoxTest, public testing::WithParamInterface<EmptyCase> { };

TEST_P(MailBoxEmptyAnswer, ShowsItsToastAndChangesNothing)
{
    const EmptyCase& c = GetParam();
    User().MAIL = c.Mails;
    game::UIMail* box = Open();
    // Taken after Open, since opening the box may itself change the record by clearing expired
    // mails. Comparing the whole record as text catches a change in fields the test doesn't name.
    const std::string before = engine::ToJsonText(User());
    m_Sounds.clear();
    if (c.Claim)
        box->OnTouchObtainAll();
    else
        box->OnTouchDeleteAll();
    EXPECT_EQ(engine::ToJsonText(User()), before);
    EXPECT_EQ(Popup(), nullptr);
    ASSERT_TRUE(ShownToast());
    EXPECT_EQ(ShownToast()->m_LabelText->Text(), Bundle(c.Toast));
    // The first sound since the clear must be the button's own, whatever the toast may play after
    // it.
    EXPECT_EQ(m_Sounds.front(), "CONFIRM");
}

// Claiming answers with text 7508 and deleting with 7500. In the last case mail 1 has nothing to
// claim but is unread, and mail 2 is read but still holds its reward, so neither may be deleted.
INSTANTIATE_TEST_SUITE_P(Cases, MailBoxEmptyAnswer,
    testing::Values(EmptyCase { "NoMailToClaim", {}, true, 7508 },
        EmptyCase { "OnlyClaimedOrRewardless", { Mail(1, {}), Mail(2, { { 200, 1 } }, kNow - 1, kNow - 1) }, true, 7508 },
        EmptyCase { "NoMailToDelete", {}, false, 7500 },
        EmptyCase { "UnreadOrUnclaimedOnly", { Mail(1, {}), Mail(2, { { 200, 1 } }, kNow - 1) }, false, 7500 }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MailBoxTest, DeleteAllRemovesOnlyReadMailsWithNothingLeftToClaim)
{
    // Mails 1 and 5 are unread, 2 is read with its reward unclaimed, 3 is read and claimed, and 4
    // is read without rewards.
    User().MAIL = { Mail(1, { { 200, 1 } }), Mail(2, { { 200, 1 } }, kNow - 1), Mail(3, { { 200, 1 } }, kNow - 1, kNow - 1),
        Mail(4, {}, kNow - 1), Mail(5, {}) };
    game::UIMail* box = Open();
    box->OnTouchDeleteAll();
    // Read and without rewards (4) goes as well as read and claimed (3); the unread ones and the
    // read but unclaimed one stay.
    EXPECT_EQ(RecordIds(), (std::vector<int64_t> { 1, 2, 5 }));
    EXPECT_EQ(ListedIds(*box), (std::vector<int64_t> { 1, 2, 5 }));
    auto stored = datatest::StoredRecord();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->MAIL.size(), 3u);
}

TEST_F(MailBoxTest, AnExpiredMailIsClearedWhenTheBoxOpensAndACurrentOneShowsItsExpiry)
{
    MailData expired = Mail(1, { { 200, 50 } });
    // Times are in milliseconds: this mail began a day ago and ended one second ago.
    expired.STDT = kNow - 86400000;
    expired.EDDT = kNow - 1000;
    MailData current = Mail(2, { { 200, 5 } });
    current.STDT = kNow - 1000;
    current.EDDT = 1767225600000; // 2026-01-01 00:00 UTC
    User().MAIL = { expired, current };
    const int32_t gems = Gems();
    game::UIMail* box = Open();
    ASSERT_TRUE(box);
    EXPECT_EQ(ListedIds(*box), (std::vector<int64_t> { 2 }));
    box->m_List[0]->OnTouch();
    ASSERT_TRUE(Popup());
    // The expected text comes from the popup's own formatter, so the year is looked for separately
    // to show that a real date comes out.
    EXPECT_EQ(Popup()->m_LabelOfExpire->Text(), game::UIMailPopup::ExpireText(current.EDDT));
    EXPECT_NE(Popup()->m_LabelOfExpire->Text().find("2026"), std::string::npos);
    // An expired mail that is still in the record is not claimable.
    User().MAIL.push_back(expired);
    // Put back after the box has done its clearing, the expired mail reaches the claim itself,
    // which must refuse it: no gems and no claim time.
    Data().ReqObtainMail(1, {});
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(User().MAIL.back().OBTAIN_DT, 0);
}

TEST_F(MailBoxTest, AnUnknownRewardItemIsShownClaimedAndWarnedAbout)
{
    User().MAIL = { Mail(1, { { 99999, 3 }, { 200, 4 } }) };
    const int32_t gems = Gems();
    game::UIMail* box = Open();
    // Started before the row is touched, because the warning about the unknown item appears while
    // the popup fills its list.
    engine::LogCapture log;
    box->m_List[0]->OnTouch();
    ASSERT_TRUE(Popup());
    EXPECT_EQ(Popup()->m_List.size(), 2u);
    EXPECT_TRUE(log.Contains("99999"));
    Popup()->OnTouch();
    // The unknown item doesn't block the mail: the 4 gems arrive and the mail counts as claimed,
    // so it isn't offered again.
    EXPECT_EQ(Gems(), gems + 4);
    EXPECT_NE(User().MAIL[0].OBTAIN_DT, 0);
}

TEST_F(MailBoxTest, BackKeyClosesTheBoxAndReturnsTheRows)
{
    User().MAIL = { Mail(1, {}), Mail(2, {}) };
    Open();
    // Counted while the box still holds its two rows, so closing it must raise the number by
    // exactly those two. A smaller rise would mean rows that were not given back to the pool.
    const size_t idle = Pools().IdleCount<game::UIMailSlot>();
    BackKey();
    EXPECT_EQ(GM().GetObject<game::UIMail>(), nullptr);
    EXPECT_EQ(Pools().IdleCount<game::UIMailSlot>(), idle + 2);
    EXPECT_EQ(m_Sounds.back(), "CANCEL");
}

// ---- gift codes through the mail box -------------------------------------------------------------

struct CodeCase {
    const char* Name;
    std::string Code;
    bool Success;
    std::vector<std::pair<int32_t, int32_t>> Gained; // item, quantity
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.Name; }

class GiftCodeField : public MailBoxTest, public testing::WithParamInterface<CodeCase> {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the folder in m_Temp is used right after it.
        MailBoxTest::SetUp();
        // The test's own code list, in the test's resource folder (found before the game's).
        std::filesystem::create_directories(m_Temp / "Scripts");
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a test enters a code.
        std::ofstream(m_Temp / "Scripts" / "GIFT_CODES.json") << R"([
          { "CODE": "Gems100", "REWARD_TYPE": "mbekzs", "AMOUNT": 100, "MAX_USE": 1 },
          { "CODE": "HINTS", "REWARD_TYPE": "mbekts", "AMOUNT": 3, "MAX_USE": 2 },
          { "CODE": "BASKET", "REWARD_TYPE": "mbekdj1", "AMOUNT": 2, "MAX_USE": 1 },
          { "CODE": "WINTER", "REWARD_TYPE": "mbekdj2", "AMOUNT": 1, "MAX_USE": 1 },
          { "CODE": "ODD", "REWARD_TYPE": "mystery", "AMOUNT": 5, "MAX_USE": 1 }
        ])";
    }
};

TEST_P(GiftCodeField, GrantsByRewardTypeOrRefuses)
{
    const CodeCase& c = GetParam();
    game::UIMail* box = Open();
    std::map<int32_t, int32_t> before;
    for (int32_t item : { 200, 201, 210, 211, 212, 213, 214 })
        before[item] = Data().GetItemQty(item);
    engine::LogCapture log;
    box->VonitOnTouchCode(c.Code);
    EXPECT_TRUE(log.Contains("redeeming gift code " + c.Code));
    EXPECT_TRUE(box->vonitLabel->GetNode()->ActiveSelf());
    EXPECT_EQ(box->vonitLabel->Text(), c.Success ? kGiftCodeRedeemed : kGiftCodeRefused);
    EXPECT_TRUE(log.Contains(c.Success ? "gift code accepted" : "gift code refused"));
    std::map<int32_t, int32_t> expected = before;
    for (auto [item, qty] : c.Gained)
        expected[item] += qty;
    for (auto [item, qty] : expected)
        EXPECT_EQ(Data().GetItemQty(item), qty) << "item " << item;
}

// The spellings differ from the list on purpose: case and surrounding blanks don't matter. BASKET
// has AMOUNT 2 and gives 2 each of the four items 210 to 213. A code of unknown type is accepted
// but adds nothing, and blanks alone are refused like an unknown code.
INSTANTIATE_TEST_SUITE_P(Cases, GiftCodeField,
    testing::Values(CodeCase { "Gems", "GEMS100", true, { { 200, 100 } } },
        CodeCase { "CaseAndSpaces", "  gems100 \t", true, { { 200, 100 } } },
        CodeCase { "Hints", "hints", true, { { 201, 3 } } },
        CodeCase { "BasketTwiceEach", "Basket", true, { { 210, 2 }, { 211, 2 }, { 212, 2 }, { 213, 2 } } },
        CodeCase { "Winter", "winter", true, { { 214, 1 } } },
        CodeCase { "UnknownTypeGrantsNothing", "odd", true, {} },
        CodeCase { "Unknown", "NOPE", false, {} },
        CodeCase { "Empty", "   ", false, {} }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GiftCodeField, AUsedUpCodeIsRefusedAndStaysUsedUpAfterARestart)
{
    game::UIMail* box = Open();
    const int32_t gems = Gems(), hints = Data().GetItemQty(201);
    box->VonitOnTouchCode("gems100");
    EXPECT_EQ(Gems(), gems + 100);
    box->VonitOnTouchCode("GEMS100");
    EXPECT_EQ(box->vonitLabel->Text(), kGiftCodeRefused);
    EXPECT_EQ(Gems(), gems + 100);

    // A restart: the store is opened again from its file and the screen made anew.
    BackKey();
    engine::PreferenceStore::SetDefault(nullptr);
    engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(m_Temp / "store" / "preferences.db"));
    EXPECT_EQ(game::GiftCodes::UseCount(" Gems100 "), 1);
    box = Open();
    box->VonitOnTouchCode("Gems100");
    EXPECT_EQ(box->vonitLabel->Text(), kGiftCodeRefused);
    // A code allowed twice takes two uses, then no more.
    box->VonitOnTouchCode("hints");
    box->VonitOnTouchCode("HINTS");
    EXPECT_EQ(box->vonitLabel->Text(), kGiftCodeRedeemed);
    box->VonitOnTouchCode("hints");
    EXPECT_EQ(box->vonitLabel->Text(), kGiftCodeRefused);
    EXPECT_EQ(Data().GetItemQty(201), hints + 6);
}


// The result is a text of the game's language, drawn by its face to the last letter: not Chinese in
// every game, and no boxes in the English one.
TEST_F(GiftCodeField, TheResultIsWrittenInTheGamesLanguage)
{
    struct Case {
        const char* Language;
        std::string Redeemed, Refused;
    };
    for (const Case& c : { Case { "English", kGiftCodeRedeemed, kGiftCodeRefused },
             Case { "Korean", "쿠폰 코드를 사용했어요!", "사용할 수 없는 쿠폰 코드예요." } }) {
        SCOPED_TRACE(c.Language);
        UseLanguage(c.Language);
        game::UIMail* box = Open();
        engine::Label& result = *box->vonitLabel;
        box->VonitOnTouchCode("NOPE");
        EXPECT_EQ(result.Text(), c.Refused);
        EXPECT_TRUE(result.MissingGlyphs().empty());
        box->VonitOnTouchCode("hints");
        EXPECT_EQ(result.Text(), c.Redeemed);
        EXPECT_TRUE(result.MissingGlyphs().empty());
        BackKey();
    }
}
}
