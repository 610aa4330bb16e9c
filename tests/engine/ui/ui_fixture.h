#pragma once
// A canvas on a 1000 x 2000 screen with helpers to build nodes and send the pointer, in
// canvas pixels (origin at the screen centre, y up).
#include "engine/core/input.h"
#include "engine/core/screen.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_pointer.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

class UiFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::Set(1000, 2000);
    canvas_ = engine::GameObject::Create("Canvas");
    canvas_->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::Screen::Set(750, 1334);
  }

  // A node with an image drawable; centred pivot unless told.
  engine::UiNode* Node(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size,
                       bool hit = true) {
    engine::GameObject* g = engine::GameObject::Create(name, parent ? parent : canvas_);
    auto* n = g->AddComponent<engine::UiNode>();
    n->localPosition = pos;
    n->size = size;
    g->AddComponent<engine::UiImage>()->hitTest = hit;
    return n;
  }
  engine::UiPointerHandlers* Handlers(engine::UiNode* n) {
    auto* h = n->gameObject()->GetComponent<engine::UiPointerHandlers>();
    return h ? h : n->gameObject()->AddComponent<engine::UiPointerHandlers>();
  }

  void Send(engine::InputEventType type, engine::Vec2 canvasPoint) {
    eng().input().Push(engine::InputEvent{type, engine::Canvas::CanvasToScreen(canvasPoint)});
    Frames(1);
  }
  void Down(engine::Vec2 p) { Send(engine::InputEventType::PointerDown, p); }
  void Move(engine::Vec2 p) { Send(engine::InputEventType::PointerMove, p); }
  void Up(engine::Vec2 p) { Send(engine::InputEventType::PointerUp, p); }
  void Tap(engine::Vec2 p) {
    Down(p);
    Up(p);
  }

  engine::GameObject* canvas_ = nullptr;
};

}  // namespace testing_support
