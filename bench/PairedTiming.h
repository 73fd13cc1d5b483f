#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

// Times a piece of work and its baseline in turns, each on the thread's CPU clock, so that
// whatever else the machine is doing slows both alike. Report puts the mean of each per run
// ("work_us", "baseline_us") and their ratio beside the benchmark's own figures, which also
// count the setup between the timed parts.
class PairedTiming {
  public:
    template <typename Work>
    void TimeWork(Work&& work) {
        work_ += Seconds(work);
    }
    template <typename Baseline>
    void TimeBaseline(Baseline&& baseline) {
        baseline_ += Seconds(baseline);
    }

    // `runsPerIteration`: how many runs of each side one iteration of the loop timed.
    void Report(benchmark::State& state, int runsPerIteration) const {
        const double runs = static_cast<double>(state.iterations()) * runsPerIteration;
        state.counters["work_us"] = work_ * 1e6 / runs;
        state.counters["baseline_us"] = baseline_ * 1e6 / runs;
        state.counters["ratio"] = baseline_ > 0 ? work_ / baseline_ : 0;
    }

  private:
    template <typename Part>
    static double Seconds(Part& part) {
        const double start = ThreadSeconds();
        part();
        return ThreadSeconds() - start;
    }
    static double ThreadSeconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    double work_ = 0;
    double baseline_ = 0;
};
