// The items of an output statement and the targets of an input statement,
// each tagged with its type: the type decides the layout of an item and the
// conversion of a value read into a target.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "recio/types.hpp"

namespace recio {

// text_item: an input target of any length, a std::string (the rest of a
// record under A, a whole value in list-directed input).
enum class ItemType { integer_item, single_item, double_item, logical_item, character_item, text_item };

class OutItem {
 public:
  OutItem(integer v) : type_(ItemType::integer_item), i_(v) {}
  OutItem(single v) : type_(ItemType::single_item), f_(v) {}
  OutItem(evaluated_in_double::single v) : OutItem(v.stored()) {}
  OutItem(double v) : type_(ItemType::double_item), d_(v) {}
  OutItem(bool v) : type_(ItemType::logical_item), l_(v) {}
  OutItem(const char* text) : OutItem(std::string_view(text)) {}
  OutItem(std::string_view text) : type_(ItemType::character_item), s_(text) {}
  OutItem(const std::string& text) : OutItem(std::string_view(text)) {}
  template <std::size_t N>
  OutItem(const character<N>& text) : OutItem(text.view()) {}
  // Any other type would be converted silently (a long to a double, a
  // pointer to a logical); ask for an explicit conversion instead.
  template <class T>
  OutItem(const T&) = delete;

  ItemType type() const { return type_; }
  integer as_integer() const { return i_; }
  single as_single() const { return f_; }
  double as_double() const { return d_; }
  bool as_logical() const { return l_; }
  std::string_view as_text() const { return s_; }
  bool is_character() const { return type_ == ItemType::character_item; }

 private:
  ItemType type_;
  union {
    integer i_;
    single f_;
    double d_;
    bool l_;
  };
  std::string_view s_;
};

class InTarget {
 public:
  InTarget(integer& v) : type_(ItemType::integer_item), p_(&v) {}
  InTarget(single& v) : type_(ItemType::single_item), p_(&v) {}
  InTarget(evaluated_in_double::single& v) : InTarget(v.stored()) {}
  InTarget(double& v) : type_(ItemType::double_item), p_(&v) {}
  InTarget(bool& v) : type_(ItemType::logical_item), p_(&v) {}
  InTarget(CharTarget text) : type_(ItemType::character_item), p_(nullptr), text_(text) {}
  InTarget(std::string& text) : type_(ItemType::text_item), p_(&text) {}
  template <std::size_t N>
  InTarget(character<N>& text) : InTarget(text.target()) {}
  template <class T>
  InTarget(T&) = delete;

  ItemType type() const { return type_; }
  integer& as_integer() const { return *static_cast<integer*>(p_); }
  single& as_single() const { return *static_cast<single*>(p_); }
  double& as_double() const { return *static_cast<double*>(p_); }
  bool& as_logical() const { return *static_cast<bool*>(p_); }
  const CharTarget& as_text() const { return text_; }
  std::string& as_string() const { return *static_cast<std::string*>(p_); }

 private:
  ItemType type_;
  void* p_;
  CharTarget text_{nullptr, 0};
};

}  // namespace recio
