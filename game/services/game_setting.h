#pragma once
// The build's channel and analytics choice and whether an age notice is pending at launch.
// Set by the start scene; the game's own code never reads them.
#include "engine/core/component.h"

namespace game {

enum class ChannelType { Android = 0, Ios = 1, WeiXin = 2, TiKTok = 3, NoAd = 4 };
enum class AnalyticsType { NoAnalytics = 0, GravityEngine = 1 };

class GameSetting : public engine::ComponentT<GameSetting> {
 public:
  ChannelType appChannelType = ChannelType::Android;
  AnalyticsType analyticsType = AnalyticsType::NoAnalytics;
  // Whether the age notice is pending at launch (shown over the first menu).
  bool showAgeNotice = true;

  // The single instance: the first one created; later ones do not replace it while it lives.
  static engine::Ref<GameSetting> instance;

  void Awake() override;
  const char* TypeName() const override { return "GameSetting"; }

  bool IsAndroid() const { return appChannelType == ChannelType::Android; }
  bool IsIos() const { return appChannelType == ChannelType::Ios; }
  bool IsWeiXin() const { return appChannelType == ChannelType::WeiXin; }
  bool IsTiKTok() const { return appChannelType == ChannelType::TiKTok; }
  bool IsNoAd() const { return appChannelType == ChannelType::NoAd; }
  bool isGravityEngine() const { return analyticsType == AnalyticsType::GravityEngine; }
};

}  // namespace game
