// signchanges: keeps an array of integers in a binary record file. A new
// name builds the array (typed, or drawn from -10..10) and saves it; an
// existing file is loaded. Either way the array is shown odd values first,
// with the number of sign changes between neighbours.
//
// A first run with input piped in (every line ends with CR LF; the slate
// console shows each record without its first character, and a record
// continued after a prompt left pending follows it on the same line):
//
//   $ printf 'signs.dat\n4\ny\n2\n-3\n4\n-5\n' | signchanges
//   Type Name of File:
//     -> Create array and write to file
//   rray size: Type y or Y to manual input or any other to automatic
//     -> Manual
//   ype  4array values
//       a[ 1]:     a[ 2]:     a[ 3]:     a[ 4]:   Array
//    -3  -5   2   4
//     There are  1signchanges in the array
//
// signs.dat then holds the 32 bytes of SourceFile1.hpp's example, and a
// second run with that name shows "Read array from file" and the same array
// and count.
#include "SourceFile1.hpp"
#include "recio/recio.hpp"

using namespace recio;

namespace {

character<20> data_file;

void ConsoleApp() {
  write_list(star, "Type Name of File:");
  write_fmt(star, "(3x,a,$)", "->");
  read_fmt(star, "(a)", data_file);
  process_array_file(trim(data_file));
  end_program();
}

}  // namespace

int main(int argc, char** argv) { return run_program(argc, argv, ConsoleApp); }
