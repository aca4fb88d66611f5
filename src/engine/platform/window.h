// The game's window. It shows the 720 x 1280 screen letterboxed at any size, steps the run sixty times a
// second whatever the display does, and plays the part of a phone: the mouse is a finger, Escape is the
// back key, and while another window has the focus the game is paused and no frames run.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/dozing.h"
#include "engine/render/draw_list.h"
#include "engine/render/painter.h"

union SDL_Event;

namespace engine {

class Run;

class Window {
 public:
  // Throws when there is no display or no OpenGL.
  explicit Window(const std::string& title);
  ~Window();

  // Until the window is closed or the game quits.
  void Play(Run& run);

 private:
  using Clock = MachineClock;

  struct Closer {
    void operator()(SDL_Window* window) const;
  };

  void Handle(const SDL_Event& event, Run& run);
  void HandleWindowEvent(const SDL_Event& event, Run& run);
  void HandleMouse(const SDL_Event& event);
  void SetPaused(bool pause, Run& run);
  void WaitWhilePaused(Run& run);
  bool IsPictureDue() const;
  void Show();
  Vec2 ToScreen(int x, int y) const;

  std::unique_ptr<SDL_Window, Closer> window;
  Painter painter;
  DrawList drawList;
  // Of the picture in the window; absent when the window must be painted again.
  std::optional<size_t> shown;
  Dozing dozing{Clock::now()};
  bool closed = false;
  bool paused = false;
  bool mouseDown = false;
};

}  // namespace engine
