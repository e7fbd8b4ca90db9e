#pragma once

class CCookieStore;
class QWebEngineCookieStore;

// Keeps the web engine's cookie store and the process's cookie store in step,
// both ways: what the login post receives reaches the pages, and what the pages
// receive reaches later posts. Cookies already in the process's store are
// copied over at once.
void LinkCookieStores(CCookieStore& store, QWebEngineCookieStore* pEngineStore);
