#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// The start-up times of one run of a whole-process benchmark program, in
// milliseconds from the moment the process was started. The driver
// (bench/process-timings) puts the wall-clock time at which it starts the
// program into TARVIK_BENCH_T0_NS (nanoseconds since the epoch), so the first
// mark, taken at the top of main(), holds what loading the program and its
// libraries and running their static initialisers cost. Without that variable
// the times count from main().
//
// The program prints its marks ("<name>_ms") and facts ("<name>") as
// "name=value" lines, one run per process.
class CStartupClock
{
public:
    CStartupClock()
    {
        const qint64 nNow = NowNs();
        bool bOk = false;
        const qint64 nOrigin = qgetenv("TARVIK_BENCH_T0_NS").toLongLong(&bOk);
        m_nOriginNs = bOk && nOrigin > 0 && nOrigin <= nNow ? nOrigin : nNow;
        Fact("origin", bOk ? "process-start" : "main");
        Mark("main");
    }

    double ElapsedMs() const { return static_cast<double>(NowNs() - m_nOriginNs) / 1e6; }

    void Mark(const std::string& strName)
    {
        char szValue[32];
        std::snprintf(szValue, sizeof szValue, "%.3f", ElapsedMs());
        Fact(strName + "_ms", szValue);
    }

    void Fact(const std::string& strName, const std::string& strValue) { m_lines.emplace_back(strName, strValue); }

    void Print() const
    {
        for (const auto& [strName, strValue] : m_lines)
            std::printf("%s=%s\n", strName.c_str(), strValue.c_str());
        std::fflush(stdout);
    }

private:
    static qint64 NowNs()
    {
        using namespace std::chrono;
        return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    }

    qint64 m_nOriginNs = 0;
    std::vector<std::pair<std::string, std::string>> m_lines;
};
