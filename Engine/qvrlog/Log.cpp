/*
 * Turns messages into rows of an HTML table and repeats errors on stderr. Every form of logging
 * ends in CHtmlLog::WriteEntry, which cleans the text, counts the entry, remembers the first error
 * and, with a file open, appends and flushes one row. The three-call functions collect their entry
 * in a thread-local buffer and write it to the main log only; the sound and video logs are reached
 * through their own accessors. A mutex in each log guards its file and first error, while the
 * counts are atomic and can be read without it.
 */
#include "qvrlog/Log.h"

#include <chrono>
#include <cstdio>
#include <mutex>

#include "Text/WideFormat.h"
#include "Text/WideText.h"

namespace qvrcore {
namespace {

std::chrono::steady_clock::time_point ProcessStart() {
  // Set on the first call and kept, so all logs share one time origin.
  static const auto start = std::chrono::steady_clock::now();
  return start;
}
// Starts the clock while the program starts rather than at the first entry.
const auto gStartTouch = ProcessStart();

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

// Control characters from data (ESC, BEL, a carriage return, C1 codes such as CSI) would
// act on a terminal reading stderr: each becomes a visible \xNN or \u00NN. Tabs and line
// breaks stay.
std::string Printable(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  char hex[8];
  for (size_t i = 0; i < utf8.size(); ++i) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would count as below 0x20 and
    // break all non-ASCII text.
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      std::snprintf(hex, sizeof hex, "\\u00%02X", static_cast<unsigned char>(utf8[++i]));
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Working byte by byte is enough for UTF-8, as the bytes of a multi-byte character are all 0x80 or
// above and cannot match these five.
void AppendEscaped(std::string& out, std::string_view utf8) {
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c; break;
    }
  }
}

std::string Escaped(std::string_view utf8) {
  std::string out;
  AppendEscaped(out, utf8);
  return out;
}

std::string SecondsSinceStart() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - ProcessStart())
                      .count();
  char buffer[48];
  // The zero padding matters: 65007 ms must read 65.007, not 65.7. The steady clock keeps times
  // unaffected by changes to the system time.
  std::snprintf(buffer, sizeof buffer, "%lld.%03lld", static_cast<long long>(ms / 1000),
                static_cast<long long>(ms % 1000));
  return buffer;
}

// A source path within the source tree: the build names sources by absolute paths or
// relative to its build folder (and a compiler cache may rewrite one into the other), so
// the tree's folder and leading "../" steps are taken off when the prefix map left them.
std::string_view TreePath(std::string_view file) {
#ifdef BRACKENMOOR_SOURCE_ROOT
  // The closing slash keeps a sibling folder whose name merely begins like the root from matching.
  constexpr std::string_view kRoot = BRACKENMOOR_SOURCE_ROOT "/";
  if (file.substr(0, kRoot.size()) == kRoot) file.remove_prefix(kRoot.size());
#endif
  while (file.substr(0, 3) == "../" || file.substr(0, 2) == "./") file.remove_prefix(file[1] == '/' ? 2 : 3);
  // By now "../.././Engine/x.cpp" has lost 3, 3 and 2 characters and reads "Engine/x.cpp".
  return file;
}

std::string Source(const char* file, int line) {
  // An empty result tells WriteEntry to print the error without parentheses.
  if (file == nullptr || *file == '\0') return std::string();
  return std::string(TreePath(file)) + ":" + std::to_string(line);
}

constexpr const char* kStyle =
    "body{font-family:sans-serif;font-size:13px;background:#fafafa;color:#222}"
    "table{border-collapse:collapse;width:100%}"
    "th,td{border-bottom:1px solid #ddd;padding:2px 6px;text-align:left;vertical-align:top}"
    "th{background:#eee}"
    "td.msg{white-space:pre-wrap}"
    "td.time,td.src{white-space:nowrap;color:#666}"
    "tr.info td.level{color:#2a6f2a}"
    "tr.warning td.level{color:#b07000;font-weight:bold}"
    "tr.error td.level{color:#c00000;font-weight:bold}"
    "tr.error td.msg{color:#c00000}";

// The three-call form's entry being built, one per thread so the audio thread cannot
// mix its text into the main thread's entry.
struct PendingEntry {
  std::wstring message;
  std::string file;
  int line = 0;
};
thread_local PendingEntry tPending;

void WritePending(LogLevel level) {
  MainLog().WriteEntry(level, tPending.message, tPending.file.c_str(), tPending.line);
  // Cleared so that a later entry on this thread cannot inherit this text or source.
  tPending.message.clear();
  tPending.file.clear();
  tPending.line = 0;
}

// An empty folder gives "log.html", "logs" gives "logs/log.html", and a folder already ending in
// either slash gets no second one.
std::wstring JoinPath(const std::wstring& folder, const wchar_t* name) {
  if (folder.empty()) return name;
  const wchar_t last = folder.back();
  if (last == L'/' || last == L'\\') return folder + name;
  return folder + L"/" + name;
}

// The logs outlive every static object: code that logs from a destructor at exit
// must still find them.
CHtmlLog& NamedLog(int which) {
  // Index 0 is the main log, 1 sound, 2 video. As these are never destroyed, the page footer is
  // written only by an explicit Close or a new Open; rows are flushed one by one and do not depend
  // on it.
  static CHtmlLog* const logs[3] = {new CHtmlLog, new CHtmlLog, new CHtmlLog};
  return *logs[which];
}

}  // namespace

struct CHtmlLog::Impl {
  mutable std::mutex mutex;
  std::FILE* file = nullptr;
  std::string firstError;
};

CHtmlLog::CHtmlLog() : mImpl(new Impl) {}

CHtmlLog::~CHtmlLog() {
  Close();
  delete mImpl;
}

bool CHtmlLog::Open(const std::wstring& path, std::wstring_view title) {
  // Before the lock, because Close takes the same mutex and it is not recursive.
  Close();
  std::lock_guard<std::mutex> lock(mImpl->mutex);
  // Counts and first error start afresh even if the file then cannot be created.
  for (auto& count : mCounts) count = 0;
  mImpl->firstError.clear();
  std::FILE* f = std::fopen(text::WideToUtf8(path).c_str(), "wb");
  if (f == nullptr) {
    std::fprintf(stderr, "error: cannot create the log file %s\n", text::WideToUtf8(path).c_str());
    return false;
  }
  const std::string t = Escaped(text::WideToUtf8(title));
  std::string header;
  header += "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
  header += t;
  header += "</title>\n<style>";
  header += kStyle;
  header += "</style></head>\n<body>\n<h1>";
  header += t;
  header +=
      "</h1>\n<table>\n<tr><th>Time (s)</th><th>Level</th><th>Message</th><th>Source</th></tr>\n";
  std::fputs(header.c_str(), f);
  std::fflush(f);
  mImpl->file = f;
  return true;
}

void CHtmlLog::Close() {
  std::lock_guard<std::mutex> lock(mImpl->mutex);
  // Makes a second Close harmless and keeps the footer from being written twice.
  if (mImpl->file == nullptr) return;
  std::fputs("</table>\n</body></html>\n", mImpl->file);
  std::fclose(mImpl->file);
  mImpl->file = nullptr;
}

bool CHtmlLog::IsOpen() const {
  std::lock_guard<std::mutex> lock(mImpl->mutex);
  return mImpl->file != nullptr;
}

// Replaces any entry not yet written, source included. These members are not guarded by the mutex.
void CHtmlLog::Begin(const wchar_t* format, va_list args) {
  mMessage = text::FormatWideV(format, args);
  mFile.clear();
  mLine = 0;
}

void CHtmlLog::SetSource(const char* file, int line) {
  mFile = file != nullptr ? file : "";
  mLine = line;
}

void CHtmlLog::Write(LogLevel level) {
  WriteEntry(level, mMessage, mFile.c_str(), mLine);
  mMessage.clear();
  mFile.clear();
  mLine = 0;
}

void CHtmlLog::Entry(LogLevel level, const char* file, int line, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  // The text stays in a local variable, not in mMessage, which is what lets several threads call
  // this at once.
  const std::wstring message = text::FormatWideV(format, args);
  va_end(args);
  WriteEntry(level, message, file, line);
}

void CHtmlLog::WriteEntry(LogLevel level, std::wstring_view message, const char* file, int line) {
  // Converted before the lock is taken, so other threads wait only for the bookkeeping and the
  // write.
  const std::string text = Printable(text::WideToUtf8(message));
  const std::string source = Printable(Source(file, line));
  std::lock_guard<std::mutex> lock(mImpl->mutex);
  // The enum value is the index: Info 0, Warning 1, Error 2. A new level needs a larger mCounts.
  ++mCounts[static_cast<int>(level)];
  // An error with an empty text does not fill the slot; the next one with text does.
  if (level == LogLevel::Error && mImpl->firstError.empty()) mImpl->firstError = text;
  if (level == LogLevel::Error) {
    if (source.empty())
      std::fprintf(stderr, "error: %s\n", text.c_str());
    else
      std::fprintf(stderr, "error: %s (%s)\n", text.c_str(), source.c_str());
  }
  // Counting and stderr come first so that they work without a file.
  if (mImpl->file == nullptr) return;
  const char* name = LevelName(level);
  std::string row;
  row.reserve(text.size() + source.size() + 120);
  row += "<tr class=\"";
  row += name;
  row += "\"><td class=\"time\">";
  // Read under the lock, so times in one file never run backwards.
  row += SecondsSinceStart();
  row += "</td><td class=\"level\">";
  row += name;
  row += "</td><td class=\"msg\">";
  // Escaping comes after the text has gone to stderr and firstError, which keep it plain; a <
  // appears as &lt; only in the file.
  AppendEscaped(row, text);
  row += "</td><td class=\"src\">";
  AppendEscaped(row, source);
  row += "</td></tr>\n";
  std::fwrite(row.data(), 1, row.size(), mImpl->file);
  std::fflush(mImpl->file);
}

std::string CHtmlLog::FirstError() const {
  std::lock_guard<std::mutex> lock(mImpl->mutex);
  // Returned as a copy, since a later Open clears the original.
  return mImpl->firstError;
}

CHtmlLog& MainLog() { return NamedLog(0); }

bool InitDebugSystem(const std::wstring& folder) {
  return MainLog().Open(JoinPath(folder, L"log.html"), L"Log");
}

void ReleaseDebugSystem() {
  // The log objects stay usable: later errors still reach stderr, and a log can be opened again.
  MainLog().Close();
  qvrsound::SoundLog().Close();
  qvrvideo::VideoLog().Close();
}

void InitError(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  tPending.message = text::FormatWideV(format, args);
  va_end(args);
  // Without a following ErrorAddFileAndLine the entry is written with no source.
  tPending.file.clear();
  tPending.line = 0;
}

void ErrorAddFileAndLine(const char* file, int line) {
  tPending.file = file != nullptr ? file : "";
  tPending.line = line;
}

// Each of these writes and empties the pending entry, so a second call without a new InitError
// logs an empty message.
void AddDebugInfo() { WritePending(LogLevel::Info); }
void AddDebugWarning() { WritePending(LogLevel::Warning); }
void AddDebugError() { WritePending(LogLevel::Error); }

}  // namespace qvrcore

namespace qvrsound {

qvrcore::CHtmlLog& SoundLog() { return qvrcore::NamedLog(1); }

// Opened separately from the main log, though ReleaseDebugSystem closes it too.
bool InitDebugSystemSound(const std::wstring& folder) {
  return SoundLog().Open(qvrcore::JoinPath(folder, L"soundlog.html"), L"Sound log");
}

}  // namespace qvrsound

namespace qvrvideo {

qvrcore::CHtmlLog& VideoLog() { return qvrcore::NamedLog(2); }

bool InitDebugSystemVideo(const std::wstring& folder) {
  return VideoLog().Open(qvrcore::JoinPath(folder, L"videolog.html"), L"Video log");
}

}  // namespace qvrvideo
