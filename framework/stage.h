#pragma once
// The root of the 2D interface: adapts the 750-unit design width to the device screen,
// owns the root node under which every screen sits, installs the scheduler driver and the
// two audio players, opens screens, and clears what was created after start-up when the
// game changes between the menu and a run. Stage coordinates: design units from the
// screen's top-left corner, y down.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "framework/sprite.h"

namespace engine {
class Font;
}

namespace pexa {

class Stage {
 public:
  static float screenWidth;
  static float screenHeight;
  static int32_t frameTime;  // ms of game time per scheduler pass
  static engine::Ref<engine::GameObject> stageObj;
  static engine::Ref<Image2D> stageSp;
  static std::shared_ptr<engine::Font> baseFont;
  static std::string basePath;
  static float designWidth;
  static float designHeight;
  static float designRatio;  // device pixels per design unit
  static bool _isLandscape;
  static std::map<uint64_t, bool> baseObjDic;  // root objects that existed at start-up

  // The start-up sequence on the canvas object; once, by the game shell.
  static void SetStage(engine::GameObject* stage);
  static void ScreenAdapter();
  static bool isLandscape() { return _isLandscape; }
  static void isLandscape(bool v);
  static void RemoveCanvasScaler();
  static void InitAudio();
  static void CreateStage();
  static void SaveOriginInstanceId();
  // Drops every Timer entry, every scene root created after start-up and every screen.
  static void ClearStage();

  // Opens screen T on a new full-stage node on top of every screen.
  template <class T>
  static T* AddViewCom() {
    Image2D* root = CreateViewRoot(stageSp.Get());
    if (!root) return nullptr;
    return root->template AddComponent<T>();
  }
  static void AddChild(Sprite2D* sp);
  static void SetImgBasePath(const std::string& path) { basePath = path; }
  static void SetDefaultFont(const std::string& fontName);
  // baseFont, loading the built-in default on first use unless a default was set.
  static std::shared_ptr<engine::Font> BaseFont();

  static float width() { return designWidth; }
  static float height() { return designHeight; }
  // The pointer in stage units.
  static engine::Vec2 mousePos();
  // A world point through the main camera to stage units; (0, 0) without a camera.
  static engine::Vec2 WorldPosToStage(const engine::Vec3& pos);
  // Device pixels from the bottom-left corner to stage units, and back.
  static engine::Vec2 ScreenToStage(const engine::Vec2& px);
  static engine::Vec2 StageToScreen(const engine::Vec2& stagePos);

  // A full-stage node added to `parent` (null when there is no parent).
  static Image2D* CreateViewRoot(Sprite2D* parent);
  // Defaults again, reading the screen size anew (a fresh game in the same process).
  static void Reset();

 private:
  static bool baseFontChosen_;
};

}  // namespace pexa
