/*
 * Accepts connections on the event loop, cuts the incoming bytes into requests and plays back the
 * answer the handler picks for each. OnConnection wires up a socket, OnReadable collects its bytes
 * and records each complete request before it calls the handler, and Answer carries out the chosen
 * kind, at once or after a delay. What one connection still needs (unparsed bytes, timers, pending
 * answers) hangs on its socket and goes away with it, while the request list and the counters are
 * shared by all connections.
 */
#include "support/HttpTestServer.h"

#include <QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>

#include <sys/socket.h>

namespace {

const char* reasonPhrase(int nStatus)
{
    switch (nStatus) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Takes one complete request off the front of buffer; false while it is incomplete.
bool takeRequest(QByteArray& buffer, CHttpSeenRequest& request)
{
    // Until the blank line has arrived nothing is parsed, and the buffer is left as it is for the
    // next call.
    const qsizetype nHeadEnd = buffer.indexOf("\r\n\r\n");
    if (nHeadEnd < 0)
        return false;
    // Splitting at the line feed leaves a carriage return on each line, which the trimming
    // removes. value() gives an empty string for a missing part, so a malformed request line ends
    // up with empty fields instead of failing.
    const QList<QByteArray> lines = buffer.left(nHeadEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request = CHttpSeenRequest();
    request.m_method = requestLine.value(0);
    request.m_target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype nColon = lines[i].indexOf(':');
        if (nColon > 0)
            request.m_headers.emplaceBack(lines[i].left(nColon).trimmed(), lines[i].mid(nColon + 1).trimmed());
    }
    // A missing header converts to 0, so such a request counts as complete without a body. A
    // chunked request body is not decoded.
    const qsizetype nLength = request.Header("Content-Length").toLongLong();
    const qsizetype nBodyStart = nHeadEnd + 4;
    if (buffer.size() - nBodyStart < nLength)
        return false;
    request.m_body = buffer.mid(nBodyStart, nLength);
    // Only this request is removed, so one sent right behind it stays for the next round. With a
    // head of 50 bytes before the blank line and a body of 6, 60 bytes go.
    buffer.remove(0, nBodyStart + nLength);
    return true;
}

// Ends after the last header line without the blank line that closes a head, so callers append
// "\r\n" themselves.
QByteArray head(int nStatus, const CHttpHeaderList& headers)
{
    QByteArray text = "HTTP/1.1 " + QByteArray::number(nStatus) + ' ' + reasonPhrase(nStatus) + "\r\n";
    for (const auto& header : headers)
        text += header.first + ": " + header.second + "\r\n";
    return text;
}

}  // namespace

CHttpTestAnswer HttpReply(int nStatus, CHttpHeaderList headers, QByteArray body)
{
    CHttpTestAnswer answer;
    answer.m_nStatus = nStatus;
    answer.m_headers = std::move(headers);
    answer.m_body = std::move(body);
    return answer;
}

CHttpTestAnswer HttpRaw(QByteArray bytes, CHttpTestAnswer::EKind kind)
{
    CHttpTestAnswer answer;
    answer.m_kind = kind;
    answer.m_body = std::move(bytes);
    return answer;
}

CHttpTestAnswer HttpStream(QByteArray head, QByteArray piece)
{
    CHttpTestAnswer answer = HttpRaw(std::move(head), CHttpTestAnswer::Stream);
    answer.m_piece = std::move(piece);
    return answer;
}

QByteArray CHttpSeenRequest::Header(const QByteArray& name) const
{
    for (const auto& header : m_headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return QByteArray();
}

QList<QByteArray> CHttpSeenRequest::HeaderNames() const
{
    QList<QByteArray> names;
    for (const auto& header : m_headers)
        names.append(header.first.toLower());
    return names;
}

CHttpTestServer::CHttpTestServer(Handler handler) : m_handler(std::move(handler))
{
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { OnConnection(); });
}

bool CHttpTestServer::Listen(const QHostAddress& address)
{
    return m_server.listen(address, 0);
}

quint16 CHttpTestServer::Port() const
{
    return m_server.serverPort();
}

std::string CHttpTestServer::Url(const std::string& strTarget) const
{
    return "http://" + m_server.serverAddress().toString().toStdString() + ':' + std::to_string(Port()) + strTarget;
}

void CHttpTestServer::OnConnection()
{
    while (QTcpSocket* pSocket = m_server.nextPendingConnection()) {
        ++m_nConnections;
        pSocket->setParent(&m_server);
        QObject::connect(pSocket, &QTcpSocket::readyRead, pSocket, [this, pSocket] { OnReadable(pSocket); });
        // Deletion waits for the event loop, so OnReadable can still use the socket after an
        // answer has dropped the connection.
        QObject::connect(pSocket, &QTcpSocket::disconnected, pSocket, &QObject::deleteLater);
        QObject::connect(pSocket, &QTcpSocket::bytesWritten, pSocket, [this](qint64 n) { m_nBytesSent += n; });
    }
}

void CHttpTestServer::OnReadable(QTcpSocket* pSocket)
{
    // A request may come in several parts, so the unparsed rest is kept as a property of the
    // socket, separate for each connection.
    QByteArray buffer = pSocket->property("pending").toByteArray() + pSocket->readAll();
    CHttpSeenRequest request;
    // An answer that closes the connection ends the loop, and requests already queued behind it
    // are neither recorded nor answered.
    while (pSocket->state() == QAbstractSocket::ConnectedState && takeRequest(buffer, request)) {
        m_requests.push_back(request);
        const CHttpTestAnswer answer = m_handler(request);
        // The socket is the timer's context object, so a delayed answer is dropped if the socket
        // is deleted first. The loop does not wait for the delay, so a later request on the same
        // connection can be answered earlier.
        if (answer.m_nDelayMs > 0)
            QTimer::singleShot(answer.m_nDelayMs, pSocket, [this, pSocket, answer] { Answer(pSocket, answer); });
        else
            Answer(pSocket, answer);
    }
    pSocket->setProperty("pending", buffer);
}

void CHttpTestServer::Answer(QTcpSocket* pSocket, const CHttpTestAnswer& answer)
{
    switch (answer.m_kind) {
    case CHttpTestAnswer::Reply: {
        CHttpHeaderList headers = answer.m_headers;
        // With a length the connection stays open for further requests. Without one, closing is
        // what tells the client that the body is complete, and disconnectFromHost() first sends
        // what is still queued.
        if (answer.m_bContentLength)
            headers.emplaceBack("Content-Length", QByteArray::number(answer.m_body.size()));
        else
            headers.emplaceBack("Connection", "close");
        pSocket->write(head(answer.m_nStatus, headers) + "\r\n" + answer.m_body);
        if (!answer.m_bContentLength)
            pSocket->disconnectFromHost();
        break;
    }
    case CHttpTestAnswer::Close: pSocket->abort(); break;
    case CHttpTestAnswer::Silence: break;
    case CHttpTestAnswer::Trickle: {
        pSocket->write(head(200, {{"Connection", "close"}}) + "\r\n");
        // As a child of the socket the timer ends with it, which is what stops the trickle once
        // the client has gone.
        auto* pTimer = new QTimer(pSocket);
        QObject::connect(pTimer, &QTimer::timeout, pSocket, [pSocket] { pSocket->write("x"); });
        pTimer->start(20);
        break;
    }
    case CHttpTestAnswer::TrickleHead: {
        pSocket->write("HTTP/1.1 200 OK\r\nX-Slow: ");
        auto* pTimer = new QTimer(pSocket);
        QObject::connect(pTimer, &QTimer::timeout, pSocket, [pSocket] { pSocket->write("x"); });
        pTimer->start(20);
        break;
    }
    case CHttpTestAnswer::Raw:
        pSocket->write(answer.m_body);
        pSocket->disconnectFromHost();
        break;
    case CHttpTestAnswer::Stream: {
        // Keeps about a megabyte queued: the client's reading sets the pace.
        const QByteArray piece = answer.m_piece;
        // With pieces of 64 KiB and an empty queue, sixteen writes reach the limit. An empty piece
        // would never raise the queue's size, so it is ruled out to keep the loop from spinning
        // for ever.
        auto topUp = [pSocket, piece] {
            while (!piece.isEmpty() && pSocket->state() == QAbstractSocket::ConnectedState
                   && pSocket->bytesToWrite() < 1024 * 1024)
                pSocket->write(piece);
        };
        pSocket->write(answer.m_body);
        // Each time queued bytes go out the queue is filled again. The direct call below makes the
        // first filling.
        QObject::connect(pSocket, &QTcpSocket::bytesWritten, pSocket, topUp);
        topUp();
        break;
    }
    case CHttpTestAnswer::Reset: {
        pSocket->write(answer.m_body);
        // abort() throws away what Qt still has queued, so the body is handed to the system first.
        pSocket->flush();
        // A zero linger time makes the close a reset.
        const linger noLinger{1, 0};
        setsockopt(static_cast<int>(pSocket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
        pSocket->abort();
        break;
    }
    case CHttpTestAnswer::BreakOff:
        // A body of 6 bytes is announced as 106, so the client is still waiting for 100 bytes when
        // the connection ends.
        pSocket->write(head(200, {{"Content-Length", QByteArray::number(answer.m_body.size() + 100)}}) + "\r\n"
                       + answer.m_body);
        pSocket->disconnectFromHost();
        break;
    }
}
