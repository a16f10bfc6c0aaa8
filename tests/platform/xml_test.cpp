/*
 * Exercises the wide-text layer over TinyXML: lookups by name, conversion of values to text and
 * numbers, refusal of oversized or broken input, and finding files whatever the case of their
 * path. The lookup and value tests parse a document first and then query it, and the nodes they
 * hold belong to that document. Tests that touch the disk share a fixture, because they change
 * state of the whole process: the current folder, the cached folder listings and the installed
 * file reader. Its TearDown resets all three, so one test cannot affect the next.
 */
#include "Xml/TinyXmlWide.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Text/WideText.h"
#include "Windows/PathResolve.h"

namespace {

namespace fs = std::filesystem;

// The trailing slash is needed, since DataFile simply appends the bare file name.
const std::wstring kData = text::Utf8ToWide(BRACKENMOOR_TEST_DATA "/xml/");

std::wstring DataFile(const wchar_t* name) { return kData + name; }

// Parent folders are made first because ofstream does not create them. The stream is a temporary,
// so it is flushed and closed at the end of its statement and a test can read the file at once.
void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh folder made the current one for the test; the previous one comes back after.
class XmlDiskFiles : public ::testing::Test {
 protected:
  // The old folder is noted before anything changes. mkdtemp replaces the X characters inside the
  // string itself, so mRoot can be taken from the pattern only after that call.
  void SetUp() override {
    mOld = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "xml_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mRoot = pattern;
    fs::current_path(mRoot);
  }
  // The current folder is left before it is deleted. Clearing the cache drops listings of folders
  // that no longer exist, and an empty reader brings the default one back.
  void TearDown() override {
    fs::current_path(mOld);
    fs::remove_all(mRoot);
    platform::ClearPathCache();
    SetXmlFileReader({});
  }
  fs::path mOld, mRoot;
};

TEST(XmlLookups, NamesMatchWithoutRegardToCaseAndExactLookupsDoNot) {
  TiXmlDocument doc;
  ASSERT_TRUE(LoadFileW(doc, DataFile(L"lookups.xml")));
  const TiXmlElement* config = FirstChildElementUpper(&doc, "config");
  ASSERT_NE(config, nullptr);

  struct Case {
    const char* query;
    const char* wantId;  // "id" attribute of the element found; nullptr for none
  };
  // "items" and "ite" show that the whole name has to match: neither a longer nor a shorter query
  // finds "item". An empty query finds nothing.
  const Case cases[] = {
      {"item", "1"}, {"ITEM", "1"}, {"iTeM", "1"}, {"items", nullptr}, {"ite", nullptr}, {"", nullptr},
  };
  for (const Case& c : cases) {
    const TiXmlElement* found = FirstChildElementUpper(config, c.query);
    if (!c.wantId) {
      EXPECT_EQ(found, nullptr) << c.query;
    } else {
      ASSERT_NE(found, nullptr) << c.query;
      EXPECT_EQ(ValueUtf8(FindUpper(found, "ID")), text::Utf8ToWide(c.wantId)) << c.query;
    }
  }
  EXPECT_NE(FirstChildElementUpper(config, "SAVEDIR"), nullptr);
  EXPECT_NE(FirstChildElementUpper(config, "ünÏcode"), nullptr);  // non-ASCII names fold too

  // The iteration sees every case variant in file order, skipping the comment and <Other>.
  std::vector<std::wstring> ids;
  // A null previous element starts the iteration; after that each result is passed back in to get
  // the next one.
  for (const TiXmlElement* e = IterateChildrenElementUpper(config, "Item", nullptr); e;
       e = IterateChildrenElementUpper(config, "Item", e))
    ids.push_back(AttributeUtf8(e, "Id"));
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"1", L"2", L"3"}));

  // A previous element that is not a child of the node ends the iteration.
  const TiXmlElement* saveDir = FirstChildElementUpper(config, "SaveDir");
  EXPECT_EQ(IterateChildrenElementUpper(&doc, "Item", saveDir), nullptr);

  // This first step gives the second match (id 2), as it continues after the first one; the next
  // call moves on to id 3, which the checks below rely on.
  const TiXmlElement* third = IterateChildrenElementUpper(config, "item", FirstChildElementUpper(config, "ITEM"));
  ASSERT_NE(third, nullptr);
  third = IterateChildrenElementUpper(config, "item", third);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(FindUpper(third, L"GRÖSSE"), nullptr);  // ß does not fold to ss
  EXPECT_EQ(ValueUtf8(FindUpper(third, L"GRÖßE")), L"groß");
  EXPECT_EQ(ValueUtf8(FindAttributeUpper(third, "id")), L"3");

  // Exact lookups.
  EXPECT_EQ(FirstChildElement(config, L"item"), FirstChildElementUpper(config, "ITEM"));
  // The exact lookup passes over "item" and "ITEM", which come earlier in the file, and lands on
  // the same node the case-blind iteration reached last.
  EXPECT_EQ(FirstChildElement(config, L"Item"), third);
  EXPECT_EQ(FirstChildElement(config, L"ITEM2"), nullptr);
  // The attribute is written "ID" in the file, so the exact lookup misses "id" although
  // FindAttributeUpper found it just above.
  EXPECT_EQ(Find(third, L"id"), nullptr);
  EXPECT_NE(Find(third, L"ID"), nullptr);
  EXPECT_EQ(ValueUtf8(FirstChildElement(config)), L"SaveDir");
  std::vector<std::wstring> names;
  for (const TiXmlElement* e = IterateChildrenElement(config, nullptr); e;
       e = IterateChildrenElement(config, e))
    names.push_back(ValueUtf8(e));
  // Without a name the iteration returns every element child, including the Other element that the
  // named one passed over.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"SaveDir", L"item", L"ITEM", L"Other", L"Item", L"Ünïcode"}));

  // Null nodes and names are answered with null, not a crash.
  EXPECT_EQ(FirstChildElementUpper(nullptr, "x"), nullptr);
  EXPECT_EQ(FirstChildElementUpper(config, nullptr), nullptr);
  EXPECT_EQ(FindUpper(nullptr, "x"), nullptr);
  EXPECT_EQ(FindUpper(third, static_cast<const char*>(nullptr)), nullptr);
  EXPECT_EQ(ValueUtf8(static_cast<const TiXmlAttribute*>(nullptr)), L"");
  EXPECT_EQ(GetTextUtf8(nullptr), L"");
}

// FindUpperEach fills one slot per requested name. FindUpper serves as the reference, so both have
// to agree on which of several matching attributes wins.
TEST(XmlLookups, SeveralAttributesInOnePassAnswerAsEachLookupAlone) {
  TiXmlDocument doc;
  ASSERT_TRUE(ParseXmlBytes(doc, "<o triangleMODEL='t1' NameModel='m1' namemodel='m2' Größe='g' Extra='x'/>"));
  const TiXmlElement* o = FirstChildElement(&doc);
  ASSERT_NE(o, nullptr);
  struct Case {
    const char* label;
    std::vector<const char*> names;
  };
  const Case cases[] = {
      {"two names, first of each in any case", {"NameModel", "TriangleModel"}},
      {"an absent name and a null one stay null", {"Missing", nullptr, "EXTRA"}},
      {"the same name twice finds the same attribute", {"NAMEMODEL", "namemodel"}},
      {"a non-ASCII name folds", {"GRÖSSE", "GRÖßE"}},
      {"no names", {}},
  };
  for (const Case& c : cases) {
    // The slots start as a non-null dummy pointer that is compared but never followed. A slot that
    // FindUpperEach left unwritten would therefore fail even where null is expected.
    std::vector<const TiXmlAttribute*> found(c.names.size(), reinterpret_cast<const TiXmlAttribute*>(1));
    FindUpperEach(o, c.names.data(), found.data(), c.names.size());
    for (size_t i = 0; i < c.names.size(); ++i)
      EXPECT_EQ(found[i], c.names[i] ? FindUpper(o, c.names[i]) : nullptr) << c.label << " #" << i;
  }
  // Both NameModel='m1' and namemodel='m2' match the first name; the earlier attribute wins,
  // giving m1.
  const char* names[] = {"NameModel", "TriangleModel"};
  const TiXmlAttribute* found[2];
  FindUpperEach(o, names, found, 2);
  EXPECT_EQ(ValueUtf8(found[0]), L"m1");
  EXPECT_EQ(ValueUtf8(found[1]), L"t1");
  // The slots still hold the two matches from the previous call, so this shows that a null element
  // overwrites them with null.
  FindUpperEach(nullptr, names, found, 2);
  EXPECT_EQ(found[0], nullptr);
  EXPECT_EQ(found[1], nullptr);
}

TEST(XmlValues, NonAsciiTextArrivesAsTheSameWideAndUtf16Text) {
  TiXmlDocument doc;
  ASSERT_TRUE(LoadFileW(doc, DataFile(L"nonascii.xml")));
  const TiXmlElement* config = FirstChildElementUpper(&doc, "Config");
  const std::wstring value = AttributeUtf8(FirstChildElementUpper(config, "name"), "value");
  // Literal UTF-8 and character references (which TinyXML's "unknown" encoding would
  // otherwise turn into single Latin-1 bytes) both come out as the same characters.
  EXPECT_EQ(value, L"Café é Привет 日本 😀");
  // The emoji lies above U+FFFF, so its UTF-16 form is a surrogate pair.
  EXPECT_EQ(text::WideToUtf16(value), u"Café é Привет 日本 😀");
  // Text content: every text and CDATA piece of the element, the comment left out.
  EXPECT_EQ(GetTextUtf8(FirstChildElementUpper(config, "TEXT")), L"Straßezwei <drei> ");
}

TEST(XmlValues, NumbersFollowTinyXmlsReadingWithoutOverflow) {
  TiXmlDocument doc;
  ASSERT_TRUE(ParseXmlBytes(doc,
      "<a i1='42' i2='-7' i3='99999999999' i4='abc' i5=' 12x'"
      " d1='4294967295' d2='-1' d3='7'"
      " f1='0.25' f2='1e300' f3='nan' f4='-1e300' f5='inf'/>"));
  const TiXmlElement* a = doc.RootElement();
  struct IntCase { const char* name; int want; };
  // The default -5 is used only for the absent attribute: "abc" is present and reads as 0.
  // 99999999999 is clamped to the largest int, and " 12x" skips the space and stops at the x,
  // giving 12.
  for (const IntCase& c : {IntCase{"i1", 42}, {"i2", -7}, {"i3", 2147483647}, {"i4", 0}, {"i5", 12}, {"none", -5}})
    EXPECT_EQ(AttributeInt(a, c.name, -5), c.want) << c.name;
  // The full unsigned range is kept, without a clamp at the largest int, and "-1" wraps to the
  // same value, 2^32 - 1.
  EXPECT_EQ(DwordValue(FindUpper(a, "d1")), 4294967295u);
  EXPECT_EQ(DwordValue(FindUpper(a, "d2")), 4294967295u);
  EXPECT_EQ(DwordValue(FindUpper(a, "d3")), 7u);
  EXPECT_EQ(DwordValue(nullptr), 0u);
  struct FloatCase { const char* name; float want; };
  // Finite values out of range are clamped to the largest float of their sign, while "nan" and
  // "inf" give the default 9, just as an absent attribute does.
  for (const FloatCase& c : {FloatCase{"f1", 0.25f}, {"f2", 3.40282347e38f}, {"f3", 9.0f}, {"f4", -3.40282347e38f},
                             {"f5", 9.0f}, {"none", 9.0f}})
    EXPECT_EQ(AttributeFloat(a, c.name, 9.0f), c.want) << c.name;
  EXPECT_TRUE(HasAttributeUpper(a, "I1"));
  EXPECT_FALSE(HasAttributeUpper(a, "i6"));
  EXPECT_EQ(AttributeUtf8(a, "missing", L"fallback"), L"fallback");
}

// Nested(2, true) gives "<e><e></e></e>"; with closed false the end tags are left out.
std::string Nested(int depth, bool closed) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "<e>";
  for (int i = 0; closed && i < depth; ++i) s += "</e>";
  return s;
}

TEST(XmlFiles, MissingMalformedAndHostileInputFail) {
  TiXmlDocument doc;
  EXPECT_FALSE(LoadFileW(doc, DataFile(L"no-such-file.xml")));
  EXPECT_TRUE(doc.Error());
  EXPECT_EQ(doc.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);

  // The document is reused after each failure. The parse after this one succeeds, so an earlier
  // error does not stick.
  EXPECT_FALSE(LoadFileW(doc, DataFile(L"malformed.xml")));
  EXPECT_TRUE(doc.Error());

  // A document without the root a reader wants loads, and the lookup answers null.
  ASSERT_TRUE(ParseXmlBytes(doc, "<?xml version='1.0'?><Other><Config/></Other>"));
  EXPECT_EQ(FirstChildElementUpper(&doc, "Config"), nullptr);

  struct Case {
    const char* label;
    std::string bytes;
    bool ok;
  };
  // The limits are tested from both sides: 512 levels pass and 513 fail, 4096 attributes on one
  // element pass and 4097 fail. The explicit length 9 in the NUL case (4 + 1 + 4 bytes) keeps the
  // text behind the NUL, which a plain literal would cut off.
  const Case cases[] = {
      {"empty", "", false},
      {"only a comment", "<!-- nothing -->", true},
      {"embedded NUL", std::string("<a/>\0<b/>", 9), false},
      {"nesting at the limit", Nested(512, true), true},
      {"nesting past the limit", Nested(513, true), false},
      {"nesting deep enough to overflow the stack", Nested(200000, false), false},
      {"self-closing elements do not nest", [] {
         // With 5000 elements against a limit of 512 levels, this passes only if a self-closing
         // element adds no lasting depth and the quoted "/>" is not taken for the end of the tag.
         std::string s = "<r>";
         for (int i = 0; i < 5000; ++i) s += "<e a='/>'/>";
         return s + "</r>";
       }(), true},
      {"'/>' inside a value still opens", [] {
         // The reverse case: taking the quoted "/>" for a self-closing tag would make these 5000
         // nested elements look flat and let them through.
         std::string s;
         for (int i = 0; i < 5000; ++i) s += "<e a=\"/>\">";
         return s;
       }(), false},
      {"too many attributes", [] {
         std::string s = "<e";
         for (int i = 0; i < 5000; ++i) s += " a" + std::to_string(i) + "='1'";
         return s + "/>";
       }(), false},
      {"attributes at the limit, with '=' in a value over it", [] {
         // The text holds 4096 + 1 + 3 = 4100 equals signs and 4097 attributes in all, yet passes:
         // the limit counts attributes, not signs, and applies to each element separately.
         std::string s = "<r><e";
         for (int i = 0; i < 4096; ++i) s += " a" + std::to_string(i) + "='1'";
         return s + "/><f v='==='/></r>";
       }(), true},
      {"one attribute past the limit", [] {
         std::string s = "<e";
         for (int i = 0; i < 4097; ++i) s += " a" + std::to_string(i) + "='1'";
         return s + "/>";
       }(), false},
  };
  for (const Case& c : cases) {
    TiXmlDocument d;
    EXPECT_EQ(ParseXmlBytes(d, c.bytes), c.ok) << c.label;
  }
}

TEST(XmlFiles, ParsingAgainReplacesTheDocument) {
  TiXmlDocument doc;
  ASSERT_TRUE(ParseXmlBytes(doc, "<a/>"));
  ASSERT_TRUE(ParseXmlBytes(doc, "<b/>"));
  EXPECT_EQ(FirstChildElementUpper(&doc, "a"), nullptr);
  EXPECT_NE(FirstChildElementUpper(&doc, "b"), nullptr);
  // A failed parse discards the old content too, so the document does not fall back to <b/>.
  EXPECT_FALSE(ParseXmlBytes(doc, "<c>"));
  EXPECT_EQ(FirstChildElementUpper(&doc, "b"), nullptr);
}

TEST_F(XmlDiskFiles, BackslashPathsAndNamesInAnyCaseFindTheFile) {
  WriteFile(mRoot / "DataLoc" / "Sub" / "Config.XML", "<Config><SaveDir Value='x'/></Config>");
  struct Case {
    const wchar_t* path;
    bool found;
  };
  // Both separators, a leading "." and a doubled separator are accepted. The last three show that
  // a shortened name, a missing folder level and a folder itself do not match.
  const Case cases[] = {
      {L"DataLoc\\Sub\\Config.XML", true},
      {L"dataloc\\SUB\\config.xml", true},
      {L"DATALOC/sub/CONFIG.xml", true},
      {L".\\DataLoc\\\\Sub\\Config.xml", true},
      {L"DataLoc\\Sub\\Config.xm", false},
      {L"DataLoc\\Config.xml", false},
      {L"DataLoc\\Sub", false},  // a folder is not a file
  };
  for (const Case& c : cases) {
    TiXmlDocument doc;
    EXPECT_EQ(LoadFileW(doc, c.path), c.found) << text::WideToUtf8(c.path);
    if (c.found) {
      EXPECT_EQ(AttributeUtf8(FirstChildElementUpper(&doc, "config")->FirstChildElement(), "value"), L"x");
    }
  }
  // The resolved path has the spelling found on disk, uses forward slashes and stays relative like
  // the query.
  std::string onDisk;
  ASSERT_TRUE(platform::ResolveCaseInsensitive("dataloc\\sub\\CONFIG.xml", onDisk));
  EXPECT_EQ(onDisk, "DataLoc/Sub/Config.XML");
  // An empty path fails and clears the output, which still held the result of the previous call.
  EXPECT_FALSE(platform::ResolveCaseInsensitive("", onDisk));
  EXPECT_EQ(onDisk, "");
}

TEST_F(XmlDiskFiles, CachedListingsFollowTheDisk) {
  WriteFile(mRoot / "Data" / "a.xml", "<a/>");
  std::string onDisk;
  // This lookup gets the folder listed before the new file exists, which the next step depends on.
  ASSERT_TRUE(platform::ResolveCaseInsensitive("data\\A.XML", onDisk));

  // A file made after the folder was listed is found: the miss reads the folder again.
  WriteFile(mRoot / "Data" / "New.xml", "<n/>");
  ASSERT_TRUE(platform::ResolveCaseInsensitive("DATA\\new.XML", onDisk));
  EXPECT_EQ(onDisk, "Data/New.xml");

  // A file renamed in case after it was found: reading still works.
  fs::rename(mRoot / "Data" / "a.xml", mRoot / "Data" / "A.Xml");
  TiXmlDocument doc;
  EXPECT_TRUE(LoadFileW(doc, L"data\\a.xml"));

  // The cache is per absolute folder: the same relative name from another folder.
  WriteFile(mRoot / "Other" / "Data" / "a.xml", "<other/>");
  // Data/a.xml now exists under both folders, so the root element tells which of the two was read.
  fs::current_path(mRoot / "Other");
  ASSERT_TRUE(LoadFileW(doc, L"DATA\\A.xml"));
  EXPECT_NE(FirstChildElementUpper(&doc, "other"), nullptr);
}

TEST_F(XmlDiskFiles, AnExactNameWinsOverOneDifferingInCase) {
  // The two names differ only in case, so this test needs a file system that keeps them apart.
  WriteFile(mRoot / "x.xml", "<lower/>");
  WriteFile(mRoot / "X.xml", "<upper/>");
  std::string onDisk;
  ASSERT_TRUE(platform::ResolveCaseInsensitive("X.xml", onDisk));
  EXPECT_EQ(onDisk, "X.xml");
  ASSERT_TRUE(platform::ResolveCaseInsensitive("x.xml", onDisk));
  EXPECT_EQ(onDisk, "x.xml");
  ASSERT_TRUE(platform::ResolveCaseInsensitive("x.XML", onDisk));
  EXPECT_EQ(onDisk, "X.xml");  // neither exact: the first in byte order
}

TEST_F(XmlDiskFiles, FilesOverTheLimitAreRefusedBeforeReading) {
  // 64 shifted left by 20 bits is 67108864 bytes (64 MiB). The limit itself is still accepted; one
  // byte more is refused.
  const uint64_t limit = 64ull << 20;
  for (const auto& [name, size, ok] : {std::tuple{"at.xml", limit, true}, {"over.xml", limit + 1, false}}) {
    { std::ofstream(mRoot / name, std::ios::binary); }
    fs::resize_file(mRoot / name, size);  // sparse: no disk used
    std::string bytes;
    EXPECT_EQ(ReadXmlFileBytes(text::Utf8ToWide(name), bytes), ok) << name;
    // A refused file leaves the output empty.
    EXPECT_EQ(bytes.size(), ok ? size : 0u) << name;
  }
}

TEST_F(XmlDiskFiles, AnInstalledReaderIsUsedUntilTheDefaultIsRestored) {
  WriteFile(mRoot / "disk.xml", "<disk/>");
  std::vector<std::wstring> asked;
  // The lambda refers to the local vector, so it must not be called once the test body has ended.
  // TearDown removes it even if an ASSERT returns early.
  SetXmlFileReader([&](std::wstring_view path, std::string& bytes) {
    asked.emplace_back(path);
    // The path reaches the reader as the caller wrote it, backslashes included.
    if (path != L"Pack\\Thing.xml") return false;
    bytes = "<pack/>";
    return true;
  });
  TiXmlDocument doc;
  ASSERT_TRUE(LoadFileW(doc, L"Pack\\Thing.xml"));
  EXPECT_NE(FirstChildElementUpper(&doc, "pack"), nullptr);
  // The file does exist on disk, so this shows that a reader's refusal is final and the disk is
  // not tried afterwards.
  EXPECT_FALSE(LoadFileW(doc, L"disk.xml"));
  EXPECT_EQ(asked, (std::vector<std::wstring>{L"Pack\\Thing.xml", L"disk.xml"}));

  SetXmlFileReader({});
  ASSERT_TRUE(LoadFileW(doc, L"DISK.xml"));
  EXPECT_NE(FirstChildElementUpper(&doc, "disk"), nullptr);
}

}  // namespace
