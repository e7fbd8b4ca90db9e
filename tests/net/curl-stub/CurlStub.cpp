// A broken libcurl for the network library's checks: curl's names with
// answers no usable libcurl gives. One library is built per fault, chosen by
// the definition it is compiled with:
//   CURL_STUB_NONSENSE    every name; no version information, no texts
//   CURL_STUB_LACKING     the easy calls only, no multi interface
//   CURL_STUB_OLD         7.68.0 without NTLM, SPNEGO or an asynchronous resolver
//   CURL_STUB_NSS         7.88.1 and every feature, on NSS
//   CURL_STUB_INIT_FAILS  passes the checks, then fails its initialisation
// Nothing but curl_version_info, curl_easy_strerror and curl_global_init is
// ever called: the client calls nothing else of a library that fails.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace {

#if defined(CURL_STUB_OLD) || defined(CURL_STUB_NSS) || defined(CURL_STUB_INIT_FAILS)
const char* const g_protocols[] = {"http", "https", nullptr};

curl_version_info_data makeInfo()
{
    curl_version_info_data info{};
    info.age = CURLVERSION_FIRST;
    info.protocols = g_protocols;
#if defined(CURL_STUB_OLD)
    info.version = "7.68.0";
    info.version_num = 0x074400;
    info.ssl_version = "OpenSSL/1.1.1f";
    info.features = CURL_VERSION_SSL | CURL_VERSION_HTTPS_PROXY;
#else
    info.version = "7.88.1";
    info.version_num = 0x075801;
#if defined(CURL_STUB_NSS)
    info.ssl_version = "NSS/3.87";
#else
    info.ssl_version = "OpenSSL/3.0.11";
#endif
    info.features =
        CURL_VERSION_SSL | CURL_VERSION_HTTPS_PROXY | CURL_VERSION_NTLM | CURL_VERSION_SPNEGO | CURL_VERSION_ASYNCHDNS;
#endif
    return info;
}
#endif

}  // namespace

extern "C" {

CURL_EXTERN curl_version_info_data* curl_version_info(CURLversion)
{
#if defined(CURL_STUB_NONSENSE) || defined(CURL_STUB_LACKING)
    return nullptr;
#else
    static curl_version_info_data info = makeInfo();
    return &info;
#endif
}

CURL_EXTERN const char* curl_easy_strerror(CURLcode)
{
#if defined(CURL_STUB_INIT_FAILS)
    return "Failed initialization";
#else
    return nullptr;
#endif
}

CURL_EXTERN CURLcode curl_global_init(long)
{
    return CURLE_FAILED_INIT;
}

CURL_EXTERN CURL* curl_easy_init()
{
    return nullptr;
}

CURL_EXTERN CURLcode curl_easy_setopt(CURL*, CURLoption, ...)
{
    return CURLE_UNKNOWN_OPTION;
}

CURL_EXTERN CURLcode curl_easy_getinfo(CURL*, CURLINFO, ...)
{
    return CURLE_UNKNOWN_OPTION;
}

CURL_EXTERN void curl_easy_cleanup(CURL*) {}

CURL_EXTERN curl_slist* curl_slist_append(curl_slist*, const char*)
{
    return nullptr;
}

CURL_EXTERN void curl_slist_free_all(curl_slist*) {}

#ifndef CURL_STUB_LACKING
CURL_EXTERN CURLM* curl_multi_init()
{
    return nullptr;
}

CURL_EXTERN CURLMcode curl_multi_setopt(CURLM*, CURLMoption, ...)
{
    return CURLM_UNKNOWN_OPTION;
}

CURL_EXTERN CURLMcode curl_multi_add_handle(CURLM*, CURL*)
{
    return CURLM_BAD_HANDLE;
}

CURL_EXTERN CURLMcode curl_multi_remove_handle(CURLM*, CURL*)
{
    return CURLM_BAD_HANDLE;
}

CURL_EXTERN CURLMcode curl_multi_perform(CURLM*, int*)
{
    return CURLM_BAD_HANDLE;
}

CURL_EXTERN CURLMcode curl_multi_poll(CURLM*, curl_waitfd*, unsigned int, int, int*)
{
    return CURLM_BAD_HANDLE;
}

CURL_EXTERN CURLMcode curl_multi_wakeup(CURLM*)
{
    return CURLM_BAD_HANDLE;
}

CURL_EXTERN CURLMsg* curl_multi_info_read(CURLM*, int*)
{
    return nullptr;
}

CURL_EXTERN CURLMcode curl_multi_cleanup(CURLM*)
{
    return CURLM_BAD_HANDLE;
}
#endif
}
