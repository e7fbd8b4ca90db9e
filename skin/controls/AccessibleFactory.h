#pragma once

// Makes the kit's windows and controls known to assistive technology through
// Qt's accessibility: windows (with their windowless controls as children),
// buttons, statics, combo boxes and edits get the kit's own interfaces; the
// fields are named by their labels and report them as such
// (skin/controls/AccessibleNames.h). Installed once, when the first skin
// window is created.
void InstallSkinAccessibility();
