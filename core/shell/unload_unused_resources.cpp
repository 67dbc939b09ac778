/*
 * Asks the resource system to drop unused assets when this component awakes.
 */
#include "core/shell/unload_unused_resources.h"

#include "engine/content/resources.h"

namespace core::shell {

KL_REGISTER(UnloadUnusedResources)

void UnloadUnusedResources::Awake() { engine::Resources::UnloadUnusedAssets(); }

}  // namespace core::shell
