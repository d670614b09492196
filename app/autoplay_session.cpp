/*
 * Plays the requested number of runs one after another in this process, building a new ProgramRun
 * for each on consecutive seeds. Each run yields an Outcome, which is printed as one line and kept
 * with its seed; after the loop the kept pairs feed the summary line and decide the exit code. A
 * run that leaves no outcome ends the whole batch at once, before the summary. Picture naming
 * stands apart from this path and depends only on its arguments.
 */
#include "app/autoplay_session.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "app/output_lines.h"
#include "app/program_run.h"

namespace dlapp::autoplay {

namespace {

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

const char* kindName(OutcomeKind kind) {
  switch (kind) {
    case OutcomeKind::Finished:
      return "finished";
    case OutcomeKind::Caught:
      return "caught";
    case OutcomeKind::Died:
      return "died";
    case OutcomeKind::Stuck:
      return "stuck";
  }
  return "stuck";
}

}  // namespace

std::string outcomeLine(const Outcome& o, double wallSeconds, std::uint64_t frames) {
  switch (o.kind) {
    case OutcomeKind::Finished:
      // A wall time of zero reports 0 frames per second instead of dividing by it.
      return "autoplay: finished in " + fixed(o.gameTime, 1) + " s of game time, " + fixed(wallSeconds, 2) +
             " s wall, " + fixed(wallSeconds > 0 ? frames / wallSeconds : 0, 0) + " frames per second";
    case OutcomeKind::Stuck:
      return "autoplay: stuck at " + o.beat + " after " + fixed(o.gameTime, 1) + " s";
    default:
      return std::string("autoplay: ") + kindName(o.kind) + " at " + o.beat;
  }
}

std::string summaryLine(const std::vector<std::pair<std::uint64_t, Outcome>>& runs) {
  // Indexed by the value of OutcomeKind, and the text below reads the slots in that order, so
  // reordering the enum would put counts under the wrong words.
  int counts[4] = {0, 0, 0, 0};
  std::string failed[4];
  for (const auto& [seed, o] : runs) {
    const int k = static_cast<int>(o.kind);
    ++counts[k];
    if (o.kind != OutcomeKind::Finished) failed[k] += " " + std::to_string(seed);
  }
  // For seeds 5, 6 and 7 with 6 caught, this becomes "5 to 7; caught: 6".
  std::string seeds;
  if (!runs.empty())
    seeds = runs.size() == 1 ? std::to_string(runs.front().first)
                             : std::to_string(runs.front().first) + " to " + std::to_string(runs.back().first);
  for (OutcomeKind k : {OutcomeKind::Caught, OutcomeKind::Died, OutcomeKind::Stuck})
    if (!failed[static_cast<int>(k)].empty())
      seeds += std::string("; ") + kindName(k) + ":" + failed[static_cast<int>(k)];
  return "autoplay: " + std::to_string(runs.size()) + " runs: " + std::to_string(counts[0]) + " finished, " +
         std::to_string(counts[1]) + " caught, " + std::to_string(counts[2]) + " died, " + std::to_string(counts[3]) +
         " stuck (seeds " + seeds + ")";
}

// Beat "code 1234 entered" with seed 7 and index 3 gives "seed7_03_code-1234-entered.png". A run
// of other characters becomes one hyphen, with none at either end.
std::string beatPictureName(std::uint64_t seed, int index, const std::string& beat) {
  std::string slug;
  for (char c : beat) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (word)
      slug += c;
    else if (!slug.empty() && slug.back() != '-')
      slug += '-';
    if (slug.size() >= 40) break;
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  char prefix[48];
  std::snprintf(prefix, sizeof prefix, "seed%llu_%02d_", static_cast<unsigned long long>(seed), index);
  return prefix + slug + ".png";
}

int runAutoplay(const ProgramOptions& options, const std::string& version) {
  std::uint64_t first = 0;
  if (options.seed) {
    first = *options.seed;
  } else {
    std::random_device device;
    // Two 32-bit draws fill the 64-bit seed, which is printed so that the same run can be asked
    // for again.
    first = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    printLine(seedLine(first));
  }
  std::vector<std::pair<std::uint64_t, Outcome>> results;
  for (int i = 0; i < options.runs; ++i) {
    ProgramOptions one = options;
    one.seed = first + static_cast<std::uint64_t>(i);
    const auto start = std::chrono::steady_clock::now();
    ProgramRun run(one, version);
    const int code = run.run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A run that could not start (bad content, no display) has said why.
    if (!run.autoplayOutcome()) return code == kExitOk ? kExitBadInput : code;
    const Outcome outcome = *run.autoplayOutcome();
    printLine(outcomeLine(outcome, wall, run.framesRun()));
    results.emplace_back(*one.seed, outcome);
    // Stopping early leaves fewer results than runs asked for, so the exit code below is not
    // kExitOk even if those played all finished.
    if (run.interrupted()) break;
  }
  printLine(summaryLine(results));
  for (const auto& [seed, o] : results)
    if (o.kind != OutcomeKind::Finished) return kExitExpectationFailed;
  return static_cast<int>(results.size()) == options.runs ? kExitOk : kExitExpectationFailed;
}

}  // namespace dlapp::autoplay
