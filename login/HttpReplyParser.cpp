/*
 * Parses an HTTP answer incrementally as a state machine. Feed buffers bytes in m_pending and
 * repeats Step, which handles one element of the current phase: a head, a chunk line, some data.
 * ParseHead fills status and headers, then StartBody chooses the framing and with it the next
 * phase. Plain body bytes go to AppendBody, chunk data straight to m_body. Once the state is
 * Complete or Failed, further input changes nothing, and FinishAtClose settles an answer still
 * open when the connection ends.
 */
#include "login/HttpReplyParser.h"

#include <algorithm>
#include <utility>

namespace {

// A Content-Length value: decimal digits only, no sign, no overflow.
bool parseLength(const QByteArray& text, std::int64_t& nLength)
{
    // Eighteen digits stay below the 64-bit limit of about 9.2e18, so the loop needs no overflow
    // test.
    if (text.isEmpty() || text.size() > 18)
        return false;
    nLength = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        nLength = nLength * 10 + (c - '0');
    }
    return true;
}

// A chunk-size line: hexadecimal digits, then optional blanks and extensions.
bool parseChunkSize(const QByteArray& line, std::int64_t& nSize)
{
    nSize = 0;
    qsizetype i = 0;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        int nDigit = -1;
        if (c >= '0' && c <= '9')
            nDigit = c - '0';
        else if (c >= 'a' && c <= 'f')
            nDigit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            nDigit = c - 'A' + 10;
        if (nDigit < 0)
            break;
        // Tested before multiplying: a value that passes is at most 2^40 and grows to at most 2^44
        // + 15, far from overflow.
        if (nSize > (std::int64_t(1) << 40))
            return false;
        nSize = nSize * 16 + nDigit;
    }
    // Without a digit the size would read as 0, and an empty line would pass for the last chunk.
    if (i == 0)
        return false;
    // "1A;x" gives 26, while "1Ax" is refused.
    const QByteArray rest = line.mid(i).trimmed();
    return rest.isEmpty() || rest.startsWith(';');
}

}  // namespace

QList<QByteArray> CHttpReplyParser::HeaderValues(const QByteArray& name) const
{
    QList<QByteArray> values;
    for (const auto& header : m_headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            values.append(header.second);
    }
    return values;
}

CHttpReplyParser::EState CHttpReplyParser::Fail()
{
    m_eState = Failed;
    m_pending.clear();
    return m_eState;
}

CHttpReplyParser::EState CHttpReplyParser::Feed(const char* pData, qsizetype nSize)
{
    if (m_eState != NeedMore || nSize <= 0)
        return m_eState;
    if (m_ePhase == EPhase::Body && m_pending.isEmpty()) {
        // The common case of a plain body goes straight to it.
        if (!AppendBody(pData, nSize))
            return Fail();
        return m_eState;
    }
    m_pending.append(pData, nSize);
    while (m_eState == NeedMore) {
        const qsizetype nBefore = m_pending.size();
        const EPhase eBefore = m_ePhase;
        Step();
        // A step that neither consumed bytes nor changed phase is waiting for input. An interim
        // head leaves the phase at Head but shortens the buffer, so both are compared.
        if (m_eState == NeedMore && m_pending.size() == nBefore && m_ePhase == eBefore)
            break;
    }
    return m_eState;
}

CHttpReplyParser::EState CHttpReplyParser::FinishAtClose()
{
    if (m_eState != NeedMore)
        return m_eState;
    // Only a body without declared framing may end here; a short Content-Length body or an
    // unfinished chunked one fails.
    if (m_ePhase == EPhase::Body && m_bUntilClose) {
        m_eState = Complete;
        return m_eState;
    }
    return Fail();
}

bool CHttpReplyParser::TakeLine(QByteArray& line)
{
    const qsizetype nEnd = m_pending.indexOf('\n');
    if (nEnd < 0)
        return false;
    line = m_pending.left(nEnd);
    if (line.endsWith('\r'))
        line.chop(1);
    m_pending.remove(0, nEnd + 1);
    return true;
}

CHttpReplyParser::EState CHttpReplyParser::Step()
{
    switch (m_ePhase) {
    case EPhase::Head: {
        // The head ends at the first empty line; it is taken apart only then.
        qsizetype nEnd = -1;
        qsizetype nEndLength = 0;
        // Backs up two bytes because the blank line may be split between calls. If 40 scanned
        // bytes ended in LF CR, the scan restarts at index 38, on that LF, and matches once the
        // final LF arrives.
        for (qsizetype i = std::max<qsizetype>(0, m_nHeadScan - 2); i + 1 < m_pending.size(); ++i) {
            if (m_pending[i] != '\n')
                continue;
            if (m_pending[i + 1] == '\n') {
                nEnd = i + 1;
                nEndLength = 1;
                break;
            }
            if (m_pending[i + 1] == '\r' && i + 2 < m_pending.size() && m_pending[i + 2] == '\n') {
                nEnd = i + 1;
                nEndLength = 2;
                break;
            }
        }
        if (nEnd < 0) {
            // Scanning resumes where it stopped, so a head that arrives byte by
            // byte costs no more than one that arrives whole.
            m_nHeadScan = m_pending.size();
            return m_pending.size() > kMaxHeadBytes ? Fail() : m_eState;
        }
        if (nEnd > kMaxHeadBytes)
            return Fail();
        // nEnd is where the blank line starts, so nEnd - 1 drops the LF before it. For "A:1", CR
        // LF, CR LF, nEnd is 5: the head is "A:1" plus CR, which ParseHead chops, and 7 bytes are
        // removed.
        const QByteArray head = m_pending.left(nEnd - 1);
        m_pending.remove(0, nEnd + nEndLength);
        m_nHeadScan = 0;
        if (!ParseHead(head))
            return Fail();
        // The phase stays at Head, so the next step parses the following head. Eight interim
        // answers pass and the ninth fails.
        if (m_nStatus < 200) {
            // An interim answer (100 Continue and the like): the final one follows.
            if (++m_nInterim > kMaxInterimReplies)
                return Fail();
            return m_eState;
        }
        if (!StartBody())
            return Fail();
        // Bytes that came along with the head already belong to the body. For a chunked body they
        // stay in m_pending for the next steps.
        if (m_ePhase == EPhase::Body && !m_pending.isEmpty()) {
            const QByteArray rest = std::exchange(m_pending, QByteArray());
            if (!AppendBody(rest.constData(), rest.size()))
                return Fail();
        }
        return m_eState;
    }
    case EPhase::Body: {
        const QByteArray rest = std::exchange(m_pending, QByteArray());
        if (!AppendBody(rest.constData(), rest.size()))
            return Fail();
        return m_eState;
    }
    case EPhase::ChunkSize: {
        QByteArray line;
        if (!TakeLine(line))
            return m_pending.size() > kMaxChunkLineBytes ? Fail() : m_eState;
        std::int64_t nSize = 0;
        if (line.size() > kMaxChunkLineBytes || !parseChunkSize(line, nSize))
            return Fail();
        if (nSize == 0) {
            m_ePhase = EPhase::Trailer;
            return m_eState;
        }
        // The declared size is checked before its data is collected, so an oversized chunk fails
        // at once.
        if (m_body.size() + nSize > m_nMaxBodyBytes)
            return Fail();
        m_nRemaining = nSize;
        m_ePhase = EPhase::ChunkData;
        return m_eState;
    }
    case EPhase::ChunkData: {
        const qsizetype nTake = static_cast<qsizetype>(std::min<std::int64_t>(m_nRemaining, m_pending.size()));
        m_body.append(m_pending.constData(), nTake);
        m_pending.remove(0, nTake);
        m_nRemaining -= nTake;
        if (m_nRemaining == 0)
            m_ePhase = EPhase::ChunkDataEnd;
        return m_eState;
    }
    case EPhase::ChunkDataEnd: {
        QByteArray line;
        // Only CR LF or a bare LF may follow chunk data, so more than two bytes without an LF
        // cannot be valid.
        if (!TakeLine(line))
            return m_pending.size() > 2 ? Fail() : m_eState;
        if (!line.isEmpty())
            return Fail();
        m_ePhase = EPhase::ChunkSize;
        return m_eState;
    }
    case EPhase::Trailer: {
        QByteArray line;
        if (!TakeLine(line))
            return m_nTrailerBytes + m_pending.size() > kMaxHeadBytes ? Fail() : m_eState;
        // The 2 stands for the line ending, so even very short trailer lines count towards the
        // limit.
        m_nTrailerBytes += line.size() + 2;
        if (m_nTrailerBytes > kMaxHeadBytes)
            return Fail();
        if (line.isEmpty()) {
            m_ePhase = EPhase::Done;
            m_pending.clear();
            m_eState = Complete;
        }
        return m_eState;
    }
    case EPhase::Done: break;
    }
    return m_eState;
}

bool CHttpReplyParser::ParseHead(const QByteArray& head)
{
    const QList<QByteArray> lines = head.split('\n');
    QByteArray statusLine = lines.value(0);
    if (statusLine.endsWith('\r'))
        statusLine.chop(1);
    // "HTTP/1.x NNN reason"
    if (!statusLine.startsWith("HTTP/1.") || statusLine.size() < 12 || statusLine[8] != ' ')
        return false;
    bool bNumber = false;
    m_nStatus = statusLine.mid(9, 3).toInt(&bNumber);
    if (!bNumber || m_nStatus < 100 || m_nStatus > 999 || (statusLine.size() > 12 && statusLine[12] != ' '))
        return false;
    // Drops the headers of an earlier interim answer, so only the final ones remain.
    m_headers.clear();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype nColon = line.indexOf(':');
        // Folded continuation lines and lines without a name are malformed.
        if (nColon <= 0 || line[0] == ' ' || line[0] == '\t')
            return false;
        m_headers.append({line.left(nColon).trimmed(), line.mid(nColon + 1).trimmed()});
    }
    return true;
}

bool CHttpReplyParser::StartBody()
{
    for (const QByteArray& encoding : HeaderValues("Content-Encoding")) {
        if (encoding.compare("identity", Qt::CaseInsensitive) != 0)
            return false;
    }
    const QList<QByteArray> transfer = HeaderValues("Transfer-Encoding");
    const QList<QByteArray> lengths = HeaderValues("Content-Length");
    // These statuses carry no body, so the answer is complete whatever lengths its headers give.
    if (m_nStatus == 204 || m_nStatus == 304) {
        m_ePhase = EPhase::Done;
        m_eState = Complete;
        return true;
    }
    // Looked at before Content-Length, which is not read when both are present.
    if (!transfer.isEmpty()) {
        if (transfer.size() != 1 || transfer.front().compare("chunked", Qt::CaseInsensitive) != 0)
            return false;
        m_ePhase = EPhase::ChunkSize;
        return true;
    }
    if (!lengths.isEmpty()) {
        std::int64_t nLength = 0;
        for (const QByteArray& value : lengths) {
            std::int64_t nThis = 0;
            // Repeated lengths must agree: "5" and "5" pass, "5" and "6" fail. The address test
            // exempts the first value, which has nothing to match.
            if (!parseLength(value, nThis) || (&value != &lengths.front() && nThis != nLength))
                return false;
            nLength = nThis;
        }
        if (nLength > m_nMaxBodyBytes)
            return false;
        m_nRemaining = nLength;
        m_ePhase = EPhase::Body;
        // Completed here because no body byte will arrive to trigger it in AppendBody.
        if (nLength == 0) {
            m_ePhase = EPhase::Done;
            m_eState = Complete;
        }
        return true;
    }
    m_bUntilClose = true;
    m_ePhase = EPhase::Body;
    return true;
}

bool CHttpReplyParser::AppendBody(const char* pData, qsizetype nSize)
{
    if (m_bUntilClose) {
        if (m_body.size() + nSize > m_nMaxBodyBytes)
            return false;
        m_body.append(pData, nSize);
        return true;
    }
    // Takes no more than the declared length; surplus bytes are dropped.
    const qsizetype nTake = static_cast<qsizetype>(std::min<std::int64_t>(m_nRemaining, nSize));
    m_body.append(pData, nTake);
    m_nRemaining -= nTake;
    if (m_nRemaining == 0) {
        m_ePhase = EPhase::Done;
        m_eState = Complete;
    }
    return true;
}
