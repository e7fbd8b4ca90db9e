#pragma once

class QWebEngineProfile;

// The process's one browser profile, kept in memory: nothing of the user's
// browsing is written to disk. Its cookies are those of the process's cookie
// store, and the downloads its pages start ask the user where to save them.
QWebEngineProfile* ProcessWebProfile();
