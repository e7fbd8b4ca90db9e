// The proxy script's engine as a module the post loads when a setting names a
// script (net/ProxyRoute): its one entry point runs RunProxyScript.
#include "net/ProxyScriptEngine.h"

extern "C" Q_DECL_EXPORT bool TarvikRunProxyScript(const QByteArray& script, const QString& strUrl,
                                                   const QString& strHost, QString* pAnswer, QString* pWhy)
{
    const std::optional<QString> answer = RunProxyScript(script, strUrl, strHost, pWhy);
    if (answer)
        *pAnswer = *answer;
    return answer.has_value();
}
