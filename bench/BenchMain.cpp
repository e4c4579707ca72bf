// Other work on the machine only ever adds time. So each benchmark runs many times, briefly and in shuffled
// order, and its best run is shown. Google Benchmark's own options apply, and override these defaults.

#include "Workload.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace kelvanor::bench {
namespace {

// Gathers the best run of each benchmark as the library hands them over, and prints only at the
// end, since the yardstick's best must be known before anything can be compared with it.
class BestRunReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override
    {
        PrintBasicContext(&GetErrorStream(), context);
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Means, medians and the like come as runs too, and would otherwise compete with the
            // real ones.
            if (run.run_type != Run::RT_Iteration)
                continue;
            const std::string& arguments = run.run_name.args;
            const std::string name = run.run_name.function_name + (arguments.empty() ? "" : "/" + arguments);
            // The first run of a name is stored and then compared with itself, which changes
            // nothing. Later ones replace it only if strictly faster.
            Run& kept = best.try_emplace(name, run).first->second;
            if (seconds(run) < seconds(kept))
                kept = run;
        }
    }

    void Finalize() override
    {
        std::printf("\n%-32s %12s %12s %12s\n", "best run", "ms", "ns a frame", "x yardstick");
        for (const auto& [name, run] : best) {
            std::printf("%-32s", name.c_str());
            if (run.error_occurred)
                std::printf(" failed: %s", run.error_message.c_str());
            else
                printFigures(run);
            std::printf("\n");
        }
    }

private:
    static constexpr char kRate[] = "items_per_second";

    /// CPU time, unless the benchmark asks for another.
    static double seconds(const Run& run)
    {
        // The time type is empty unless a benchmark asks for real or manual time. With manual
        // time, the library puts the sum of the reported times in the real time's field.
        const bool cpu = run.run_name.time_type.empty();
        return (cpu ? run.cpu_accumulated_time : run.real_accumulated_time) /
               static_cast<double>(run.iterations);
    }

    void printFigures(const Run& run) const
    {
        if (const auto rate = run.counters.find(kRate); rate != run.counters.end()) {
            // The rate is in frames a second: 50 million gives 20 ns. The column for milliseconds
            // stays blank.
            std::printf(" %12s %12.2f", "", 1e9 / rate->second);
            // Cost relative to the yardstick: if that runs 100 million a second and this 50
            // million, it prints 2.000. An excluding filter can leave the yardstick out. If
            // present it must have set its items processed, or at() throws.
            if (best.contains(kYardstick))
                std::printf(" %12.3f", best.at(kYardstick).counters.at(kRate) / rate->second);
        } else {
            std::printf(" %12.3f", 1e3 * seconds(run));
        }
        for (const auto& [name, counter] : run.counters) {
            if (name != kRate)
                std::printf("   %s = %.3g", name.c_str(), counter.value);
        }
    }

    std::map<std::string, Run> best;
};

} // namespace
} // namespace kelvanor::bench

int main(int argc, char** argv)
{
    // The program's name stays first, as Initialize expects, and the defaults precede the user's
    // words because the last setting of an option wins.
    std::vector<std::string> words{argv[0], "--benchmark_repetitions=15", "--benchmark_min_time=0.03",
                                   "--benchmark_enable_random_interleaving=true"};
    words.insert(words.end(), argv + 1, argv + argc);
    // A chosen format hands the output to the library's own reporter, so the table of best runs is
    // not printed.
    const bool formatChosen = std::ranges::any_of(
        words, [](const std::string& word) { return word.starts_with("--benchmark_format"); });

    // These point into the strings of words, which must not be changed or moved from here on.
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    int count = static_cast<int>(arguments.size());
    // Takes out the options it knows and lowers count, so what remains after the program's name is
    // unrecognised.
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;

    // The yardstick runs whatever the filter, unless it is one that excludes.
    std::string filter = benchmark::GetBenchmarkFilter();
    // An empty filter and "all" already take in everything. After a leading '-', the added name
    // would be excluded too.
    if (!filter.empty() && filter != "all" && !filter.starts_with('-'))
        filter += std::string("|") + kelvanor::bench::kYardstick;

    kelvanor::bench::BestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(formatChosen ? nullptr : &reporter, filter);
    benchmark::Shutdown();
}
