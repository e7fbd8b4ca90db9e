/*
 * Parses an HTTP answer line by line, with m_nStatus and m_bHeadDone as the state between calls.
 * Header must see each head's status line before its fields, since the status decides whether the
 * fields count. A status line that follows a finished head makes StartAnswer discard what the
 * earlier answer left. Body only gathers bytes under its cap.
 */
#include "net/AnswerReader.h"

namespace {

// The realm a Proxy-Authenticate field names, for the prompt.
QString realmOf(const QByteArray& value)
{
    // The search runs on a lower-case copy, but the realm is cut from the original, so its own
    // case survives.
    const int nAt = value.toLower().indexOf("realm=");
    if (nAt < 0)
        return {};
    QByteArray realm = value.mid(nAt + 6).trimmed();
    if (realm.startsWith('"')) {
        const int nEnd = realm.indexOf('"', 1);
        // A quoted realm may contain commas; without a closing quote the rest of the field is
        // taken.
        realm = realm.mid(1, nEnd < 0 ? -1 : nEnd - 1);
    } else {
        realm = realm.left(realm.indexOf(','));
    }
    return QString::fromUtf8(realm);
}

}  // namespace

CAnswerReader::CAnswerReader(const CPostLimits& limits) : m_limits(limits) {}

bool CAnswerReader::Header(const QByteArray& line)
{
    m_nHeadBytes += static_cast<int>(line.size());
    if (m_nHeadBytes > m_limits.m_nMaxHeadBytes)
        return false;
    if (line.startsWith("HTTP/")) {
        // An interim head never sets m_bHeadDone, so its bytes and the interim count carry on into
        // the next head.
        if (m_bHeadDone)
            StartAnswer(line.size());
        m_bHeadDone = false;
        const QList<QByteArray> parts = line.simplified().split(' ');
        // A missing or unreadable code becomes 0, which is counted as an interim answer.
        m_nStatus = parts.size() > 1 ? parts[1].toInt() : 0;
        return m_nStatus >= 200 || ++m_nInterim <= m_limits.m_nMaxInterimAnswers;
    }
    const QByteArray text = line.trimmed();
    if (text.isEmpty()) {
        m_bHeadDone = m_nStatus >= 200;
        return true;
    }
    if (m_nStatus < 200)
        return true;  // an interim answer's fields say nothing of the final one
    const qsizetype nColon = text.indexOf(':');
    const QByteArray name = text.left(nColon).trimmed().toLower();
    const QByteArray value = nColon < 0 ? QByteArray() : text.mid(nColon + 1).trimmed();
    if (name == "set-cookie") {
        m_setCookies += value;
    } else if (name == "location") {
        m_locations += value;
    } else if (name == "proxy-authenticate") {
        if (m_strProxyRealm.isEmpty())
            m_strProxyRealm = realmOf(value);
    } else if (name == "content-encoding") {
        return value.toLower() == "identity";
    } else if (name == "transfer-encoding") {
        m_bChunked = value.toLower() == "chunked";
        return m_bChunked;
    } else if (name == "content-type") {
        m_contentType = value;
    } else if (name == "content-length") {
        // A repeated equal length passes; "10" followed by "12" refuses the answer.
        if (!m_contentLength.isEmpty() && m_contentLength != value)
            return false;
        m_contentLength = value;
    }
    return true;
}

bool CAnswerReader::Body(const char* pData, std::size_t nBytes)
{
    // Checked before appending, so the stored body never passes the limit.
    if (m_body.size() + static_cast<qint64>(nBytes) > m_limits.m_nMaxReplyBytes)
        return false;
    m_body.append(pData, static_cast<qsizetype>(nBytes));
    return true;
}

bool CAnswerReader::EndsWithConnection() const
{
    return m_nStatus != 204 && m_nStatus != 304 && m_contentLength.isEmpty() && !m_bChunked;
}

void CAnswerReader::StartAnswer(qsizetype nStatusLineBytes)
{
    // The new status line was added to the old total, so the count restarts at its size, not at 0.
    // The proxy's realm is left alone and outlives the sign-in round.
    m_nHeadBytes = static_cast<int>(nStatusLineBytes);
    m_nInterim = 0;
    m_contentLength.clear();
    m_bChunked = false;
    m_setCookies.clear();
    m_locations.clear();
    m_contentType.clear();
    m_body.clear();
}
