/*
 * Plays small hand-made clips on an object with one moving child and reads the child's position to
 * learn what the animator did. Most tests step time themselves with Advance, so the expected
 * positions follow from simple proportion; others run engine frames to check which clock is used.
 * The last test copies an animated template and checks that each copy drives its own children.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AnimKey;
using engine::AnimProperty;
using engine::AnimState;
using engine::AnimTrack;
using engine::Animator;
using engine::GameObject;
using engine::Vec3;

// The arm moves in a straight line from 0 to the given x over the clip's length, so x = to * time
// / length: a 0.5 s clip going to -4 is at -2 after 0.25 s. A non-empty next names the state that
// follows a clip that does not loop.
AnimState Slide(const std::string& name, float length, bool loop, const std::string& next = "", float to = 10) {
  AnimState s;
  s.name = name;
  s.clip.length = length;
  s.loop = loop;
  s.next = next;
  AnimTrack t;
  t.path = "Arm";
  t.property = AnimProperty::LocalPosition;
  t.keys = {AnimKey{0, Vec3(0)}, AnimKey{length, Vec3(to, 0, 0)}};
  s.clip.tracks.push_back(t);
  return s;
}

// The three clips end at different places, 10, -4 and 7, so the arm's position tells which one is
// driving it. The tracks find the arm by its name beneath the animator's object.
class AnimatorTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    root_ = GameObject::Create("Hero");
    arm_ = GameObject::Create("Arm", root_);
    anim_ = root_->AddComponent<Animator>();
    anim_->AddState(Slide("run", 1.0f, true));
    anim_->AddState(Slide("attack", 0.5f, false, "run", -4));
    anim_->AddState(Slide("die", 0.5f, false, "", 7));
  }
  float ArmX() const { return arm_->transform().localPosition().x; }

  GameObject* root_ = nullptr;
  GameObject* arm_ = nullptr;
  Animator* anim_ = nullptr;
};

TEST_F(AnimatorTest, LoopingClipInterpolatesAndWraps) {
  anim_->Play("run");
  EXPECT_EQ(anim_->currentState(), "run");
  anim_->Advance(0.25f);
  EXPECT_NEAR(ArmX(), 2.5f, 1e-4);
  anim_->Advance(1.0f);  // 1.25 s wraps to 0.25 s
  EXPECT_NEAR(ArmX(), 2.5f, 1e-4);
  EXPECT_EQ(anim_->currentState(), "run");
  // Playing the running loop again keeps its phase; an unknown state changes nothing.
  anim_->Play("run");
  EXPECT_NEAR(anim_->stateTime(), 0.25f, 1e-4);
  anim_->Play("nope");
  EXPECT_EQ(anim_->currentState(), "run");
}

TEST_F(AnimatorTest, NonLoopingClipHandsOverOrHoldsItsLastPose) {
  anim_->Play("attack");
  anim_->Advance(0.25f);
  EXPECT_NEAR(ArmX(), -2.0f, 1e-4);
  anim_->Advance(0.3f);  // past the end: the follow-up starts from its beginning
  EXPECT_EQ(anim_->currentState(), "run");
  // The clip ended at 0.5 s and 0.55 s had passed; the surplus 0.05 s is dropped, not carried into
  // the next state.
  EXPECT_NEAR(anim_->stateTime(), 0, 1e-6);
  EXPECT_NEAR(ArmX(), 0, 1e-4);

  anim_->Play("die");
  anim_->Advance(2.0f);
  EXPECT_EQ(anim_->currentState(), "die");
  EXPECT_NEAR(ArmX(), 7, 1e-4);
  // Four times the clip's length has passed, yet the normalized time stops at 1.
  EXPECT_FLOAT_EQ(anim_->normalizedTime(), 1.0f);
  // A non-looping state played again restarts.
  anim_->Play("die");
  // Play applies the first pose at once, without waiting for an Advance.
  EXPECT_NEAR(ArmX(), 0, 1e-4);
}

TEST_F(AnimatorTest, SpeedScalesTime) {
  struct Case {
    // The two speeds multiply: x = 10 * 0.2 * animator speed * state speed, so 1 and 2 give 4. A
    // negative speed counts as zero and does not play the clip backwards.
    float animatorSpeed, stateSpeed, expectedX;
  } cases[] = {{1, 1, 2}, {0.5f, 1, 1}, {2, 1, 4}, {1, 2, 4}, {0, 1, 0}, {-1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.animatorSpeed << " x " << c.stateSpeed);
    AnimState s = Slide("walk", 1.0f, true);
    s.speed = c.stateSpeed;
    // Adding a state under a name already present puts the new one, with its new speed, in place
    // of the old.
    anim_->AddState(s);
    anim_->speed = c.animatorSpeed;
    // Switching to another state first makes walk start from 0; playing a loop that is already
    // running would keep its phase from the previous case.
    anim_->Play("run");
    anim_->Play("walk");
    anim_->Advance(0.2f);
    EXPECT_NEAR(ArmX(), c.expectedX, 1e-4);
  }
}

TEST_F(AnimatorTest, FramesUseScaledOrUnscaledTime) {
  GameObject* other = GameObject::Create("Other");
  GameObject* otherArm = GameObject::Create("Arm", other);
  Animator* unscaled = other->AddComponent<Animator>();
  unscaled->AddState(Slide("run", 1.0f, true));
  unscaled->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  anim_->Play("run");
  unscaled->Play("run");

  eng().SetTimeScale(0);
  Frames(5);  // 100 ms of wall time, none of game time
  EXPECT_NEAR(ArmX(), 0, 1e-4);
  // 0.1 s of a one-second slide to 10 is 1.
  EXPECT_NEAR(otherArm->transform().localPosition().x, 1.0f, 1e-3);

  eng().SetTimeScale(1);
  Frames(5);
  EXPECT_NEAR(ArmX(), 1.0f, 1e-3);
  // The unscaled animator has now run for 200 ms and the other for 100 ms.
  EXPECT_NEAR(otherArm->transform().localPosition().x, 2.0f, 1e-3);

  // Inactive objects and disabled animators stand still.
  root_->SetActive(false);
  unscaled->SetEnabled(false);
  Frames(5);
  EXPECT_NEAR(ArmX(), 1.0f, 1e-3);
  EXPECT_NEAR(otherArm->transform().localPosition().x, 2.0f, 1e-3);
}

TEST_F(AnimatorTest, CopiesAnimateTheirOwnParts) {
  // A template in the asset scene: copies must move their own arm, never the template's.
  GameObject* tpl = GameObject::CreateIn(eng().assets(), "Tpl");
  GameObject* tplArm = GameObject::CreateIn(eng().assets(), "Arm", tpl);
  GameObject* body = GameObject::CreateIn(eng().assets(), "Body", tpl);
  // The template's own value is set to 0, to be checked again after a copy has animated its
  // material.
  body->AddComponent<engine::MeshRenderer>()->material().SetFloat("_Brightness", 0);
  Animator* a = tpl->AddComponent<Animator>();
  AnimState flash = Slide("run", 1.0f, true);
  AnimTrack glow;
  glow.path = "Body";
  glow.property = AnimProperty::MaterialFloat;
  glow.materialProperty = "_Brightness";
  glow.keys = {AnimKey{0, Vec3(0)}, AnimKey{1, Vec3(1)}};
  flash.clip.tracks.push_back(glow);
  a->AddState(flash);
  a->defaultState = "run";

  GameObject* c1 = engine::Instantiate(tpl);
  GameObject* c2 = engine::Instantiate(tpl);
  EXPECT_EQ(c1->GetComponent<Animator>()->currentState(), "run");  // the default state plays on waking
  c1->GetComponent<Animator>()->Advance(0.5f);
  EXPECT_NEAR(c1->FindChild("Arm")->transform().localPosition().x, 5, 1e-4);
  EXPECT_NEAR(c1->FindChild("Body")->GetComponent<engine::MeshRenderer>()->material().GetFloat("_Brightness"), 0.5f, 1e-4);
  // Only c1 was advanced and no frame has run, so the second copy and the template must still be
  // at their start.
  EXPECT_NEAR(c2->FindChild("Arm")->transform().localPosition().x, 0, 1e-4);
  EXPECT_NEAR(tplArm->transform().localPosition().x, 0, 1e-4);
  EXPECT_FLOAT_EQ(body->GetComponent<engine::MeshRenderer>()->material().GetFloat("_Brightness"), 0);

  // A part destroyed under a running animator is skipped, not touched.
  engine::Destroy(c2->FindChild("Arm"));
  Frames(2);
  c2->GetComponent<Animator>()->Advance(0.5f);
  // The two frames add 0.04 s to the 0.5 s, hence 0.54. The glow track goes on although the arm's
  // track has lost its target.
  EXPECT_NEAR(c2->FindChild("Body")->GetComponent<engine::MeshRenderer>()->material().GetFloat("_Brightness"), 0.54f, 1e-2);
}

}  // namespace
