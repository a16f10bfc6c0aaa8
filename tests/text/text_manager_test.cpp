// The text manager: groups and roots, text files in two languages, bad files.
#include <gtest/gtest.h>

#include <string>

#include "qvrlog/Log.h"
#include "qvrgame/InitInfo.h"
#include "qvrgame/TextManager.h"

namespace {

std::wstring DataFile(const char* name) {
  const std::string path = std::string(BRACKENMOOR_TEST_DATA) + "/text/" + name;
  return std::wstring(path.begin(), path.end());
}

int Errors() { return qvrcore::MainLog().CountEntries(qvrcore::LogLevel::Error); }

qvrgame::SInitInfoKeyText Key(const wchar_t* group, const wchar_t* key) {
  qvrgame::SInitInfoKeyText k;
  k.SetGroup(group);
  k.SetKey(key);
  return k;
}

TEST(TextManager, KeysGroupsAndRoots) {
  qvrgame::CTextManager texts;
  ASSERT_EQ(texts.Load(DataFile("common.xml").c_str()), 7);  // keyless and nameless skipped

  // Without roots, groups are searched by name: "Common" before "Menu".
  EXPECT_EQ(texts.GetText(L"greeting"), L"Hello");
  EXPECT_EQ(texts.GetText(L"play"), L"Play");
  // A root is searched first.
  texts.AddGroupRoot(L"Menu");
  EXPECT_EQ(texts.GetText(L"greeting"), L"Hello from the menu");
  texts.AddGroupRoot(L"Common");  // later root: only after "Menu"
  EXPECT_EQ(texts.GetText(L"greeting"), L"Hello from the menu");
  EXPECT_EQ(texts.GetText(L"title"), L"Brackenmoor");

  // A key record looks in its group only; an empty group means any.
  EXPECT_EQ(texts.GetText(Key(L"Common", L"greeting")), L"Hello");
  EXPECT_EQ(texts.GetText(Key(L"Common", L"play")), L"");
  EXPECT_EQ(texts.GetText(Key(L"", L"play")), L"Play");
  EXPECT_EQ(texts.GetText(L"Menu", L"greeting"), L"Hello from the menu");
  // Group names and keys are exact.
  EXPECT_EQ(texts.GetText(Key(L"menu", L"play")), L"");
  EXPECT_EQ(texts.GetText(L"Play"), L"");

  // Missing keys and groups give an empty text.
  EXPECT_EQ(texts.GetText(L"no_such_key"), L"");
  EXPECT_EQ(texts.GetText(Key(L"NoGroup", L"title")), L"");
  EXPECT_EQ(texts.GetText(qvrgame::SInitInfoKeyText()), L"");

  // Text content: character references, CDATA, comments left out.
  EXPECT_EQ(texts.GetText(L"two_lines"), L"First line\nSecond line");
  EXPECT_EQ(texts.GetText(L"cdata"), L"<b>kept</b> & <!-- not a comment -->");
  EXPECT_EQ(texts.GetText(L"commented"), L"Before");
  // A group without a name is skipped with its texts.
  EXPECT_EQ(texts.GetText(L"orphan"), L"");

  texts.Release();
  EXPECT_EQ(texts.GetText(L"title"), L"");
  EXPECT_TRUE(texts.GroupRoots().empty());
}

// The configuration's order: global roots, the language's roots, then its files; a later
// file replaces what an earlier one gave.
TEST(TextManager, TwoLanguages) {
  struct SCase {
    const char* file;
    const wchar_t* root;
    const wchar_t* greeting;
    const wchar_t* farewell;
    const wchar_t* play;
  } cases[] = {
      {"en.xml", L"en", L"Good day", L"Goodbye", L"Play now"},
      {"de.xml", L"de", L"Grüße", L"Auf Wiedersehen", L"Play"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.file);
    qvrgame::CTextManager texts;
    texts.AddGroupRoot(L"Common");
    texts.AddGroupRoot(c.root);
    ASSERT_GE(texts.Load(DataFile("common.xml").c_str()), 0);
    ASSERT_GE(texts.Load(DataFile(c.file).c_str()), 0);
    // "Common" is the first root; the language's group answers what it lacks.
    EXPECT_EQ(texts.GetText(L"greeting"), L"Hello");
    EXPECT_EQ(texts.GetText(Key(c.root, L"greeting")), c.greeting);
    EXPECT_EQ(texts.GetText(L"farewell"), c.farewell);
    EXPECT_EQ(texts.GetText(Key(L"Menu", L"play")), c.play);
  }
  qvrgame::CTextManager russian;
  ASSERT_EQ(russian.Load(DataFile("de.xml").c_str()), 3);
  EXPECT_EQ(russian.GetText(Key(L"ru", L"greeting")), L"Привет");
}

TEST(TextManager, BadFilesLoadNothingAndKeepWhatWasLoaded) {
  const char* bad[] = {"missing.xml", "truncated.xml", "wrong_root.xml", "garbled.xml"};
  qvrgame::CTextManager texts;
  ASSERT_GE(texts.Load(DataFile("common.xml").c_str()), 0);
  for (const char* file : bad) {
    SCOPED_TRACE(file);
    const int before = Errors();
    EXPECT_LT(texts.Load(DataFile(file).c_str()), 0);
    EXPECT_EQ(Errors(), before + 1);
    EXPECT_EQ(texts.GetText(L"title"), L"Brackenmoor");
  }
  EXPECT_LT(texts.Load(L""), 0);
  EXPECT_LT(texts.Load(nullptr), 0);
  EXPECT_EQ(texts.LoadedFiles().size(), 1u);
}

}  // namespace
