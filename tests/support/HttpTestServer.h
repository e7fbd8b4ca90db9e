#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QtNetwork/QTcpServer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using CHttpHeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as it arrived on the wire.
struct CHttpSeenRequest
{
    QByteArray m_method;
    QByteArray m_target;        // path and query, as sent
    CHttpHeaderList m_headers;  // in the order sent
    QByteArray m_body;

    // The first header of that name (case-insensitive); empty when absent.
    QByteArray Header(const QByteArray& name) const;
    // Every header name in the order sent, lower-case.
    QList<QByteArray> HeaderNames() const;
};

// What the server does with a request.
struct CHttpTestAnswer
{
    enum EKind {
        Reply,        // status, headers and body
        Close,        // drop the connection without a word
        Silence,      // keep the connection open and never answer
        Trickle,      // send a 200 head, then one body byte at short intervals for ever
        TrickleHead,  // send a status line, then one byte of a header line at short intervals for ever
        BreakOff,     // announce a longer body than is sent, then drop the connection
        Raw,          // send m_body byte for byte (head included), then close the connection
        Stream,       // send m_body byte for byte, then m_piece over and over, as fast as it is taken, for ever
        Reset,        // send m_body byte for byte, then reset the connection (RST)
    };
    EKind m_kind = Reply;
    int m_nStatus = 200;
    CHttpHeaderList m_headers;
    QByteArray m_body;
    bool m_bContentLength = true;  // false: the body ends when the connection closes
    QByteArray m_piece;            // for Stream
    int m_nDelayMs = 0;            // the answer starts this long after the request arrived
};

// The answers tests build most: a reply with status, headers and body; bytes
// sent as given (or with another kind that sends m_body first); and a head
// followed by piece for as long as the client reads.
CHttpTestAnswer HttpReply(int nStatus, CHttpHeaderList headers, QByteArray body);
CHttpTestAnswer HttpRaw(QByteArray bytes, CHttpTestAnswer::EKind kind = CHttpTestAnswer::Raw);
CHttpTestAnswer HttpStream(QByteArray head, QByteArray piece);

// A small HTTP/1.1 server on 127.0.0.1 for tests of HTTP clients, including
// servers that misbehave. It runs on the thread's event loop, so it answers
// while the code under test waits in a local event loop of its own.
class CHttpTestServer
{
public:
    using Handler = std::function<CHttpTestAnswer(const CHttpSeenRequest&)>;

    explicit CHttpTestServer(Handler handler);

    // Listens on a free port of 127.0.0.1, or of another IPv4 loopback address.
    bool Listen(const QHostAddress& address = QHostAddress(QHostAddress::LocalHost));
    quint16 Port() const;
    // "http://<address>:<port>" followed by strTarget.
    std::string Url(const std::string& strTarget) const;

    const std::vector<CHttpSeenRequest>& Requests() const { return m_requests; }
    // How many requests so far asked for target.
    int RequestsFor(const QByteArray& target) const
    {
        return static_cast<int>(std::count_if(m_requests.begin(), m_requests.end(),
                                              [&](const CHttpSeenRequest& r) { return r.m_target == target; }));
    }
    int Connections() const { return m_nConnections; }
    // Bytes handed to the connections so far (for Stream: what the client took).
    qint64 BytesSent() const { return m_nBytesSent; }

private:
    void OnConnection();
    void OnReadable(QTcpSocket* pSocket);
    void Answer(QTcpSocket* pSocket, const CHttpTestAnswer& answer);

    Handler m_handler;
    QTcpServer m_server;
    std::vector<CHttpSeenRequest> m_requests;
    int m_nConnections = 0;
    qint64 m_nBytesSent = 0;
};
