#pragma once
// The full-screen player: waits until the film is prepared, plays it, drives the slider and
// the time text, seeks by slider or by seconds (resuming when the sought picture is there),
// keeps the screen awake and closes itself a second after 98 % of the film. A film that cannot
// be opened or decoded says so in the child's language, with the close button left up.
#include <cstdint>
#include <string>

#include "app/media_library/hide_timer.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"

namespace app::media_library {

class VideoController : public engine::Behaviour {
  KL_COMPONENT(VideoController, engine::Behaviour)

 public:
  bool isBlocked = false;
  engine::Ref<HideTimer> timer;
  engine::Ref<engine::Image> cover;
  engine::Ref<engine::VideoPlayer> player;
  engine::Ref<engine::Text> Loading;
  engine::Ref<engine::Text> txtcur;
  engine::Ref<engine::Slider> progress;
  engine::Ref<engine::GameObject> errorMessage;  // shown when the film cannot be played
  engine::Ref<engine::GameObject> closeButton;   // kept up after a failure
  bool slide = false;
  int minutes = 0, hours = 0, seconds = 0, minutestotal = 0, hourstotal = 0, secondstotal = 0;
  float frame = 0;
  bool afterPlay = false;
  static constexpr engine::Color Hide{1, 1, 1, 0};

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Blocking(bool block) { isBlocked = block; }
  void NextOrPrevious(int timePerSec);
  void OnPointerDown();
  void OnPointerUp();
  void GotoNextFrame();
  void Endofplayback();
  void OnReadyFrame(engine::VideoPlayer* source, int64_t frameIndex);
  void OnVideoError(const std::string& message);
  bool failed() const { return failed_; }

  // " 03:25 /  45:10": an hour field is "hh:" above zero and one blank at zero.
  static std::string FormatTime(int h, int m, int s, int ht, int mt, int st);

  static void Reflect(engine::Reflector<VideoController>& r);

 private:
  void ShowLoading(bool shown);
  uint64_t frameListener_ = 0;
  uint64_t errorListener_ = 0;
  bool closing_ = false;
  bool failed_ = false;
};

}  // namespace app::media_library
