// recio-dump on whole files: the array files of signchanges, long and empty
// records, damaged files, and files it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/expect_bytes.hpp"
#include "testing/program_run.hpp"

namespace {

using namespace std::string_literals;
using recio_testing::exited_with;
using recio_testing::RunRequest;
using recio_testing::RunResult;

// Runs the built recio-dump on one file that the request creates under the given name, with that
// name as the only argument. The result carries the exit status and what was written to standard
// output and standard error.
RunResult dump(const std::string& name, const std::string& content) {
  RunRequest request;
  request.program = recio_testing::program_path("recio-dump");
  request.args = {name};
  request.files = {{name, content}};
  return recio_testing::run(request);
}

// The blocks of one record, built here byte by byte.
std::string record(const std::string& data) {
  // Full blocks go first, then one last block whose marker is the count of bytes left. For 300
  // bytes that is 128, 128 and then 44, which is 306 bytes with the markers.
  std::string out;
  std::size_t at = 0;
  // The loop needs more than 128 bytes to remain, so a record of exactly 128 bytes becomes a
  // single last block, not a full block followed by an empty one. The index never passes the size,
  // so the unsigned subtraction cannot wrap.
  for (; data.size() - at > 128; at += 128) out += "\x81" + data.substr(at, 128) + "\x81";
  // The count left is from 0 to 128, so it fits one byte. An empty record is just two zero
  // markers.
  const char marker = static_cast<char>(data.size() - at);
  return out + marker + data.substr(at) + marker;
}

// The s suffix is needed because of the embedded zero bytes. Built from a plain C string, the text
// would stop at the first of them.
const std::string kSeven = "\x04\x07\0\0\0\x04"s;  // the record of the integer 7
// The file mark takes offset 0, so a first record always starts at offset 1.
const std::string kSevenLine = "record 1, offset 1, 4 bytes: 07 00 00 00\n  integers: 7\n";

TEST(RecioDump, TheArrayFilesOfSignchanges) {
  // The header's example: the size 3, then -4, 0 and 9.
  const RunResult worked = dump(
      "signs.dat", "\x4B\x04\x03\0\0\0\x04\x04\xFC\xFF\xFF\xFF\x04\x04\0\0\0\0\x04\x04\x09\0\0\0\x04\x82"s);
  // Status 0 means the end mark was found with nothing after it.
  EXPECT_TRUE(exited_with(worked, 0));
  EXPECT_BYTES_EQ(
      "signs.dat: binary record file\n"
      "record 1, offset 1, 4 bytes: 03 00 00 00\n"
      "  integers: 3\n"
      "record 2, offset 7, 4 bytes: FC FF FF FF\n"
      "  integers: -4\n"
      "record 3, offset 13, 4 bytes: 00 00 00 00\n"
      "  integers: 0\n"
      "record 4, offset 19, 4 bytes: 09 00 00 00\n"
      "  integers: 9\n"
      "complete: 4 records, end mark at offset 25\n",
      worked.out);
  EXPECT_BYTES_EQ("", worked.err);

  // 2, -3, 4, -5 saved odd first.
  const RunResult saved = dump("odd.dat", "\x4B\x04\x04\0\0\0\x04\x04\xFD\xFF\xFF\xFF\x04\x04\xFB\xFF\xFF\xFF\x04"
                                          "\x04\x02\0\0\0\x04\x04\x04\0\0\0\x04\x82"s);
  EXPECT_TRUE(exited_with(saved, 0));
  EXPECT_BYTES_EQ(
      "odd.dat: binary record file\n"
      "record 1, offset 1, 4 bytes: 04 00 00 00\n"
      "  integers: 4\n"
      "record 2, offset 7, 4 bytes: FD FF FF FF\n"
      "  integers: -3\n"
      "record 3, offset 13, 4 bytes: FB FF FF FF\n"
      "  integers: -5\n"
      "record 4, offset 19, 4 bytes: 02 00 00 00\n"
      "  integers: 2\n"
      "record 5, offset 25, 4 bytes: 04 00 00 00\n"
      "  integers: 4\n"
      "complete: 5 records, end mark at offset 31\n",
      saved.out);
}

// The counting bytes make the shown integers easy to check. Its first four bytes, 00 01 02 03,
// read least significant byte first give 0x03020100, which is 50462976.
TEST(RecioDump, LongShortAndEmptyRecords) {
  std::string counting;
  for (int i = 0; i < 300; ++i) counting.push_back(static_cast<char>(i % 256));
  const std::string file = "\x4B" + record(counting) + record("hello") + record("") + record(std::string(128, 'x')) +
                           record("\xE8\x03\0\0\xFF\xFF\xFF\xFF"s) + "\x82";
  // 300 data bytes plus two markers for each of 3 blocks. The offsets below depend on it: 1 + 306
  // = 307 for the second record.
  ASSERT_EQ(record(counting).size(), 306u);
  // Offsets after the first record: "hello" takes 7 bytes (307 to 314), the empty record 2 bytes
  // (to 316), the 128 x's 130 bytes (to 446), and the 8-byte record 10 bytes. That puts the end
  // mark at 456.
  const RunResult r = dump("mixed.dat", file);
  EXPECT_TRUE(exited_with(r, 0));
  EXPECT_BYTES_EQ(
      "mixed.dat: binary record file\n"
      "record 1, offset 1, 300 bytes in 3 blocks: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"
      " ... and 284 more bytes\n"
      "  integers: 50462976 117835012 185207048 252579084 ... and 71 more\n"
      "record 2, offset 307, 5 bytes: 68 65 6C 6C 6F\n"
      "record 3, offset 314, 0 bytes\n"
      "record 4, offset 316, 128 bytes: 78 78 78 78 78 78 78 78 78 78 78 78 78 78 78 78 ... and 112 more bytes\n"
      "  integers: 2021161080 2021161080 2021161080 2021161080 ... and 28 more\n"
      "record 5, offset 446, 8 bytes: E8 03 00 00 FF FF FF FF\n"
      "  integers: 1000 -1\n"
      "complete: 5 records, end mark at offset 456\n",
      r.out);
}

// Each case is a complete file that is cut or altered at one point. For example, a marker 4 plus
// 07 00 starting at offset 7 runs out at 7 + 3 = 10.
TEST(RecioDump, DamagedFilesSayWhereAndWhy) {
  const std::string block_of_x = "\x81" + std::string(128, 'x') + "\x81";
  struct Case {
    const char* what;
    std::string content;
    std::string listing;  // after the first line
  } cases[] = {
      {"no end mark after a killed run", "\x4B" + kSeven + kSeven,
       kSevenLine + "record 2, offset 7, 4 bytes: 07 00 00 00\n  integers: 7\n"
                    "damaged at offset 13: the file ends after 2 records, without its end mark\n"},
      {"no record and no end mark", "\x4B",
       "damaged at offset 1: the file ends after 0 records, without its end mark\n"},
      {"ends inside a block", "\x4B" + kSeven + kSeven.substr(0, 3),
       kSevenLine + "record 2, offset 7, cut short after 2 bytes: 07 00\n"
                    "damaged at offset 10: the file ends inside a block\n"},
      {"ends before the closing marker", "\x4B" + kSeven.substr(0, 5),
       "record 1, offset 1, cut short after 4 bytes: 07 00 00 00\n"
       "damaged at offset 6: the file ends before the marker that closes a block\n"},
      {"closing marker differs", "\x4B" + kSeven.substr(0, 5) + "\x05\x82",
       "record 1, offset 1, cut short after 4 bytes: 07 00 00 00\n"
       "damaged at offset 6: the marker that closes a block differs from the one that opens it\n"},
      {"end mark inside a record", "\x4B" + block_of_x + "\x82",
       "record 1, offset 1, cut short after 128 bytes: 78 78 78 78 78 78 78 78 78 78 78 78 78 78 78 78"
       " ... and 112 more bytes\n"
       "damaged at offset 131: the end mark inside a record\n"},
      {"a byte above the end mark", "\x4B" + kSeven + "\x90\x82",
       kSevenLine + "damaged at offset 7: a byte that is no block marker where a block should start\n"},
      {"bytes after the end mark", "\x4B" + kSeven + "\x82\r\n",
       kSevenLine + "damaged at offset 8: 2 bytes follow the end mark at offset 7\n"},
  };
  // Every damaged file still lists what it could on standard output, exits 1, and writes nothing
  // to standard error.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = dump("x.dat", c.content);
    EXPECT_TRUE(exited_with(r, 1));
    EXPECT_BYTES_EQ("x.dat: binary record file\n" + c.listing, r.out);
    EXPECT_BYTES_EQ("", r.err);
  }

  // The empty file is checked apart from the cases because its first line is not the "binary
  // record file" line.
  const RunResult empty = dump("x.dat", "");
  EXPECT_TRUE(exited_with(empty, 1));
  EXPECT_BYTES_EQ("x.dat: empty\ndamaged at offset 0: no file mark, no records, no end mark\n", empty.out);
}

// sh -c takes the argument after the script as $0, so $0 is the program path and $@ holds the
// test's arguments. exec replaces the shell, so the status and streams checked are recio-dump's.
// The && means a failing setup never runs it.
RunResult dump_in_shell(const std::string& setup, std::vector<std::string> args) {
  RunRequest request;
  request.program = "/bin/sh";
  request.args = {"-c", setup + " && exec \"$0\" \"$@\"", recio_testing::program_path("recio-dump")};
  request.args.insert(request.args.end(), args.begin(), args.end());
  return recio_testing::run(request);
}

// A refusal leaves standard output empty and exits 2, just like a wrong argument count.
TEST(RecioDump, FilesItCannotListAreRefusedOnStandardError) {
  struct Case {
    const char* what;
    std::string setup;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {"a text file", "printf '1 2 3\\r\\n' > notes.txt", {"notes.txt"},
       "recio-dump: notes.txt: not a binary record file: its first byte is 31, not the file mark 4B\n"},
      {"a missing file", "true", {"missing.dat"},
       "recio-dump: missing.dat: cannot be opened: No such file or directory\n"},
      {"a directory", "mkdir folder", {"folder"}, "recio-dump: folder: cannot be read: Is a directory\n"},
      {"no file named", "true", {}, "usage: recio-dump FILE\n"},
      {"two files named", "true", {"a.dat", "b.dat"}, "usage: recio-dump FILE\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = dump_in_shell(c.setup, c.args);
    // Status 2 is shared by unreadable files, non-record files and usage errors.
    EXPECT_TRUE(exited_with(r, 2));
    EXPECT_BYTES_EQ("", r.out);
    EXPECT_BYTES_EQ(c.err, r.err);
  }
}

#if !defined(__SANITIZE_ADDRESS__)
// A record of 24 MiB is listed with 8 MiB of data memory: only its first
// bytes are kept (the address sanitizer needs more than such a limit leaves).
TEST(RecioDump, ARecordLargerThanTheMemoryAllowed) {
  // 24 << 20 is 25165824 bytes, which split into 196608 blocks of 128 bytes. With a marker at each
  // end of every block, the end mark lands at 1 + 25165824 + 393216 = 25559041.
  const std::string huge = "\x4B" + record(std::string(24u << 20, 'z')) + "\x82";
  RunRequest request;
  request.program = "/bin/sh";
  // ulimit -d counts KiB, so 8192 caps the exec'd recio-dump's data at 8 MiB, a third of the
  // record. The test process builds the file before the limit applies.
  request.args = {"-c", "ulimit -d 8192 && exec \"$0\" big.dat", recio_testing::program_path("recio-dump")};
  request.files = {{"big.dat", huge}};
  const RunResult r = recio_testing::run(request);
  EXPECT_TRUE(exited_with(r, 0));
  EXPECT_BYTES_EQ(
      "big.dat: binary record file\n"
      "record 1, offset 1, 25165824 bytes in 196608 blocks: 7A 7A 7A 7A 7A 7A 7A 7A 7A 7A 7A 7A 7A 7A 7A 7A"
      " ... and 25165808 more bytes\n"
      "  integers: 2054847098 2054847098 2054847098 2054847098 ... and 6291452 more\n"
      "complete: 1 record, end mark at offset 25559041\n",
      r.out);
}
#endif

}  // namespace
