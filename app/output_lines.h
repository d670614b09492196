// The lines the program prints on standard output, one per event, in a form tests and
// tools can read:
//   scene: NAME
//   log: TEXT
//   audio: CLIP source=OBJECT vol=V pitch=P
//   dump t=T scene=NAME OBJECT FIELD = VALUE      (VALUE as compact JSON)
//   hash t=T HEX
//   expect failed: LINE: ACTUAL
//   seed: N
// Diagnostics (bad arguments, missing objects) go to standard error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dlapp {

// Run time in seconds, to the millisecond, without trailing zeros: "0", "1.5", "0.017".
std::string runTimeText(double seconds);

std::string sceneLine(std::string_view scene);
std::string logLine(std::string_view text);
std::string dumpLine(double time, std::string_view scene, std::string_view object, std::string_view field,
                     std::string_view jsonValue);
std::string hashLine(double time, std::string_view hex);
// `readability FILE object=O ring=R contrast=C frame=M` (luma levels, one decimal).
std::string readabilityLine(std::string_view file, float object, float ring, float frame);
std::string expectFailedLine(int scriptLine, std::string_view actual);
std::string seedLine(std::uint64_t seed);

// Writes one line and flushes, so a reader sees every line as it happens.
void printLine(const std::string& line);

}  // namespace dlapp
