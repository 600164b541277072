/*
 * Checks the message texts against the table: chosen English rows, the presence of both languages
 * for exactly the numbers in use, the LANG rule, the host and unknown cases, and the byte-exact
 * cutting done by fit_message.
 */
#include "amber/messages.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>

namespace recio::amber {
namespace {

using enum MessageLanguage;

TEST(AmberMessages, EnglishTexts) {
  struct Case {
    int number;
    const char* text;
  } cases[] = {
      {201, "illegal value for specifier"},
      {205, "'SCRATCH' and 'SAVE'/'KEEP' both specified"},
      {208, "'NEW' specified for file which already exists"},
      {209, "'OLD' specified for file which does not exist"},
      {217, "attempt to read past end of file"},
      {225, "lexical error-- unknown token type"},
      {231, "error on data conversion"},
      {250, "error in format - number missing after '.', '-', or '+'"},
      {255, "illegal asynchronous I/O operation"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(message_text(c.number, english), c.text) << c.number;
  }
}

// A whole, well-formed UTF-8 text holding at least one multi-byte character.
bool is_multibyte_utf8(std::string_view text) {
  bool multibyte = false;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
    // 11110xxx is 4. Anything else, a stray continuation byte included, marks the text as
    // malformed.
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    // A sequence that runs past the end, or one whose following bytes are not all 10xxxxxx,
    // rejects the text.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    multibyte = multibyte || length > 1;
    i += length;
  }
  return multibyte;
}

// Scans from 200 to 256, one past each end of the used range, so that the edges are checked too.
// Every number in use must have both texts, and no two numbers may share a Japanese text.
TEST(AmberMessages, EveryNumberInUseHasBothTexts) {
  const std::set<int> unused = {213, 216, 227, 232, 247};
  std::set<std::string_view> japanese_texts;
  for (int number = 200; number <= 256; ++number) {
    SCOPED_TRACE(number);
    const auto e = layer_message(number, english);
    const auto j = layer_message(number, japanese);
    const bool used = number >= 201 && number <= 255 && !unused.contains(number);
    ASSERT_EQ(e.has_value(), used);
    ASSERT_EQ(j.has_value(), used);
    if (!used) continue;
    EXPECT_FALSE(e->empty());
    EXPECT_TRUE(is_multibyte_utf8(*j)) << *j;
    EXPECT_TRUE(japanese_texts.insert(*j).second) << "text given twice: " << *j;
  }
}

TEST(AmberMessages, JapaneseIsChosenByLangJapanOnly) {
  EXPECT_EQ(message_language("japan"), japanese);
  for (const char* other : {"", "Japan", "japanese", "ja_JP.UTF-8", "japan ", "C"}) {
    EXPECT_EQ(message_language(other), english) << '"' << other << '"';
  }
  EXPECT_EQ(message_language(nullptr), english);
  EXPECT_EQ(message_text(209, japanese), "存在しないファイルに 'OLD' が指定されました");
}

// ENOENT and EACCES are below 200, so both go to strerror even when Japanese is chosen. 213 is
// unused and 300 is past the table, so both give the numbered unknown text.
TEST(AmberMessages, HostNumbersAndNumbersWithoutText) {
  EXPECT_EQ(message_text(ENOENT, english), std::strerror(ENOENT));
  EXPECT_EQ(message_text(EACCES, japanese), std::strerror(EACCES));  // the host's own words
  EXPECT_EQ(message_text(213, english), "unknown error number 213");
  EXPECT_EQ(message_text(300, japanese), "不明なエラー番号 300");
}

TEST(AmberMessages, MessageTargets) {
  const std::string english208 = "'NEW' specified for file which already exists";  // 45 bytes
  EXPECT_EQ(fit_message(english208, 60), english208 + std::string(15, ' '));
  EXPECT_EQ(fit_message(english208, 5), "'NEW'");
  EXPECT_EQ(fit_message("abc", 5), "abc  ");
  EXPECT_EQ(fit_message("", 3), "   ");
  EXPECT_EQ(fit_message("abc", 0), "");
  // Each of these characters takes 3 bytes: a cut inside one blanks it.
  const std::string japanese209 = message_text(209, japanese);
  // Nine bytes hold exactly three 3-byte characters. Cuts at 10 and 11 bytes fall inside the
  // fourth character, so those bytes become blanks, and a 1-byte cut keeps no character at all.
  EXPECT_EQ(fit_message(japanese209, 9), "存在し");
  EXPECT_EQ(fit_message(japanese209, 10), "存在し ");
  EXPECT_EQ(fit_message(japanese209, 11), "存在し  ");
  EXPECT_EQ(fit_message(japanese209, 1), " ");
}

}  // namespace
}  // namespace recio::amber
