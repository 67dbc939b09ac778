#pragma once
// The items of one page by id, kept in the order they arrived.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace core::media_store {

template <class TView>
class OrderedViews {
 public:
  using Item = std::pair<std::string, TView>;

  // False (and nothing added) when the id is already there.
  bool Add(std::string id, TView view) {
    if (index_.count(id)) return false;
    index_.emplace(id, items_.size());
    items_.emplace_back(std::move(id), std::move(view));
    return true;
  }
  const TView* Find(const std::string& id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &items_[it->second].second;
  }
  bool Contains(const std::string& id) const { return index_.count(id) != 0; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<Item> items_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace core::media_store
