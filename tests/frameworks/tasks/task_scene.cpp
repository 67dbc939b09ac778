/*
 * Builds a playable task scene from code and drives it with scripted wins. Build creates the
 * clips, the canvas objects and two inactive templates, wires the start and replay components to
 * them, and activates the start button last so that it wakes fully wired. A press then copies the
 * task template; the copy collects its levels in Start, and Win moves it on until the last level
 * leads to LoadFinalScene. Probes and tasks report to the shared Log, while Tasks, LiveTask and
 * CountNamed let a test look at what exists at that moment.
 */
#include "task_scene.h"

#include "engine/async/awaitables.h"
#include "engine/content/assets.h"
#include "engine/content/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tasks_test {

KL_REGISTER(LevelProbe)
KL_REGISTER(ProbeTask)

using namespace frameworks::tasks;

// Both statics are shared by all copies: the count adds up, while wokeWired describes only the
// latest waking. An endless task has no finalScene, so it leaves wokeWired false.
void ProbeTask::Awake() {
  ++awakeCount;
  wokeWired = static_cast<bool>(replayButton) && static_cast<bool>(finalScene) && static_cast<bool>(audioPrefab);
  Log().push_back("task awake");
}

// Until this has run, levels is empty, so a test must step a frame before reading them.
void ProbeTask::Start() {
  levels.Collect(gameObject());
  levels.Begin();
}

void ProbeTask::Win() {
  StartRoutine([this]() -> engine::Task<void> {
    // Next ends the current level at once, waits levelDelay and then gives false if no level is
    // left. With two levels, the first Win returns at the check below and the second goes on to
    // the final scene.
    const bool more = co_await levels.Next(levelDelay);
    if (more) co_return;
    co_await engine::WaitForSeconds(1);
    Log().push_back("load final scene");
    LoadFinalScene();
  });
}

namespace {

// The object is attached first and switched afterwards. Under the inactive task template, a child
// set active still stays asleep until a copy is activated.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name, bool active = true) {
  engine::GameObject* g = engine::GameObject::Attach(engine::GameObject::CreateDetached(name, true), parent);
  g->SetActive(active);
  return g;
}

engine::Ref<engine::AudioClip> Clip(const std::string& name) {
  auto clip = std::make_unique<engine::AudioClip>();
  clip->setName(name);
  clip->length = 2;
  // Adopt takes over ownership from the unique_ptr; the caller keeps only a reference to the clip.
  return engine::Ref<engine::AudioClip>(static_cast<engine::AudioClip*>(engine::Resources::Adopt(std::move(clip))));
}

}  // namespace

void TaskScene::Build(bool infinite, bool fadeGameValue) {
  introRu = Clip("introRu");
  introUz = Clip("introUz");
  finalRu = Clip("finalRu");
  finalUz = Clip("finalUz");
  game = Clip("game");

  canvas = engine::GameObject::Attach(engine::GameObject::CreateDetached("Canvas", true), nullptr);
  canvas->AddComponent<engine::Canvas>();
  intro = Child(canvas, "Intro Panel");
  intro->AddComponent<engine::Image>();
  Child(intro, "Title")->AddComponent<engine::Text>();
  outro = Child(canvas, "Outro", false);
  outro->AddComponent<engine::Image>();

  replay = Child(canvas, "Replay", false);
  replay->AddComponent<engine::Image>();
  replay->AddComponent<engine::Button>();
  replayGame = replay->AddComponent<ReplayGame>();

  audioTemplate = engine::GameObject::Attach(engine::GameObject::CreateDetached("Audio", false), nullptr);

  // Created inactive, so the ProbeTask added below does not wake and awakeCount counts copies
  // only.
  taskTemplate = engine::GameObject::Attach(engine::GameObject::CreateDetached("Task", false), nullptr);
  taskTemplate->SetActive(false);
  auto* task = taskTemplate->AddComponent<ProbeTask>();
  task->randomHolder.randoms.clear();  // play order = hierarchy order
  task->isInfinite = infinite;
  task->fadeGame = fadeGameValue;
  for (int l = 1; l <= 2; ++l) {
    engine::GameObject* level = Child(taskTemplate, "Level" + std::to_string(l));
    level->AddComponent<LevelInTask>();
    level->AddComponent<LevelProbe>()->label = "L" + std::to_string(l) + "a";
    // This second probe sits on an inactive child, which makes the tests notice if level events
    // skip hidden objects.
    engine::GameObject* hidden = Child(level, "Hidden", false);
    hidden->AddComponent<LevelProbe>()->label = "L" + std::to_string(l) + "b";
  }

  replayGame->gamePrefab = taskTemplate->transform();
  replayGame->finalScene = outro->transform();

  // Kept inactive while the fields are filled: StartPlay reads its clips and templates on waking,
  // so adding it to an active object would wake it with nothing set.
  start = Child(canvas, "Start", false);
  start->AddComponent<engine::Image>();
  start->AddComponent<engine::Button>();
  startPlay = start->AddComponent<StartPlay>();
  startPlay->audioPrefab = audioTemplate->transform();
  startPlay->introAudioRu = introRu;
  startPlay->introAudioUz = introUz;
  startPlay->finalAudioRu = finalRu;
  startPlay->finalAudioUz = finalUz;
  if (englishClips) {
    startPlay->introAudioEn = Clip("introEn");
    startPlay->finalAudioEn = Clip("finalEn");
  }
  startPlay->gameAudio = game;
  startPlay->finalScene = outro->transform();
  startPlay->replayButton = replay->transform();
  startPlay->intro = intro->transform();
  startPlay->gamePrefab = taskTemplate->transform();
  // Wakes startPlay here, inside Build. From now on its audioPrefab refers to the placed instance
  // and no longer to audioTemplate.
  start->SetActive(true);
}

std::vector<ProbeTask*> TaskScene::Tasks() const {
  std::vector<ProbeTask*> out;
  // Inactive objects are searched too, so a task hidden by its fade-out is still found. Objects
  // waiting for destruction are skipped, since they may still turn up in the search.
  for (ProbeTask* t : engine::GameObject::FindObjectsOfType<ProbeTask>(true))
    if (!t->pendingDestroy() && !t->gameObject()->pendingDestroy() && t->gameObject() != taskTemplate) out.push_back(t);
  return out;
}

// Null for no task and also for more than one, so an accidental second copy fails a test instead
// of being picked at random.
ProbeTask* TaskScene::LiveTask() const {
  auto tasks = Tasks();
  return tasks.size() == 1 ? tasks[0] : nullptr;
}

int CountNamed(const std::string& name) {
  int n = 0;
  // Inactive objects count as well, so a hidden duplicate is noticed.
  engine::GameObject::ForEachObject(true, [&](engine::GameObject* g) {
    if (g->name() == name && !g->pendingDestroy()) ++n;
  });
  return n;
}

}  // namespace tasks_test
