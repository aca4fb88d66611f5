#include "engine/render/screenshot.h"

#include <SDL.h>
#include <fmt/core.h>

#include <stdexcept>

#include "engine/render/draw_list.h"
#include "engine/render/picture_file.h"
#include "engine/render/scene_drawing.h"
#include "engine/render/view.h"

namespace engine {
namespace {

SDL_Window* OpenOffscreenWindow() {
  // Nothing here reads SDL's events, so it must not turn Ctrl-C into one.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_Window* window = nullptr;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    window = SDL_CreateWindow("", 0, 0, view::kWidth, view::kHeight, SDL_WINDOW_OPENGL);
  }
  if (!window) throw std::runtime_error(fmt::format("cannot draw without a display: {}", SDL_GetError()));
  return window;
}

// Never destroyed: at exit the graphics driver may already have gone.
Painter& OffscreenPainter() {
  static Painter* const painter = new Painter(OpenOffscreenWindow());
  return *painter;
}

}  // namespace

std::shared_ptr<Texture> TakePicture() {
  DrawList list;
  DrawScene(list);
  OffscreenPainter().Paint(list, SceneSerial());
  return OffscreenPainter().ReadBack();
}

PaintStats SavePicture(const std::filesystem::path& path) {
  WritePng(*TakePicture(), path);
  return OffscreenPainter().Stats();
}

}  // namespace engine
