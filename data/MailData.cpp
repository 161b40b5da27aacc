/*
 * Chooses one text entry of a mail for a language and hands out pointers to its title, message or
 * link, so all three getters agree on the entry for the same language.
 */
#include "data/MailData.h"

namespace game {

const MailLocalizationData* MailData::Localization(std::string_view language) const
{
    if (LOCALIZATION.empty())
        return nullptr;
    for (const auto& entry : LOCALIZATION)
        if (entry.LANGUAGE == language)
            return &entry;
    // The empty list has already returned, so front() exists here.
    return &LOCALIZATION.front();
}

const std::string* MailData::GetTitle(std::string_view language) const
{
    const auto* entry = Localization(language);
    return entry ? &entry->TITLE : nullptr;
}

const std::string* MailData::GetMessage(std::string_view language) const
{
    const auto* entry = Localization(language);
    return entry ? &entry->MESSAGE : nullptr;
}

const std::string* MailData::GetOpenURL(std::string_view language) const
{
    const auto* entry = Localization(language);
    return entry ? &entry->OPEN_URL : nullptr;
}

}
