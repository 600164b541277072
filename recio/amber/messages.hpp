// The amber message texts of error numbers.
//
// The layer's own errors are 201 to 255 (200, 213, 216, 227, 232 and 247
// are not used), in English, or in Japanese when the environment variable
// LANG is exactly "japan". A number below 200 is the host's error number
// (errno), described by the host.
//
//   message_text(209, english)   -> "'OLD' specified for file which does not exist"
//   message_text(209, japanese)  -> "存在しないファイルに 'OLD' が指定されました"
//   message_text(2, english)     -> "No such file or directory" (the host's text)
//   fit_message("abc", 5)        -> "abc  "
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace recio::amber {

enum class MessageLanguage { english, japanese };

// The table that a value of LANG selects (null: LANG is not set).
MessageLanguage message_language(const char* lang);
// The table that this process's LANG selects.
MessageLanguage host_message_language();

// The layer's own text of a number, if the number is one of 201 to 255 in use.
std::optional<std::string_view> layer_message(int number, MessageLanguage language);

// The text of any error number: the layer's own for 201 to 255, the host's
// description below 200, and "unknown error number N" (in the table's
// language) for a number that has no text.
std::string message_text(int number, MessageLanguage language);

// A text as a message target of `length` bytes holds it: cut to the length,
// or padded with blanks. A cut never splits a multi-byte character: the
// bytes of a character that does not fit whole become blanks too.
std::string fit_message(std::string_view text, std::size_t length);

}  // namespace recio::amber
