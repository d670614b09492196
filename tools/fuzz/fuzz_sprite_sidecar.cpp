// libFuzzer target: any bytes as a sprite's JSON sidecar (or a sheet, or a material),
// loaded through the renderer's asset loaders beside a real 2x2 PNG. Loading ends in an
// asset or in one message naming the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/asset.h"
#include "engine/render/render_assets.h"

namespace {

namespace fs = std::filesystem;

fs::path scratchFolder() { return fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path(); }

// A 2x2 RGBA PNG, so sidecars that name "img.png" reach the image decoder too.
const unsigned char kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                              0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72,
                              0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
                              0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00, 0x47, 0xca, 0x07, 0xf9, 0x1a, 0x9b,
                              0x3d, 0x56, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

struct Folder {
  fs::path root = scratchFolder() / ("dimlight_fuzz_sprites_" + std::to_string(::getpid()));
  dl::AssetLibrary assets;
  Folder() {
    fs::create_directories(root);
    std::ofstream(root / "img.png", std::ios::binary).write(reinterpret_cast<const char*>(kPng), sizeof kPng);
    assets.setRoot(root.string());
    dl::registerRenderAssetLoaders(assets);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Folder folder;
  std::ofstream(folder.root / "fuzz.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  for (const char* kind : {"sprite", "material"}) {
    const dl::AssetLoadResult r = folder.assets.load(kind, "fuzz.json");
    if (!r.data && r.error.empty()) __builtin_trap();
  }
  const dl::AssetLoadResult frame = folder.assets.load("sprite", "fuzz.json#a");
  if (!frame.data && frame.error.empty()) __builtin_trap();
  folder.assets.clear();
  return 0;
}
