#pragma once
// One mail of the player's mail box, with its texts in several languages and its rewards.
#include "data/CommonData.h"
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The texts of a mail in one language (LANGUAGE as the text settings name the current language).
struct MailLocalizationData {
    std::string LANGUAGE;
    std::string TITLE;
    std::string MESSAGE;
    std::string OPEN_URL;
    QUILL_RECORD(MailLocalizationData, LANGUAGE, TITLE, MESSAGE, OPEN_URL)
};

/// A mail: valid from STDT up to EDDT (0 = never expires); OPEN_DT and OBTAIN_DT are 0 until the mail
/// is opened and its rewards taken.
struct MailData {
    int32_t TYPE { 0 };
    int64_t STDT { 0 };
    int64_t EDDT { 0 };
    int64_t MAIL_ID { 0 };
    int64_t OPEN_DT { 0 };
    int64_t OBTAIN_DT { 0 };
    std::vector<MailLocalizationData> LOCALIZATION;
    std::vector<ItemQtyData> REWARD;
    QUILL_RECORD(MailData, TYPE, STDT, EDDT, MAIL_ID, OPEN_DT, OBTAIN_DT, LOCALIZATION, REWARD)

    /// The texts in `language`: that entry's, else the first entry's; null when there is no entry.
    /// The pointers are valid while the mail is unchanged.
    const std::string* GetTitle(std::string_view language) const;
    const std::string* GetMessage(std::string_view language) const;
    const std::string* GetOpenURL(std::string_view language) const;

private:
    const MailLocalizationData* Localization(std::string_view language) const;
};

}
