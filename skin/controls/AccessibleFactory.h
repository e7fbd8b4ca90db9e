#pragma once

// Makes the kit's windows and controls known to assistive technology through
// Qt's accessibility: windows (with their windowless controls as children),
// buttons, statics and combo boxes get the kit's own interfaces; the edits
// keep Qt's line and plain text edit interfaces, named by their labels
// (skin/controls/AccessibleNames.h). Installed once, when the first skin
// window is created.
void InstallSkinAccessibility();
