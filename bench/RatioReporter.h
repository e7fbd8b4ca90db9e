#pragma once
// A console reporter that also prints, after all runs, the ratio of one
// benchmark's real time to another's with the same arguments, beside the goal,
// so that a figure and its yardstick always come from the same run. With
// repetitions the medians are compared.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct CRatio
{
    std::string strMeasured;   // function name of the measured benchmark
    std::string strYardstick;  // function name of what it is compared with
    double fGoal;              // the ratio to stay at or under
    std::string strLabel;
    std::string strGoalArgs;   // the arguments the goal is set for; empty for all
};

class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    explicit CRatioReporter(std::vector<CRatio> ratios) : m_ratios(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || (!run.aggregate_name.empty() && run.aggregate_name != "median"))
                continue;
            // A median overrides the single repetitions reported before it.
            auto& slot = m_times[{run.run_name.function_name, run.run_name.args}];
            if (slot.second && run.aggregate_name.empty())
                continue;
            slot = {run.GetAdjustedRealTime(), !run.aggregate_name.empty()};
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("Ratios of real times, against the project's goals\n");
        for (const CRatio& ratio : m_ratios) {
            for (const auto& [key, measured] : m_times) {
                if (key.first != ratio.strMeasured)
                    continue;
                const auto yardstick = m_times.find({ratio.strYardstick, key.second});
                if (yardstick == m_times.end() || yardstick->second.first <= 0)
                    continue;
                const double fRatio = measured.first / yardstick->second.first;
                if (!ratio.strGoalArgs.empty() && key.second != ratio.strGoalArgs) {
                    std::printf("  %-44s %-10s %6.2fx  (no goal at this size; %.0f vs %.0f us)\n",
                                ratio.strLabel.c_str(), key.second.c_str(), fRatio, measured.first,
                                yardstick->second.first);
                    continue;
                }
                std::printf("  %-44s %-10s %6.2fx  (goal <= %.1fx; %.0f vs %.0f us) %s\n", ratio.strLabel.c_str(),
                            key.second.c_str(), fRatio, ratio.fGoal, measured.first, yardstick->second.first,
                            fRatio <= ratio.fGoal ? "met" : "NOT MET");
            }
        }
        std::fflush(stdout);
    }

private:
    std::vector<CRatio> m_ratios;
    // (function name, arguments) -> (real time, whether it is a median)
    std::map<std::pair<std::string, std::string>, std::pair<double, bool>> m_times;
};
