/*
 * Fills the table of libcurl functions, either by looking up each symbol in a library loaded at
 * run time or from the linked one, and then initialises libcurl. CurlApi does this on its first
 * call and hands out the table only if both steps succeeded.
 */
#include "net/CurlApi.h"

#include "app/SupportLog.h"

#ifdef TARVIK_CURL_LAZY
#include <QLibrary>
#endif

namespace {

#ifdef TARVIK_CURL_LAZY
// The cast takes its type from the variable passed in, so each table field must be declared
// exactly as libcurl declares the function.
template <typename Function>
bool resolve(QLibrary& library, const char* pszName, Function& function)
{
    function = reinterpret_cast<Function>(library.resolve(pszName));
    return function != nullptr;
}

bool fill(CCurlApi& api)
{
    // The library stays loaded for the life of the process.
    QLibrary library(QStringLiteral("curl"), 4);
    CURLcode (*globalInit)(long) = nullptr;
    // The chain stops at the first symbol not found and leaves later entries null; returning false
    // keeps such a half-filled table from callers.
    const bool bResolved =
        resolve(library, "curl_global_init", globalInit) && resolve(library, "curl_easy_setopt", api.easy_setopt)
        && resolve(library, "curl_easy_getinfo", api.easy_getinfo) && resolve(library, "curl_easy_init", api.easy_init)
        && resolve(library, "curl_easy_cleanup", api.easy_cleanup)
        && resolve(library, "curl_multi_init", api.multi_init)
        && resolve(library, "curl_multi_setopt", api.multi_setopt)
        && resolve(library, "curl_multi_add_handle", api.multi_add_handle)
        && resolve(library, "curl_multi_remove_handle", api.multi_remove_handle)
        && resolve(library, "curl_multi_socket_action", api.multi_socket_action)
        && resolve(library, "curl_multi_info_read", api.multi_info_read)
        && resolve(library, "curl_multi_cleanup", api.multi_cleanup)
        && resolve(library, "curl_slist_append", api.slist_append)
        && resolve(library, "curl_slist_free_all", api.slist_free_all)
        && resolve(library, "curl_version_info", api.version_info);
    if (!bResolved) {
        SupportLog("login post: libcurl not loaded: " + library.errorString().toStdString());
        return false;
    }
    return globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}
#else
bool fill(CCurlApi& api)
{
    // The values are matched by position, so their order must follow the fields of CCurlApi.
    api = CCurlApi{curl_easy_setopt,         curl_easy_getinfo,    curl_easy_init,        curl_easy_cleanup,
                   curl_multi_init,          curl_multi_setopt,    curl_multi_add_handle, curl_multi_remove_handle,
                   curl_multi_socket_action, curl_multi_info_read, curl_multi_cleanup,    curl_slist_append,
                   curl_slist_free_all,      curl_version_info};
    return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}
#endif

}  // namespace

const CCurlApi* CurlApi()
{
    static CCurlApi api{};
    // Runs once, even when several threads make the first call together. A failure is remembered
    // too: later calls return null without another attempt.
    static const bool bReady = fill(api);
    return bReady ? &api : nullptr;
}
