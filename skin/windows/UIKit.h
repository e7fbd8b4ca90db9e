#pragma once

// The kit's process-wide operations, called by the application object.

// Loads the skin document, the identifier header and the bitmaps from the
// current resources (see ResourceStore.h). 0 on success; otherwise one of the
// load results (204, 210, 211, 212, 213, 215, -1).
int LoadSkinFromResources(const char* szSkinName, const char* szHeaderName, const char* szResourceType);

// Frees everything the kit loaded.
void ReleaseSkin();
