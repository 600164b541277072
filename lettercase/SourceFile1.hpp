// The procedures of the letter-case converter, called by the main program
// in this order: read_file_name, file_exists, count_letters, convert_file.
//
// convert_file rewrites the file through a scratch copy, and the original
// text is never deleted before the converted file is complete: it is moved
// to its recovery name, the file name followed by ".orig", and removed only
// once the new file is written and closed. A run that stops on a failure
// after the decision says which file holds the original text. For a file
// text.txt holding the lines "Hello World" and "MORE text here":
//
//   count_letters("text.txt", capitals, smalls)    capitals 6, smalls 16
//   convert_file("text.txt", false)                text.txt.orig holds the original
//                                                  while text.txt is written anew:
//                                                  "hello world" and "more text here",
//                                                  each blank-padded to 60 characters;
//                                                  then text.txt.orig is removed
//
// Only the first 60 characters of a line are counted and converted; the
// characters after column 60 are carried into the new file unchanged,
// however long the line (a line longer than the layer holds, 1 MiB, is a
// read error of the copy: the run stops before the file is touched).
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
