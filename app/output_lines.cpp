/*
 * Formats each kind of output line as a string without its newline, which printLine adds on
 * writing. Lines that carry a time share runTimeText, so one moment reads the same in all of them.
 */
#include "app/output_lines.h"

#include <cmath>
#include <cstdio>

namespace dlapp {

std::string runTimeText(double seconds) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.3f", seconds);
  std::string s = buffer;
  while (s.back() == '0') s.pop_back();
  // The point stops the loop above, so 10 goes "10.000", "10.", "10" and keeps its own zero.
  if (s.back() == '.') s.pop_back();
  // A tiny negative time such as -0.0001 rounds to "-0.000" and would end up here as "-0".
  if (s == "-0") s = "0";
  return s;
}

std::string sceneLine(std::string_view scene) { return "scene: " + std::string(scene); }

std::string logLine(std::string_view text) { return "log: " + std::string(text); }

std::string dumpLine(double time, std::string_view scene, std::string_view object, std::string_view field,
                     std::string_view jsonValue) {
  return "dump t=" + runTimeText(time) + " scene=" + std::string(scene) + " " + std::string(object) + " " +
         std::string(field) + " = " + std::string(jsonValue);
}

std::string hashLine(double time, std::string_view hex) {
  return "hash t=" + runTimeText(time) + " " + std::string(hex);
}

std::string readabilityLine(std::string_view file, float object, float ring, float frame) {
  char figures[96];
  // Contrast is the unsigned difference before rounding: 10.04 and 5.06 print as 10.0 and 5.1,
  // with contrast 5.0.
  std::snprintf(figures, sizeof figures, " object=%.1f ring=%.1f contrast=%.1f frame=%.1f", object, ring,
                object > ring ? object - ring : ring - object, frame);
  return "readability " + std::string(file) + figures;
}

std::string expectFailedLine(int scriptLine, std::string_view actual) {
  return "expect failed: " + std::to_string(scriptLine) + ": " + std::string(actual);
}

std::string seedLine(std::uint64_t seed) { return "seed: " + std::to_string(seed); }

void printLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace dlapp
