#pragma once
// The engine's logs: HTML files, one entry per message, each flushed when written.
// An entry is built in three calls, as the game does everywhere:
//   InitError(L"Load file %s.", name);  ErrorAddFileAndLine(__FILE__, __LINE__);  AddDebugError();
// The format always comes from code; texts from data or from the player are only ever
// arguments, and every text is HTML-escaped before it reaches the file. Errors are also
// printed on stderr, as plain text. Before a log is opened (or when its file cannot be
// created) errors still reach stderr and other entries are dropped.
// Writing is serialised per log, so any thread may log. The three-call form keeps its
// pending entry per thread; CHtmlLog::Begin/SetSource/Write is for one thread only,
// Entry is the one-call form that any thread may use.
#include <atomic>
#include <cstdarg>
#include <string>
#include <string_view>

namespace qvrcore {

enum class LogLevel { Info, Warning, Error };

// One HTML log file. The main log, the sound log and the video log are three of these.
class CHtmlLog {
 public:
  CHtmlLog();
  ~CHtmlLog();
  CHtmlLog(const CHtmlLog&) = delete;
  CHtmlLog& operator=(const CHtmlLog&) = delete;

  // Creates (truncates) the file and writes the page header; false when it cannot be
  // created, in which case entries still go to stderr for errors. Closes a file that
  // was open before and resets the counts.
  bool Open(const std::wstring& path, std::wstring_view title);
  // Writes the page footer and closes the file.
  void Close();
  bool IsOpen() const;

  void Begin(const wchar_t* format, va_list args);
  void SetSource(const char* file, int line);
  void Write(LogLevel level);
  // One-call form for engine code.
  void Entry(LogLevel level, const char* file, int line, const wchar_t* format, ...);
  // Writes one finished entry; message is the formatted text.
  void WriteEntry(LogLevel level, std::wstring_view message, const char* file, int line);

  // Entries of that level reported since the last Open (written or, before Open, sent
  // to stderr or dropped).
  int CountEntries(LogLevel level) const { return mCounts[static_cast<int>(level)].load(); }
  // The text of the first error entry since the last Open (empty when none), as printed.
  std::string FirstError() const;

 private:
  struct Impl;
  Impl* mImpl = nullptr;
  std::wstring mMessage;
  std::string mFile;
  int mLine = 0;
  std::atomic<int> mCounts[3] = {0, 0, 0};
};

CHtmlLog& MainLog();

// "log.html" in the given folder (the current folder when it is empty).
bool InitDebugSystem(const std::wstring& folder);
// Closes the main, sound and video logs.
void ReleaseDebugSystem();

void InitError(const wchar_t* format, ...);
void ErrorAddFileAndLine(const char* file, int line);
void AddDebugInfo();
void AddDebugWarning();
void AddDebugError();

}  // namespace qvrcore

namespace qvrsound {
qvrcore::CHtmlLog& SoundLog();
bool InitDebugSystemSound(const std::wstring& folder);  // "soundlog.html"
}  // namespace qvrsound

namespace qvrvideo {
qvrcore::CHtmlLog& VideoLog();
bool InitDebugSystemVideo(const std::wstring& folder);  // "videolog.html"
}  // namespace qvrvideo

// The three-call entry in one line, for code that logs where it fails.
#define QVR_LOG(level, ...)                                \
  do {                                                     \
    ::qvrcore::InitError(__VA_ARGS__);                     \
    ::qvrcore::ErrorAddFileAndLine(__FILE__, __LINE__);    \
    ::qvrcore::AddDebug##level();                          \
  } while (0)
#define LOG_INFO(...) QVR_LOG(Info, __VA_ARGS__)
#define LOG_WARNING(...) QVR_LOG(Warning, __VA_ARGS__)
#define LOG_ERROR(...) QVR_LOG(Error, __VA_ARGS__)
