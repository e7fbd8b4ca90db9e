/*
 * Searches a message map, then its base maps, so a derived entry overrides a base one.
 */
#include "skin/windows/MessageMap.h"

const MessageMapEntry* FindMessageEntry(const MessageMap* pMap, UINT nMessage, WPARAM wParam)
{
    for (; pMap; pMap = pMap->pBaseMap) {
        for (const MessageMapEntry& e : pMap->entries) {
            if (e.nMessage != nMessage)
                continue;
            // Commands must also match the ID and notification code packed in wParam.
            if (nMessage == WM_COMMAND && (e.nID != LOWORD(wParam) || e.nCode != HIWORD(wParam)))
                continue;
            return &e;
        }
    }
    return nullptr;
}
