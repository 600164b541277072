/*
 * Builds the text of an error report as lines, each ending in kLineEnd: one or two heading lines
 * that name the statement, the unit and the message, an optional file line, and a source-file
 * line. Numbers below 200 are the host's; they get an extra stdio line with the host's description
 * and put the number at the end of the heading. Layer numbers carry the number right after "-F-".
 */
#include "amber/report.hpp"

#include "core/fields.hpp"

namespace recio::amber {
namespace {

constexpr std::string_view kLineEnd = kCrLf;

// Numbers from here on are the layer's own, numbers below it the host's.
constexpr int kFirstLayerNumber = 200;

// With a unit, the heading gets "/unit=N". Without one it gets "/internal file", except for
// ALLOCATE and DEALLOCATE, which get nothing.
void append_unit(std::string& out, const ReportFacts& facts) {
  if (facts.unit) {
    out += "/unit=";
    out += std::to_string(*facts.unit);
  } else if (facts.statement != ReportStatement::allocate && facts.statement != ReportStatement::deallocate) {
    out += "/internal file";
  }
}

// Each text keeps two trailing blanks ahead of " record = ". A value outside the enumerators takes
// the sequential text.
std::string_view access_text(FileAccess access) {
  switch (access) {
    case FileAccess::sequential: return "sequential access  ";
    case FileAccess::direct: return "direct access  ";
    case FileAccess::stream: return "stream access  ";
  }
  return "sequential access  ";
}

// Visitor over facts.file. No file writes no line. A connected file writes its name, form, access
// and record number. A file known only by its name writes just the name.
struct FileLineWriter {
  std::string& out;
  void operator()(std::monostate) const {}
  void operator()(const ConnectedFile& file) const {
    out += " File name = ";
    out += file.name;
    out += file.formatted ? "    formatted, " : "    unformatted, ";
    out += access_text(file.access);
    out += " record = ";
    out += std::to_string(file.record);
    out += kLineEnd;
  }
  void operator()(const OpenedFileName& file) const {
    out += " File name = ";
    out += file.name;
    out += kLineEnd;
  }
};

}  // namespace

std::string_view statement_name(ReportStatement statement) {
  switch (statement) {
    case ReportStatement::open: return "OPEN";
    case ReportStatement::close: return "CLOSE";
    case ReportStatement::inquire: return "INQUIRE";
    case ReportStatement::rewind: return "REWIND";
    case ReportStatement::formatted_read: return "formatted read";
    case ReportStatement::formatted_write: return "formatted write";
    case ReportStatement::list_directed_read: return "list-directed read";
    case ReportStatement::list_directed_write: return "list-directed write";
    case ReportStatement::internal_list_directed_write: return "internal list-directed write";
    case ReportStatement::encode_format_string: return "encode format string";
    case ReportStatement::unformatted_read: return "unformatted read";
    case ReportStatement::unformatted_write: return "unformatted write";
    case ReportStatement::allocate: return "ALLOCATE";
    case ReportStatement::deallocate: return "DEALLOCATE";
  }
  return "I/O statement";
}

// Layer example: number 209 on an OPEN of unit 3 gives the tag, then "-F-209/OPEN/unit=3/", the
// table text and a period. A host number instead follows "error code returned by host stdio - " at
// the end of the second line.
std::string report_text(const ReportFacts& facts, MessageLanguage language) {
  std::string out;
  if (facts.number < kFirstLayerNumber) {
    out += kReportTag;
    out += "/stdio: ";
    // A description supplied with the facts is used first; when it is empty, message_text gives
    // the strerror text for the number.
    out += facts.host_description.empty() ? message_text(facts.number, language) : facts.host_description;
    out += kLineEnd;
    out += kReportTag;
    out += "-F-/";
    out += statement_name(facts.statement);
    append_unit(out, facts);
    out += "/error code returned by host stdio - ";
    out += std::to_string(facts.number);
    out += '.';
  } else {
    out += kReportTag;
    out += "-F-";
    out += std::to_string(facts.number);
    out += '/';
    out += statement_name(facts.statement);
    append_unit(out, facts);
    out += '/';
    out += message_text(facts.number, language);
    out += '.';
  }
  out += kLineEnd;
  std::visit(FileLineWriter{out}, facts.file);
  out += " In source file ";
  out += facts.source_file;
  out += ", at line number ";
  out += std::to_string(facts.source_line);
  out += kLineEnd;
  return out;
}

}  // namespace recio::amber
