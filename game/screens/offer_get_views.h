#pragma once
// The three offer popups: coins, diamonds and a full stamina pool for a rewarded video. The
// cancel button offers a hidden video that pays the same; when it fails the popup just closes.
// The coin and diamond offers grow each time one is taken, up to 10000 coins and 500 diamonds.
#include <cstdint>
#include <string>

#include "game/screens/popup_base.h"

namespace game {

// What one offer popup shows and pays.
struct OfferLook {
  const char* zone;   // panel picture
  const char* stack;  // the heap of the reward
  std::string amount; // amount picture, chosen by the counter
  const char* tip;    // hint picture, or null
  const char* label;  // analytics label
};

class OfferGetView : public Popup {
 public:
  void OnDestroy() override;

  // The video button: pays when the video was watched to the end.
  void OnVideo();
  // The cancel button: a hidden video pays, a failed one closes without paying.
  void OnCancel();

 protected:
  void Build(pexa::Image2D& root) override;
  virtual OfferLook Look() const = 0;
  // Pays the reward and moves the counter; the caller saves.
  virtual void Pay() const = 0;
  virtual bool IsDiamond() const { return false; }

 private:
  void PayAndClose();

  bool paid_ = false;  // a second answer of the services pays nothing
};

class CoinGetView : public OfferGetView {
 public:
  static int32_t OfferCoin();  // 5000 + 1000 per offer taken, at most 10000
  const char* TypeName() const override { return "CoinGetView"; }

 protected:
  OfferLook Look() const override;
  void Pay() const override;
};

class DiamondGetView : public OfferGetView {
 public:
  static int32_t OfferDiamond();  // 200 + 100 per offer taken, at most 500
  const char* TypeName() const override { return "DiamondGetView"; }

 protected:
  OfferLook Look() const override;
  void Pay() const override;
  bool IsDiamond() const override { return true; }
};

class PhyGetView : public OfferGetView {
 public:
  const char* TypeName() const override { return "PhyGetView"; }

 protected:
  OfferLook Look() const override;
  void Pay() const override;
};

}  // namespace game
