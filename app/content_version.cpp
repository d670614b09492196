/*
 * Condenses a content folder into one hash text, covering each listed file's relative path and
 * bytes.
 */
#include "app/content_version.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/state_hash.h"

namespace dlapp {

std::string contentVersion(const std::string& contentDir) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(contentDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), contentDir, ec));
  // Directory iteration has no guaranteed order; sorting makes equal content hash equally.
  std::sort(files.begin(), files.end());

  StateHasher h;
  std::vector<char> buffer(1 << 16);
  for (const auto& rel : files) {
    h.text(rel.generic_string());
    std::ifstream in(fs::path(contentDir) / rel, std::ios::binary);
    // The last, shorter block makes read() fail, yet gcount() still reports its bytes, so they are
    // hashed too.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      h.bytes(buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  return hashText(h.result());
}

}  // namespace dlapp
