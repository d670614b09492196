// A small stand-in for libFuzzer's driver, so every fuzz target also builds with GCC and
// runs in the ordinary test suite (and under the sanitizer build): each seed of the corpus
// is fed as it is, then mutated at random (bytes flipped, inserted, deleted, repeated,
// pieces of two seeds spliced, words of the dictionary put in) until the time is up.
// It has no coverage guidance; the deep runs use libFuzzer (docs/reliability.md).
//
//   fuzz_TARGET [--seconds S] [--seed N] [--dict FILE] CORPUS_DIR...
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// The input being tried, written out if it brings the target down, so it can be replayed
// (fuzz_TARGET crash-input) and added to the corpus.
const Bytes* gCurrent = nullptr;

void saveCurrentAndDie(int signal) {
  if (gCurrent) {
    if (FILE* f = std::fopen("crash-input", "wb")) {
      std::fwrite(gCurrent->data(), 1, gCurrent->size(), f);
      std::fclose(f);
    }
    static const char kSaid[] = "fuzz: the input that failed is in ./crash-input\n";
    (void)!write(2, kSaid, sizeof kSaid - 1);
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void run(const Bytes& b) {
  gCurrent = &b;
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
  gCurrent = nullptr;
}

Bytes readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// libFuzzer's dictionary format: one "quoted entry" a line, # comments, name= prefixes.
std::vector<Bytes> readDictionary(const fs::path& p) {
  std::vector<Bytes> words;
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);) {
    const std::size_t open = line.find('"'), close = line.rfind('"');
    if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) continue;
    Bytes word;
    for (std::size_t i = open + 1; i < close; ++i) {
      if (line[i] == '\\' && i + 1 < close) {
        ++i;
        if (line[i] == 'x' && i + 2 < close) {
          word += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
          i += 2;
          continue;
        }
      }
      word += line[i];
    }
    words.push_back(word);
  }
  return words;
}

class Mutator {
 public:
  Mutator(std::uint64_t seed, std::vector<Bytes> seeds, std::vector<Bytes> words)
      : random_(seed), seeds_(std::move(seeds)), words_(std::move(words)) {}

  Bytes next() {
    Bytes b = seeds_.empty() ? Bytes() : seeds_[pick(seeds_.size())];
    const int steps = 1 + static_cast<int>(pick(8));
    for (int i = 0; i < steps; ++i) mutate(b);
    return b;
  }

 private:
  std::size_t pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

  void mutate(Bytes& b) {
    const std::size_t at = pick(b.size() + 1);
    switch (pick(7)) {
      case 0:  // flip a bit
        if (!b.empty()) b[std::min(at, b.size() - 1)] ^= static_cast<char>(1u << pick(8));
        break;
      case 1:  // a random byte in
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>(pick(256)));
        break;
      case 2:  // a run out
        if (!b.empty()) b.erase(std::min(at, b.size() - 1), 1 + pick(16));
        break;
      case 3:  // a run repeated
        if (!b.empty()) {
          const std::size_t from = pick(b.size()), len = 1 + pick(std::min<std::size_t>(b.size() - from, 64));
          const Bytes piece = b.substr(from, len);
          for (std::size_t k = 1 + pick(32); k > 0; --k) b.insert(at, piece);
        }
        break;
      case 4:  // a word of the dictionary
        if (!words_.empty()) b.insert(at, words_[pick(words_.size())]);
        break;
      case 5:  // spliced with another seed
        if (!seeds_.empty()) {
          const Bytes& other = seeds_[pick(seeds_.size())];
          b = b.substr(0, at) + other.substr(pick(other.size() + 1));
        }
        break;
      default:  // an interesting number in
        static const char* const numbers[] = {"0", "-1", "1e300", "-1e400", "4294967296", "NaN", "0.0001", "1e-20"};
        b.insert(at, numbers[pick(std::size(numbers))]);
        break;
    }
    if (b.size() > kMaxSize) b.resize(kMaxSize);
  }

  static constexpr std::size_t kMaxSize = 64 * 1024;
  std::mt19937_64 random_;
  std::vector<Bytes> seeds_;
  std::vector<Bytes> words_;
};

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  double seconds = 3;
  std::uint64_t seed = 1;
  std::vector<Bytes> seeds, words;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (a == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--dict" && i + 1 < argc) {
      words = readDictionary(argv[++i]);
    } else if (fs::is_directory(a)) {
      for (const auto& entry : fs::directory_iterator(a))
        if (entry.is_regular_file()) seeds.push_back(readAll(entry.path()));
    } else if (fs::is_regular_file(a)) {
      seeds.push_back(readAll(a));
    } else {
      std::fprintf(stderr, "%s: no corpus folder or file %s\n", argv[0], a.c_str());
      return 2;
    }
  }
  std::sort(seeds.begin(), seeds.end());  // folder order is the file system's, not ours
  for (int signal : {SIGILL, SIGSEGV, SIGABRT, SIGFPE, SIGBUS}) std::signal(signal, saveCurrentAndDie);
  for (const Bytes& s : seeds) run(s);

  Mutator mutator(seed, seeds, words);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::uint64_t runs = seeds.size();
  while (std::chrono::steady_clock::now() < end) {
    for (int i = 0; i < 64; ++i, ++runs) {
      run(mutator.next());
    }
  }
  std::printf("%s: %llu inputs in %.1f s (%zu seeds), no crash\n", fs::path(argv[0]).filename().c_str(),
              static_cast<unsigned long long>(runs), seconds, seeds.size());
  return 0;
}
