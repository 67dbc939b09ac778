/*
 * Keeps a process-wide list of checks by type and runs those that apply to a value. A type also
 * gets the checks of its bases, found by following the base links. The first failing check throws,
 * so later ones do not run.
 */
#include "engine/content/content_check.h"

#include <vector>

#include "engine/content/context.h"

namespace engine {

namespace {
struct Entry {
  const TypeInfo* type;
  ContentChecker check;
};
std::vector<Entry>& Entries() {
  static auto* e = new std::vector<Entry>();  // filled by static initialisers, never destroyed
  return *e;
}
}  // namespace

void ContentCheck::Fail(const std::string& field, const std::string& message) const {
  // An empty field leaves out the dot, so the message names the checked value itself.
  throw ContentError(where_ + (field.empty() ? "" : "." + field) + ": " + message);
}

void ContentChecks::Add(const TypeInfo& type, ContentChecker check) { Entries().push_back({&type, std::move(check)}); }

bool ContentChecks::Has(const TypeInfo& type) {
  for (const Entry& e : Entries())
    for (const TypeInfo* t = &type; t; t = t->base)
      if (e.type == t) return true;
  return false;
}

// The pointers reach into the list, so an Add may invalidate them. Checks of one type keep their
// order of registration.
std::vector<const ContentChecker*> ContentChecks::For(const TypeInfo& type) {
  std::vector<const ContentChecker*> out;
  const auto& entries = Entries();
  if (entries.empty()) return out;
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = &type; t; t = t->base) chain.insert(chain.begin(), t);
  for (const TypeInfo* t : chain)
    for (const Entry& e : entries)
      if (e.type == t) out.push_back(&e.check);
  return out;
}

void ContentChecks::Run(const Reflectable& value, const TypeInfo& type, const std::string& where) {
  ContentCheck check(where);
  for (const ContentChecker* c : For(type)) (*c)(value, check);
}

}  // namespace engine
