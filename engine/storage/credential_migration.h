#pragma once
// One-time take-over of credentials that older versions kept in the preference store.
#include <cstddef>
#include <span>
#include <string>

#include "engine/storage/credential_store.h"

namespace engine {

// For each key the preferences hold: store it in `store`, then delete it from the preferences.
// An entry whose store fails stays in the preferences for the next try. Saves the preferences
// when anything moved. Returns the number of entries moved.
size_t MoveCredentialsFromPrefs(CredentialStore& store, std::span<const std::string> keys);

}  // namespace engine
