/*
 * Runs a script's text in a fresh JavaScript engine and returns the string its FindProxyForURL
 * gives. The system binding, the helpers, the script and the final call follow one another, each
 * only if the one before raised no error, so a single result value carries the first failure to
 * the end. A second thread interrupts the engine when the time is up, while name lookups wait in a
 * local event loop on the calling thread. Nothing is kept from one run to the next.
 */
#include "net/ProxyScriptEngine.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QJSEngine>
#include <QNetworkInterface>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// The helpers every proxy script may call, written on the language alone but
// for the two that need the system (dnsResolve, myIpAddress).
constexpr char kHelpers[] = R"js(
function isPlainHostName(host) { return host.indexOf('.') < 0; }
function dnsDomainIs(host, domain) {
    return host.length >= domain.length && host.substring(host.length - domain.length) == domain;
}
function localHostOrDomainIs(host, hostdom) {
    return host == hostdom || hostdom.lastIndexOf(host + '.', 0) == 0;
}
function isResolvable(host) { return dnsResolve(host) != null; }
function convert_addr(ipchars) {
    var b = ipchars.split('.');
    return ((b[0] & 0xff) << 24 | (b[1] & 0xff) << 16 | (b[2] & 0xff) << 8 | (b[3] & 0xff)) >>> 0;
}
function isInNet(ipaddr, pattern, maskstr) {
    if (!/^\d+\.\d+\.\d+\.\d+$/.test(ipaddr)) { ipaddr = dnsResolve(ipaddr); if (ipaddr == null) return false; }
    var mask = convert_addr(maskstr);
    return ((convert_addr(ipaddr) & mask) >>> 0) == ((convert_addr(pattern) & mask) >>> 0);
}
function dnsDomainLevels(host) { return host.split('.').length - 1; }
function shExpMatch(url, pattern) {
    pattern = pattern.replace(/[.+^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '.*').replace(/\?/g, '.');
    return new RegExp('^' + pattern + '$').test(url);
}
function __gmt(args) { return args.length > 0 && args[args.length - 1] == 'GMT'; }
function weekdayRange() {
    var days = 'SUNMONTUEWEDTHUFRISAT', gmt = __gmt(arguments), d = new Date();
    var today = gmt ? d.getUTCDay() : d.getDay();
    var first = days.indexOf(arguments[0]) / 3, n = arguments.length - (gmt ? 1 : 0);
    var last = n > 1 ? days.indexOf(arguments[1]) / 3 : first;
    if (first < 0 || last < 0) return false;
    return first <= last ? first <= today && today <= last : today >= first || today <= last;
}
function __inRange(value, low, high) { return low <= high ? low <= value && value <= high : value >= low || value <= high; }
function __before(value, low, high) { return low <= high ? low <= value && value < high : value >= low || value < high; }
function timeRange() {
    var gmt = __gmt(arguments), n = arguments.length - (gmt ? 1 : 0), d = new Date(), a = arguments;
    var h = gmt ? d.getUTCHours() : d.getHours(), m = gmt ? d.getUTCMinutes() : d.getMinutes();
    var s = gmt ? d.getUTCSeconds() : d.getSeconds();
    if (n == 1) return h == a[0];
    if (n == 2) return __before(h, a[0], a[1]);
    if (n == 4) return __before(h * 60 + m, a[0] * 60 + a[1], a[2] * 60 + a[3]);
    if (n == 6) return __before(h * 3600 + m * 60 + s, a[0] * 3600 + a[1] * 60 + a[2], a[3] * 3600 + a[4] * 60 + a[5]);
    return false;
}
function dateRange() {
    var months = 'JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC', gmt = __gmt(arguments), d = new Date();
    var n = arguments.length - (gmt ? 1 : 0), a = Array.prototype.slice.call(arguments, 0, n);
    var day = gmt ? d.getUTCDate() : d.getDate(), month = gmt ? d.getUTCMonth() : d.getMonth();
    var year = gmt ? d.getUTCFullYear() : d.getFullYear();
    function kind(v) { return typeof v == 'string' ? 'm' : v > 31 ? 'y' : 'd'; }
    function val(v) { return typeof v == 'string' ? months.indexOf(v) / 3 : v; }
    if (n == 1) { var k = kind(a[0]); return val(a[0]) == (k == 'm' ? month : k == 'y' ? year : day); }
    var half = n / 2, lo = a.slice(0, half), hi = a.slice(half);
    function now(parts) {
        var y = 0, m = 0, dd = 0;
        parts.forEach(function (p) { var k = kind(p); if (k == 'y') y = year; else if (k == 'm') m = month; else dd = day; });
        return (y * 12 + m) * 32 + dd;
    }
    function mask(parts) {
        var y = 0, m = 0, dd = 0;
        parts.forEach(function (p) { var k = kind(p); if (k == 'y') y = p; else if (k == 'm') m = val(p); else dd = p; });
        return (y * 12 + m) * 32 + dd;
    }
    return __inRange(now(lo), mask(lo), mask(hi));
}
)js";

// The two helpers that need the system, bound to it in a closure: the script
// reaches the functions, never the object behind them.
constexpr char kSystemHelpers[] = R"js(
(function (system) {
    dnsResolve = function (host) { var a = system.resolve(String(host)); return a == '' ? null : a; };
    myIpAddress = function () { return system.ownAddress(); };
})
)js";

// The system calls the helpers need, and nothing else.
class CScriptSystem : public QObject
{
    Q_OBJECT

public:
    // Gives the first IPv4 address as dotted text. An empty string stands for failure; dnsResolve
    // turns it into null, on which isResolvable and isInNet answer false.
    Q_INVOKABLE QString resolve(const QString& strHost)
    {
        const QHostAddress literal(strHost);
        if (!literal.isNull())
            return literal.protocol() == QAbstractSocket::IPv4Protocol ? literal.toString() : QString();
        QEventLoop loop;
        QString strAddress;
        const int nLookup = QHostInfo::lookupHost(strHost, &loop, [&](const QHostInfo& info) {
            for (const QHostAddress& address : info.addresses()) {
                if (address.protocol() == QAbstractSocket::IPv4Protocol) {
                    strAddress = address.toString();
                    break;
                }
            }
            loop.quit();
        });
        // When the time runs out first, strAddress is still empty and the name counts as not
        // resolvable.
        QTimer::singleShot(kProxyScriptLookupMs, &loop, &QEventLoop::quit);
        loop.exec();
        // After a timeout the lookup is still pending, and its callback refers to locals of this
        // function. For a finished lookup this does nothing.
        QHostInfo::abortHostLookup(nLookup);
        return strAddress;
    }
    Q_INVOKABLE QString ownAddress()
    {
        // The first IPv4 address that is not loopback wins, in the order the system lists them.
        for (const QHostAddress& address : QNetworkInterface::allAddresses())
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
                return address.toString();
        return QStringLiteral("127.0.0.1");
    }
};

// Interrupts the engine's run when its time is up, from a thread of its own.
class CWatchdog
{
public:
    // The thread starts here and keeps a reference to the engine, so the engine must outlive this
    // object.
    explicit CWatchdog(QJSEngine& engine)
        : m_thread([this, &engine] {
              std::unique_lock lock(m_mutex);
              // False comes back only if the time passed with m_bEnded still unset. The predicate
              // covers both a spurious wakeup and a run that ended before this thread began to
              // wait.
              if (!m_done.wait_for(lock, std::chrono::milliseconds(kProxyScriptRunMs), [this] { return m_bEnded; })) {
                  m_bFired = true;
                  engine.setInterrupted(true);
              }
          })
    {}
    // The mutex is released before the join, since the thread must take it again to leave its
    // wait. After the join nothing touches the engine from outside any more.
    ~CWatchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_bEnded = true;
        }
        m_done.notify_one();
        m_thread.join();
    }
    bool Fired()
    {
        std::lock_guard lock(m_mutex);
        return m_bFired;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_bEnded = false;
    bool m_bFired = false;
    // Declared last because members are constructed in this order: the thread uses the mutex, the
    // condition and both flags as soon as it starts.
    std::thread m_thread;
};

QString errorText(const QJSValue& error)
{
    return error.property(QStringLiteral("message")).toString() + QStringLiteral(" (line ")
           + error.property(QStringLiteral("lineNumber")).toString() + u')';
}

}  // namespace

std::optional<QString> RunProxyScript(const QByteArray& script, const QString& strUrl, const QString& strHost,
                                      QString* pWhy)
{
    QJSEngine engine;
    CScriptSystem system;
    // The object lives on the stack. Without this the engine would own it, as it has no parent,
    // and its garbage collector could delete it.
    QJSEngine::setObjectOwnership(&system, QJSEngine::CppOwnership);
    QJSValue result;
    {
        // One time budget covers all the steps in this block. Leaving the block, also by an early
        // return, ends the thread while the engine still exists.
        CWatchdog watchdog(engine);
        // The text evaluates to a function, which is called at once with the wrapped object. Its
        // assignments to undeclared names create the global dnsResolve and myIpAddress.
        result = engine.evaluate(QString::fromLatin1(kSystemHelpers)).call({engine.newQObject(&system)});
        // The range helpers wrap when the low bound is above the high one. dateRange(24, 'DEC', 2,
        // 'JAN') weighs a date as (year * 12 + month) * 32 + day, with months from 0 and parts not
        // named left 0: the bounds are 376 and 2, and 30 December, at 382, is inside. dateRange
        // includes its upper bound; timeRange(22, 6) holds at 23 but no longer at 6.
        if (!result.isError())
            result = engine.evaluate(QString::fromLatin1(kHelpers));
        // The helpers must be there already, since the script's top-level code may call them. A
        // function of the same name in the script replaces the helper.
        if (!result.isError())
            result = engine.evaluate(QString::fromUtf8(script), QStringLiteral("proxy script"));
        if (!result.isError()) {
            const QJSValue find = engine.globalObject().property(QStringLiteral("FindProxyForURL"));
            result = find.isCallable() ? find.call({strUrl, strHost}) : QJSValue(QJSValue::UndefinedValue);
            if (!find.isCallable()) {
                *pWhy = QStringLiteral("the proxy script has no function FindProxyForURL");
                return std::nullopt;
            }
        }
        // Asked before the error check: an interrupted run also ends in an error, whose text would
        // hide the real reason.
        if (watchdog.Fired()) {
            *pWhy = QStringLiteral("the proxy script ran longer than %1 s").arg(kProxyScriptRunMs / 1000);
            return std::nullopt;
        }
    }
    if (result.isError()) {
        *pWhy = QStringLiteral("the proxy script failed: ") + errorText(result);
        return std::nullopt;
    }
    // Other values are refused and not converted; a null answer would otherwise become the text
    // "null".
    if (!result.isString()) {
        *pWhy = QStringLiteral("the proxy script answered with no text");
        return std::nullopt;
    }
    return result.toString();
}

#include "ProxyScriptEngine.moc"
