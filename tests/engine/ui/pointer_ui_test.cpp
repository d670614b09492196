// The pointer on the UI: groups' opacity, interactable and blocks-pointer flags, button
// clicks and hover bindings called by name, and sliders and drop-downs worked by mouse.
#include <gtest/gtest.h>

#include "engine/core/type_registry.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_dropdown.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_slider.h"
#include "ui_fixture.h"

namespace {

using dl::Vec2;

// A menu behaviour whose public methods level data binds to buttons.
class TestMenu : public dl::Behaviour {
 public:
  std::vector<std::string> calls;
  void Play() { calls.push_back("Play"); }
  void HoverIn() { calls.push_back("HoverIn"); }
  void HoverOut() { calls.push_back("HoverOut"); }
  void Volume(float v) { calls.push_back("Volume " + std::to_string(v)); }
  static void describe(dl::TypeBuilder<TestMenu>& t) {
    t.method("PlayGame", &TestMenu::Play);
    t.method("OnHoverEnter_Move", &TestMenu::HoverIn);
    t.method("OnHoverExit_Move", &TestMenu::HoverOut);
    t.method("ChangeVolume", &TestMenu::Volume);
  }
};

struct Menu : dltest::UiRig {
  TestMenu& menu = scene.create("Menu").add<TestMenu>();
  Menu() { dl::registerType<TestMenu>("TestMenu"); }
  dl::UiButton& button(const char* name, Vec2 centre, dl::SceneObject* parent = nullptr) {
    return place(name, centre, {200, 60}, parent).add<dl::UiButton>();
  }
};

TEST(UiGroups, OpacityMultipliesDownTheTreeIntoWhatIsDrawn) {
  dltest::UiRig rig;
  rig.canvasObject->add<dl::UiGroup>().opacity = 0.5f;
  dl::SceneObject& panel = rig.place("Panel", {960, 540}, {400, 400});
  panel.add<dl::UiGroup>().opacity = 0.5f;
  dl::SceneObject& icon = rig.place("Icon", {960, 540}, {50, 50}, &panel);
  auto& image = icon.add<dl::UiImage>();
  image.color.a = 0.8f;
  rig.frame();

  dl::UiDrawList list;
  rig.ui().buildDrawList({1920, 1080}, nullptr, list);
  ASSERT_EQ(list.quadCount(), 1);
  EXPECT_FLOAT_EQ(list.vertices()[8], 0.8f * 0.25f);  // alpha of the first vertex

  // A disabled group no longer counts; an invisible element draws nothing.
  panel.find<dl::UiGroup>()->setEnabled(false);
  rig.ui().buildDrawList({1920, 1080}, nullptr, list);
  EXPECT_FLOAT_EQ(list.vertices()[8], 0.8f * 0.5f);
  rig.canvasObject->find<dl::UiGroup>()->opacity = 0;
  rig.ui().buildDrawList({1920, 1080}, nullptr, list);
  EXPECT_EQ(list.quadCount(), 0);
}

TEST(UiGroups, BlocksPointerOffLetsAClickThroughAndInteractableOffSilencesControls) {
  Menu m;
  auto& below = m.button("Play", {960, 540});
  below.onClickTargets = {dl::Handle<dl::Component>(&m.menu)};
  below.onClickMethods = {"PlayGame"};
  dl::SceneObject& cover = m.place("Cover", {960, 540}, {1920, 1080});
  cover.add<dl::UiImage>();
  auto& coverGroup = cover.add<dl::UiGroup>();

  m.click({960, 540});  // the cover takes it
  EXPECT_TRUE(m.menu.calls.empty());
  EXPECT_TRUE(m.ui().pointerOverUi());

  coverGroup.blocksPointer = false;
  m.click({960, 540});
  EXPECT_EQ(m.menu.calls, (std::vector<std::string>{"Play"}));

  m.menu.calls.clear();
  m.canvasObject->add<dl::UiGroup>().interactable = false;
  m.click({960, 540});
  EXPECT_TRUE(m.menu.calls.empty());
  EXPECT_TRUE(m.ui().pointerOverUi());  // still takes the pointer from the world
}

TEST(UiButtons, ClickNeedsPressAndReleaseOnItAndHoverBindingsFollowThePointer) {
  Menu m;
  auto& b = m.button("Play", {960, 540});
  b.onClickTargets = {dl::Handle<dl::Component>(&m.menu)};
  b.onClickMethods = {"PlayGame"};
  b.onHoverEnterTargets = {dl::Handle<dl::Component>(&m.menu)};
  b.onHoverEnterMethods = {"OnHoverEnter_Move"};
  b.onHoverExitTargets = {dl::Handle<dl::Component>(&m.menu)};
  b.onHoverExitMethods = {"OnHoverExit_Move"};
  int clicks = 0;
  b.OnClick.subscribe([&](dl::Component*, const dl::EmptyArgs&) { ++clicks; });

  m.pointTo({100, 100});
  m.frame();
  m.pointTo({960, 540});
  m.frame();
  m.frame();  // staying over calls nothing more
  EXPECT_EQ(m.menu.calls, (std::vector<std::string>{"HoverIn"}));

  // Pressed on the button, released off it: no click.
  m.devices.pointerDown();
  m.frame();
  m.pointTo({100, 100});
  m.devices.pointerUp();
  m.frame();
  EXPECT_EQ(m.menu.calls, (std::vector<std::string>{"HoverIn", "HoverOut"}));

  m.click({960, 540});
  EXPECT_EQ(m.menu.calls, (std::vector<std::string>{"HoverIn", "HoverOut", "HoverIn", "Play"}));
  EXPECT_EQ(clicks, 1);

  // A label inside the button passes the pointer on to it.
  m.place("Label", {960, 540}, {100, 30}, &b.object()).add<dl::UiImage>();
  m.click({960, 540});
  EXPECT_EQ(clicks, 2);
}

TEST(UiButtons, BadBindingsAreReportedWithTheButtonsPathAndTheRestStillRun) {
  Menu m;
  m.ctx.log.setCapture(true);
  auto& b = m.button("Play", {960, 540});
  dl::SceneObject& plain = m.scene.create("Plain");
  auto& image = plain.add<dl::UiImage>();  // registered, but has no methods
  b.onClickTargets = {dl::Handle<dl::Component>(&image), {}, dl::Handle<dl::Component>(&m.menu)};
  b.onClickMethods = {"PlayGame", "PlayGame", "PlayGame"};
  m.click({960, 540});
  EXPECT_EQ(m.menu.calls, (std::vector<std::string>{"Play"}));
  EXPECT_TRUE(m.ctx.log.contains(
      "Canvas/Play: click binding 0 (\"PlayGame\"): no component of its object has a bindable method"));
  EXPECT_TRUE(m.ctx.log.contains("Canvas/Play: click binding 1 (\"PlayGame\"): its target is missing"));

  // Level data names the target by its object; the method may sit on a later component.
  dl::SceneObject& both = m.scene.create("Both");
  auto& first = both.add<dl::UiImage>();
  auto& second = both.add<TestMenu>();
  b.onClickTargets = {dl::Handle<dl::Component>(&first)};
  b.onClickMethods = {"PlayGame"};
  m.click({960, 540});
  EXPECT_EQ(second.calls, (std::vector<std::string>{"Play"}));
}

TEST(UiSliders, EveryChangeCallsTheHandlerOnceAndNoChangeCallsNothing) {
  Menu m;
  auto& s = m.place("Volume", {960, 540}, {1000, 40}).add<dl::UiSlider>();  // x 460..1460
  s.value = 1;
  s.onValueChangedTargets = {dl::Handle<dl::Component>(&m.menu)};
  s.onValueChangedMethods = {"ChangeVolume"};
  std::vector<float> seen;
  s.OnValueChanged.subscribe([&](dl::Component*, const float& v) { seen.push_back(v); });

  m.pointTo({960, 540});
  m.devices.pointerDown();
  m.frame();  // press at the middle: 0.5
  m.frame();  // held, not moved: nothing
  m.pointTo({1210, 540});
  m.frame();  // dragged to 0.75
  m.pointTo({2000, 540});
  m.frame();  // past the end: 1
  m.pointTo({1900, 540});
  m.frame();  // still clamped at 1: no change
  m.devices.pointerUp();
  m.frame();
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(m.menu.calls.size(), 3u);
  EXPECT_EQ(m.menu.calls[0], "Volume " + std::to_string(0.5f));

  s.setValue(1);  // same value
  s.setValueSilently(0.2f);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_FLOAT_EQ(s.value, 0.2f);
  s.setValue(7);
  EXPECT_EQ(seen.back(), 1.0f);
}

TEST(UiDropdowns, APressOpensTheListAndAPressOnAnOptionChoosesIt) {
  Menu m;
  auto& d = m.place("Bloom", {960, 540}, {300, 50}).add<dl::UiDropdown>();
  d.options = {"On", "Off"};
  auto& behind = m.button("Behind", {960, 440});  // under the list's second row
  std::vector<int> seen;
  int behindClicks = 0;
  d.OnValueChanged.subscribe([&](dl::Component*, const int& v) { seen.push_back(v); });
  behind.OnClick.subscribe([&](dl::Component*, const dl::EmptyArgs&) { ++behindClicks; });

  m.click({960, 540});
  EXPECT_TRUE(d.open());
  m.click({960, 440});  // the list covers the button behind it
  EXPECT_FALSE(d.open());
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_EQ(behindClicks, 0);

  m.click({960, 540});
  m.click({100, 100});  // elsewhere: closes, unchanged
  EXPECT_FALSE(d.open());
  m.click({960, 540});
  m.click({960, 440});  // the current option again: no change
  EXPECT_EQ(seen, (std::vector<int>{1}));
  d.setValueSilently(0);
  EXPECT_EQ(seen, (std::vector<int>{1}));
}

}  // namespace
