// dimlight_clip_check: measures every sound file under a folder (loudness, true peak, DC,
// the ends, mono) and holds each against the ranges of its kind in mix.json.
//
//   dimlight_clip_check [--quiet] MIX_JSON SOUNDS_DIR
//
// Prints one line per clip and a summary per kind; ends with 0 when every clip is inside
// its ranges, 1 when any is not (each fault named), 2 for bad arguments or files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "clip_ranges.h"
#include "engine/audio/clip_measure.h"
#include "engine/audio/sound_clip.h"

namespace {

namespace fs = std::filesystem;

// inGame is the clip's own loudness plus its volume in dB. The kind and relation checks judge this
// figure, so lowering a clip's volume in the ranges file moves it just as a quieter recording
// would.
struct Measured {
  std::string path;
  clip_check::ClipEntry entry;
  dl::ClipMeasure m;
  int channels = 0;
  double inGame = 0;
};

// Matches the extension exactly, in lower case. A listed file with any other extension is never
// collected, so it ends up reported as having no file.
bool isSoundFile(const fs::path& p) {
  const std::string e = p.extension().string();
  return e == ".wav" || e == ".ogg" || e == ".flac";
}

int usage(const char* why) {
  std::fprintf(stderr, "dimlight_clip_check: %s\nusage: dimlight_clip_check [--quiet] MIX_JSON SOUNDS_DIR\n", why);
  return 2;
}

}  // namespace

// Bad arguments or an unreadable ranges file end the run at once with 2. From the folder scan on,
// problems with clips are collected in faults instead, so one run names them all.
int main(int argc, char** argv) {
  bool quiet = false;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Options may stand before, between or after the two paths. A path that begins with a dash has
    // to be written as ./-name, or it is taken for an option.
    if (a == "--quiet")
      quiet = true;
    else if (!a.empty() && a[0] == '-')
      return usage(("unknown option " + a).c_str());
    else
      args.push_back(a);
  }
  if (args.size() != 2) return usage("needs the ranges file and the sounds folder");

  clip_check::MixRanges ranges;
  std::string error;
  if (!clip_check::readMixRanges(args[0], ranges, error)) {
    std::fprintf(stderr, "dimlight_clip_check: %s\n", error.c_str());
    return 2;
  }
  // With an error code the test returns false instead of throwing, so a missing folder gets the
  // usage message and exit code 2.
  std::error_code ec;
  if (!fs::is_directory(args[1], ec)) return usage((args[1] + ": not a folder").c_str());

  std::vector<std::string> faults;
  std::vector<Measured> all;
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(args[1]))
    if (e.is_regular_file() && isSoundFile(e.path())) files.push_back(e.path());
  // Directory iteration has no guaranteed order; sorting keeps the report the same from run to
  // run.
  std::sort(files.begin(), files.end());
  std::map<std::string, bool> seen;
  for (const fs::path& file : files) {
    // Forward slashes on every platform, because this string is the key looked up in the ranges
    // file's clips.
    const std::string rel = fs::relative(file, args[1]).generic_string();
    // Marked before the lookup and the decoding, so a file that fails to decode is not reported a
    // second time below as missing.
    seen[rel] = true;
    auto entry = ranges.clips.find(rel);
    if (entry == ranges.clips.end()) {
      faults.push_back(rel + ": not in " + args[0] + " (give it a kind and the volume it plays at)");
      continue;
    }
    const dl::SoundClipResult decoded = dl::decodeSoundFile(file.string());
    if (!decoded.clip) {
      faults.push_back(rel + ": " + decoded.error);
      continue;
    }
    std::vector<float> samples(decoded.clip->samples.size());
    // Scales 16-bit steps to the range -1 to 1: 16384 becomes 0.5 and -32768 becomes -1.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = decoded.clip->samples[i] / 32768.0f;
    Measured x;
    x.path = rel;
    x.entry = entry->second;
    x.channels = decoded.clip->channels;
    x.m = dl::measureSound(samples, x.channels, decoded.clip->sampleRate);
    // A volume of 0.5 adds about -6 dB, so a clip of -20 LUFS counts as -26. The reader has
    // already refused volumes of 0 or less, which have no usable logarithm.
    x.inGame = x.m.loudness + 20 * std::log10(x.entry.volume);
    all.push_back(x);
  }
  for (const auto& [path, entry] : ranges.clips)
    if (!seen.count(path)) faults.push_back(path + ": listed in " + args[0] + " but there is no such file");

  char line[512];
  if (!quiet)
    std::printf("%-36s %-8s %7s %5s %8s %7s %8s %7s %7s\n", "clip", "kind", "LUFS", "vol", "in-game", "dBTP", "DC",
                "start", "end");
  std::map<std::string, double> inGameOf;
  for (const Measured& x : all) {
    inGameOf[x.path] = x.inGame;
    // at() cannot throw here: readMixRanges refuses a clip whose kind is not defined.
    const clip_check::KindRange& k = ranges.kinds.at(x.entry.kind);
    auto fault = [&](const std::string& what) { faults.push_back(x.path + ": " + what); };
    if (x.channels != 1) fault("stereo; every clip is mono so it can be placed");
    // Written as "not inside" so that a loudness that is not a number, which fails both
    // comparisons, counts as a fault too.
    if (!(x.inGame >= k.low && x.inGame <= k.high)) {
      std::snprintf(line, sizeof line, "%.1f LUFS in the game, outside %s's %.0f to %.0f", x.inGame,
                    x.entry.kind.c_str(), k.low, k.high);
      fault(line);
    }
    if (x.m.truePeakDb > ranges.truePeakMax) {
      std::snprintf(line, sizeof line, "true peak %.2f dBTP, above %.1f", x.m.truePeakDb, ranges.truePeakMax);
      fault(line);
    }
    if (std::fabs(x.m.dcOffset) > ranges.dcMax) {
      std::snprintf(line, sizeof line, "DC offset %.4f, above %.4f", x.m.dcOffset, ranges.dcMax);
      fault(line);
    }
    // A looping clip is judged by the jump from its end back to its start. Its ends need not be
    // quiet, so the edge limit below applies only to clips that play once, and the table shows 0.0
    // for a loop's ends.
    if (x.entry.loop && x.m.seamJump > ranges.seamMax) {
      std::snprintf(line, sizeof line, "jumps by %.3f where it loops, above %.3f", x.m.seamJump, ranges.seamMax);
      fault(line);
    }
    if (!x.entry.loop && (x.m.startPeakDb > ranges.edgeMaxDb || x.m.endPeakDb > ranges.edgeMaxDb)) {
      std::snprintf(line, sizeof line, "starts at %.1f dBFS and ends at %.1f dBFS; both must fade to %.0f",
                    x.m.startPeakDb, x.m.endPeakDb, ranges.edgeMaxDb);
      fault(line);
    }
    if (!quiet) {
      std::printf("%-36s %-8s %7.1f %5.2f %8.1f %7.2f %8.4f %7.1f %7.1f\n", x.path.c_str(), x.entry.kind.c_str(),
                  x.m.loudness, x.entry.volume, x.inGame, x.m.truePeakDb, x.m.dcOffset,
                  x.entry.loop ? 0.0 : x.m.startPeakDb, x.entry.loop ? 0.0 : x.m.endPeakDb);
    }
  }
  // Runs after the loop above because it needs every clip's in-game loudness. With a reference
  // clip at -30 and a clip of the related kind at -18, the difference is 12 LU, which passes a
  // range of 10 to 15.
  for (const clip_check::Relation& r : ranges.relations) {
    auto over = inGameOf.find(r.over);
    // The reader guarantees that the reference clip is listed, so if it is absent here its file
    // was missing or did not decode, and a fault already says so.
    if (over == inGameOf.end()) continue;
    for (const Measured& x : all) {
      if (x.entry.kind != r.kind) continue;
      const double by = x.inGame - over->second;
      if (!(by >= r.low && by <= r.high)) {
        // The upper bound is capped for printing only, so a huge number used to mean "no upper
        // limit" shows as 999.
        std::snprintf(line, sizeof line, "%.1f LU over %s, outside %.0f to %.0f", by, r.over.c_str(), r.low,
                      std::min(r.high, 999.0));
        faults.push_back(x.path + ": " + line);
      }
    }
  }
  if (!quiet) {
    std::printf("\n%-10s %6s %8s %8s %8s   %s\n", "kind", "clips", "min", "mean", "max", "range");
    for (const auto& [kind, k] : ranges.kinds) {
      int n = 0;
      double lo = 1e9, hi = -1e9, sum = 0;
      for (const Measured& x : all)
        if (x.entry.kind == kind) {
          ++n;
          lo = std::min(lo, x.inGame);
          hi = std::max(hi, x.inGame);
          sum += x.inGame;
        }
      // A kind without measured clips gets no row; this also avoids dividing by zero and printing
      // the starting values of lo and hi.
      if (n)
        std::printf("%-10s %6d %8.1f %8.1f %8.1f   %.0f to %.0f\n", kind.c_str(), n, lo, sum / n, hi, k.low, k.high);
    }
  }
  // Faults and the totals are printed even with --quiet. The clip count covers decoded clips only,
  // while one clip can add several faults.
  for (const std::string& f : faults) std::printf("FAULT %s\n", f.c_str());
  std::printf("dimlight_clip_check: %zu clips, %zu faults\n", all.size(), faults.size());
  return faults.empty() ? 0 : 1;
}
