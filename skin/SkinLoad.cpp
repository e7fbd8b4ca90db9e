#include "skin/ResourceStore.h"
#include "skin/UIKit.h"

// Minimal loader: succeeds when the skin document is present and not empty.
// The skin reader replaces this with the full document reading.
int LoadSkinFromResources(const char* szSkinName, const char* /*szHeaderName*/, const char* szResourceType)
{
    auto doc = CurrentResources().Find(szResourceType, szSkinName);
    if (!doc || doc->isEmpty())
        return 215;
    return 0;
}

void ReleaseSkin()
{
}
