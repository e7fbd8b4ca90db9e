#pragma once

#include <string>

// Pages reach the windows through Qt Quick. With a graphics card that
// composes them with OpenGL. Where OpenGL only draws on the processor (no
// card or no driver for it, as in many virtual machines and remote desktops)
// composing through it costs far more time and memory than Qt Quick's own
// software renderer, which the engine then feeds with software frames.

// Whether an OpenGL renderer's name (GL_RENDERER) is that of a rasteriser on
// the processor: Mesa's llvmpipe, softpipe and swrast, SwiftShader, or the
// GDI Generic of Windows without a graphics driver.
bool IsSoftwareOpenGLRenderer(const std::string& strRenderer);

// Chooses how pages are composed, once, before the engine starts and before
// the first view exists: in software where the application's OpenGL share
// context draws in software or does not exist, else with OpenGL. A scene
// graph backend chosen in the environment (QT_QUICK_BACKEND, QMLSCENE_DEVICE)
// is left as it is. The choice is written to the support log.
void ChoosePageComposition();
