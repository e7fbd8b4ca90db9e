#pragma once

#include <curl/curl.h>

// The few libcurl calls the login post makes, through one table. Where the
// client loads libcurl when its first post starts (ELF systems: mapping it and
// its libraries at start-up delays the login window by several milliseconds),
// the table is filled from the loaded library; elsewhere from the linked one.
struct CCurlApi
{
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLM* (*multi_init)();
    CURLMcode (*multi_setopt)(CURLM*, CURLMoption, ...);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_socket_action)(CURLM*, curl_socket_t, int, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURLMcode (*multi_cleanup)(CURLM*);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
    curl_version_info_data* (*version_info)(CURLversion);
};

// The table, with libcurl initialised once for the process; null when the
// library cannot be loaded (the post then fails as an unreachable server does).
const CCurlApi* CurlApi();
