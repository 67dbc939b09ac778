#pragma once
// A reply's header fields in arrival order, kept in one buffer: gathering a reply's fields costs
// one allocation instead of two strings a field.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class HttpHeaders {
 public:
  using Field = std::pair<std::string_view, std::string_view>;  // name, value

  HttpHeaders() = default;
  HttpHeaders(std::initializer_list<Field> fields);

  void Add(std::string_view name, std::string_view value);
  void Clear() {
    buffer_.clear();
    count_ = 0;
  }
  void Reserve(size_t bytes) { buffer_.reserve(bytes); }
  bool Empty() const { return count_ == 0; }
  size_t Size() const { return count_; }

  // The first field with this name (case-insensitive), or empty.
  std::string_view Find(std::string_view name) const;

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Field;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Field;

    Iterator() = default;
    Field operator*() const {
      const Sizes s = SizesAt(at_);
      const char* name = at_ + sizeof(Sizes);
      return {std::string_view(name, s.name), std::string_view(name + s.name, s.value)};
    }
    Iterator& operator++() {
      const Sizes s = SizesAt(at_);
      at_ += sizeof(Sizes) + s.name + s.value;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& o) const { return at_ == o.at_; }

   private:
    friend class HttpHeaders;
    explicit Iterator(const char* at) : at_(at) {}
    const char* at_ = nullptr;
  };

  Iterator begin() const { return Iterator(buffer_.data()); }
  Iterator end() const { return Iterator(buffer_.data() + buffer_.size()); }

 private:
  // Each field is its two lengths, then the name's and the value's bytes.
  struct Sizes {
    uint32_t name;
    uint32_t value;
  };
  static Sizes SizesAt(const char* at) {
    Sizes s;
    std::memcpy(&s, at, sizeof s);
    return s;
  }

  std::string buffer_;
  size_t count_ = 0;
};

}  // namespace engine
