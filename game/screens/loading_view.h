#pragma once
// The loading screen: background, logo, a bar that fills over 60 physics steps and the
// health notice; then the resource catalog is loaded and the menu opens.
#include <string>

#include "game/screens/screen_base.h"

namespace game {

class LoadingView : public Screen {
 public:
  static constexpr int kLoadFrames = 60;
  const char* TypeName() const override { return "LoadingView"; }

  // The notice, in the current language: the publisher's registration line and the health
  // advice, lines separated by carriage return and line feed.
  static std::string NoticeText();

 protected:
  void Build(pexa::Image2D& root) override;

 private:
  void OnLoadPass();

  engine::Ref<pexa::Image2D> bar_;
  int count_ = 0;
};

}  // namespace game
