/*
 * Checks how a scene's sprites, lights and effects become the flat vertex, batch and light data of
 * one frame. Each test fills a scene, runs it through the builder and reads the resulting
 * FrameData, so nothing has to be drawn. Draw order is read back from the vertices by giving each
 * sprite its own red value. The rest covers what is skipped, when a batch must split, how own
 * materials stay separate and how lights are limited.
 */
#include "engine/render/frame_builder.h"

#include <gtest/gtest.h>

#include "render_scene.h"

namespace dl {
namespace {

constexpr Vec2 kScreen{800, 600};

// Starts the scene only on the first call, so a test can set up its objects beforehand and build
// again later.
FrameData build(test::RenderScene& s) {
  if (!s.scene.started()) s.scene.start();
  FrameData f;
  FrameBuilder builder;
  builder.build(s.scene, kScreen, f);
  return f;
}

// The red channel of each drawn quad, in draw order (tests tag sprites by colour).
std::vector<float> quadReds(const FrameData& f) {
  std::vector<float> reds;
  // A quad is two triangles, six vertices, so the loop jumps a whole quad at a time. Red is the
  // sixth float of a vertex, and all corners of a sprite share its colour, so the first vertex is
  // enough.
  for (std::size_t v = 0; v < f.vertices.size(); v += 6 * FrameData::kFloatsPerVertex)
    reds.push_back(f.vertices[v + 5]);
  return reds;
}

// Depth outranks sortingOrder: the sprite at z = 2 comes first despite order 9, and the one at z =
// -1 last despite order -5. At z = 0 order 0 precedes the two with order 2, which keep the order
// they were added in, 0.3 before 0.4.
TEST(FrameBuilder, DrawsFartherFirstThenByOrderThenByArrival) {
  test::RenderScene s;
  s.sprite({0, 0, 0}, {1, 1}, {0.3f, 1, 1, 1}).sortingOrder = 2;
  s.sprite({0, 0, -1}, {1, 1}, {0.5f, 1, 1, 1}).sortingOrder = -5;
  s.sprite({0, 0, 0}, {1, 1}, {0.2f, 1, 1, 1}).sortingOrder = 0;
  s.sprite({0, 0, 2}, {1, 1}, {0.1f, 1, 1, 1}).sortingOrder = 9;
  s.sprite({0, 0, 0}, {1, 1}, {0.4f, 1, 1, 1}).sortingOrder = 2;
  EXPECT_EQ(quadReds(build(s)), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));
}

TEST(FrameBuilder, SkipsHiddenTransparentAndInactiveSprites) {
  // Four sprites each have one reason to be skipped and, where coloured, a red of 1, so a wrongly
  // drawn one would show up beside the 0.7.
  test::RenderScene s;
  s.sprite({0, 0, 0}).visible = false;
  s.sprite({0, 0, 0}, {1, 1}, {1, 1, 1, 0});
  s.sprite({0, 0, 0}).object().setActive(false);
  s.sprite({0, 0, 0}).sprite = {};
  s.sprite({0, 0, 0}, {1, 1}, {0.7f, 1, 1, 1});
  EXPECT_EQ(quadReds(build(s)), (std::vector<float>{0.7f}));
}

TEST(FrameBuilder, OneBatchPerRunOfImageMaterialAndLighting) {
  auto other = Sprite::whole(std::make_shared<Image>(Image::filled(4, 4, 9, 9, 9)), 4);
  struct Case {
    const char* what;
    std::function<void(test::RenderScene&)> setup;
    std::size_t batches;
  };
  const Case cases[] = {
      {"same image and material",
       [](test::RenderScene& s) {
         for (int i = 0; i < 10; ++i) s.sprite({float(i), 0, 0});
       },
       1},
      {"two images alternating",
       [&](test::RenderScene& s) {
         // Draw order is kept even where grouping by image would save batches, so every change of
         // image starts a new one.
         for (int i = 0; i < 6; ++i) s.sprite({float(i), 0, 0}).sprite.data = i % 2 ? other : test::whiteSquare();
       },
       6},
      {"equal own dissolve instances merge",
       [](test::RenderScene& s) {
         // Each sprite has its own instance here, so merging depends on materials being compared
         // by value and not by identity.
         for (int i = 0; i < 4; ++i) s.sprite({float(i), 0, 0}).ownMaterial() = Material::dissolve();
       },
       1},
      {"a different _Fade splits",
       [](test::RenderScene& s) {
         for (int i = 0; i < 4; ++i) {
           Material& m = s.sprite({float(i), 0, 0}).ownMaterial();
           m = Material::dissolve();
           // The odd one out is third, leaving the runs 0-1, 2 and 3. The last sprite does not
           // rejoin the first two, because only neighbours in draw order can share a batch.
           if (i == 2) m.setFloat("_Fade", 0.5f);
         }
       },
       3},
      {"an unlit layer splits",
       [](test::RenderScene& s) {
         s.lighting.unlitLayers = LayerMask::of(5);
         for (int i = 0; i < 3; ++i) s.sprite({float(i), 0, 0}).object().setLayer(i == 1 ? 5 : 0);
       },
       3},
  };
  for (const Case& c : cases) {
    test::RenderScene s;
    c.setup(s);
    EXPECT_EQ(build(s).batches.size(), c.batches) << c.what;
  }
}

TEST(FrameBuilder, OwnMaterialChangesOnlyItsDrawer) {
  test::RenderScene s;
  auto shared = std::make_shared<Material>(Material::dissolve());
  SpriteDrawer& a = s.sprite({0, 0, 0});
  SpriteDrawer& b = s.sprite({1, 0, 0});
  a.material = b.material = AssetRef<Material>{"dissolve.material.json", shared};
  // Asking for the own material gives this drawer a separate copy, so the write reaches neither
  // the shared asset nor the other drawer, whose _Fade stays 1.
  a.ownMaterial().setFloat("_Fade", 0);
  EXPECT_EQ(b.drawnMaterial().getFloat("_Fade"), 1);
  EXPECT_EQ(shared->getFloat("_Fade"), 1);
  FrameData f = build(s);
  // The two materials now differ in value, so the sprites can no longer share a batch.
  ASSERT_EQ(f.batches.size(), 2u);
  EXPECT_EQ(f.batches[0].material.getFloat("_Fade"), 0);
}

TEST(FrameBuilder, NegativeScaleMirrorsTheQuad) {
  test::RenderScene s;
  // A width of 2 about the origin puts the left edge at -1, and the negative scale flips it to +1
  // while its texture coordinate stays 0.
  s.sprite({0, 0, 0}, {-2, 1});
  FrameData f = build(s);
  // First vertex: the sprite's bottom-left texel corner, now on the right.
  EXPECT_FLOAT_EQ(f.vertices[0], 1);
  EXPECT_FLOAT_EQ(f.vertices[3], 0);
}

TEST(FrameBuilder, PacksOnlyLightsThatCanShowAndCapsTheirNumber) {
  test::RenderScene s;
  s.light({0, 0, 0}, 2, 0);  // intensity 0: never lights
  s.light({100, 0, 0}, 2);   // far outside the view
  s.light({1, 0, 0}, 2).castShadows = false;
  s.light({-1, 0, 0}, 2);
  FrameData noBlockers = build(s);
  EXPECT_EQ(noBlockers.lightCount(), 2);
  EXPECT_EQ(noBlockers.shadowedLightCount(), 0);  // nothing to cast a shadow

  test::RenderScene crowded;
  crowded.blocker({0, 0, 0}, {1, 1});
  // Three more lights than fit, all in view, so exactly three must be counted as left out. With a
  // blocker present each packed light casts shadows, and the square blocker supplies four edges.
  for (int i = 0; i < FrameData::kMaxLights + 3; ++i) crowded.light({0, 0, 0}, 2);
  FrameData f = build(crowded);
  EXPECT_EQ(f.lightCount(), FrameData::kMaxLights);
  EXPECT_EQ(f.shadowedLightCount(), FrameData::kMaxLights);
  EXPECT_EQ(f.lightsLeftOut, 3);
  EXPECT_EQ(f.edgeCount(), 4);
}

TEST(FrameBuilder, NoCameraDrawsNothingAndNoVolumeAppliesNoEffects) {
  test::RenderScene s;
  s.sprite({0, 0, 0});
  FrameData withCamera = build(s);
  EXPECT_FALSE(withCamera.effects.bloom.on);
  EXPECT_FALSE(withCamera.effects.vignette.on);
  s.cameraObject.setActive(false);
  FrameData f;
  // The sprite is still in the scene; only the missing camera keeps the batches empty.
  FrameBuilder().build(s.scene, kScreen, f);
  EXPECT_FALSE(f.hasCamera);
  EXPECT_TRUE(f.batches.empty());
}

}  // namespace
}  // namespace dl
