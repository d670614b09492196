// `dimlight --autoplay`: one or more runs of the autoplay, each a fresh start of the
// program on the next seed, with one line at the end of each run and a summary.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay_pilot.h"
#include "app/cli_options.h"

namespace dlapp::autoplay {

// "autoplay: finished in T s of game time, W s wall, F frames per second", or how it ended.
std::string outcomeLine(const Outcome& outcome, double wallSeconds, std::uint64_t frames);

// "autoplay: N runs: F finished, C caught, D died, K stuck (seeds A to B)", with the
// seeds of the runs that did not finish.
std::string summaryLine(const std::vector<std::pair<std::uint64_t, Outcome>>& runs);

// Where the picture of a beat goes: "seedS_NN_words-of-the-beat.png".
std::string beatPictureName(std::uint64_t seed, int index, const std::string& beat);

// Plays the runs the options ask for; the exit code: 0 when every run finished.
int runAutoplay(const ProgramOptions& options, const std::string& version);

}  // namespace dlapp::autoplay
