#pragma once

#include <string>

// libcurl for the whole process, loaded (where the client loads it), checked
// and initialised once, with its TLS library. Loading it at the first post
// would make that post some 10-20 ms slower than the others; the main window
// starts it on a worker thread while the login window waits, beside the web
// engine's warm-up. Anything that needs the library waits for a load under
// way, or loads it itself when none was started.

// Starts the load on a worker thread, unless it has started or ended.
void PreloadCurlLibrary();

// Why the library cannot be used (the checks that failed), empty when it can.
// Logs the outcome of the load once per load.
std::string CurlLibraryProblem();

// Tests only: the next load takes the library at strPath (empty: the
// system's). Waits for a load under way and forgets it; not while a post runs.
// Where libcurl is linked (Windows) the path is not read.
void SetCurlLibraryForTests(const std::string& strPath);
