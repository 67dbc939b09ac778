/*
 * Builds the inventory and crafting windows from cloned cells and shows the details of a pressed
 * one. A panel hands its data to its grid, which clones the cell template under a holder and binds
 * each clone to a slot index or a recipe. A press finds its way back through the panel's static
 * Instance, and the panel passes the item or recipe to its info panel. Closing unlocks the world
 * and destroys the whole window, not just the panel.
 */
#include "world/inventory/inventory_panels.h"

#include <string>

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "core/shell/window_creator.h"
#include "engine/core/runtime.h"
#include "engine/core/while_alive.h"
#include "world/input_camera/world_lock.h"

namespace world::inventory {

KL_REGISTER(InfoPanel)
KL_REGISTER(InventoryCell)
KL_REGISTER(InventoryGrid)
KL_REGISTER(InventoryPanel)
KL_REGISTER(CraftCell)
KL_REGISTER(CraftGrid)
KL_REGISTER(CraftPanel)
KL_REGISTER(AutoStretch)

namespace {
using core::localization::LocalizedStringExtensions::GetCurrentLocaleValue;

// Empties both static handles at a runtime reset, so a press cannot reach a panel from before it.
const bool kResetRegistered = (engine::Runtime::AddResetHook([] {
                                 InventoryPanel::Instance = nullptr;
                                 CraftPanel::Instance = nullptr;
                               }),
                               true);

// The window the panel sits in (its root under the window creator) goes; the world unlocks.
void CloseWindow(engine::Component& panel) {
  world::input_camera::WorldLock::Talk(false);
  // Climbs until the parent holds the window creator or there is no parent. With creator, window,
  // frame and panel nested in that order, it stops at the window and leaves the creator alone.
  engine::GameObject* window = panel.gameObject();
  while (window->parent() && !window->parent()->GetComponent<core::shell::WindowCreator>()) window = window->parent();
  engine::Destroy(window);
}

// A clone of the cell template under the holder, placed locally.
engine::GameObject* NewCell(const engine::Ref<engine::GameObject>& prefab, const engine::Ref<engine::Transform>& holder) {
  const engine::GameObject* p = prefab.get();
  engine::Transform* h = holder.get();
  if (p == nullptr || h == nullptr) {
    engine::Log::Error("Grid: no cell template or no holder");
    return nullptr;
  }
  return engine::Instantiate(p, h->gameObject(), false);
}
}  // namespace

void InfoPanel::Init(const ItemData* itemData) {
  // A null item leaves the previous details on show.
  if (itemData == nullptr) return;
  if (auto* i = icon.get()) i->sprite = itemData->icon;
  if (auto* t = title.get()) t->setText(GetCurrentLocaleValue(itemData->title));
  if (auto* d = description.get()) d->setText(GetCurrentLocaleValue(itemData->description));
}

void InfoPanel::Init(const RecipeData* recipeData) {
  if (recipeData == nullptr) return;
  // The details show the icon of the crafted item, while the cell in the list shows the recipe's
  // own.
  if (auto* i = icon.get()) i->sprite = recipeData->itemToCraft ? recipeData->itemToCraft->icon : nullptr;
  if (auto* t = title.get()) t->setText(GetCurrentLocaleValue(recipeData->title));
  if (auto* d = description.get()) d->setText(GetCurrentLocaleValue(recipeData->description));
}

void InventoryCell::Awake() {
  _count = GetComponentInChildren<engine::Text>(true);
  _button = GetComponentInChildren<engine::Button>(true);
}

const InventorySlot* InventoryCell::Slot() const {
  const InventoryData* d = _inventoryData.get();
  // Checked on every call, because the inventory can change after the cell was bound; the -1 of an
  // empty cell fails here too.
  if (d == nullptr || _inventorySlot < 0 || _inventorySlot >= static_cast<int>(d->container.size())) return nullptr;
  // Points into the vector, so use it at once: adding a slot may move the storage.
  return &d->container[static_cast<size_t>(_inventorySlot)];
}

void InventoryCell::Init(InventoryData* inventoryData, int slotIndex) {
  // A cell cloned while its panel wakes is given its slot before it wakes itself.
  if (!_count || !_button) Awake();
  _inventoryData = inventoryData;
  _inventorySlot = slotIndex;
  const InventorySlot* slot = Slot();
  // A null inventory, -1 and an index past the end all arrive here. The cell turns its icon
  // transparent and returns before a listener is added, so a press does nothing.
  if (slot == nullptr) {
    _inventorySlot = -1;
    if (auto* i = icon.get()) i->color = engine::Color(0, 0, 0, 0);
    return;
  }
  if (auto* i = icon.get()) i->sprite = slot->item ? slot->item->icon : nullptr;
  if (auto* c = _count.get()) c->setText(std::to_string(slot->count));
  if (auto* b = _button.get()) {
    // The slot and the panel are looked up at the press, so the details follow what the slot holds
    // then, not what it held when the cell was made.
    b->onClick.AddListener(engine::WhileAlive(this, [](InventoryCell& cell) {
      const InventorySlot* s = cell.Slot();
      if (InventoryPanel* panel = InventoryPanel::Instance.get(); panel && s) panel->UpdateInfoPanel(s->item.get());
    }));
  }
}

void InventoryGrid::Reflect(engine::Reflector<InventoryGrid>& r) {
  r.Field("cellPrefab", &InventoryGrid::cellPrefab).Field("contentHolder", &InventoryGrid::contentHolder);
}

void CraftGrid::Reflect(engine::Reflector<CraftGrid>& r) {
  r.Field("cellPrefab", &CraftGrid::cellPrefab).Field("contentHolder", &CraftGrid::contentHolder);
}

void InventoryGrid::Init(InventoryData* inventoryData) {
  if (inventoryData == nullptr) return;
  // One cell for each unit of capacity, so free room is visible: with a capacity of 20 and 3
  // slots, cells 0 to 2 get their index and the other 17 get -1.
  for (int i = 0; i < inventoryData->capacity; ++i) {
    engine::GameObject* cell = NewCell(cellPrefab, contentHolder);
    // A missing template or holder would fail for each cell alike, so the first error ends the
    // loop.
    if (cell == nullptr) return;
    if (auto* c = cell->GetComponent<InventoryCell>())
      c->Init(inventoryData, i < static_cast<int>(inventoryData->container.size()) ? i : -1);
  }
}

void InventoryPanel::Awake() {
  Instance = this;
  _inventoryGrid = GetComponentInChildren<InventoryGrid>(true);
  // The grid is built from the inventory as it stands now, so that has to be set before the panel
  // wakes; with none, no cells are made.
  if (auto* g = _inventoryGrid.get()) g->Init(_inventoryData.get());
  _infoPanel = GetComponentInChildren<InfoPanel>(true);
}

void InventoryPanel::UpdateInfoPanel(const ItemData* itemData) {
  if (auto* p = _infoPanel.get()) p->Init(itemData);
}

void InventoryPanel::Close() { CloseWindow(*this); }

void CraftCell::Awake() {
  _title = GetComponentInChildren<engine::Text>(true);
  _button = GetComponentInChildren<engine::Button>(true);
}

void CraftCell::Init(RecipeData* recipeData) {
  // Init may come before the cell's own Awake. Running Awake again later only repeats the two
  // look-ups.
  if (!_title || !_button) Awake();
  _recipeData = recipeData;
  if (recipeData == nullptr) return;
  // A recipe without an icon keeps the template's picture, whereas an inventory cell clears its
  // sprite.
  if (auto* i = icon.get(); i && recipeData->icon) i->sprite = recipeData->icon;
  if (auto* t = _title.get()) t->setText(GetCurrentLocaleValue(recipeData->title));
  if (auto* b = _button.get()) {
    b->onClick.AddListener(engine::WhileAlive(this, [](CraftCell& cell) {
      if (CraftPanel* panel = CraftPanel::Instance.get()) panel->UpdateInfoPanel(cell._recipeData.get());
    }));
  }
}

void CraftGrid::Init(const CraftPlace* craftPlace) {
  if (craftPlace == nullptr) return;
  for (const auto& recipe : craftPlace->Recipes) {
    engine::GameObject* cell = NewCell(cellPrefab, contentHolder);
    if (cell == nullptr) return;
    if (auto* c = cell->GetComponent<CraftCell>()) c->Init(recipe.get());
  }
}

void CraftPanel::Awake() {
  Instance = this;
  _infoPanel = GetComponentInChildren<InfoPanel>(true);
  _craftGrid = GetComponentInChildren<CraftGrid>(true);
}

void CraftPanel::Start() {
  // Waits for Start because the craft place fills its recipes in its own Awake, which may run
  // after this panel's.
  if (_craftPlace) Init(_craftPlace.get());
}

void CraftPanel::Init(CraftPlace* craftPlace) {
  _craftPlace = craftPlace;
  // Before the panel wakes there is no grid, so the call just stores the place and Start lists it.
  if (auto* g = _craftGrid.get()) g->Init(craftPlace);
}

void CraftPanel::UpdateInfoPanel(const RecipeData* recipeData) {
  if (auto* p = _infoPanel.get()) p->Init(recipeData);
}

void CraftPanel::Close() { CloseWindow(*this); }

void AutoStretch::Awake() {
  // An object with a plain transform has no anchors and is left as it is.
  auto* rt = dynamic_cast<engine::RectTransform*>(transform());
  if (rt == nullptr) return;
  // With anchors on opposite corners, sizeDelta is the difference from the parent's size, so zero
  // under a parent of 800 by 600 gives 800 by 600.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  rt->anchoredPosition = {0, 0};
}

void InfoPanel::Reflect(engine::Reflector<InfoPanel>& r) {
  r.Field("icon", &InfoPanel::icon).Field("title", &InfoPanel::title).Field("description", &InfoPanel::description);
}

void InventoryCell::Reflect(engine::Reflector<InventoryCell>& r) { r.Field("icon", &InventoryCell::icon); }

void InventoryPanel::Reflect(engine::Reflector<InventoryPanel>& r) {
  // Only the inventory is exposed as a field; Awake finds the grid and the info panel among the
  // children.
  r.Field("_inventoryData", &InventoryPanel::_inventoryData).Method("Close", &InventoryPanel::Close);
}

void CraftCell::Reflect(engine::Reflector<CraftCell>& r) { r.Field("icon", &CraftCell::icon); }

void CraftPanel::Reflect(engine::Reflector<CraftPanel>& r) {
  r.Field("_craftPlace", &CraftPanel::_craftPlace).Method("Close", &CraftPanel::Close);
}

}  // namespace world::inventory
