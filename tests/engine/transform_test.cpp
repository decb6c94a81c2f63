// Transform: world poses follow every write to a local pose above them, however it is written.
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

class TransformTest : public testing_support::EngineTest {};

// The world matrix derived afresh from the locals, to compare with what the cache answers.
Mat4 Composed(const Transform& t) {
  const Mat4 local = glm::translate(Mat4(1), t.localPosition.get()) * glm::mat4_cast(t.localRotation.get()) *
                     glm::scale(Mat4(1), t.localScale.get());
  return t.parent() ? Composed(*t.parent()) * local : local;
}

// Each write reaches the grandchild's world pose, read after every write so a stale cache shows.
TEST_F(TransformTest, WorldPoseFollowsEveryKindOfWriteAbove) {
  Transform& root = engine().CreateObject("Root")->transform();
  Transform& mid = engine().CreateObject("Mid", &root)->transform();
  Transform& leaf = engine().CreateObject("Leaf", &mid)->transform();
  Transform& other = engine().CreateObject("Other")->transform();
  leaf.localPosition = {0, 0, 1};
  struct Write {
    const char* what;
    void (*apply)(Transform& root, Transform& mid, Transform& leaf, Transform& other);
  };
  const Write writes[] = {
      {"assigned", [](Transform& r, Transform&, Transform&, Transform&) { r.localPosition = {1, 2, 3}; }},
      {"added to", [](Transform& r, Transform&, Transform&, Transform&) { r.localPosition += Vec3(0, 1, 0); }},
      {"scaled", [](Transform&, Transform& m, Transform&, Transform&) { m.localScale *= 2.0f; }},
      {"one component", [](Transform&, Transform& m, Transform&, Transform&) {
         m.localScale = {m.localScale->x, 5, m.localScale->z};
       }},
      {"rotated", [](Transform& r, Transform&, Transform&, Transform&) { r.Rotate({0, 90, 0}); }},
      {"world set", [](Transform&, Transform& m, Transform&, Transform&) { m.SetPosition({4, 0, 0}); }},
      {"reparented", [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }},
      {"new parent moved", [](Transform&, Transform&, Transform&, Transform& o) { o.localPosition = {0, 0, -7}; }},
      {"old parent moved", [](Transform& r, Transform&, Transform&, Transform&) { r.localPosition = {9, 9, 9}; }},
      {"copied from another", [](Transform& r, Transform& m, Transform&, Transform&) {
         m.localRotation = r.localRotation;
       }},
      {"reparented keeping its world pose", [](Transform& r, Transform& m, Transform&, Transform&) {
         m.SetParent(&r, true);
       }},
      {"read halfway, then moved above", [](Transform& r, Transform& m, Transform&, Transform&) {
         r.localPosition = {1, 1, 1};
         (void)m.position();  // the middle's cache fresh again, the leaf's still stale
         r.localPosition = {2, 0, 0};
       }},
  };
  for (const Write& w : writes) {
    w.apply(root, mid, leaf, other);
    EXPECT_EQ(leaf.localToWorldMatrix(), Composed(leaf)) << w.what;
    EXPECT_EQ(leaf.position(), Vec3(Composed(leaf)[3])) << w.what;
  }
  EXPECT_EQ(mid.parent(), &root);
}

// A pose written over with an equal value is not a change; a different one always is.
TEST_F(TransformTest, ChangeStampGrowsOnlyWhenThePoseChanges) {
  Transform& parent = engine().CreateObject("Parent")->transform();
  Transform& child = engine().CreateObject("Child", &parent)->transform();
  const uint64_t before = child.ChangeStamp();
  parent.localPosition = parent.localPosition.get();
  EXPECT_EQ(child.ChangeStamp(), before);
  parent.localPosition = {0, 1, 0};
  const uint64_t moved = child.ChangeStamp();
  EXPECT_GT(moved, before);
  EXPECT_EQ(child.ChangeStamp(), moved);
}

// The move journal answers each moved subtree once, by its topmost moved transform, in the order
// of the first moves; equal writes are no move, and a transform gone before the drain is left out.
TEST_F(TransformTest, TheMoveJournalAnswersTheTopmostMovedTransforms) {
  // The journal is kept only while someone reads it; here no physics world does yet.
  struct Reader {
    Reader() { Transform::OpenMoveJournal(); }
    ~Reader() { Transform::CloseMoveJournal(); }
  };
  auto reader = std::make_unique<Reader>();
  Transform& room = engine().CreateObject("Room")->transform();
  Transform& desk = engine().CreateObject("Desk", &room)->transform();
  Transform& lamp = engine().CreateObject("Lamp", &desk)->transform();
  Transform& door = engine().CreateObject("Door")->transform();
  Transform& shelf = engine().CreateObject("Shelf")->transform();
  Transform::TakeMoveJournal();  // what making them wrote

  lamp.localPosition = {0, 1, 0};
  door.Rotate({0, 90, 0});
  desk.localScale *= 2.0f;  // stands for the lamp below it
  shelf.localPosition = shelf.localPosition.get();
  {
    Transform gone(nullptr);
    gone.localPosition = {1, 0, 0};
  }
  EXPECT_EQ(Transform::TakeMoveJournal(), (std::vector<Transform*>{&door, &desk}));
  EXPECT_TRUE(Transform::TakeMoveJournal().empty());

  shelf.SetParent(&door, false);  // a new parent moves it, though its local pose is the same
  lamp.SetParent(nullptr);
  EXPECT_EQ(Transform::TakeMoveJournal(), (std::vector<Transform*>{&shelf, &lamp}));
  door.localPosition = {3, 0, 0};
  shelf.localPosition = {0, 1, 0};
  EXPECT_EQ(Transform::TakeMoveJournal(), std::vector<Transform*>{&door});

  reader.reset();
  door.localPosition = {4, 0, 0};
  reader = std::make_unique<Reader>();
  EXPECT_TRUE(Transform::TakeMoveJournal().empty()) << "nothing is kept while nobody reads it";
}

}  // namespace
