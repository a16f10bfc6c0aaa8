// Feeds arbitrary bytes, taken as UTF-8, as the data text of log entries and checks
// that none of it escapes the message cell of the HTML row.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "qvrlog/Log.h"
#include "Text/WideText.h"

namespace {

const std::string& LogPath() {
  static const std::string path = "/tmp/brackenmoor_fuzz_wide_format.html";
  return path;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every message cell must hold escaped text only.
void CheckCells(const std::string& html) {
  const std::string open = "<td class=\"msg\">";
  size_t cells = 0;
  for (size_t pos = html.find(open); pos != std::string::npos; pos = html.find(open, pos)) {
    pos += open.size();
    const size_t end = html.find("</td>", pos);
    if (end == std::string::npos) std::abort();
    for (size_t k = pos; k < end; ++k) {
      const char c = html[k];
      if (c == '<' || c == '>' || c == '"' || c == '\'') std::abort();
    }
    ++cells;
  }
  if (cells != 2) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvrcore::CHtmlLog log;
  if (!log.Open(text::Utf8ToWide(LogPath()), L"fuzz")) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::wstring wide = text::Utf8ToWide(bytes);
  log.Entry(qvrcore::LogLevel::Info, "fuzz.cpp", 1, L"wide=%s|", wide.c_str());
  log.Entry(qvrcore::LogLevel::Warning, bytes.c_str(), 2, L"narrow=%S|%-5.3s|%d", bytes.c_str(),
            wide.c_str(), static_cast<int>(size));
  CheckCells(ReadAll(LogPath()));
  log.Close();
  return 0;
}
