// Every scene of the build list and every window, in each language and at each screen shape,
// checked from the laid-out UI and the desktop picture: no two shown texts or buttons overlap
// (unless one holds the other or the content marks the overlap), every text fits its box without
// breaking a word and is not empty, text keeps 4.5:1 contrast on what is drawn behind it, and
// every button is a finger's size and wholly on the screen. One test per scene and shape, so
// ctest spreads them over its jobs.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/localization/localizable_target.h"
#include "core/localization/localization.h"
#include "core/shell/side_screen.h"
#include "core/shell/window_creator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/rect_transform.h"
#include "engine/desktop/desktop_host.h"
#include "engine/image/bitmap.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_overlap.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "tests/e2e/road_fixture.h"
#include "tests/support/source_dir.h"

// Mesa's GL driver keeps allocations until process exit; they are not ours to free.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using core::localization::Locale;

struct Shape {
  const char* name;
  int width;
  int height;
};
constexpr Shape kShapes[] = {{"16x9", 1280, 720}, {"19_5x9", 1560, 720}, {"4x3", 960, 720}};

struct Case {
  std::string scene;
  Shape shape;
};

std::vector<std::string> BuildScenes() {
  std::ifstream in(std::string(KL_SOURCE_DIR) + "/content/build.json");
  std::vector<std::string> names;
  try {
    const nlohmann::json j = nlohmann::json::parse(in);
    for (const auto& s : j.at("scenes")) {
      std::string path = s.get<std::string>();
      std::string name = std::filesystem::path(path).filename().string();
      names.push_back(name.substr(0, name.find(".scene.json")));
    }
  } catch (const std::exception& e) {
    ADD_FAILURE() << "build.json: " << e.what();
  }
  return names;
}

std::vector<Case> Cases() {
  std::vector<Case> out;
  for (const std::string& s : BuildScenes())
    for (const Shape& shape : kShapes) out.push_back({s, shape});
  return out;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.scene << " at " << c.shape.name; }

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string n = info.param.scene + "_" + info.param.shape.name;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels, origin bottom-left
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
  bool empty() const { return w() <= 0 || h() <= 0; }
};
Box Intersect(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
bool Contains(const Box& outer, const Box& inner) {
  return outer.x0 <= inner.x0 + 0.5f && outer.y0 <= inner.y0 + 0.5f && outer.x1 >= inner.x1 - 0.5f &&
         outer.y1 >= inner.y1 - 0.5f;
}
Box BoxOf(const engine::RectTransform* rt) {
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const auto& p : c) {
    b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

std::string PathOf(const engine::GameObject* g) {
  std::string p = g->name();
  for (const engine::GameObject* q = g->parent(); q; q = q->parent()) p = q->name() + "/" + p;
  return p;
}
bool Holds(const engine::GameObject* outer, const engine::GameObject* inner) {
  for (const engine::GameObject* q = inner; q; q = q->parent())
    if (q == outer) return true;
  return false;
}
bool MarkedOverlap(const engine::GameObject* g) {
  for (const engine::GameObject* q = g; q; q = q->parent())
    if (q->GetComponent<engine::LayoutOverlap>()) return true;
  return false;
}
bool Localized(const engine::GameObject* g) {
  for (engine::Component* c : g->GetComponents<engine::Component>())
    if (dynamic_cast<const core::localization::ILocalizableTarget*>(c)) return true;
  return false;
}

// The renderer's own font, measured as it draws: SDL_ttf's wrapped picture at the pixel size.
class Font {
 public:
  Font() {
    if (!TTF_WasInit()) TTF_Init();
  }
  ~Font() { Close(); }
  // Before SDL_ttf is shut down with the window.
  void Close() {
    for (auto& [size, f] : fonts_)
      if (f) TTF_CloseFont(f);
    fonts_.clear();
  }
  TTF_Font* At(int px) {
    auto it = fonts_.find(px);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(engine::kDefaultFontFile, px);
    fonts_[px] = f;
    return f;
  }
  // Width and height of the drawn picture (0, 0 when nothing is drawn).
  std::pair<int, int> Picture(const std::string& s, int px, int wrap, int align) {
    TTF_Font* f = At(px);
    if (!f || s.empty()) return {0, 0};
    TTF_SetFontWrappedAlign(f, align == 1 ? TTF_WRAPPED_ALIGN_CENTER : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{0, 0, 0, 255}, Uint32(wrap));
    if (!surface) return {0, 0};
    std::pair<int, int> size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
  }
  int Width(const std::string& s, int px) {
    int w = 0, h = 0;
    TTF_Font* f = At(px);
    if (f) TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return w;
  }

 private:
  std::map<int, TTF_Font*> fonts_;
};

double Luminance(double r, double g, double b) {
  auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double Contrast(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

constexpr float kOverlapPx = 3;        // edges that touch are not an overlap
constexpr float kFitSlackPx = 2;       // rounding of the text picture
constexpr float kMinButtonRef = 108;   // 48 dp on the 1920x1080 reference canvas
constexpr double kMinContrast = 4.5;   // WCAG AA
constexpr double kLowContrastShare = 0.2;  // of the pixels behind a text
constexpr float kCoverAlpha = 0.85f;   // an image this opaque drawn over a text hides it
constexpr float kShadeAlpha = 0.3f;    // a shade that takes the taps puts what is below out of play

// An image drawn opaque enough to hide what lies under it.
struct Cover {
  Box box;
  size_t order = 0;
  engine::Ref<engine::GameObject> object;
};

struct Element {
  engine::Ref<engine::GameObject> object;
  Box box;
  size_t order = 0;  // draw order over all screen canvases
  bool text = false;
  bool button = false;
  engine::Ref<engine::Text> label;
  bool hidden = false;  // covered by something opaque drawn later
  bool inactive = false;    // in a control that takes no press now (WCAG leaves its contrast free)
  Box whole;                // a button's own box, before a mask or scroll view clips it
};

// Whether scrolling brings all of a button its viewport clips into view: on the axes its
// nearest scroll view scrolls, it lies in the content and is no larger than the view; on the
// others it lies in the view.
bool ScrollsIntoView(const Element& a) {
  engine::GameObject* g = a.object.get();
  engine::ScrollRect* scroll = g && g->parent() ? g->parent()->GetComponentInParent<engine::ScrollRect>() : nullptr;
  if (!scroll || !scroll->isActiveAndEnabled() || !scroll->content) return false;
  auto* own = dynamic_cast<engine::RectTransform*>(scroll->transform());
  const engine::RectTransform* vp = scroll->viewport ? scroll->viewport.get() : own;
  if (!vp) return false;
  const Box view = BoxOf(vp), content = BoxOf(scroll->content.get());
  const Box& b = a.whole;
  const bool inX = scroll->horizontal ? b.x0 >= content.x0 - 1 && b.x1 <= content.x1 + 1 && b.w() <= view.w() + 1
                                      : b.x0 >= view.x0 - 1 && b.x1 <= view.x1 + 1;
  const bool inY = scroll->vertical ? b.y0 >= content.y0 - 1 && b.y1 <= content.y1 + 1 && b.h() <= view.h() + 1
                                    : b.y0 >= view.y0 - 1 && b.y1 <= view.y1 + 1;
  return inX && inY;
}

class LayoutCheck : public e2e::RoadFixture, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::DesktopOptions o;
    o.width = GetParam().shape.width;
    o.height = GetParam().shape.height;
    o.hidden = true;
    o.vsync = false;
    opened_ = desktop_.Open(o);
    ASSERT_TRUE(opened_) << "no offscreen video with OpenGL 3.3 here: the contrast needs pictures";
    dir_ = std::filesystem::path(KL_SCREENSHOT_DIR).parent_path() / "layout" / CaseName({GetParam(), 0});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    font_.Close();
    if (opened_) desktop_.Close();
    RoadFixture::TearDown();
  }
  void Frame() override { desktop_.RunFrame(1.0 / 60, false); }

  // Every view the scene shows, each checked in the current language.
  void CheckScene(Locale locale) {
    locale_ = locale;
    core::localization::Localization::Instance().ChangeLocale(locale);
    core::localization::Localization::Instance().SaveCurrentLanguage();
    const std::string& scene = GetParam().scene;
    if (scene == "Start") return StartViews();
    engine::AsyncOperationPtr load = engine::SceneManager::LoadSceneAsync(scene);
    if (!load || !PumpUntil([&load, &scene] { return load->isDone && ActiveScene() == scene; }, 600)) {
      ADD_FAILURE() << scene << " did not open";
      return;
    }
    WaitForCover();
    Frames(60);  // intros slide in
    Inspect("shown");
    if (scene == "Launcher2020") LauncherViews();
    WindowViews();
  }

  // The opening cover, where the scene has one, has faded out.
  void WaitForCover() {
    if (InActiveScene<core::shell::OnSceneOpenning>()) WaitForTheCover();
    else Frames(60);
  }

  void StartViews() {
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    engine::AsyncOperationPtr load = engine::SceneManager::LoadSceneAsync(0);
    if (!load || !PumpUntil([&load] { return load->isDone && Gate() != nullptr; }, 60))
      return void(ADD_FAILURE() << "no start gate");
    WaitForCover();
    Frames(10);
    Inspect("no_connection");
    engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    if (!PumpUntil([] { return Gate() && Gate()->stage() == Stage::SignInPages; }))
      return void(ADD_FAILURE() << "the gate never reached the sign-in pages");
    Frames(10);
    Inspect("terms_of_use");
    engine::GameObject* terms = StartUi("Terms Of Use Page");
    engine::GameObject* language = StartUi("Language Page");
    if (terms) terms->SetActive(false);
    if (language) language->SetActive(true);
    Frames(10);
    Inspect("language");
    if (language) language->SetActive(false);
    const char* pages[] = {"Quick Registration Page", "Login Page", "Registration Page", "Sub Registration Page"};
    for (const char* page : pages) {
      for (const char* other : pages)
        if (auto* g = StartUi(std::string("Sign-in Pages/") + other)) g->SetActive(std::string(other) == page);
      Frames(10);
      std::string view = page;
      std::replace(view.begin(), view.end(), ' ', '_');
      Inspect(view);
    }
    for (const char* page : pages)
      if (auto* g = StartUi(std::string("Sign-in Pages/") + page)) g->SetActive(false);
    if (auto* update = StartUi("Update Page")) {
      update->SetActive(true);
      Frames(10);
      Inspect("update");
      update->SetActive(false);
    }
  }

  void LauncherViews() {
    const std::string main = "Launcher Canvas/Launcher/Main Screen/";
    if (auto* grade = engine::GameObject::Find(main + "Up Menu/Grade 1")) {
      Tap(grade);
      Frames(30);
      Inspect("categories");
      if (CategoryTile(e2e::kMathCategoryId)) {
        Tap(CategoryTile(e2e::kMathCategoryId));
        Frames(30);
        Inspect("lessons");
      }
    }
    if (auto* menu = engine::GameObject::Find(main + "Top Block/Menu Button")) {
      Tap(menu);
      Frames(90);  // it slides in
      Inspect("side_menu");
      if (auto* settings = engine::GameObject::Find("Launcher Canvas/Side Screen/Panel/Settings Button")) {
        Tap(settings);
        Frames(10);
        Inspect("settings");
        if (auto* quality = engine::GameObject::Find("Launcher Canvas/Side Screen/Settings Page/Panel/Quality Button")) {
          Tap(quality);
          Frames(10);
          Inspect("settings_battery");
        }
        if (auto* close = engine::GameObject::Find("Launcher Canvas/Side Screen/Settings Page/Panel/Close Button")) {
          Tap(close);
          Frames(200);
        }
      }
    }
  }

  // Every window each of the scene's window creators opens by name.
  void WindowViews() {
    std::vector<engine::Ref<core::shell::WindowCreator>> creators;
    for (auto* c : engine::GameObject::FindObjectsOfType<core::shell::WindowCreator>())
      creators.push_back(engine::Ref<core::shell::WindowCreator>(c));
    for (auto& creator : creators)
      if (creator) WindowsOf(creator);
  }
  void WindowsOf(engine::Ref<core::shell::WindowCreator> creator) {
    const std::filesystem::path folder = std::filesystem::path(KL_SOURCE_DIR) / "content/Resources" / creator->path;
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(folder)) {
      const std::string file = f.path().filename().string();
      if (file.ends_with(".prefab.json")) names.push_back(file.substr(0, file.size() - 12));
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      if (!creator) return;
      engine::Ref<engine::GameObject> window(creator->CreateWindow(name));
      if (!window) {
        ADD_FAILURE() << "window " << name << " did not open";
        continue;
      }
      Frames(60);
      std::string view = "window_" + name;
      std::replace(view.begin(), view.end(), ' ', '_');
      Inspect(view);
      if (window) engine::Destroy(window.get());
      Frames(5);
    }
  }

  // The laid-out UI of the shown screen canvases, then its picture.
  void Inspect(const std::string& view) {
    // No finger rests on the page: nothing is drawn in its hover tint.
    engine::InputFeed::SetPointerPosition({-500, -500});
    desktop_.RunFrame(1.0 / 60, false);
    desktop_.RunFrame(1.0 / 60, true);  // laid out and drawn once
    const int W = engine::Screen::width(), H = engine::Screen::height();
    std::vector<Element> els;
    std::vector<Cover> covers;
    std::vector<engine::Canvas*> roots;
    for (engine::Canvas* c : engine::GameObject::FindObjectsOfType<engine::Canvas>())
      if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    size_t order = 0;
    for (engine::Canvas* c : roots) {
      if (c->renderMode == engine::RenderMode::WorldSpace) continue;  // seen through the camera, not laid out on the screen
      // Nothing clips at the screen's edge: what lies past it is a finding, not hidden.
      Collect(c->gameObject(), Box{-1e6f, -1e6f, 1e6f, 1e6f}, els, covers, order);
    }
    for (Element& e : els)
      for (const Cover& c : covers)
        if (c.order > e.order && Contains(c.box, e.box)) {
          e.hidden = true;
          break;
        }
    std::erase_if(els, [](const Element& e) { return e.hidden; });
    // Where a and b meet under something drawn after a and no later than b that is not b's own
    // picture (b's window over a), a does not show there.
    auto coveredBetween = [&covers](const Element& a, const Element& b, const Box& x) {
      const Element& lo = a.order < b.order ? a : b;
      const Element& hi = a.order < b.order ? b : a;
      for (const Cover& c : covers)
        if (c.order > lo.order && c.order <= hi.order && !Holds(hi.object.get(), c.object.get()) && Contains(c.box, x))
          return true;
      return false;
    };

    const std::string where = LocaleName() + " " + view;
    auto report = [&](const std::string& what) { findings_.push_back(where + ": " + what); };
    for (size_t i = 0; i < els.size(); ++i) {
      const Element& a = els[i];
      if (a.button) {
        const float ref = 1080.f / float(H);
        // One its viewport clips is whole once scrolled to: judged by its own size, and by the
        // part shown being on the screen.
        const bool clipped = a.box.w() < a.whole.w() - 1 || a.box.h() < a.whole.h() - 1;
        const bool scrolls = clipped && ScrollsIntoView(a);
        const Box& sized = scrolls ? a.whole : a.box;
        if (std::string(GetParam().shape.name) == "16x9" && std::min(sized.w(), sized.h()) * ref < kMinButtonRef - 0.5f)
          report("button " + PathOf(a.object.get()) + " is " + Size(sized, ref) + " on the reference canvas, under 48 dp");
        if (a.box.x0 < -1 || a.box.y0 < -1 || a.box.x1 > float(W) + 1 || a.box.y1 > float(H) + 1 || (clipped && !scrolls))
          report("button " + PathOf(a.object.get()) + " is not wholly on the screen");
      }
      for (size_t j = i + 1; j < els.size(); ++j) {
        const Element& b = els[j];
        if (Holds(a.object.get(), b.object.get()) || Holds(b.object.get(), a.object.get())) continue;
        if (MarkedOverlap(a.object.get()) || MarkedOverlap(b.object.get())) continue;
        const Box x = Intersect(a.box, b.box);
        if (x.w() > kOverlapPx && x.h() > kOverlapPx && !coveredBetween(a, b, x))
          report(Kind(a) + " " + PathOf(a.object.get()) + " overlaps " + Kind(b) + " " + PathOf(b.object.get()));
      }
    }
    for (const std::string& f : textFindings_) report(f);
    textFindings_.clear();
    CheckContrast(els, covers, report);
    desktop_.RenderToPng((dir_ / (LocaleName() + "_" + view + ".png")).string());
  }

  void Collect(engine::GameObject* g, Box clip, std::vector<Element>& els, std::vector<Cover>& hiders,
               size_t& order) {
    if (!g->activeInHierarchy()) return;
    auto* rt = dynamic_cast<engine::RectTransform*>(g->transform());
    if (!rt) return;
    const Box box = BoxOf(rt);
    bool drawn = false;
    for (engine::Graphic* gr : g->GetComponents<engine::Graphic>()) {
      if (!gr->isActiveAndEnabled()) continue;
      auto* cr = gr->GetComponent<engine::CanvasRenderer>();
      if (cr && cr->cull) continue;
      const float alpha = gr->EffectiveAlpha() * gr->tint().a;
      if (alpha <= 0.02f) continue;
      ++order;
      if (auto* t = dynamic_cast<engine::Text*>(gr)) {
        Box ink = Intersect(InkBox(*t, box), clip);
        if (ink.empty()) continue;
        Element e;
        e.object = engine::Ref<engine::GameObject>(g);
        e.box = ink;
        e.order = order;
        e.text = true;
        e.label = engine::Ref<engine::Text>(t);
        for (const engine::GameObject* q = g; q; q = q->parent())
          if (auto* s = q->GetComponent<engine::Selectable>()) {
            e.inactive = !s->interactable() || !s->isActiveAndEnabled();
            break;
          }
        els.push_back(e);
        drawn = true;
      } else if (auto* img = dynamic_cast<engine::Image*>(gr)) {
        drawn = true;
        // Drawn over what lies below: opaque, or a shade that takes the taps (a window's backdrop).
        const bool hides = alpha >= kCoverAlpha || (gr->raycastTarget && alpha >= kShadeAlpha);
        if (hides && !Intersect(box, clip).empty()) hiders.push_back({Intersect(box, clip), order, engine::Ref<engine::GameObject>(g)});
        (void)img;
      } else {
        drawn = true;
      }
    }
    auto* sel = g->GetComponent<engine::Selectable>();
    const size_t selfOrder = order;
    const size_t firstChild = els.size();
    if (auto* scroll = g->GetComponent<engine::ScrollRect>()) {
      engine::RectTransform* vp = scroll->viewport ? scroll->viewport.get() : rt;
      clip = Intersect(clip, BoxOf(vp));
    }
    // What a mask clips is not drawn.
    for (engine::RectMask2D* m : g->GetComponents<engine::RectMask2D>())
      if (m->isActiveAndEnabled()) clip = Intersect(clip, box);
    for (const auto& ch : g->children()) Collect(ch.get(), clip, els, hiders, order);
    if (sel && sel->isActiveAndEnabled()) {
      bool shown = drawn;
      for (size_t i = firstChild; i < els.size() && !shown; ++i) shown = true;
      const Box b = Intersect(box, clip);
      // Wholly past the screen's edge it is parked out of sight (slid in later), not shown.
      const Box screen{0, 0, float(engine::Screen::width()), float(engine::Screen::height())};
      if (shown && !b.empty() && !Intersect(b, screen).empty()) {
        Element e;
        e.object = engine::Ref<engine::GameObject>(g);
        e.box = Contains(clip, box) ? box : b;
        e.whole = box;
        e.order = selfOrder;
        e.button = true;
        els.push_back(e);
      }
    }
  }

  // Where the renderer puts the text's picture, and what of it does not fit its box.
  Box InkBox(const engine::Text& t, const Box& box) {
    const std::string s = t.supportRichText ? engine::Text::StripRichText(t.text()) : t.text();
    const std::string path = PathOf(t.gameObject());
    if (s.find_first_not_of(" \n\t") == std::string::npos) {
      if (Localized(t.gameObject())) textFindings_.push_back("text " + path + " is empty");
      return {};
    }
    const float scale = std::abs(t.rectTransform()->lossyScale().y);
    if (scale <= 0) return {};
    const int px = std::max(1, int(std::lround(float(t.fontSize) * scale)));
    const int wrap = t.wrapping ? std::max(1, int(box.w())) : 0;
    const int a = int(t.alignment), col = a % 3, row = a / 3;
    auto [w, h] = font_.Picture(s, px, wrap, col);
    if (w == 0) return {};
    if (float(h) > box.h() + kFitSlackPx)
      textFindings_.push_back("text " + path + " \"" + s + "\" needs " + std::to_string(h) + " px of height, has " +
                              std::to_string(int(box.h())));
    if (!t.wrapping && float(w) > box.w() + kFitSlackPx)
      textFindings_.push_back("text " + path + " \"" + s + "\" needs " + std::to_string(w) + " px of width, has " +
                              std::to_string(int(box.w())));
    if (t.wrapping) {
      std::istringstream words(s);
      for (std::string word; words >> word;)
        if (float(font_.Width(word, px)) > float(wrap)) {
          textFindings_.push_back("text " + path + " breaks the word \"" + word + "\"");
          break;
        }
    }
    const float x = col == 0 ? box.x0 : col == 1 ? box.x0 + (box.w() - float(w)) * 0.5f : box.x1 - float(w);
    const float y = row == 0 ? box.y1 - float(h) : row == 1 ? box.y0 + (box.h() - float(h)) * 0.5f : box.y0;
    return {x, y, x + float(w), y + float(h)};
  }

  // Draws the page without its texts and compares each text's colour with the pixels behind it.
  template <class Report>
  void CheckContrast(const std::vector<Element>& els, const std::vector<Cover>& covers, Report&& report) {
    std::vector<std::pair<engine::Ref<engine::Text>, engine::Color>> saved;
    for (engine::Text* t : engine::GameObject::FindObjectsOfType<engine::Text>()) {
      saved.push_back({engine::Ref<engine::Text>(t), t->color});
      t->color.a = 0;
    }
    desktop_.Redraw();
    const engine::Bitmap behind = desktop_.ReadPixels();
    for (auto& [t, c] : saved)
      if (t) t->color = c;
    desktop_.Redraw();
    const int W = behind.Width(), H = behind.Height();
    const auto& px = behind.Pixels();
    for (const Element& e : els) {
      if (!e.text || !e.label || e.inactive) continue;
      std::vector<Box> above;  // what is drawn over the text hides that part of it
      for (const Cover& c : covers)
        if (c.order > e.order && !Intersect(c.box, e.box).empty()) above.push_back(c.box);
      const engine::Color c = e.label->drawColor();
      const float alpha = std::clamp(e.label->EffectiveAlpha() * e.label->tint().a, 0.f, 1.f);
      const int x0 = std::max(0, int(e.box.x0)), x1 = std::min(W, int(std::ceil(e.box.x1)));
      const int y0 = std::max(0, int(e.box.y0)), y1 = std::min(H, int(std::ceil(e.box.y1)));
      size_t low = 0, all = 0;
      std::vector<double> ratios;
      for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
          const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
          if (std::any_of(above.begin(), above.end(),
                          [&](const Box& b) { return fx >= b.x0 && fx < b.x1 && fy >= b.y0 && fy < b.y1; }))
            continue;
          const size_t i = (size_t(H - 1 - y) * size_t(W) + size_t(x)) * 4;
          const double br = px[i] / 255.0, bg = px[i + 1] / 255.0, bb = px[i + 2] / 255.0;
          const double fr = alpha * c.r + (1 - alpha) * br, fg = alpha * c.g + (1 - alpha) * bg,
                       fb = alpha * c.b + (1 - alpha) * bb;
          const double r = Contrast(Luminance(fr, fg, fb), Luminance(br, bg, bb));
          ratios.push_back(r);
          ++all;
          if (r < kMinContrast) ++low;
        }
      if (all && double(low) > kLowContrastShare * double(all)) {
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        std::ostringstream o;
        o.precision(2);
        o << "text " << PathOf(e.object.get()) << " \"" << e.label->text() << "\" has contrast " << std::fixed
          << ratios[ratios.size() / 2] << ":1 on what is behind it";
        report(o.str());
      }
    }
  }

  static std::string Kind(const Element& e) { return e.button ? "button" : "text"; }
  static std::string Size(const Box& b, float ref) {
    return std::to_string(int(b.w() * ref)) + "x" + std::to_string(int(b.h() * ref));
  }
  std::string LocaleName() const { return locale_ == Locale::Ru ? "ru" : locale_ == Locale::Uz ? "uz" : "en"; }

  void Run() {
    if (GetParam().scene != "Start") {
      auto data = kl::test::RegisterPlayer(host, "layout_kid");
      ASSERT_TRUE(data) << "no player";
      kl::test::SignInWith(*data);
      engine::PlayerPrefs::SetString(app::start_gate::AuthorizationUI::TermsAcceptedKey, "True");
      engine::PlayerPrefs::Save();
    }
    for (Locale l : {Locale::Ru, Locale::Uz, Locale::En}) CheckScene(l);
    std::sort(findings_.begin(), findings_.end());
    findings_.erase(std::unique(findings_.begin(), findings_.end()), findings_.end());
    // Findings still open are listed in open_findings.txt: a new one fails, and so does a listed
    // one that is gone, so the list only ever shrinks with the mends.
    const std::string prefix = GetParam().scene + " at " + GetParam().shape.name + ": ";
    std::set<std::string> open;
    std::ifstream list(std::filesystem::path(kl::test::SourceDir()) / "tests/layout/open_findings.txt");
    for (std::string line; std::getline(list, line);)
      if (line.rfind(prefix, 0) == 0) open.insert(line.substr(prefix.size()));
    std::string added, gone;
    size_t newCount = 0, goneCount = 0;
    for (const std::string& f : findings_)
      if (!open.erase(f)) {
        added += "\n  " + prefix + f;
        ++newCount;
      }
    for (const std::string& f : open) {
      gone += "\n  " + prefix + f;
      ++goneCount;
    }
    EXPECT_EQ(newCount, 0u) << newCount << " new finding(s) on " << GetParam().scene << " at "
                            << GetParam().shape.name << ":" << added;
    EXPECT_EQ(goneCount, 0u) << goneCount << " listed finding(s) no longer found: take them off "
                             << "tests/layout/open_findings.txt:" << gone;
  }

  engine::DesktopHost desktop_;
  bool opened_ = false;
  std::filesystem::path dir_;
  Font font_;
  Locale locale_ = Locale::Ru;
  std::vector<std::string> findings_;
  std::vector<std::string> textFindings_;
};

TEST_P(LayoutCheck, EveryViewReadsAndTaps) { Run(); }

INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheck, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
