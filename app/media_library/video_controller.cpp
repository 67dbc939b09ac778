/*
 * Runs playback from the video player's events and a per-frame update. Awake connects the
 * listeners, Start waits and then plays, and Update copies the film's position to the slider and
 * the text. A seek sets slide, pauses a running film and moves the frame; OnReadyFrame then clears
 * slide and resumes if afterPlay is set. OnVideoError sets failed_, which ends the wait in Start
 * and stops Update. OnDestroy removes the listeners and gives back the sleep setting that Awake
 * changed.
 */
#include "app/media_library/video_controller.h"

#include <cmath>

#include "app/launcher/launcher_v2.h"
#include "app/media_library/destroyer.h"
#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "fmt/format.h"

namespace app::media_library {

KL_REGISTER(VideoController)

namespace {
// Breaks seconds into clock fields: 3725 is 62 minutes and 5 seconds, so h = 1, m = 2, s = 5.
void Split(int64_t totalSeconds, int& h, int& m, int& s) {
  int64_t minutes = totalSeconds / 60;
  s = static_cast<int>(totalSeconds % 60);
  h = static_cast<int>(minutes / 60);
  m = static_cast<int>(minutes % 60);
}
std::string HourField(int h) { return h > 0 ? fmt::format("{:02}:", h) : std::string(" "); }
}  // namespace

std::string VideoController::FormatTime(int h, int m, int s, int ht, int mt, int st) {
  return fmt::format("{}{:02}:{:02} / {}{:02}:{:02}", HourField(h), m, s, HourField(ht), mt, st);
}

void VideoController::ShowLoading(bool shown) {
  if (engine::Text* l = Loading.get()) l->gameObject()->SetActive(shown);
}

void VideoController::Awake() {
  if (auto* launcher = app::launcher::LauncherV2::Instance().get())
    if (engine::GameObject* main = launcher->mainScreen.get()) main->SetActive(false);
  if (engine::VideoPlayer* p = player.get()) {
    // Seeking relies on these events, since OnReadyFrame is where a seek ends and a paused film
    // resumes.
    p->sendFrameReadyEvents = true;
    engine::Ref<VideoController> self(this);
    // The returned handles are kept so that OnDestroy can remove exactly these listeners.
    frameListener_ = p->frameReady.AddListener([self](engine::VideoPlayer* source, int64_t f) {
      if (VideoController* c = self.get()) c->OnReadyFrame(source, f);
    });
    errorListener_ = p->errorReceived.AddListener([self](engine::VideoPlayer*, std::string message) {
      if (VideoController* c = self.get()) c->OnVideoError(message);
    });
  }
  if (engine::GameObject* e = errorMessage.get()) e->SetActive(false);
  engine::Device::Platform().SetScreenSleepMode(engine::ScreenSleep::NeverSleep);
}

void VideoController::Start() {
  StartRoutine([this]() -> engine::Task<void> {
    // No time limit: a film that never prepares keeps the loading text up; one that cannot be
    // opened tells the child.
    co_await engine::WaitUntil([this] { return failed_ || (player && player->isPrepared()); });
    // An error also ends the wait, and then the film must not be started.
    if (failed_ || !player) co_return;
    player->Play();
    // Hide is white with zero alpha, so the cover turns transparent while its object stays active.
    if (engine::Image* c = cover.get()) c->color = Hide;
    ShowLoading(false);
    if (HideTimer* t = timer.get()) t->UpdateTime();
  });
}

void VideoController::OnDestroy() {
  if (engine::VideoPlayer* p = player.get()) {
    p->frameReady.RemoveListener(frameListener_);
    p->errorReceived.RemoveListener(errorListener_);
  }
  engine::Device::Platform().SetScreenSleepMode(engine::ScreenSleep::SystemSetting);
}

void VideoController::Update() {
  // After a failure the labels must stay as OnVideoError left them; the branch for an unprepared
  // film below would bring the loading text back.
  if (failed_) return;
  if (slide)
    if (HideTimer* t = timer.get()) t->UpdateTime();
  engine::VideoPlayer* p = player.get();
  engine::Slider* bar = progress.get();
  if (p && p->isPrepared()) {
    const double count = static_cast<double>(p->frameCount());
    const double rate = p->frameRate();
    // During a seek the bar is left alone, so a dragged handle is not pulled back to the old
    // position. A negative frame counts as 0, and a film without frames skips the division. Frame
    // 450 of 1800 puts the bar at 0.25.
    if (!slide && bar && count > 0) bar->SetValueWithoutNotify(static_cast<float>(std::max<int64_t>(p->frame(), 0) / count));
    // Frames divided by the frame rate give seconds: 1800 frames at 25 per second are 72 seconds,
    // split into 1 minute and 12 seconds.
    Split(static_cast<int64_t>(std::floor(count / rate)), hourstotal, minutestotal, secondstotal);
    Split(static_cast<int64_t>(std::floor(static_cast<double>(std::max<int64_t>(p->frame(), 0)) / rate)), hours, minutes,
          seconds);
  } else {
    ShowLoading(true);
  }
  // This looks at the bar and not at the film's frame, so dragging the handle to 0.98 or beyond
  // also ends playback. With 1800 frames the mark lies at about frame 1764.
  if (bar && bar->value() >= 0.98f) Endofplayback();
  if (engine::Text* t = txtcur.get()) t->setText(FormatTime(hours, minutes, seconds, hourstotal, minutestotal, secondstotal));
}

void VideoController::OnVideoError(const std::string& message) {
  engine::Log::Errorf("VideoController: the film cannot be played: {}", message);
  // failed_ releases the routine in Start, and isBlocked makes the pointer handlers return at
  // once.
  failed_ = true;
  isBlocked = true;
  ShowLoading(false);
  if (engine::Text* t = txtcur.get()) t->gameObject()->SetActive(false);
  // The controls stay away; the close button stays up, the one way on.
  if (HideTimer* t = timer.get()) {
    t->setEnabled(false);
    for (const auto& child : t->gameObject()->children())
      if (child.get() != closeButton.get()) child->SetActive(false);
  }
  // The loop above only spares the button; this brings it up if it was already hidden when the
  // error came.
  if (engine::GameObject* c = closeButton.get()) c->SetActive(true);
  if (engine::GameObject* e = errorMessage.get()) e->SetActive(true);
}

void VideoController::Endofplayback() {
  // Update calls this on each frame past the mark, so only the first call may start the closing
  // routine.
  if (closing_) return;
  closing_ = true;
  // The routine stops with the player, so a close still pending when it goes is dropped.
  StartRoutine([this]() -> engine::Task<void> {
    co_await engine::WaitForSeconds(1);
    // A Destroyer on the same object takes over the removal; without one the object is destroyed
    // directly.
    if (auto* d = GetComponent<Destroyer>()) d->ACTIVATEDESTROYER();
    else engine::Destroy(gameObject());
  });
}

void VideoController::OnPointerDown() {
  if (isBlocked) return;
  // afterPlay is set only if the film was running, so a film that was already paused stays paused
  // after the drag.
  if (engine::VideoPlayer* p = player.get(); p && p->isPlaying()) {
    p->Pause();
    afterPlay = true;
  }
  slide = true;
}

void VideoController::OnPointerUp() {
  if (isBlocked) return;
  // The seek happens once, on release, and not for each position the handle passes.
  GotoNextFrame();
}

void VideoController::GotoNextFrame() {
  ShowLoading(true);
  engine::VideoPlayer* p = player.get();
  engine::Slider* bar = progress.get();
  if (!p || !bar) return;
  // The bar's value is a share of the whole film: 0.5 of 1800 frames is frame 900.
  frame = bar->value() * static_cast<float>(p->frameCount());
  p->setFrame(static_cast<int64_t>(frame));
}

void VideoController::NextOrPrevious(int timePerSec) {
  slide = true;
  engine::VideoPlayer* p = player.get();
  if (!p) return;
  if (p->isPlaying()) {
    // A second skip made before the first has finished finds the film paused and leaves afterPlay
    // set, so playback still resumes.
    afterPlay = true;
    p->Pause();
  }
  ShowLoading(true);
  // The step is relative to the current frame: at 25 frames per second, -10 moves back 250 frames.
  p->setFrame(p->frame() + static_cast<int64_t>(p->frameRate() * timePerSec));
}

void VideoController::OnReadyFrame(engine::VideoPlayer*, int64_t) {
  slide = false;
  ShowLoading(false);
  if (afterPlay)
    if (engine::VideoPlayer* p = player.get()) p->Play();
  // Cleared so that later frames of ordinary playback, which also come through here, do not call
  // Play again.
  afterPlay = false;
}

void VideoController::Reflect(engine::Reflector<VideoController>& r) {
  r.Field("isBlocked", &VideoController::isBlocked)
      .Field("timer", &VideoController::timer)
      .Field("cover", &VideoController::cover)
      .Field("player", &VideoController::player)
      .Field("Loading", &VideoController::Loading)
      .Field("txtcur", &VideoController::txtcur)
      .Field("progress", &VideoController::progress)
      .Field("errorMessage", &VideoController::errorMessage)
      .Field("closeButton", &VideoController::closeButton);
  r.Method("Blocking", &VideoController::Blocking);
  r.Method("NextOrPrevious", &VideoController::NextOrPrevious);
  r.Method("OnPointerDown", &VideoController::OnPointerDown);
  r.Method("OnPointerUp", &VideoController::OnPointerUp);
  r.Method("GotoNextFrame", &VideoController::GotoNextFrame);
  r.Method("Endofplayback", &VideoController::Endofplayback);
}

}  // namespace app::media_library
