// Close-up inspection: time stops and the player is held while a copy of the close-up is
// shown; the next press lets time run and removes the copy 1.1 s later; two notes in
// reach open two copies; a note on an inactive shelf does nothing.
#include "doors_fixture.h"

namespace dltest {
namespace {

std::size_t copiesShown(const DoorsRoom& room) { return room.obj("HUD/InspectHolder")->childCount(); }

TEST(Inspect, APressStopsTimeAndShowsTheCloseUpTheNextOneClosesAndTheCopyGoes1_1SLater) {
  DoorsRoom room;
  game::Inspect* note = room.get<game::Inspect>("NoteA");
  const dl::UiGroup* holder = room.get<dl::UiGroup>("HUD/InspectHolder");
  room.placeAt({80, 0, 0});
  room.world.seconds(1);
  EXPECT_GT(room.get<dl::UiGroup>("NoteA/Prompt")->opacity, 0.5f);
  room.placeAt({79, 0, 0});  // the plane distance: NoteB is 1.5 away, depth apart
  room.interact();
  EXPECT_TRUE(note->isOpen);
  EXPECT_FALSE(room.movement->allow);
  EXPECT_EQ(room.timeScale(), 0);
  ASSERT_EQ(copiesShown(room), 1u);
  const dl::SceneObject& copy = room.obj("HUD/InspectHolder")->child(0);
  EXPECT_EQ(copy.name(), "Note_Office");
  EXPECT_EQ(note->spawnedObj()->anchoredPosition, (dl::Vec2{0, 0}));

  room.world.seconds(1.05f);
  EXPECT_FLOAT_EQ(holder->opacity, 1) << "the fade runs on real time while the game stands still";
  room.world.seconds(5);
  EXPECT_EQ(copiesShown(room), 1u) << "stays until the next press";

  room.interact();
  EXPECT_FALSE(note->isOpen);
  EXPECT_TRUE(room.movement->allow);
  EXPECT_EQ(room.timeScale(), 1);
  room.world.seconds(1.0f);
  EXPECT_FLOAT_EQ(holder->opacity, 0);
  EXPECT_EQ(copiesShown(room), 1u);
  room.world.seconds(0.15f);
  EXPECT_EQ(copiesShown(room), 0u);
}

TEST(Inspect, TwoNotesInReachOpenOneCopyOnOnePressAndTheNextClosesIt) {
  DoorsRoom room;
  room.placeAt({80.25f, 0, 0});  // both within 1 in the plane; B has no prompt
  room.interact();
  EXPECT_EQ(copiesShown(room), 1u);
  EXPECT_NE(room.get<game::Inspect>("NoteA")->isOpen, room.get<game::Inspect>("NoteB")->isOpen);
  room.interact();
  EXPECT_FALSE(room.get<game::Inspect>("NoteA")->isOpen);
  EXPECT_FALSE(room.get<game::Inspect>("NoteB")->isOpen);
  EXPECT_EQ(room.timeScale(), 1);
  room.world.seconds(1.2f);
  EXPECT_EQ(copiesShown(room), 0u);
}

TEST(Inspect, ANoteOnAnInactiveShelfDoesNothing) {
  DoorsRoom room;
  room.placeAt({90, 0, 0});  // its distance is still 0 from before the first frame
  room.interact();
  EXPECT_FALSE(room.get<game::Inspect>("Shelf/NoteC")->isOpen);
  EXPECT_EQ(room.timeScale(), 1);
  EXPECT_EQ(copiesShown(room), 0u);
}

}  // namespace
}  // namespace dltest
