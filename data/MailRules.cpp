#include "data/MailRules.h"
#include "data/InventoryRules.h"
#include "shell/TimeExtension.h"
#include <algorithm>

namespace game::rules {

namespace {
bool IsConsidered(const MailData& mail, int64_t mailId) { return mailId == 0 || mail.MAIL_ID == mailId; }
}

void OpenMail(UserData& user, const MailData* data, int64_t now)
{
    for (MailData& mail : user.MAIL)
        if ((!data || mail.MAIL_ID == data->MAIL_ID) && mail.OPEN_DT == 0)
            mail.OPEN_DT = now;
}

void ObtainMail(UserData& user, int64_t mailId, int64_t now, std::queue<ItemQtyData>& granted)
{
    // AddItem may grow the inventory only, never the mail list, so the references stay valid.
    for (MailData& mail : user.MAIL) {
        // The end is exclusive here: with EDDT 1000, rewards can be taken at 999 but not at 1000.
        if (!IsConsidered(mail, mailId) || mail.OBTAIN_DT != 0 || (mail.EDDT != 0 && mail.EDDT <= now))
            continue;
        // Taking also opens the mail; otherwise DeleteMail, which needs both times, would keep it.
        if (mail.OPEN_DT == 0)
            mail.OPEN_DT = now;
        // A time other than 0 makes later calls skip this mail, so its rewards are paid once.
        mail.OBTAIN_DT = now;
        for (const ItemQtyData& reward : mail.REWARD) {
            AddItem(user, reward.ITEM_CODE, reward.QTY);
            granted.push(reward);
        }
    }
}

void DeleteMail(UserData& user, int64_t mailId)
{
    std::erase_if(user.MAIL, [&](const MailData& mail) { return IsConsidered(mail, mailId) && mail.OPEN_DT != 0 && mail.OBTAIN_DT != 0; });
}

std::vector<int64_t> GetInvalidMailIds(const UserData& user, int64_t now)
{
    std::vector<int64_t> ids;
    for (const MailData& mail : user.MAIL)
        if (!TimeExtension::IsValidTime(mail.STDT, now, mail.EDDT))
            ids.push_back(mail.MAIL_ID);
    return ids;
}

const MailData* GetLastMailData(const UserData& user) { return user.MAIL.empty() ? nullptr : &user.MAIL.back(); }

std::vector<MailData> GetValidMailList(const UserData& user)
{
    std::vector<MailData> valid;
    // The one test is whether the rewards are untaken, so expired mails are in the copy too.
    std::ranges::copy_if(user.MAIL, std::back_inserter(valid), [](const MailData& mail) { return mail.OBTAIN_DT == 0; });
    return valid;
}

bool HasNewMail(const UserData& user) { return Contains(user.MAIL, 0, &MailData::OPEN_DT); }

bool HasNotObtainMail(const UserData& user) { return Contains(user.MAIL, 0, &MailData::OBTAIN_DT); }

}
