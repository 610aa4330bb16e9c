#pragma once
// The chest screens: the 3D chest on a turning shine, the item it grants revealed after 120
// frames, and a button to open another; and the two odds panels.
#include <string>
#include <vector>

#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"
#include "game/screens/popup_base.h"
#include "framework/stage.h"

namespace game {

class ChestViewBase : public Screen {
 public:
  static constexpr int kRevealFrames = 120;

  void Build(pexa::Image2D& root) override;
  void Refresh() override;
  void OnDestroy() override;

  // What the chest granted.
  const std::string& grantedStr() const { return grantedStr_; }
  bool revealed() const { return revealed_; }
  pexa::Image2D* sureBtn() const { return sureBtn_.Get(); }
  pexa::Image2D* secondBtn() const { return secondBtn_.Get(); }

  void OnSure();
  virtual void OnSecond() = 0;

  // Rolls and grants the item at once; the screen only reveals it after the opening. The
  // opener calls it in the same save batch as the payment, so quitting during the opening
  // never costs a paid chest its item.
  void Grant();
  // Opens a chest screen that was just paid for, its item granted.
  template <class T>
  static T* OpenPaid() {
    T* v = pexa::Stage::AddViewCom<T>();
    if (v) v->Grant();
    return v;
  }

 protected:
  virtual bool IsNice() const = 0;
  virtual void BuildSecondButton(pexa::Image2D* btn) = 0;
  virtual std::string SecondPicture() const = 0;
  // Rolls the quality and grants the item; returns its id.
  virtual std::string Open() = 0;
  void Reveal();
  void PlaceChest();
  // Closes this screen and opens another of the same kind.
  template <class T>
  void ReplaceBy() {
    Close();
    OpenPaid<T>();
  }

  engine::Ref<engine::GameObject> chest_;
  engine::Ref<pexa::Image2D> shine_;
  engine::Ref<pexa::Image2D> sureBtn_;
  engine::Ref<pexa::Image2D> secondBtn_;
  std::string grantedStr_;
  bool granted_ = false;
  bool revealed_ = false;
  bool started_ = false;
};

class NormalChestView : public ChestViewBase {
 public:
  const char* TypeName() const override { return "NormalChestView"; }
  void OnSecond() override;

 protected:
  bool IsNice() const override { return false; }
  void BuildSecondButton(pexa::Image2D* btn) override;
  std::string SecondPicture() const override { return "diamondGet"; }
  std::string Open() override;
};

class NiceChestView : public ChestViewBase {
 public:
  const char* TypeName() const override { return "NiceChestView"; }
  void OnSecond() override;

 protected:
  bool IsNice() const override { return true; }
  void BuildSecondButton(pexa::Image2D* btn) override;
  std::string SecondPicture() const override;
  std::string Open() override;
};

// The odds panels; a press anywhere closes them.
class ChestTipsViewBase : public Popup {
 public:
  void Build(pexa::Image2D& root) override;

 protected:
  struct Row {
    std::string quality;  // frame picture
    std::string label;
    std::string percent;
    std::string color;
  };
  virtual std::vector<Row> Rows() const = 0;
};

class NormalChestTipsView : public ChestTipsViewBase {
 public:
  const char* TypeName() const override { return "NormalChestTipsView"; }

 protected:
  std::vector<Row> Rows() const override;
};

class NiceChestTipsView : public ChestTipsViewBase {
 public:
  const char* TypeName() const override { return "NiceChestTipsView"; }

 protected:
  std::vector<Row> Rows() const override;
};

}  // namespace game
