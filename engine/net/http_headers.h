#pragma once
// A reply's header fields in arrival order, kept in one buffer as the lines arrived: gathering
// a reply's fields costs one allocation and a copy a line; names and values are cut out of a
// line only when read.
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

  // A name never holds a colon (a protocol token).
  void Add(std::string_view name, std::string_view value);
  // One "Name: value" line as received; a line without a colon (a status or blank line) is not a field.
  void AddLine(std::string_view line);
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
    Field operator*() const { return Split(Line()); }
    Iterator& operator++() {
      at_ += sizeof(uint32_t) + Line().size();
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
    std::string_view Line() const { return LineAt(at_); }
    const char* at_ = nullptr;
  };

  Iterator begin() const { return Iterator(buffer_.data()); }
  Iterator end() const { return Iterator(buffer_.data() + buffer_.size()); }

 private:
  // Each field is its line's length, then the line's bytes.
  static std::string_view LineAt(const char* at) {
    uint32_t size;
    std::memcpy(&size, at, sizeof size);
    return {at + sizeof size, size};
  }
  static Field Split(std::string_view line);
  void Append(std::string_view a, std::string_view b, std::string_view c);

  std::string buffer_;
  size_t count_ = 0;
};

}  // namespace engine
