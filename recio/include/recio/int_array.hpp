// An allocatable one-dimensional array of integer with indices 1..n.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

#include "recio/types.hpp"

namespace recio {

// Its storage comes from ArrayStorage through calloc, and it is released by deallocate_array or by
// the destructor.
class IntArray {
 public:
  bool allocated() const { return static_cast<bool>(data_); }
  integer size() const { return size_; }
  // Index 1 is element 0, so valid indices run from 1 to size().
  integer& operator()(integer index) { return data_[static_cast<std::size_t>(index - 1)]; }
  integer operator()(integer index) const { return data_[static_cast<std::size_t>(index - 1)]; }

 private:
  friend integer allocate_array(IntArray&, integer);
  friend struct ArrayStorage;
  friend integer deallocate_array(IntArray&);
  struct Release {
    void operator()(integer* p) const { std::free(p); }
  };
  // Freed with std::free because the storage comes from calloc.
  std::unique_ptr<integer[], Release> data_;
  integer size_ = 0;
};

}  // namespace recio
