// Text layout on real fonts: exact characters, line breaks, wrapping and alignment.
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include "engine/ui/font_library.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_dropdown.h"
#include "engine/ui/ui_text.h"
#include "ui_fixture.h"

namespace {

dl::FontFace& sans() { return *dl::FontLibrary::global().face("DejaVu Sans"); }

TEST(TextLayout, MarkersAndSymbolsAreShownExactlyAsWritten) {
  const std::string text = "%cL %dp $run";
  const dl::TextLayout l = dl::layoutText(sans(), text, {32, dl::TextAlign::TopLeft, false, 1}, {2000, 100}, 1);
  ASSERT_EQ(l.lines.size(), 1u);
  // One quad per visible character, in order, at the bytes they came from.
  std::vector<std::size_t> bytes;
  for (const auto& g : l.glyphs) bytes.push_back(g.byte);
  EXPECT_EQ(bytes, (std::vector<std::size_t>{0, 1, 2, 4, 5, 6, 8, 9, 10, 11}));
  // Every glyph sits left of the next.
  for (std::size_t i = 1; i < l.glyphs.size(); ++i) EXPECT_LT(l.glyphs[i - 1].min.x, l.glyphs[i].min.x);
}

TEST(TextLayout, LineBreaksWrappingAndAlignment) {
  const dl::TextStyle wrapLeft{32, dl::TextAlign::TopLeft, true, 1};
  const std::string death = "Beware the shadows, for they feed upon your mind.";
  const dl::TextLayout wrapped = dl::layoutText(sans(), death, wrapLeft, {300, 400}, 1);
  ASSERT_GT(wrapped.lines.size(), 2u);
  for (const auto& line : wrapped.lines) EXPECT_LE(line.width, 300.5f);
  // Lines break at spaces: each line after the first starts with a word.
  for (std::size_t i = 1; i < wrapped.lines.size(); ++i) EXPECT_NE(death[wrapped.lines[i].begin], ' ');
  EXPECT_GT(wrapped.lines[0].baseline, wrapped.lines[1].baseline);  // downwards

  // "\n" breaks even without wrapping; an empty last line still counts.
  const dl::TextLayout broken =
      dl::layoutText(sans(), "one\ntwo\n", {32, dl::TextAlign::TopLeft, false, 1}, {50, 400}, 1);
  EXPECT_EQ(broken.lines.size(), 3u);
  EXPECT_EQ(broken.lines[1].begin, 4u);

  // A word wider than the box breaks between characters rather than overflowing.
  const dl::TextLayout longWord = dl::layoutText(sans(), "WWWWWWWWWW", wrapLeft, {100, 400}, 1);
  EXPECT_GT(longWord.lines.size(), 1u);

  const dl::TextLayout right =
      dl::layoutText(sans(), "Play", {32, dl::TextAlign::BottomRight, false, 1}, {400, 100}, 1);
  EXPECT_NEAR(right.lines[0].x + right.lines[0].width, 400, 0.01f);
  EXPECT_LT(right.lines[0].baseline, 50);
  const dl::TextLayout centred = dl::layoutText(sans(), "Play", {32, dl::TextAlign::Center, false, 1}, {400, 100}, 1);
  EXPECT_NEAR(centred.lines[0].x * 2 + centred.lines[0].width, 400, 0.01f);
}

TEST(TextLayout, MalformedUtf8GivesReplacementCharactersAndMovesOn) {
  const std::string bad =
      "a\xC3\xff"
      "b\xE2\x82";
  std::vector<char32_t> cps;
  for (std::size_t i = 0; i < bad.size();) cps.push_back(dl::nextCodePoint(bad, i));
  EXPECT_EQ(cps, (std::vector<char32_t>{U'a', 0xFFFD, 0xFFFD, U'b', 0xFFFD, 0xFFFD}));
  const std::string good = "é€";
  std::size_t i = 0;
  EXPECT_EQ(dl::nextCodePoint(good, i), U'é');
  EXPECT_EQ(dl::nextCodePoint(good, i), U'€');
}

TEST(Fonts, FamiliesResolveThroughFontconfigAndBadFilesFallBack) {
  auto& lib = dl::FontLibrary::global();
  EXPECT_NE(lib.face("GNUTypewriter")->file().find("ypewriter"), std::string::npos);
  lib.log().setCapture(true);
  dl::FontFace* fallback = lib.face("/nonexistent/font.ttf");
  ASSERT_NE(fallback, nullptr);
  EXPECT_NE(fallback->file().find("DejaVuSans"), std::string::npos);
  EXPECT_TRUE(lib.log().contains("/nonexistent/font.ttf"));
}

}  // namespace

namespace {

// The height of everything drawn: from the lowest to the highest vertex.
float drawnHeight(dltest::UiRig& rig) {
  dl::UiDrawList list;
  rig.ui().buildDrawList({1920, 1080}, nullptr, list);
  const auto& v = list.vertices();
  float low = 1e9f, high = -1e9f;
  for (std::size_t i = 0; i + 1 < v.size(); i += dl::UiDrawList::kFloatsPerVertex) {
    low = std::min(low, v[i + 1]);
    high = std::max(high, v[i + 1]);
  }
  return v.empty() ? 0 : high - low;
}

}  // namespace

TEST(UiTextScale, TextsAndDropDownsGrowWithTheTextSizeExceptOnCanvasesThatKeepTheirOwn) {
  for (const bool follows : {true, false}) {
    SCOPED_TRACE(follows ? "a canvas that follows the text size" : "a canvas that keeps its own");
    dltest::UiRig rig;
    rig.canvas->followsTextSize = follows;
    auto& text = rig.place("Text", {960, 540}, {1600, 400}).add<dl::UiText>();
    text.text = "Hl";
    text.fontSize = 40;
    rig.frame();
    const float designed = drawnHeight(rig);
    ASSERT_GT(designed, 20);
    rig.ui().setTextScale(1.5f);
    EXPECT_NEAR(drawnHeight(rig) / designed, follows ? 1.5f : 1.0f, 0.06f);

    text.object().setActive(false);
    rig.ui().setTextScale(1);
    // A box lower than its text, so the glyphs are what reaches highest and lowest.
    auto& choice = rig.place("Choice", {960, 200}, {600, 8}).add<dl::UiDropdown>();
    choice.options = {"Hl"};
    rig.frame();
    const float small = drawnHeight(rig);
    rig.ui().setTextScale(1.5f);
    EXPECT_NEAR(drawnHeight(rig) / small, follows ? 1.5f : 1.0f, 0.08f);
  }
}
