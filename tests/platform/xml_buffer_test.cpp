// Files read one after another share the reader's buffer: each document holds its own
// file only, whatever was read before it, and a file read while another is being read
// (a reader that loads a file itself) spoils neither.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Xml/TinyXmlWide.h"

namespace {

int CountChildren(const TiXmlDocument& doc) {
  int n = 0;
  for (const TiXmlElement* e = doc.RootElement() ? doc.RootElement()->FirstChildElement() : nullptr; e;
       e = e->NextSiblingElement())
    ++n;
  return n;
}

class XmlBuffer : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string many = "<Many>";
    for (int i = 0; i < 2000; ++i) many += "<Object NameModel='M" + std::to_string(i) + "'/>";
    mFiles[L"many.xml"] = many + "</Many>";
    mFiles[L"few.xml"] = "<Few><Object/></Few>";
    mFiles[L"bad.xml"] = "<Bad>";
    SetXmlFileReader([this](std::wstring_view path, std::string& bytes) {
      if (path == L"outer.xml") {  // loads another file while this one's bytes are out
        bytes = mFiles[L"few.xml"];
        TiXmlDocument inner;
        EXPECT_TRUE(LoadFileW(inner, L"many.xml"));
        EXPECT_EQ(CountChildren(inner), 2000);
        return true;
      }
      const auto it = mFiles.find(std::wstring(path));
      if (it == mFiles.end()) return false;
      bytes.assign(it->second);
      return true;
    });
  }
  void TearDown() override { SetXmlFileReader({}); }
  std::map<std::wstring, std::string> mFiles;
};

TEST_F(XmlBuffer, EachDocumentHoldsItsOwnFile) {
  const struct {
    const wchar_t* file;
    bool ok;
    const char* root;
    int children;
  } reads[] = {
      {L"many.xml", true, "Many", 2000}, {L"few.xml", true, "Few", 1},   {L"missing.xml", false, nullptr, 0},
      {L"bad.xml", false, nullptr, 0},   {L"few.xml", true, "Few", 1},   {L"outer.xml", true, "Few", 1},
      {L"many.xml", true, "Many", 2000}, {L"few.xml", true, "Few", 1},
  };
  for (const auto& r : reads) {
    SCOPED_TRACE(std::string(r.file, r.file + std::char_traits<wchar_t>::length(r.file)));
    TiXmlDocument doc;
    doc.SetTabSize(0);
    ASSERT_EQ(LoadFileW(doc, r.file), r.ok);
    if (!r.ok) continue;
    EXPECT_STREQ(doc.RootElement()->Value(), r.root);
    EXPECT_EQ(CountChildren(doc), r.children);
  }
}

}  // namespace
