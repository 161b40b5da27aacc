#include "screens/ScreenFeedback.h"
#include "shell/PoolManager.h"
#include "shell/UIToast.h"
#include "sound/SoundManager.h"

namespace game {

void ScreenFeedback::Toast(int32_t bundleText)
{
    if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>())
        toast->Show(bundleText, {}, 0, false);
}

void ScreenFeedback::PauseMusic()
{
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PauseBGM();
}

void ScreenFeedback::ResumeMusic()
{
    if (!SoundManager::HasInstance())
        return;
    SoundManager::Instance()->AudioReset();
    SoundManager::Instance()->ResumeBGM();
}

}
