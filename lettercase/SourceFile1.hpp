// The procedures of the letter-case converter, called by the main program
// in this order: read_file_name, file_exists, count_letters, convert_file.
//
// convert_file rewrites the file through a scratch copy. The original text
// is never deleted before the converted file is complete: it is moved to
// its recovery name (the file name followed by ".orig") and removed only
// once the new file is written and closed. A run that stops on a failure on
// the way says in which file the original text is:
//
//   text.txt  "Hello World"      -> convert_file("text.txt", false)
//   text.txt  "hello world" followed by 49 blanks   (text.txt.orig is gone again)
//
// Only the first 60 characters of a line are counted and converted; the
// characters after column 60 are carried into the new file unchanged, up
// to a line length of 2000 characters.
#pragma once

#include <string>
#include <string_view>

#include "recio/recio.hpp"

// Prompts for the file name, showing the length of `name`, and reads one
// console record into it.
void read_file_name(recio::CharTarget name);

// True when a file of that name (trailing blanks ignored) exists.
bool file_exists(std::string_view name);

// Counts the capital letters A..Z and the small letters a..z of the file.
void count_letters(std::string_view name, recio::integer& capitals, recio::integer& smalls);

// Rewrites the file with every small letter made a capital (to_upper) or
// every capital made a small letter.
void convert_file(std::string_view name, const bool& to_upper);

// Converts the letters of `text` in place, up to its last non-blank.
void convert_line(recio::CharTarget text, const bool& to_upper);

bool is_capital(const char& c);
bool is_small(const char& c);

// Where convert_file keeps the original text of `name` while it rewrites it.
std::string recovery_name(std::string_view name);
