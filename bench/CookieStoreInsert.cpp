// The process's cookie store under a server that sets many cookies.
// BM_CookieStoreInsert: one reply's 2,400 cookies for one host stored as the
// HTTP client stores them (setCookiesFromUrl), into a store that already holds
// n cookies of other hosts; past the domain's cap every insert drops the host's
// oldest cookie, and past the store's cap the store's oldest. The time should
// not grow with n. BM_CookieStoreCookiesForUrl: the cookies chosen for one
// request to that host, from the same stores. BM_NetworkCookieJarInsert: the
// same reply into QNetworkCookieJar, which keeps one list without a cap, for
// comparison.
#include "net/CookieStore.h"

#include <QNetworkCookieJar>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kReplyCookies = 2400;
constexpr int kOtherHostCookies = 150;  // per other host, under the domain's cap

const QUrl kUrl(QStringLiteral("http://127.0.0.1:8480/tms/login.do"));

QList<QNetworkCookie> reply()
{
    QList<QNetworkCookie> cookies;
    for (int n = 0; n < kReplyCookies; ++n)
        cookies.append(QNetworkCookie("c" + QByteArray::number(n), "value"));
    return cookies;
}

void fill(QNetworkCookieJar& jar, int nOthers)
{
    for (int n = 0; n < nOthers; ++n) {
        QNetworkCookie cookie("o" + QByteArray::number(n), "value");
        cookie.setDomain(QStringLiteral("h%1.example.com").arg(n / kOtherHostCookies));
        cookie.setPath(QStringLiteral("/"));
        jar.insertCookie(cookie);
    }
}

template <typename Jar>
void insertReply(benchmark::State& state)
{
    const QList<QNetworkCookie> cookies = reply();
    for (auto _ : state) {
        state.PauseTiming();
        auto pJar = std::make_unique<Jar>();
        fill(*pJar, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        pJar->setCookiesFromUrl(cookies, kUrl);
        state.PauseTiming();
        pJar.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kReplyCookies);
}

void BM_CookieStoreInsert(benchmark::State& state)
{
    insertReply<CCookieStore>(state);
}

void BM_NetworkCookieJarInsert(benchmark::State& state)
{
    insertReply<QNetworkCookieJar>(state);
}

void BM_CookieStoreCookiesForUrl(benchmark::State& state)
{
    CCookieStore store;
    fill(store, static_cast<int>(state.range(0)));
    store.setCookiesFromUrl(reply(), kUrl);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.cookiesForUrl(kUrl));
    state.counters["sent"] = static_cast<double>(store.cookiesForUrl(kUrl).size());
    state.counters["held"] = static_cast<double>(store.Cookies().size());
}

void AtStoreSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(0)->Arg(1000)->Arg(2900)->ArgName("others")->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_CookieStoreInsert)->Apply(AtStoreSizes);
BENCHMARK(BM_NetworkCookieJarInsert)->Apply(AtStoreSizes);
BENCHMARK(BM_CookieStoreCookiesForUrl)->Apply(AtStoreSizes)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
