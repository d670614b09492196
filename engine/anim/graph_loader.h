// Reading controller files (asset kind "animation") into animation graphs. Every name a
// file uses (parameters, states, clips, component types, fields and bindable methods) is
// checked here, against the file itself and the type registry; an error names the file
// and the place in it, and nothing of that file is used.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animation_graph.h"
#include "engine/core/asset.h"

namespace dl {

struct GraphLoadResult {
  std::shared_ptr<const AnimationGraph> graph;
  std::string error;  // empty on success; starts with the file name otherwise
};

// Parses the text of a controller file; `file` names it in messages. Assets the file
// names (sprites, event arguments) are loaded through `assets`.
GraphLoadResult parseAnimationGraph(std::string_view text, const std::string& file, AssetLibrary& assets);

// Lets `assets` load controller files (kind "animation").
void registerAnimationGraphLoader(AssetLibrary& assets);

}  // namespace dl
