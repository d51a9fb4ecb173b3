/*
 * Boils single run results down to one row per mode and level and prints the rows as a Markdown
 * table or as JSON. summarise sorts the runs so that each group is contiguous, then walks them
 * once, counting ends and collecting times for the medians. Missing figures travel as sentinels, a
 * negative median or a zero clear count, which both printers must test before formatting: the
 * table shows a dash, the JSON null.
 */
#include "Report.hpp"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// Takes its own copy because it sorts. An even count averages the middle two, so {4, 1, 3, 2}
// gives 2.5; an empty list gives -1, which no real time can be.
double median(std::vector<double> v) {
    if (v.empty()) return -1.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string percent(double share) { return fixed(100.0 * share, 1) + " %"; }

// Rounds to whole seconds before splitting, so 59.6 becomes 60 and prints as 1:00 rather than
// 0:60.
std::string clock(double seconds) {
    if (seconds < 0.0) return "-";
    const int s = static_cast<int>(seconds + 0.5);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return buf;
}

std::string causes(const LevelReport& r) {
    if (r.deathCauses.empty()) return "-";
    std::vector<std::pair<std::string, int>> sorted(r.deathCauses.begin(), r.deathCauses.end());
    // The map hands the names over in alphabetical order and the stable sort keeps that order
    // among equal counts, so ties print the same way each time.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string out;
    for (const auto& [name, count] : sorted) {
        if (!out.empty()) out += ", ";
        out += name + " " + std::to_string(count);
    }
    return out;
}

// The backslash needs escaping as much as the quote does: a name ending in one would otherwise
// swallow the closing quote.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::vector<LevelReport> summarise(std::vector<RunResult> runs) {
    // The grouping loop below relies on equal mode and level being neighbours. Ordering by seed as
    // well fixes the order in which seconds are added, so floating-point sums do not depend on how
    // the runs arrived.
    std::sort(runs.begin(), runs.end(), [](const RunResult& a, const RunResult& b) {
        if (a.mode != b.mode) return a.mode < b.mode;
        if (a.level != b.level) return a.level < b.level;
        return a.seed < b.seed;
    });
    std::vector<LevelReport> out;
    std::size_t i = 0;
    while (i < runs.size()) {
        LevelReport r;
        r.mode = runs[i].mode;
        r.level = runs[i].level;
        std::vector<double> clearTimes, firstHits;
        double seconds = 0.0;
        // Advances the same index as the outer loop. The first run always matches, as r was filled
        // from it, so each pass consumes at least one run and the outer loop ends.
        for (; i < runs.size() && runs[i].mode == r.mode && runs[i].level == r.level; ++i) {
            const RunResult& run = runs[i];
            ++r.runs;
            switch (run.end) {
            case RunResult::End::Cleared:
                ++r.cleared;
                clearTimes.push_back(run.seconds);
                break;
            case RunResult::End::Dead:
                ++r.dead;
                ++r.deathCauses[run.deathCause.empty() ? "unknown" : run.deathCause];
                break;
            case RunResult::End::Stuck: ++r.stuck; break;
            }
            r.hits += run.hitsTaken;
            seconds += run.seconds;
            // A run with a negative value is left out of the median instead of counting as an
            // instant hit.
            if (run.firstHitAfterIntro >= 0.0) firstHits.push_back(run.firstHitAfterIntro);
            if (run.ambush) ++r.ambushes;
        }
        r.minutesPlayed = seconds / 60.0;
        // The rate pools all runs instead of averaging their own rates: 3 hits in 90 s and 1 hit
        // in 30 s make 4 hits in 2 minutes, so 2.0. Long runs therefore weigh more.
        r.hitsPerMinute = r.minutesPlayed > 0.0 ? r.hits / r.minutesPlayed : 0.0;
        // The -1 for no clears is raised to 0 here, so readers must check the cleared count. The
        // first-hit median keeps its -1, because 0 is a possible time there.
        r.medianClearSeconds = std::max(0.0, median(clearTimes));
        r.medianFirstHitSeconds = median(firstHits);
        out.push_back(r);
    }
    return out;
}

std::string tableText(const std::vector<LevelReport>& reports) {
    std::ostringstream out;
    out << "| Mode | Level | Runs | Cleared | Median time to clear | Died | Causes of death "
           "(last hit) | Hits taken per minute | Median time from the introduction to the first "
           "hit | Ambush (3+ enemies within 150 px in the first 5 s) | Stuck (20 min) |\n";
    out << "| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |\n";
    for (const LevelReport& r : reports) {
        out << "| " << r.mode << " | " << r.level << " | " << r.runs << " | "
            << percent(r.rate(r.cleared)) << " | "
            << (r.cleared > 0 ? clock(r.medianClearSeconds) : "-") << " | "
            << percent(r.rate(r.dead)) << " | " << causes(r) << " | " << fixed(r.hitsPerMinute, 2)
            << " | "
            << (r.medianFirstHitSeconds >= 0.0 ? fixed(r.medianFirstHitSeconds, 1) + " s" : "-")
            << " | " << percent(r.rate(r.ambushes)) << " | " << percent(r.rate(r.stuck)) << " |\n";
    }
    return out.str();
}

std::string tableJson(const std::vector<LevelReport>& reports) {
    std::ostringstream out;
    out << "{\"levels\": [";
    for (std::size_t k = 0; k < reports.size(); ++k) {
        const LevelReport& r = reports[k];
        // The separator goes in front of each entry but the first, since JSON allows no trailing
        // comma.
        out << (k ? ",\n  " : "\n  ") << "{\"mode\": " << quoted(r.mode)
            << ", \"level\": " << r.level << ", \"runs\": " << r.runs
            << ", \"cleared\": " << r.cleared << ", \"dead\": " << r.dead
            << ", \"stuck\": " << r.stuck << ", \"clear_rate\": " << fixed(r.rate(r.cleared), 4)
            << ", \"median_clear_seconds\": "
            << (r.cleared > 0 ? fixed(r.medianClearSeconds, 3) : std::string("null"))
            << ", \"death_causes\": {";
        bool first = true;
        for (const auto& [name, count] : r.deathCauses) {
            out << (first ? "" : ", ") << quoted(name) << ": " << count;
            first = false;
        }
        out << "}, \"hits\": " << r.hits << ", \"minutes_played\": " << fixed(r.minutesPlayed, 4)
            << ", \"hits_per_minute\": " << fixed(r.hitsPerMinute, 4)
            << ", \"median_first_hit_seconds\": "
            << (r.medianFirstHitSeconds >= 0.0 ? fixed(r.medianFirstHitSeconds, 3)
                                               : std::string("null"))
            << ", \"ambushes\": " << r.ambushes
            << ", \"ambush_rate\": " << fixed(r.rate(r.ambushes), 4)
            << ", \"stuck_rate\": " << fixed(r.rate(r.stuck), 4) << "}";
    }
    out << "\n]}\n";
    return out.str();
}
