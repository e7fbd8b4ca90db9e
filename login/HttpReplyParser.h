#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <cstdint>

// Reads one HTTP/1.x answer from the bytes of a connection as they arrive, with
// every part bounded: the head (status line and header lines) and any trailer
// by kMaxHeadBytes, interim answers (1xx) by kMaxInterimReplies, a chunk-size
// line by kMaxChunkLineBytes and the body, whatever its transfer encoding, by
// the limit given. Memory stays within a few times these limits however long
// the server keeps sending, and the work per byte received is constant.
//
// The body is delimited by "Transfer-Encoding: chunked", by Content-Length, or
// by the end of the connection. Content encodings are not decoded: the post
// asks for none, so an answer that has one (other than "identity") fails, as
// does any other transfer encoding, conflicting lengths or a malformed head.
class CHttpReplyParser
{
public:
    enum EState { NeedMore, Complete, Failed };

    static constexpr qsizetype kMaxHeadBytes = 64 * 1024;
    static constexpr int kMaxInterimReplies = 8;
    static constexpr qsizetype kMaxChunkLineBytes = 1024;

    explicit CHttpReplyParser(std::int64_t nMaxBodyBytes) : m_nMaxBodyBytes(nMaxBodyBytes) {}

    // Takes the next bytes of the connection and says where the answer stands.
    // Bytes after the end of the answer are ignored.
    EState Feed(const char* pData, qsizetype nSize);
    // The connection ended: completes an answer whose body runs to the end of
    // the connection, fails any other unfinished one.
    EState FinishAtClose();

    EState State() const { return m_eState; }
    // True once the final (non-1xx) head has been read.
    bool HasHead() const { return m_ePhase > EPhase::Head; }
    int Status() const { return m_nStatus; }
    // The final answer's header lines, name and value without blanks around them.
    const QList<QPair<QByteArray, QByteArray>>& Headers() const { return m_headers; }
    // Every value of that header (case-insensitive name), in order.
    QList<QByteArray> HeaderValues(const QByteArray& name) const;
    const QByteArray& Body() const { return m_body; }

private:
    enum class EPhase { Head, Body, ChunkSize, ChunkData, ChunkDataEnd, Trailer, Done };

    EState Fail();
    EState Step();
    bool ParseHead(const QByteArray& head);
    bool StartBody();
    bool AppendBody(const char* pData, qsizetype nSize);
    // Takes one line (without its CR LF) off the front of the pending bytes;
    // false while none is complete.
    bool TakeLine(QByteArray& line);

    std::int64_t m_nMaxBodyBytes;
    EState m_eState = NeedMore;
    EPhase m_ePhase = EPhase::Head;
    QByteArray m_pending;       // received bytes not yet taken apart
    qsizetype m_nHeadScan = 0;  // where the search for the head's end resumes
    int m_nInterim = 0;
    qsizetype m_nTrailerBytes = 0;
    int m_nStatus = 0;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    bool m_bUntilClose = false;
    std::int64_t m_nRemaining = 0;  // of the Content-Length body or of the current chunk
    QByteArray m_body;
};
