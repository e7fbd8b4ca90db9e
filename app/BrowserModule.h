#pragma once

#include <string>

// The browser layer is a module of its own beside the executable: neither the
// web engine's libraries nor the OpenGL context it shares with the windows
// are loaded before the login window is on the screen.
//
// Points the kit's web view hooks (factory, warm-up, trusted server) at a
// loader: the first use of any of them (the warm-up while the login window
// waits, or a view made before it) loads the module at strModulePath, whose
// entry point replaces the hooks with the engine's own, and then passes the
// call on. A module that cannot be loaded is logged once; the program then
// runs without browser views, as the kit does with no factory.
void InstallBrowserModuleLoader(const std::string& strModulePath);

// The name of the module's entry point: void (*)(), which registers the
// engine's views with the kit.
inline constexpr const char* kBrowserModuleEntry = "TarvikRegisterBrowser";
