// Links from data are opened only for http and https, and reach xdg-open as one argument,
// never through a shell.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Windows/System.h"

namespace {

namespace fs = std::filesystem;

TEST(WebLink, OnlyHttpAndHttpsWithoutControlCharactersAreLinks) {
  struct Case {
    const wchar_t* url;
    bool link;
  };
  // The scheme may be in any case but has to open the text, so a leading space is refused. Spaces
  // and semicolons inside a link are allowed, while a line break or DEL is not.
  const Case cases[] = {
      {L"https://example.org/guide", true},
      {L"HTTP://EXAMPLE.ORG", true},
      {L"http://example.org/a b?c=d;e", true},
      {L"file:///etc/passwd", false},
      {L"javascript:alert(1)", false},
      {L"ftp://example.org", false},
      {L"example.org", false},
      {L"", false},
      {L" https://example.org", false},
      {L"https://example.org/\nrm", false},
      {L"https://example.org/\x7f", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::IsWebLink(c.url), c.link) << std::wstring(c.url).size();
}

TEST(WebLink, TheLinkReachesTheOpenerAsOneArgument) {
  const fs::path folder = fs::temp_directory_path() / ("weblink-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path record = folder / "args.txt";
  {
    std::ofstream opener(folder / "xdg-open");
    opener << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << "'\n";
  }
  fs::permissions(folder / "xdg-open", fs::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  // Copied, because setenv may invalidate the pointer that getenv returned.
  const std::string saved = oldPath ? oldPath : "";
  setenv("PATH", (folder.string() + ":" + saved).c_str(), 1);

  const bool opened = platform::OpenWebLink(L"https://example.org/$(touch x);ls `id` | cat");
  // The script overwrites its record, so had this link been opened too, the text compared below
  // would be the wrong one.
  const bool refused = !platform::OpenWebLink(L"file:///etc/passwd");
  // PATH is restored and the folder removed before the checks, so a failure leaves neither behind.
  setenv("PATH", saved.c_str(), 1);

  std::ifstream in(record);
  std::stringstream text;
  text << in.rdbuf();
  fs::remove_all(folder);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(refused);
  // Had a shell seen the link, it would have split it at the spaces and run the parts, and the
  // count would not be 1.
  EXPECT_EQ(text.str(), "1\nhttps://example.org/$(touch x);ls `id` | cat\n");
}

}  // namespace
