#include "net/CurlApi.h"

#include "net/CurlCheck.h"

#ifdef TARVIK_CURL_LAZY
#include <QLibrary>
#endif

namespace {

// The checks, then curl's own initialisation (the TLS library's with it), only
// for a library that passed them.
std::string checkAndInitialise(const CCurlApi& api, CURLcode (*globalInit)(long))
{
    const curl_version_info_data* pInfo = api.version_info(CURLVERSION_NOW);
    const std::string strProblems = CurlLibraryProblems(pInfo, kSystemCurlTls);
    if (!strProblems.empty())
        return CurlLibraryName(pInfo) + ": " + strProblems;
    const CURLcode eInit = globalInit(CURL_GLOBAL_DEFAULT);
    if (eInit != CURLE_OK)
        return CurlLibraryName(pInfo) + ": curl_global_init failed, " + CurlErrorText(api, eInit, nullptr);
    return {};
}

#ifdef TARVIK_CURL_LAZY
template <typename Function>
bool resolve(QLibrary& library, const char* pszName, Function& function, std::string& strMissing)
{
    function = reinterpret_cast<Function>(library.resolve(pszName));
    if (!function && strMissing.empty())
        strMissing = pszName;
    return function != nullptr;
}
#endif

}  // namespace

#ifdef TARVIK_CURL_LAZY
std::string LoadCurlApi(CCurlApi& api, const std::string& strPath)
{
    // A library that passes stays loaded for the life of the process.
    QLibrary library;
    if (strPath.empty())
        library.setFileNameAndVersion(QStringLiteral("curl"), 4);
    else
        library.setFileName(QString::fromStdString(strPath));
    if (!library.load())
        return "libcurl not loaded: " + library.errorString().toStdString();
    std::string strMissing;
    CURLcode (*globalInit)(long) = nullptr;
    // Every name is looked up, so that the first one missing is the one named.
    const bool bResolved = resolve(library, "curl_global_init", globalInit, strMissing)
                           & resolve(library, "curl_easy_setopt", api.easy_setopt, strMissing)
                           & resolve(library, "curl_easy_getinfo", api.easy_getinfo, strMissing)
                           & resolve(library, "curl_easy_init", api.easy_init, strMissing)
                           & resolve(library, "curl_easy_cleanup", api.easy_cleanup, strMissing)
                           & resolve(library, "curl_easy_strerror", api.easy_strerror, strMissing)
                           & resolve(library, "curl_multi_init", api.multi_init, strMissing)
                           & resolve(library, "curl_multi_setopt", api.multi_setopt, strMissing)
                           & resolve(library, "curl_multi_add_handle", api.multi_add_handle, strMissing)
                           & resolve(library, "curl_multi_remove_handle", api.multi_remove_handle, strMissing)
                           & resolve(library, "curl_multi_perform", api.multi_perform, strMissing)
                           & resolve(library, "curl_multi_info_read", api.multi_info_read, strMissing)
                           & resolve(library, "curl_multi_cleanup", api.multi_cleanup, strMissing)
                           & resolve(library, "curl_slist_append", api.slist_append, strMissing)
                           & resolve(library, "curl_slist_free_all", api.slist_free_all, strMissing)
                           & resolve(library, "curl_version_info", api.version_info, strMissing)
                           & resolve(library, "curl_multi_poll", api.multi_poll, strMissing)
                           & resolve(library, "curl_multi_wakeup", api.multi_wakeup, strMissing);
    std::string strProblem =
        bResolved ? checkAndInitialise(api, globalInit) : library.fileName().toStdString() + " lacks " + strMissing;
    // Nothing of a library that cannot be used is called again.
    if (!strProblem.empty())
        library.unload();
    return strProblem;
}
#else
std::string LoadCurlApi(CCurlApi& api, const std::string&)
{
    api = CCurlApi{curl_easy_setopt,         curl_easy_getinfo,   curl_easy_init,       curl_easy_cleanup,
                   curl_easy_strerror,       curl_multi_init,     curl_multi_setopt,    curl_multi_add_handle,
                   curl_multi_remove_handle, curl_multi_perform,  curl_multi_info_read, curl_multi_cleanup,
                   curl_slist_append,        curl_slist_free_all, curl_version_info,    curl_multi_poll,
                   curl_multi_wakeup};
    return checkAndInitialise(api, curl_global_init);
}
#endif

std::string CurlErrorText(const CCurlApi& api, CURLcode eCode, const char* pszDetail)
{
    const char* pszText = api.easy_strerror(eCode);
    std::string strText = "curl error " + std::to_string(static_cast<int>(eCode)) + ", "
                          + (pszText && *pszText ? pszText : "without a text");
    if (pszDetail && *pszDetail)
        strText += std::string(": ") + pszDetail;
    return strText;
}
