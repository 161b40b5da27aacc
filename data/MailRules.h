#pragma once
// The rules of the mail box, as functions on a player record and the moment `now`. A mail id of 0
// means every mail.
#include "data/UserData.h"
#include <queue>
#include <vector>

namespace game::rules {

/// Opens the mail (null: every mail) that is not yet opened.
void OpenMail(UserData& user, const MailData* data, int64_t now);
/// Takes the rewards of the mails not taken and not expired; the rewards go into `granted`.
void ObtainMail(UserData& user, int64_t mailId, int64_t now, std::queue<ItemQtyData>& granted);
/// Removes the mails that are both opened and taken.
void DeleteMail(UserData& user, int64_t mailId);

const MailData* GetLastMailData(const UserData& user);
std::vector<MailData> GetValidMailList(const UserData& user);
bool HasNewMail(const UserData& user);
bool HasNotObtainMail(const UserData& user);

}
