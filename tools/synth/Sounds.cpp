/*
 * Looks a name up in the three recipe books and renders the match afresh per call.
 */
#include "Sounds.h"

namespace synth {

std::optional<Track> MakeSound(std::string_view name)
{
    for (const RecipeBook* book : { &InterfaceEffects(), &MusicLoops(), &StoryEffects() })
        if (auto found = book->find(name); found != book->end())
            return found->second();
    return std::nullopt;
}

}
