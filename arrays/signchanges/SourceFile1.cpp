/*
 * The procedures pass their data through the globals defined below, not through arguments.
 * load_array or make_array sets array_size and values, and odd_first reorders values in place.
 * print_array and count_sign_changes then read values, and release_values frees it last. Unit 33
 * (load) and unit 22 (save) are each opened, used and closed within one procedure, and a failed
 * open goes through stop_on_open_error, which does not return.
 */
#include "SourceFile1.hpp"

#include <string>

using namespace recio;

// Bounds every loop below; read from the file it is not range-checked, so it may be 0 or negative,
// and then no element is read or shown.
integer array_size;
// Indexed 1..array_size once reserve_values has run; every procedure below uses 1-based indices.
IntArray values;
character<1> answer;
evaluated_in_double::single random_value;
integer alloc_status;
integer dealloc_status;
integer load_open_status;
integer save_open_status;
character<80> load_open_message;
character<80> save_open_message;

namespace {

// The work arrays of odd_first: kept until the end of the run.
IntArray odd_values;
IntArray even_values;

// The two lines and the stop after an open of the data file failed.
[[noreturn]] void stop_on_open_error(std::string_view name, const character<80>& message) {
  // The name follows the text with no separator, as in "IOError while opening filefolder".
  write_list(star, "IOError while opening file" + std::string(name));
  write_list(star, trim(message));
  stop_program("IOError!!!");
}


}  // namespace

void process_array_file(std::string_view name) {
  if (array_file_exists(name)) {
    write_list(star, "Read array from file");
    load_array(name);
  } else {
    write_list(star, "Create array and write to file");
    make_array(name);
  }
  print_array();
  // The two "a" items print with no blank between them, giving "signchanges"; a count wider than
  // three digits shows as asterisks in the i3 field.
  write_fmt(star, "(3x,a,i3,a,a)", "There are", count_sign_changes(), "sign", "changes in the array");
  // Comes after the count because count_sign_changes reads values.
  release_values();
}

bool array_file_exists(std::string_view name) { return inquire_file(name); }

void load_array(std::string_view name) {
  // iostat keeps a failed open from ending the run, so the status can be tested on the next line.
  open_unit(33, {.file = name, .status = "OLD", .form = "unformatted", .action = "read"}, iostat(load_open_status));
  if (load_open_status != 0) stop_on_open_error(name, load_open_message);
  read_unf(33, array_size);
  // The size from the file is used as it stands; a size too large to allocate ends the run with
  // "Allocation memory error".
  reserve_values(array_size);
  for (integer i = 1; i <= array_size; ++i) {
    read_unf(33, values(i));
  }
  // A loaded file is reordered too: the file -4, 0, 9 shows as 9, -4, 0.
  odd_first();
  // The file is only read and kept, so loading leaves it as it was.
  close_unit(33, "keep");
}

void make_array(std::string_view name) {
  for (;;) {
    write_fmt(star, "(a,$)", "Array size:");
    read_list(star, array_size);
    // Only a positive size leaves the loop; 0 and -2 are each refused and asked again.
    if (array_size > 0) break;
    write_list(star, "Size of array must be positive");
  }
  reserve_values(array_size);
  write_list(star, "Type y or Y to manual input or any other to automatic");
  write_fmt(star, "(3x,a,$)", "->");
  read_list(star, answer);
  // Only the first character of the reply is tested, so "yes" and "Yes" also choose typed values.
  if (answer.at1(1) == 'y' || answer.at1(1) == 'Y') {
    write_list(star, "Manual");
    write_fmt(star, "(\"Type\",i3,\"array values\")", array_size);
    for (integer i = 1; i <= array_size; ++i) {
      write_fmt(star, "(5x,\"a[\",i2,\"]:\",$)", i);
      read_list(star, values(i));
    }
  } else {
    write_list(star, "Automatic");
    // Reseeded on each run, so two automatic runs draw different arrays.
    random_reseed();
    for (integer i = 1; i <= array_size; ++i) {
      random_value = random_uniform();
      // The nearest integer to 20r - 10 (exact in double), halves away from zero.
      const double t = 20 * random_value - 10;
      // For example, 20r - 10 = 9.5 becomes 10 and -9.5 becomes -10, so both ends of -10..10 can
      // be reached.
      values(i) = t >= 0 ? static_cast<integer>(t + 0.5) : static_cast<integer>(t - 0.5);
    }
  }
  // The file is saved in odd-first order, the order in which it is shown.
  odd_first();
  // The save opens only after every value is in, so a console read that fails leaves no file
  // behind.
  open_unit(22, {.file = name, .status = "NEW", .form = "unformatted", .action = "write"}, iostat(save_open_status));
  if (save_open_status != 0) stop_on_open_error(name, save_open_message);
  write_unf(22, array_size);
  for (integer i = 1; i <= array_size; ++i) {
    write_unf(22, values(i));
  }
  close_unit(22, "keep");
}

void reserve_values(const integer& size) {
  alloc_status = allocate_array(values, size);
  if (alloc_status != 0) stop_program("Allocation memory error");
}

void release_values() {
  dealloc_status = deallocate_array(values);
  if (dealloc_status != 0) stop_program("Deallocation memory error");
}

void odd_first() {
  // A first pass counts the odd values so that each work array is allocated at exactly its size.
  integer odd_count = 0;
  for (integer i = 1; i <= array_size; ++i) {
    // In C++, -3 % 2 is -1, which is nonzero, so negative odd values count as odd.
    if (values(i) % 2 != 0) ++odd_count;
  }
  // Without a status, a failed allocation ends the run with the layer's ALLOCATE report instead of
  // a message.
  allocate_array(odd_values, odd_count, without_status);
  allocate_array(even_values, array_size - odd_count, without_status);
  integer odd = 0;
  integer even = 0;
  for (integer i = 1; i <= array_size; ++i) {
    if (values(i) % 2 != 0) {
      ++odd;
      odd_values(odd) = values(i);
    } else {
      ++even;
      even_values(even) = values(i);
    }
  }
  // Odd values fill 1..odd and even values fill odd+1..array_size: 2, -3, 4, -5 becomes -3, -5, 2,
  // 4.
  for (integer i = 1; i <= odd; ++i) values(i) = odd_values(i);
  for (integer i = 1; i <= even; ++i) values(odd + i) = even_values(i);
}

void print_array() {
  write_fmt(star, "(3x,a)", "Array");
  for (integer i = 1; i <= array_size; ++i) {
    // "$" keeps every element on one line; a value such as 1000 does not fit i3 and shows as
    // asterisks.
    write_fmt(star, "(1x,i3,$)", values(i));
  }
  // The empty record ends the array line.
  write_list(star);
}

integer count_sign_changes() {
  // A loaded file may give a size below 1: there is no first element to
  // start from, and no change.
  if (array_size < 1) return 0;
  integer changes = 0;
  // previous changes only when a sign change is counted: the signs -1, -1, 1, 1 of -3, -5, 2, 4
  // give one change.
  integer previous = sign_of(values(1));
  for (integer i = 2; i <= array_size; ++i) {
    const integer current = sign_of(values(i));
    if (current != previous) {
      ++changes;
      previous = current;
    }
  }
  return changes;
}

// Zero counts as positive, so -1 followed by 0 is a change.
integer sign_of(const integer& x) { return x >= 0 ? 1 : -1; }
