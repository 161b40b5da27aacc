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

/// The ids of the mails not valid at `now` (a mail without start and end is always valid; otherwise
/// STDT ≤ now ≤ EDDT, so a start with an end of 0 is not valid), in mail-box order. The mail box
/// asks its server to clear these.
std::vector<int64_t> GetInvalidMailIds(const UserData& user, int64_t now);

const MailData* GetLastMailData(const UserData& user);
std::vector<MailData> GetValidMailList(const UserData& user);
bool HasNewMail(const UserData& user);
bool HasNotObtainMail(const UserData& user);

}
