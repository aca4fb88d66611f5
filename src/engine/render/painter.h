// Puts a draw list on a window with SDL's OpenGL renderer. It uploads each texture when it is first
// drawn, and lets go of those that a new scene does not use.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/base/math.h"

struct SDL_Window;

namespace engine {

class DrawList;
class Texture;

// The largest 9:16 box in the middle of a surface, in its pixels from the top left.
struct Letterbox {
  Vec2 corner{0};
  Vec2 size{0};

  static Letterbox In(int width, int height);
  Vec2 FromView(Vec2 point) const;
  Vec2 ToView(Vec2 pixel) const;
};

struct PaintStats {
  int drawCalls = 0;  // of the last picture
  int textures = 0;
  size_t textureBytes = 0;
};

class Painter {
 public:
  // In bytes. Beyond it, the textures that have gone undrawn for longest are freed.
  static constexpr size_t kTextureBudget = 72 << 20;

  // Throws when the machine has no OpenGL.
  explicit Painter(SDL_Window* window);
  ~Painter();

  // When `sceneSerial` has changed, the textures that this list does not use are freed.
  void Paint(const DrawList& list, uint64_t sceneSerial);
  void Present();
  // What Paint drew; call it before Present.
  std::shared_ptr<Texture> ReadBack();
  // For when the graphics driver has lost them.
  void ForgetTextures();
  PaintStats Stats() const;

 private:
  class Device;
  std::unique_ptr<Device> device;
};

}  // namespace engine
