// lettercase: counts the capital and the small letters of a text file,
// prints both counts, and rewrites the file with every letter in the case
// of the majority; equal counts leave the file untouched.
//
// The amber console, typed on a terminal, for a file text.txt with 3
// capitals and 40 small letters (the slate console shows each record
// without its first character, and its prompt without the T):
//
//   Type working file name of maximum 15symbols: text.txt
//    Filetext.txt
//    Capital letters:             3
//    Small letters:            40
//    Filetext.txtis converted to small letters
#include <string>

#include "SourceFile1.hpp"
#include "recio/recio.hpp"

using namespace recio;

namespace {

character<15> file_name;
integer capital_count;
integer small_count;
logical to_upper;

void ConsoleApp() {
  read_file_name(file_name.target());
  if (!file_exists(file_name)) {
    write_list(star, "The file", trim(file_name), "is not exists...");
    stop_program("Make file and restart program...");
  }
  count_letters(file_name, capital_count, small_count);
  const std::string file(trim(file_name));
  write_list(star, "File" + file);
  write_list(star, "Capital letters: ", capital_count);
  write_list(star, "Small letters: ", small_count);
  if (capital_count > small_count) {
    write_list(star, "File" + file + "is converted to big letters");
    to_upper = true;
    convert_file(file_name, to_upper);
  } else if (capital_count < small_count) {
    write_list(star, "File" + file + "is converted to small letters");
    to_upper = false;
    convert_file(file_name, to_upper);
  } else {
    write_list(star, "File" + file + "is unchanged");
  }
  end_program();
}

}  // namespace

int main(int argc, char** argv) { return run_program(argc, argv, ConsoleApp); }
