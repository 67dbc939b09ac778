#pragma once
// The inventory panel: a grid of `capacity` cells over an inventory, and an information panel
// for the item of a pressed cell. The crafting panel lists a craft place's recipes the same way.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "world/inventory/craft_place.h"
#include "world/inventory/inventory_data.h"

namespace world::inventory {

class InfoPanel : public engine::Behaviour {
  KL_COMPONENT(InfoPanel, engine::Behaviour)

 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> description;

  void Init(const ItemData* itemData);
  void Init(const RecipeData* recipeData);

  static void Reflect(engine::Reflector<InfoPanel>& r);
};

class InventoryCell : public engine::Behaviour {
  KL_COMPONENT(InventoryCell, engine::Behaviour)

 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> _count;
  engine::Ref<engine::Button> _button;
  // Index of the slot shown in the panel's inventory; -1 for an empty cell.
  int _inventorySlot = -1;
  engine::Ref<InventoryData> _inventoryData;

  void Awake() override;
  // With a slot (its inventory and index) or, for an empty cell, none.
  void Init(InventoryData* inventoryData, int slotIndex);
  const InventorySlot* Slot() const;

  static void Reflect(engine::Reflector<InventoryCell>& r);
};

class InventoryGrid : public engine::Behaviour {
  KL_COMPONENT(InventoryGrid, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> cellPrefab;
  engine::Ref<engine::Transform> contentHolder;

  void Init(InventoryData* inventoryData);

  static void Reflect(engine::Reflector<InventoryGrid>& r);
};

class InventoryPanel : public engine::Behaviour {
  KL_COMPONENT(InventoryPanel, engine::Behaviour)

 public:
  static inline engine::Ref<InventoryPanel> Instance;
  engine::Ref<InventoryData> _inventoryData;
  engine::Ref<InfoPanel> _infoPanel;
  engine::Ref<InventoryGrid> _inventoryGrid;

  void Awake() override;
  void Init(InventoryData* inventoryData) { _inventoryData = inventoryData; }
  void UpdateInfoPanel(const ItemData* itemData);
  // The window's close button: the window goes and the world takes taps again.
  void Close();

  static void Reflect(engine::Reflector<InventoryPanel>& r);
};

class CraftCell : public engine::Behaviour {
  KL_COMPONENT(CraftCell, engine::Behaviour)

 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Button> _button;
  engine::Ref<RecipeData> _recipeData;

  void Awake() override;
  void Init(RecipeData* recipeData);

  static void Reflect(engine::Reflector<CraftCell>& r);
};

class CraftGrid : public engine::Behaviour {
  KL_COMPONENT(CraftGrid, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> cellPrefab;
  engine::Ref<engine::Transform> contentHolder;

  void Init(const CraftPlace* craftPlace);

  static void Reflect(engine::Reflector<CraftGrid>& r);
};

class CraftPanel : public engine::Behaviour {
  KL_COMPONENT(CraftPanel, engine::Behaviour)

 public:
  static inline engine::Ref<CraftPanel> Instance;
  engine::Ref<CraftPlace> _craftPlace;
  engine::Ref<InfoPanel> _infoPanel;
  engine::Ref<CraftGrid> _craftGrid;

  void Awake() override;
  void Init(CraftPlace* craftPlace);
  void UpdateInfoPanel(const RecipeData* recipeData);
  void Close();
  // A panel placed with its craft place lists it once every object has woken.
  void Start() override;

  static void Reflect(engine::Reflector<CraftPanel>& r);
};

// Stretches its rectangle over its parent's.
class AutoStretch : public engine::Behaviour {
  KL_COMPONENT(AutoStretch, engine::Behaviour)

 public:
  void Awake() override;
  static void Reflect(engine::Reflector<AutoStretch>&) {}
};

}  // namespace world::inventory
