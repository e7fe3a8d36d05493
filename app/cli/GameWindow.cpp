/*
 * Joins the window, its input, the two renderers and the sound output into one object that is
 * driven frame by frame. Real events and a script's synthetic ones take the same path: the
 * script's are pushed to the window and then polled into the host's input. Drawing reads the host,
 * while sound reads the mixer's events and is left out when no device could be opened.
 */
#include "app/cli/GameWindow.h"

#include <exception>

#include "platform/engine/Host.h"
#include "platform/log/Logging.h"
#include "platform/window/Screenshot.h"

namespace tessera {
namespace {

window::GlWindow::Options StartOptions() {
    const window::Size size = window::FitToDisplay(GameWindow::kStartSize);
    return {.title = "Tessera", .width = size.width, .height = size.height};
}

}  // namespace

// Members are initialized in the order the header declares them, so window_ must stay ahead of
// input_ and synthetic_, which take its SDL window.
GameWindow::GameWindow(engine::Host& host, const std::filesystem::path& resourceDirectory)
    : host_(host),
      window_(StartOptions()),
      input_(window_.sdlWindow(), host.input(), host.screen()),
      synthetic_(window_.sdlWindow()),
      scene_(resourceDirectory / "art"),
      ui_(resourceDirectory / "art") {
    // A failure here leaves sound_ empty, which Play checks; a failure in the initializers above
    // still ends construction.
    try {
        sound_.emplace(resourceDirectory / "sounds");
    } catch (const std::exception& error) {
        logging::GetLogger("tessera.GameWindow").Warn("No sound device, playing silent: {}", error.what());
    }
}

void GameWindow::Draw() {
    scene_.Draw(host_, window_.width(), window_.height());
    ui_.Draw(host_, window_.width(), window_.height());
}

void GameWindow::Play(const audio::Mixer& mixer) {
    if (sound_) {
        sound_->Play(mixer);
    }
}

// Pushed input is taken at once, so that it reaches the frame that is beginning.
void GameWindow::PushPointer(engine::PointerEventType type, math::Vector2 screenPixels) {
    synthetic_.PushPointer(type, screenPixels);
    PollEvents();
}

void GameWindow::PushBackKey() {
    synthetic_.PushKey(SDL_SCANCODE_ESCAPE);
    PollEvents();
}

void GameWindow::PushKeyDown(engine::KeyCode key) {
    switch (key) {
        case engine::KeyCode::Space:
            synthetic_.PushKey(SDL_SCANCODE_SPACE);
            break;
        // Count is no real key, so nothing is pushed and there is nothing to poll.
        case engine::KeyCode::Count:
            return;
    }
    PollEvents();
}

void GameWindow::PushText(std::string_view text) {
    synthetic_.PushText(text);
    PollEvents();
}

void GameWindow::SaveScreenshot(const std::filesystem::path& file) {
    window::SaveScreenshot(window_, file);
    logging::GetLogger("tessera.GameWindow").Info("Screenshot written: {}", file.string());
}

}  // namespace tessera
