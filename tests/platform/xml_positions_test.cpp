// Documents parsed without node positions (tab size 0, as the scene and model readers
// ask for): the same tree, and a parse error still names its line and column; documents
// parsed as usual keep the positions of their nodes.
#include <gtest/gtest.h>

#include <string>

#include "Xml/TinyXmlWide.h"

namespace {

// The element names of the tree, depth first, with their attributes.
std::string Shape(const TiXmlNode* node) {
  std::string out;
  for (const TiXmlElement* e = node->FirstChildElement(); e; e = e->NextSiblingElement()) {
    out += e->Value();
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) out += std::string(" ") + a->Name() + "=" + a->Value();
    out += "(" + Shape(e) + ")";
  }
  return out;
}

TEST(XmlPositions, WithoutPositionsTheTreeIsTheSame) {
  const std::string bytes =
      "<?xml version='1.0'?>\r\n<Level FileRender='a.qvrm'>\r\n\t<RenderObject>\n"
      "\t\t<Object NameModel='M&amp;1' TriangleModel=\"T1\"/>\n<!-- c --><Object/>\n"
      "\t</RenderObject>\n</Level>\n";
  TiXmlDocument usual, fast;
  fast.SetTabSize(0);
  ASSERT_TRUE(ParseXmlBytes(usual, bytes));
  ASSERT_TRUE(ParseXmlBytes(fast, bytes));
  EXPECT_EQ(Shape(&fast), Shape(&usual));
  EXPECT_EQ(Shape(&fast), "Level FileRender=a.qvrm(RenderObject(Object NameModel=M&1 TriangleModel=T1()Object()))");
  // The usual parse keeps each node's line (1-based).
  const TiXmlElement* object = usual.RootElement()->FirstChildElement()->FirstChildElement();
  EXPECT_EQ(object->Row(), 4);
}

TEST(XmlPositions, ErrorsKeepTheirLineAndColumn) {
  struct SCase {
    const char* bytes;
    bool located;  // TinyXML gives the place (errors found at the very end have none)
  };
  const SCase cases[] = {
      {"<a>\n<b>\n</a>", true},                  // mismatched end tag
      {"<a>\n\t<b x='1' x='2'/>\n</a>", true},   // duplicate attribute
      {"<a>\n<b>\n\n<c ='1'/></b></a>", true},   // attribute without a name
      {"<a>\n<!-- never closed\n", false},       // open comment
      {"\n\n\n<a><b></b>", false},               // missing end of the root
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    TiXmlDocument usual, fast;
    fast.SetTabSize(0);
    EXPECT_FALSE(ParseXmlBytes(usual, c.bytes));
    EXPECT_FALSE(ParseXmlBytes(fast, c.bytes));
    EXPECT_EQ(fast.ErrorId(), usual.ErrorId());
    EXPECT_EQ(fast.ErrorRow(), usual.ErrorRow());
    EXPECT_EQ(fast.ErrorCol(), usual.ErrorCol());
    if (c.located) {
      EXPECT_GT(fast.ErrorRow(), 1) << "the error lies past the first line";
    }
    EXPECT_EQ(fast.TabSize(), 0) << "the document keeps the tab size it was given";
    // The same document then parses good bytes without positions again.
    EXPECT_TRUE(ParseXmlBytes(fast, "<ok/>"));
    EXPECT_STREQ(fast.RootElement()->Value(), "ok");
  }
}

}  // namespace
