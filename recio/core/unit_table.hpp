// The numbered units of a run and the files they are connected to. Looking
// a unit up is on every statement's path: the small numbers programs use
// are found by index, the rest in a map.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <utility>

#include "core/file_unit.hpp"
#include "recio/types.hpp"

namespace recio {

class UnitTable {
 public:
  // The file unit connected to the number, or null.
  FileUnit* find(integer number) const {
    if (number >= 0 && number < kDirect) return direct_[static_cast<std::size_t>(number)];
    const auto found = units_.find(number);
    return found == units_.end() ? nullptr : found->second.get();
  }

  void insert(integer number, std::unique_ptr<FileUnit> unit) {
    if (number >= 0 && number < kDirect) direct_[static_cast<std::size_t>(number)] = unit.get();
    units_[number] = std::move(unit);
  }

  // Disconnects the number from its unit and hands the unit over (null if none).
  std::unique_ptr<FileUnit> take(integer number) {
    const auto found = units_.find(number);
    if (found == units_.end()) return nullptr;
    std::unique_ptr<FileUnit> unit = std::move(found->second);
    units_.erase(found);
    if (number >= 0 && number < kDirect) direct_[static_cast<std::size_t>(number)] = nullptr;
    return unit;
  }

  // Every connected unit in the order of its number.
  template <class F>
  void for_each(F&& f) {
    for (auto& [number, unit] : units_) f(number, *unit);
  }
  template <class F>
  void for_each(F&& f) const {
    for (const auto& [number, unit] : units_) f(number, *unit);
  }

  // Disconnects every unit, handing them over in the order of their numbers.
  std::map<integer, std::unique_ptr<FileUnit>> take_all() {
    direct_.fill(nullptr);
    return std::exchange(units_, {});
  }

 private:
  static constexpr integer kDirect = 256;
  std::array<FileUnit*, kDirect> direct_{};
  std::map<integer, std::unique_ptr<FileUnit>> units_;
};

}  // namespace recio
