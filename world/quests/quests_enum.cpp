/*
 * Holds the tables that pair quest kinds and givers with their names, and looks up a giver's name
 * in them. The tables specialize an engine template, so they are defined in the engine namespace,
 * while Name stays with the quests.
 */
#include "world/quests/quests_enum.h"

namespace engine {

using world::quests::QuestsEnum;

const std::vector<std::pair<QuestsEnum::Type, const char*>>* EnumNames<QuestsEnum::Type>::Get() {
  // Built on the first call and kept for the process, so the returned pointer is not null and
  // stays valid. A new kind needs an entry here as well as in the enum, as nothing ties the two
  // together.
  static const std::vector<std::pair<QuestsEnum::Type, const char*>> names = {
      {QuestsEnum::Type::main, "main"},       {QuestsEnum::Type::daily, "daily"},
      {QuestsEnum::Type::weekly, "weekly"},   {QuestsEnum::Type::monthly, "monthly"},
      {QuestsEnum::Type::annual, "annual"},   {QuestsEnum::Type::story, "story"}};
  return &names;
}

const std::vector<std::pair<QuestsEnum::Characters, const char*>>* EnumNames<QuestsEnum::Characters>::Get() {
  static const std::vector<std::pair<QuestsEnum::Characters, const char*>> names = {
      {QuestsEnum::Characters::babulya, "babulya"},         {QuestsEnum::Characters::povar, "povar"},
      {QuestsEnum::Characters::ogorodnica, "ogorodnica"},   {QuestsEnum::Characters::fermer, "fermer"},
      {QuestsEnum::Characters::lesnik, "lesnik"},           {QuestsEnum::Characters::morojenshik, "morojenshik"},
      {QuestsEnum::Characters::mehanik, "mehanik"},         {QuestsEnum::Characters::hudojnik, "hudojnik"},
      {QuestsEnum::Characters::arheolog, "arheolog"}};
  return &names;
}

}  // namespace engine

namespace world::quests {

std::string QuestsEnum::Name(Characters c) {
  for (const auto& [value, name] : *engine::EnumNames<Characters>::Get())
    if (value == c) return name;
  // A value outside the table still gets a text: povar gives "povar", while a giver cast from 9
  // gives "9".
  return std::to_string(static_cast<int>(c));
}

}  // namespace world::quests
