#pragma once

#include <curl/curl.h>

#include <string>

// The few libcurl calls the login post makes, through one table. Where the
// client loads libcurl itself (ELF systems: mapping it and its libraries at
// start-up delays the login window by several milliseconds), the table is
// filled from the loaded library; elsewhere from the linked one.
struct CCurlApi
{
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);
    CURLM* (*multi_init)();
    CURLMcode (*multi_setopt)(CURLM*, CURLMoption, ...);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURLMcode (*multi_cleanup)(CURLM*);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
    curl_version_info_data* (*version_info)(CURLversion);
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd*, unsigned int, int, int*);
    CURLMcode (*multi_wakeup)(CURLM*);
};

// Fills api from the library at strPath (empty: the system's libcurl.so.4;
// where libcurl is linked, the linked one and strPath is not read), checks it
// (net/CurlCheck) and initialises it. Returns what makes it unusable (a file
// that does not load, a missing function, the checks that fail, a failed
// initialisation), empty when it can be used. Initialises only a library that
// passed the checks.
std::string LoadCurlApi(CCurlApi& api, const std::string& strPath);

// The process's table, loaded and checked once (net/CurlLibrary: while the
// login window waits, or else here, at the first post); null when the library
// cannot be used (the post then fails, and the login window says why).
const CCurlApi* CurlApi();

// A failed transfer's code as the support log gives it: its number, curl's
// text for it and, when curl left one, the detail of its error buffer.
std::string CurlErrorText(const CCurlApi& api, CURLcode eCode, const char* pszDetail);
