#pragma once
// The buff choices: three offered cards, one taken by a tap or all three after a rewarded
// video. GameBeginBuffView opens at the start of every run while the game stands still and
// leads to the count-in; BuffView opens at the buff pickup after a combat stage and can also
// re-roll its offer, by video or, with the re-roll talent, for free three times a run.
#include <cstdint>
#include <vector>

#include "game/player/buff_config.h"
#include "game/screens/run_screen.h"

namespace game {

class BuffChoiceView : public RunScreen {
 public:
  const char* TypeName() const override { return "BuffChoiceView"; }

  // Takes the card in slot i, or all three (after the video).
  void Choose(int i);
  void TakeAll();

  std::vector<BuffType> buffList;  // the offered types, in card order

 protected:
  // Draws the mask, the cards and the title; returns the cards' bottom edge.
  float BuildOffer(pexa::Image2D& root, bool isFreshBuff);
  // After the choice: what the screen does once the buffs are taken.
  virtual void Finish() = 0;

 private:
  void Take(const std::vector<BuffType>& types);

 protected:
  bool taken_ = false;
};

class GameBeginBuffView : public BuffChoiceView {
 public:
  const char* TypeName() const override { return "GameBeginBuffView"; }
  void OnDestroy() override;

 protected:
  void Build(pexa::Image2D& root) override;
  void Finish() override;
};

class BuffView : public BuffChoiceView {
 public:
  const char* TypeName() const override { return "BuffView"; }
  void OnDestroy() override;

  void VideoReroll();
  void FreeReroll();

  engine::Ref<pexa::Image2D> talentFreshBtn;
  engine::Ref<pexa::Image2D> freshBtn;
  engine::Ref<pexa::Text2D> freshNumTxt;

 protected:
  void Build(pexa::Image2D& root) override;
  void Finish() override;

 private:
  void BuildContent(pexa::Image2D& root, bool isFreshBuff);
  void Rebuild();
  void RefreshRerollButtons();
};

}  // namespace game
