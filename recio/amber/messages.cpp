/*
 * Maps error numbers to message text in English or Japanese and fits a text into a fixed-length
 * target. message_language reads a LANG value. message_text gives the host's strerror text below
 * 200, the table entry for a layer number in use, or a numbered unknown-number text otherwise.
 * fit_message cuts or pads a text to a byte length without leaving part of a UTF-8 character
 * behind.
 */
#include "amber/messages.hpp"

#include <cstdlib>
#include <cstring>

namespace recio::amber {
namespace {

// One table row: a number with its text in each language. layer_message returns the member that
// the language selects.
struct Message {
  int number;
  const char* english;
  const char* japanese;
};

// Both tables side by side, in the order of the numbers.
constexpr Message kMessages[] = {
    {201, "illegal value for specifier", "指定子の値が不正です"},
    {202, "conflicting specifiers", "指定子が互いに矛盾しています"},
    {203, "record length must be specified", "レコード長を指定する必要があります"},
    {204, "illegal use of a read-only file", "読み取り専用ファイルの不正な使用です"},
    {205, "'SCRATCH' and 'SAVE'/'KEEP' both specified", "'SCRATCH' と 'SAVE'/'KEEP' が同時に指定されています"},
    {206, "attempt to open a named file as 'SCRATCH'", "名前付きファイルを 'SCRATCH' として開こうとしました"},
    {207, "file is already connected to another unit", "ファイルは既に別の装置に接続されています"},
    {208, "'NEW' specified for file which already exists", "既に存在するファイルに 'NEW' が指定されました"},
    {209, "'OLD' specified for file which does not exist", "存在しないファイルに 'OLD' が指定されました"},
    {210, "dynamic memory allocation failed", "動的メモリの割り当てに失敗しました"},
    {211, "invalid file name", "ファイル名が不正です"},
    {212, "invalid unit number", "装置番号が不正です"},
    {214, "READ not allowed for write-only file", "書き込み専用ファイルに READ はできません"},
    {215, "formatted/unformatted file conflict", "書式付き/書式なしファイルの不一致です"},
    {217, "attempt to read past end of file", "ファイルの終わりを越えて読もうとしました"},
    {218, "attempt to read (nonadvancing) past end of record",
     "(前進なし入力で) レコードの終わりを越えて読もうとしました"},
    {219, "attempt to read/write past end of record", "レコードの終わりを越えて読み書きしようとしました"},
    {220, "write after last internal record", "内部ファイルの最後のレコードの後に書こうとしました"},
    {221, "syntax error in format string", "書式文字列に構文の誤りがあります"},
    {222, "unbalanced parentheses in format string", "書式文字列の括弧が対応していません"},
    {223, "illegal P, T or B edit descriptor - value missing", "P、T または B 編集記述子が不正です - 値がありません"},
    {224, "illegal Hollerith or character string in format", "書式中のホレリスまたは文字列が不正です"},
    {225, "lexical error-- unknown token type", "字句の誤り -- 不明な字句です"},
    {226, "unrecognized edit descriptor letter in format", "書式中の編集記述子の文字を認識できません"},
    {228, "end of file reached without finding group", "グループが見つからないままファイルの終わりに達しました"},
    {229, "end of file reached while processing group", "グループの処理中にファイルの終わりに達しました"},
    {230, "scale factor not in range -128 to 127", "尺度因子が -128 から 127 の範囲にありません"},
    {231, "error on data conversion", "データ変換の誤りです"},
    {233, "too many constants to initialize group item", "グループ項目を初期化する定数が多すぎます"},
    {234, "invalid edit descriptor", "編集記述子が不正です"},
    {235, "edit descriptor does not match item type", "編集記述子が項目の型と一致しません"},
    {236, "formatted record longer than 2000 characters", "書式付きレコードが 2000 文字を超えています"},
    {237, "quad precision type unsupported", "4 倍精度の型は使えません"},
    {238, "tab value out of range", "タブの値が範囲外です"},
    {239, "entity name is not member of group", "実体名がグループの要素ではありません"},
    {240, "no initial left parenthesis in format string", "書式文字列の先頭に左括弧がありません"},
    {241, "unexpected end of format string", "書式文字列が途中で終わっています"},
    {242, "illegal operation on direct access file", "直接アクセスファイルに対する不正な操作です"},
    {243, "format parentheses nesting depth too great", "書式の括弧の入れ子が深すぎます"},
    {244, "syntax error - entity name expected", "構文の誤り - 実体名が必要です"},
    {245, "syntax error within group definition", "グループ定義の中に構文の誤りがあります"},
    {246, "infinite format scan for edit descriptor", "編集記述子を探す書式の走査が終わりません"},
    {248, "illegal subscript or substring specification", "添字または部分文字列の指定が不正です"},
    {249, "error in format - illegal E, F, G or D descriptor", "書式の誤り - E、F、G または D 記述子が不正です"},
    {250, "error in format - number missing after '.', '-', or '+'",
     "書式の誤り - '.'、'-' または '+' の後に数字がありません"},
    {251, "illegal character in format string", "書式文字列に不正な文字があります"},
    {252, "operation attempted after end of file", "ファイルの終わりの後で操作しようとしました"},
    {253, "attempt to read non-existent record (direct access)", "存在しないレコードを読もうとしました (直接アクセス)"},
    {254, "illegal repeat count in format", "書式中の繰り返し数が不正です"},
    {255, "illegal asynchronous I/O operation", "非同期入出力の操作が不正です"},
};

// A UTF-8 continuation byte has the bit pattern 10xxxxxx; a lead byte or an ASCII byte does not. A
// cut made just before a continuation byte would therefore split a character.
bool continues_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

// Only the exact, case-sensitive string "japan" selects Japanese. Null, an empty string, "Japan"
// or a locale name such as ja_JP.UTF-8 all give English.
MessageLanguage message_language(const char* lang) {
  return lang != nullptr && std::strcmp(lang, "japan") == 0 ? MessageLanguage::japanese : MessageLanguage::english;
}

// LANG is read again on each call, so a change to the environment shows on the next message.
MessageLanguage host_message_language() { return message_language(std::getenv("LANG")); }

// A linear scan over the table, so the lookup does not depend on row order. A number without a
// row, such as 213, gives nullopt. The view refers to a string literal and stays valid for the
// whole program.
std::optional<std::string_view> layer_message(int number, MessageLanguage language) {
  for (const Message& m : kMessages) {
    if (m.number == number) return language == MessageLanguage::japanese ? m.japanese : m.english;
  }
  return std::nullopt;
}

// Every number below 200, negatives included, goes to strerror whatever the language. For 201 to
// 255 the table decides. Anything without a row falls through to the numbered unknown text in the
// chosen language.
std::string message_text(int number, MessageLanguage language) {
  if (number < 200) return std::strerror(number);
  if (const auto text = layer_message(number, language)) return std::string(*text);
  return (language == MessageLanguage::japanese ? "不明なエラー番号 " : "unknown error number ") +
         std::to_string(number);
}

// Example: a text of 3-byte characters cut to 10 bytes. text[10] is the second byte of the fourth
// character, so kept steps back to 9. The first three characters stay, and one blank pads the
// result to 10 bytes.
std::string fit_message(std::string_view text, std::size_t length) {
  std::size_t kept = text.size();
  if (kept > length) {
    kept = length;
    while (kept > 0 && continues_character(text[kept])) --kept;
    // text[kept] starts the character that did not fit; it and what
    // follows become blanks.
  }
  // When the text fits, kept is its whole size and resize only appends blanks; a length of 0
  // yields an empty string.
  std::string target(text.substr(0, kept));
  target.resize(length, ' ');
  return target;
}

}  // namespace recio::amber
