#pragma once

#include "net/PostLimits.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>

// Takes in the answer to one request as the HTTP client hands it over (head
// lines, then body pieces) and holds what the post needs of it, within the
// post's bounds: the head's size and its interim answers, the body's size. An
// answer that breaks a bound, or that the post could not read as sent (a
// content encoding, a transfer encoding other than chunked, two different
// lengths), is refused. When one exchange holds several answers (a proxy's or
// server's sign-in round before the real answer) only the last one counts.
class CAnswerReader
{
public:
    explicit CAnswerReader(const CPostLimits& limits);

    // One head line with its line end, the status line included; false refuses the answer.
    bool Header(const QByteArray& line);
    // A piece of the (decoded) body; false refuses the answer.
    bool Body(const char* pData, std::size_t nBytes);

    // Whether the final answer's head is complete.
    bool HeadDone() const { return m_bHeadDone; }
    int Status() const { return m_nStatus; }
    const QList<QByteArray>& SetCookies() const { return m_setCookies; }
    const QList<QByteArray>& Locations() const { return m_locations; }
    // Whether the final answer's body runs to the end of the connection (no
    // length and not chunked): only the connection's proper end completes it.
    bool EndsWithConnection() const;
    // The realm a proxy named when it asked for credentials; may be empty.
    const QString& ProxyRealm() const { return m_strProxyRealm; }
    // The final answer's Content-Type field as sent (the last one when it came
    // twice); empty without one. It may name the character set of the body.
    const QByteArray& ContentType() const { return m_contentType; }
    QByteArray TakeBody() { return std::move(m_body); }

private:
    void StartAnswer(qsizetype nStatusLineBytes);

    const CPostLimits& m_limits;
    int m_nHeadBytes = 0;
    int m_nInterim = 0;
    int m_nStatus = 0;
    bool m_bHeadDone = false;
    QByteArray m_contentLength;
    bool m_bChunked = false;
    QList<QByteArray> m_setCookies;
    QList<QByteArray> m_locations;
    QString m_strProxyRealm;
    QByteArray m_contentType;
    QByteArray m_body;
};
