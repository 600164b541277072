// The procedures of signchanges and the variables they share for the whole
// run. process_array_file does the work for one file name: it loads the
// array from the file, or builds it at the console and saves it there;
// reorders it odd values first; shows it; and counts its sign changes.
//
// For the array typed as 2, -3, 4, -5:
//
//   odd_first()            values -3, -5, 2, 4 (odd first, each group in its order)
//   count_sign_changes()   1 (zero counts as positive)
//   the saved file         4B 040400000004 04FDFFFFFF04 04FBFFFFFF04
//                          040200000004 040400000004 82   (32 bytes)
//
// The file holds the file mark, a record with the size, one record per
// element in odd-first order, and the end mark; the next run with the same
// name loads it.
#pragma once

#include <string_view>

#include "recio/recio.hpp"

extern recio::integer array_size;
extern recio::IntArray values;
extern recio::character<1> answer;  // y or Y: the values are typed; anything else: drawn
extern recio::evaluated_in_double::single random_value;
extern recio::integer alloc_status;
extern recio::integer dealloc_status;
extern recio::integer load_open_status;
extern recio::integer save_open_status;
// Shown after a failed open. Never assigned (the slate layer stores no
// message for an open), so they stay blank and show as an empty line.
extern recio::character<80> load_open_message;
extern recio::character<80> save_open_message;

// Loads or makes the array named `name` (trailing blanks removed), shows
// it with its count of sign changes, and releases it.
void process_array_file(std::string_view name);

bool array_file_exists(std::string_view name);

// Reads the size and the elements from unit 33; a file that is not a binary
// record file, or holds fewer elements than its size, ends the run with the
// layer's report.
void load_array(std::string_view name);

// Asks for the size until it is positive, takes the values from the console
// or from the generator (-10..10), reorders them and saves them on unit 22.
void make_array(std::string_view name);

// Allocates `values` with indices 1..size; stops with "Allocation memory
// error" when the memory cannot be had.
void reserve_values(const recio::integer& size);
void release_values();

// Stable reordering of `values`: the odd elements first, then the even ones.
void odd_first();

void print_array();

// Changes of sign between neighbours; 0 when the array has no elements.
recio::integer count_sign_changes();

// 1 for 0 and above, -1 below 0.
recio::integer sign_of(const recio::integer& x);
