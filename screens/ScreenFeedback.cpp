#include "screens/ScreenFeedback.h"
#include "sound/SoundManager.h"

namespace game {

void ScreenFeedback::PauseMusic()
{
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PauseBGM();
}

void ScreenFeedback::ResumeMusic()
{
    if (!SoundManager::HasInstance())
        return;
    // The reset comes first, so that the music resumes on the renewed audio.
    SoundManager::Instance()->AudioReset();
    SoundManager::Instance()->ResumeBGM();
}

}
