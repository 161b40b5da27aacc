#include "screens/MetaLinks.h"
#include "shell/Installed.h"

namespace game {

void MetaLinks::CallHideLobby()
{
    if (MetaLinks* links = Installed<MetaLinks>::Get())
        links->HideLobby();
}

}
