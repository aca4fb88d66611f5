/*
 * Runs the game in an SDL window. Each turn of Play sleeps until the next frame is due, passes the
 * waiting events to Handle, steps the due frames and shows a picture if `dozing` finds one due.
 * Handle turns keys and mouse into InputFeed calls and a change of focus into SetPaused, after
 * which Play stays in WaitWhilePaused until the focus returns. `shown` holds the fingerprint of
 * the last painted picture, and resetting it makes the next Show paint.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <fmt/core.h>

#include <ctime>
#include <stdexcept>
#include <thread>

#include "engine/input/input.h"
#include "engine/platform/frame_pacer.h"
#include "engine/render/scene_drawing.h"
#include "engine/render/view.h"
#include "engine/scene/run.h"
#include "engine/time/calendar.h"
#include "engine/time/countdown.h"

namespace engine {
namespace {

constexpr int kMouseFinger = 0;
// Leaves room for the title bar.
constexpr float kShareOfDesktop = 0.92f;
constexpr int kSmallestFraction = 4;

Vec2 FirstSize() {
  // The view's own size stands in if SDL cannot tell the desktop's.
  SDL_Rect desktop{0, 0, view::kWidth, view::kHeight};
  SDL_GetDisplayUsableBounds(0, &desktop);
  // A usable height of 1000 gives a window 920 high, and the letterbox then finds the width.
  const int height = std::min(view::kHeight, static_cast<int>(desktop.h * kShareOfDesktop));
  return Letterbox::In(desktop.w, height).size;
}

// An offscreen driver is refused only if no hint asked for a driver, so it can still be chosen on
// purpose.
SDL_Window* Open(const std::string& title) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(fmt::format("cannot open a window: {}", SDL_GetError()));
  }
  // Without a display SDL falls back on a driver that shows nothing.
  if (SDL_GetCurrentVideoDriver() == std::string_view("offscreen") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    throw std::runtime_error("cannot open a window: there is no display");
  }
  const glm::ivec2 size = FirstSize();
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) throw std::runtime_error(fmt::format("cannot open a window: {}", SDL_GetError()));
  SDL_SetWindowMinimumSize(window, view::kWidth / kSmallestFraction, view::kHeight / kSmallestFraction);
  return window;
}

void Paste() {
  char* text = SDL_GetClipboardText();
  // The text belongs to SDL and is copied before it is freed.
  std::string line = text;
  SDL_free(text);
  // Control characters go, so a pasted line break does not act as Return. Taken as unsigned, the
  // bytes of UTF-8 letters lie above the space and stay.
  std::erase_if(line, [](unsigned char character) { return character < ' '; });
  InputFeed::Type(line);
}

void HandleKeyDown(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_ESCAPE:
      // A held key repeats, but counts as one press of the back key until it is let go.
      if (!key.repeat) InputFeed::BackDown();
      break;
    case SDLK_BACKSPACE:
      InputFeed::Type("\b");
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      InputFeed::Type("\n");
      break;
    case SDLK_v:
      if (key.keysym.mod & KMOD_CTRL) Paste();
      break;
  }
}

// Input methods stay out of the way until a text field has the focus.
void OfferKeyboard() {
  // Acts only when the wish and SDL's state differ, as this is asked on every turn of the loop.
  if (Input::WantsText() == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  Input::WantsText() ? SDL_StartTextInput() : SDL_StopTextInput();
}

void StepFrame(Run& run) {
  Calendar::SetFromSystemClock();
  run.Step();
}

}  // namespace

void Window::Closer::operator()(SDL_Window* window) const {
  // Undoes Open in the opposite order: the window goes before the video system that it came from.
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The painter is built on the window and declared after it, so it is also destroyed first, while
// the window still exists.
Window::Window(const std::string& title) : window(Open(title)), painter(window.get()) {}

Window::~Window() = default;

void Window::Play(Run& run) {
  FramePacer pacer(FramePacer::Clock::now());
  while (!closed && !Run::WantsToQuit()) {
    std::this_thread::sleep_until(pacer.NextFrame());
    for (SDL_Event event; SDL_PollEvent(&event);)
      Handle(event, run);

    // A pause also gets this turn, so that its menu is on screen while the game waits.
    const int frames = pacer.TakeDueFrames(FramePacer::Clock::now());
    // The frames that a stall left out were never stepped, so countdowns are told of their time
    // here.
    Countdown::Skip(pacer.TakeSkipped().count());
    for (int frame = 0; frame < frames && !Run::WantsToQuit(); ++frame)
      StepFrame(run);
    OfferKeyboard();
    if (IsPictureDue()) Show();

    if (paused) {
      const FramePacer::Clock::time_point pausedAt = FramePacer::Clock::now();
      WaitWhilePaused(run);
      // A fresh pacer keeps the pause from looking like a stall, which would run five frames at
      // once and book the rest as skipped. Its next frame is due at the moment it was made, so the
      // difference below is the length of the pause.
      pacer = FramePacer(FramePacer::Clock::now());
      Countdown::Skip(std::chrono::duration<double>(pacer.NextFrame() - pausedAt).count());
    }
  }
}

void Window::WaitWhilePaused(Run& run) {
  // Waits without polling, and ends when Handle clears `paused`, on closing or quitting, or when
  // SDL reports an error.
  for (SDL_Event event; paused && !closed && !Run::WantsToQuit() && SDL_WaitEvent(&event);) {
    Handle(event, run);
    // HandleWindowEvent has just reset `shown`, so this repaints a window that was resized or
    // uncovered during the pause.
    if (event.type == SDL_WINDOWEVENT) Show();
  }
}

bool Window::IsPictureDue() const {
  return dozing.IsPictureDue(Clock::now(), mouseDown, Run::IsAwake());
}

void Window::Show() {
  DrawScene(drawList);
  // A screen that stands still costs the graphics card nothing.
  const size_t fingerprint = drawList.Fingerprint();
  if (shown == fingerprint) return;
  shown = fingerprint;
  const Clock::time_point at = Clock::now();
  // std::clock counts the processor time of the process, so waiting for the display in Present is
  // hardly charged to the picture.
  const std::clock_t before = std::clock();
  painter.Paint(drawList, SceneSerial());
  painter.Present();
  dozing.Painted(at,
                 std::chrono::duration<double>(static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC));
}

void Window::Handle(const SDL_Event& event, Run& run) {
  dozing.Heard(Clock::now());
  switch (event.type) {
    case SDL_QUIT:
      closed = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event, run);
      break;
    case SDL_RENDER_DEVICE_RESET:
      // After a reset the textures on the device are lost, and the picture has to be painted again
      // even if it is the same.
      painter.ForgetTextures();
      shown.reset();
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key);
      break;
    case SDL_KEYUP:
      if (event.key.keysym.sym == SDLK_ESCAPE) InputFeed::BackUp();
      break;
    case SDL_TEXTINPUT:
      InputFeed::Type(event.text.text);
      break;
    default:
      if (!paused) HandleMouse(event);
  }
}

void Window::HandleWindowEvent(const SDL_Event& event, Run& run) {
  shown.reset();
  if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetPaused(true, run);
  if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetPaused(false, run);
}

void Window::HandleMouse(const SDL_Event& event) {
  const bool isLeft = event.button.button == SDL_BUTTON_LEFT;
  if (event.type == SDL_MOUSEBUTTONDOWN && isLeft) {
    mouseDown = true;
    InputFeed::FingerDown(kMouseFinger, ToScreen(event.button.x, event.button.y));
  } else if (event.type == SDL_MOUSEBUTTONUP && isLeft && mouseDown) {
    mouseDown = false;
    InputFeed::FingerUp(kMouseFinger, ToScreen(event.button.x, event.button.y));
  } else if (event.type == SDL_MOUSEMOTION && mouseDown) {
    InputFeed::FingerMove(kMouseFinger, ToScreen(event.motion.x, event.motion.y));
  } else if (event.type == SDL_MOUSEWHEEL) {
    InputFeed::Wheel(ToScreen(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY);
  }
}

void Window::SetPaused(bool pause, Run& run) {
  if (paused == pause) return;
  paused = pause;
  if (pause) {
    // The release may go to another window, so the finger is lifted here.
    mouseDown = false;
    InputFeed::CancelFingers();
  }
  // No frame set the calendar during a pause, so it is brought up to date before the run hears of
  // the change.
  Calendar::SetFromSystemClock();
  run.SetPaused(pause);
}

// A finger cannot leave the screen, so the bars count as its edge.
Vec2 Window::ToScreen(int x, int y) const {
  int width = 0;
  int height = 0;
  // Mouse events come in window coordinates, which can differ from pixels on a high-DPI display,
  // so the window's size is the one that fits them.
  SDL_GetWindowSize(window.get(), &width, &height);
  const Vec2 inView = Letterbox::In(width, height).ToView(Vec2(x, y));
  return glm::clamp(inView, view::Area().min, view::Area().max) * view::kPixelsPerUnit;
}

}  // namespace engine
