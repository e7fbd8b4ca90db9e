// Reads a window's look and creates its controls from the loaded skin.

#include "skin/UIWnd.h"

void CUIWnd::LoadLookFromSkin()
{
}

bool CUIWnd::CreateControlsFromSkin()
{
    return true;
}
