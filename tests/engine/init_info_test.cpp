/*
 * Checks how text keys, font descriptions and emitter parameters are filled, cut, defaulted and
 * reset. The XML tests parse a small element and hand it to a reader, often after putting stale
 * values in the target, so that a field the reader forgets shows up. A null element is tried on
 * the readers too and must leave the target in its reset state. The emitter tests use no XML: they
 * compare a fresh object with one that was filled and then reset, since the two differ in what
 * they keep.
 */
#include <gtest/gtest.h>

#include <string>

#include "qvrcore/Font.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/InitInfo.h"
#include "qvrgame/ParamInitEmiter.h"
#include "Xml/TinyXmlWide.h"

namespace {

using qvrgame::SInitInfoFont;
using qvrgame::SInitInfoKeyText;

// Parses one element from text; the document owns it.
class XmlFixture : public ::testing::Test {
 protected:
  // The element belongs to mDoc, so use it only until the next Parse. A parse error is reported
  // but does not stop the test, and the returned root may then be null.
  const TiXmlElement* Parse(const std::string& xml) {
    EXPECT_TRUE(ParseXmlBytes(mDoc, xml)) << xml;
    return mDoc.RootElement();
  }
  TiXmlDocument mDoc;
};

using TextKeyTest = XmlFixture;

TEST_F(TextKeyTest, LoadTextKeyFromXml) {
  // KeyText becomes the group and NameText the key. A missing or empty KeyText falls back to the
  // group passed in, while a missing NameText gives an empty key and no fallback.
  struct Case {
    const char* xml;
    const wchar_t* group;
    const wchar_t* key;
  };
  const Case cases[] = {
      {"<Button KeyText=\"Menu\" NameText=\"Ok\"/>", L"Menu", L"Ok"},
      {"<Button keytext=\"Menu\" NAMETEXT=\"Ok\"/>", L"Menu", L"Ok"},  // names without case
      {"<Button KeyText=\"\" NameText=\"Ok\"/>", L"Default", L"Ok"},
      {"<Button NameText=\"Ok\"/>", L"Default", L"Ok"},
      {"<Button KeyText=\"Menu\"/>", L"Menu", L""},
      {"<Button KeyText=\"\xD0\x9C\xD0\xB5\xD0\xBD\xD1\x8E\" NameText=\"\xE2\x82\xAC\"/>",
       L"\u041C\u0435\u043D\u044E", L"\u20AC"},  // UTF-8 values
  };
  for (const Case& c : cases) {
    SInitInfoKeyText key;
    // The old texts prove that both fields are written even when the attribute is absent.
    key.SetGroup(L"stale");
    key.SetKey(L"stale");
    qvrgame::LoadTextKeyFromXml(key, Parse(c.xml), L"Default");
    EXPECT_EQ(key.GetGroup(), c.group) << c.xml;
    EXPECT_EQ(key.GetKey(), c.key) << c.xml;
  }

  SInitInfoKeyText key;
  key.SetGroup(L"stale");
  key.SetKey(L"stale");
  // With no element the key is cleared entirely; the fallback group is not applied, or IsEmpty
  // would be false.
  qvrgame::LoadTextKeyFromXml(key, nullptr, L"Default");
  EXPECT_TRUE(key.IsEmpty());
}

TEST_F(TextKeyTest, ReadTextKeyAttribute) {
  const TiXmlElement* element = Parse("<Item Hint=\"Key_Hint\" Other=\"x\"/>");
  SInitInfoKeyText key;
  // Here the group comes from the argument and only the key from the named attribute. The
  // lower-case "hint" finds Hint, as attribute names are matched without regard to case.
  qvrgame::ReadTextKeyAttribute(key, element, L"Items", "hint");
  EXPECT_EQ(key.GetGroup(), L"Items");
  EXPECT_EQ(key.GetKey(), L"Key_Hint");

  qvrgame::ReadTextKeyAttribute(key, element, L"Items", "Missing");
  EXPECT_EQ(key.GetGroup(), L"Items");
  EXPECT_EQ(key.GetKey(), L"");
  // An absent attribute still sets the group, and a key with just a group does not count as empty.
  // Code that tests IsEmpty therefore cannot tell from it that the attribute was missing.
  EXPECT_FALSE(key.IsEmpty());

  key.SetKey(L"stale");
  qvrgame::ReadTextKeyAttribute(key, nullptr, L"Items", "Hint");
  EXPECT_TRUE(key.IsEmpty());
  EXPECT_EQ(key.GetGroup(), L"");
  EXPECT_EQ(key.GetKey(), L"");
}

TEST(InitInfoTextTest, CutsAt99UnitsWithoutSplittingAPair) {
  // The limit counts UTF-16 units, so this one character uses two of the 99. After 98 letters the
  // pair would need units 99 and 100; cutting between them would leave half a character, so the
  // whole pair is dropped. After 97 letters it ends exactly at 99 and only the "e" is lost.
  const std::wstring smile = L"\U0001F600";  // two UTF-16 units
  struct Case {
    std::wstring in;
    std::wstring out;
  };
  const Case cases[] = {
      {std::wstring(99, L'a'), std::wstring(99, L'a')},
      {std::wstring(150, L'b'), std::wstring(99, L'b')},
      {std::wstring(98, L'c') + smile, std::wstring(98, L'c')},             // pair straddles
      {std::wstring(97, L'd') + smile + L"e", std::wstring(97, L'd') + smile},  // pair fits
      {std::wstring(3, L'f') + smile, std::wstring(3, L'f') + smile},
      {L"", L""},
  };
  for (const Case& c : cases) {
    SInitInfoKeyText key;
    key.SetKey(c.in);
    EXPECT_EQ(key.GetKey(), c.out) << c.in.size();
    // The field has 100 units, and the last one stays zero even for a text that fills the other
    // 99.
    EXPECT_EQ(key.Key[99], u'\0');
  }

  // A shorter text overwrites a longer one completely.
  SInitInfoKeyText key;
  key.SetGroup(std::wstring(99, L'x'));
  key.SetGroup(L"ab");
  EXPECT_EQ(key.GetGroup(), L"ab");
  // Unit 50 lay inside the older text. It would still be an x if the setter wrote only the new
  // letters and one terminator.
  EXPECT_EQ(key.Group[50], u'\0');

  // A field that lost its terminator (copied in whole by a menu) still reads bounded.
  SInitInfoKeyText raw;
  for (char16_t& unit : raw.Group) unit = u'z';
  EXPECT_EQ(raw.GetGroup(), std::wstring(100, L'z'));
}

// The reset values, shared by the tests of the default description and of the XML reader. Both
// must give the same values, so a changed default has to be changed here too.
void ExpectResetFont(const SInitInfoFont& f) {
  EXPECT_EQ(f.GetName(), L"");
  EXPECT_EQ(f.GetRenderName(), L"RS_FONTRENDER");
  EXPECT_EQ(f.GetRenderNameShadow(), L"RS_FONTRENDER");
  EXPECT_EQ(f.GetRenderNameEffect(), L"RS_FONTRENDER");
  EXPECT_EQ(f.ScaleX, 1.0f);
  EXPECT_EQ(f.ScaleY, 1.0f);
  EXPECT_EQ(f.IntervalX, 1);
  EXPECT_EQ(f.IntervalY, 1);
  EXPECT_EQ(f.Width, 0);
  EXPECT_EQ(f.Height, 0);
  EXPECT_EQ(f.Bold, 1);
  EXPECT_EQ(f.MaxChar, 100u);
  EXPECT_EQ(f.Dynamic, 0);
  EXPECT_EQ(f.Resource, 0);
  EXPECT_EQ(f.ScaleRaster, 1);
}

using FontInfoTest = XmlFixture;

TEST_F(FontInfoTest, AbsentAttributesTakeResetOrDefaultValues) {
  ExpectResetFont(qvrgame::GetDefInitFont());

  SInitInfoFont info;
  info.Width = 77;  // overwritten: reading starts from the reset values
  qvrgame::ReadFontInfoFromXml(info, Parse("<Font ScaleX=\"1.5\"/>"));
  EXPECT_EQ(info.ScaleX, 1.5f);
  EXPECT_EQ(info.ScaleY, qvrgame::GetDefInitFont().ScaleY);
  // ScaleX is the one attribute the element had. Putting it back to its reset value lets the
  // helper check the remaining fields.
  info.ScaleX = 1.0f;
  ExpectResetFont(info);  // every other field as reset, Width included

  qvrgame::ReadFontInfoFromXml(info, nullptr);
  ExpectResetFont(info);
}

TEST_F(FontInfoTest, EveryAttributeIsRead) {
  SInitInfoFont info;
  // No value here equals its reset value, so an attribute that is skipped cannot pass unnoticed.
  // 4000000000 is above the largest signed 32-bit number, so MaxChar has to be read as unsigned,
  // while IntervalX must keep its minus sign.
  qvrgame::ReadFontInfoFromXml(
      info, Parse("<Font name=\"Serif\" ScaleX=\"0.5\" ScaleY=\"2\" IntervalX=\"-2\" "
                  "IntervalY=\"3\" Width=\"12\" Height=\"24\" Bold=\"0\" MaxChar=\"4000000000\" "
                  "Dynamic=\"1\" Resource=\"2\" ScaleRaster=\"4\" RenderName=\"RS_A\" "
                  "RenderNameShadow=\"RS_B\" RenderNameEffect=\"RS_C\"/>"));
  EXPECT_EQ(info.GetName(), L"Serif");
  EXPECT_EQ(info.ScaleX, 0.5f);
  EXPECT_EQ(info.ScaleY, 2.0f);
  EXPECT_EQ(info.IntervalX, -2);
  EXPECT_EQ(info.IntervalY, 3);
  EXPECT_EQ(info.Width, 12);
  EXPECT_EQ(info.Height, 24);
  EXPECT_EQ(info.Bold, 0);
  EXPECT_EQ(info.MaxChar, 4000000000u);
  EXPECT_EQ(info.Dynamic, 1);
  EXPECT_EQ(info.Resource, 2);
  EXPECT_EQ(info.ScaleRaster, 4);
  EXPECT_EQ(info.GetRenderName(), L"RS_A");
  EXPECT_EQ(info.GetRenderNameShadow(), L"RS_B");
  EXPECT_EQ(info.GetRenderNameEffect(), L"RS_C");
}

TEST_F(FontInfoTest, LoadFontFromXmlFailures) {
  qvrcore::CRenderSystem render;
  qvrcore::CFont font;
  // This element is complete, so that each call below fails for its one null argument and for no
  // other reason.
  const TiXmlElement* named = Parse("<Font Name=\"Serif\" Height=\"20\"/>");
  EXPECT_EQ(qvrgame::LoadFontFromXml(&font, nullptr, &render, 0), 0);
  EXPECT_EQ(qvrgame::LoadFontFromXml(&font, named, nullptr, 0), 0);
  EXPECT_EQ(qvrgame::LoadFontFromXml(nullptr, named, &render, 0), 0);
  EXPECT_TRUE(font.mName.empty());  // nothing reached the render system

  // A document of its own leaves the element in mDoc untouched. The name is the attribute a font
  // cannot do without: a height alone makes the load fail.
  TiXmlDocument unnamedDoc;
  ASSERT_TRUE(ParseXmlBytes(unnamedDoc, "<Font Height=\"20\"/>"));
  EXPECT_EQ(qvrgame::LoadFontFromXml(&font, unnamedDoc.RootElement(), &render, 0), 0);
  EXPECT_TRUE(font.mName.empty());
}

TEST_F(FontInfoTest, LoadFontFromXmlPassesTheDescription) {
  qvrcore::CRenderSystem render;
  qvrcore::CFont font;
  const int result = qvrgame::LoadFontFromXml(
      &font,
      Parse("<Font Name=\"Serif\" Width=\"9\" Height=\"20\" Bold=\"0\" MaxChar=\"300\" "
            "Dynamic=\"1\" Resource=\"1\" ScaleX=\"2\" IntervalX=\"3\" ScaleRaster=\"2\"/>"),
      &render, 0);
  // These fields must arrive whether or not the font could be made, so they are checked before the
  // result is looked at.
  EXPECT_EQ(font.mName, L"Serif");
  EXPECT_EQ(font.mHeight, 20);
  EXPECT_EQ(font.mBold, 0);
  EXPECT_EQ(font.mDynamic, 1);
  EXPECT_EQ(font.mResource, 1);
  EXPECT_EQ(font.mMaxChar, 300u);
  // The render settings and metrics are set only on a font the render system made.
  EXPECT_EQ(result, font.mCreated ? 1 : 0);
  // Either outcome passes as long as the fields agree with it. A made font takes ScaleX 2 from the
  // element and ScaleY 1 from the reset values; otherwise mScaleX stays 1 in spite of the
  // attribute.
  if (result == 1) {
    EXPECT_EQ(font.mScaleX, 2.0f);
    EXPECT_EQ(font.mScaleY, 1.0f);
    EXPECT_EQ(font.mIntervalX, 3);
    EXPECT_EQ(font.mScaleRaster, 2);
  } else {
    EXPECT_EQ(font.mScaleX, 1.0f);
    EXPECT_EQ(font.mRenderId, -1);
  }
}

TEST(ParamInitEmiterTest, ConstructorValues) {
  const qvrgame::CBaseParamInitEmiter e;
  EXPECT_TRUE(e.mPoints.empty());
  EXPECT_TRUE(e.mPoints2.empty());
  EXPECT_TRUE(e.mRenderSettingName.empty());
  for (const std::wstring& t : e.mTexts) EXPECT_TRUE(t.empty());
  EXPECT_TRUE(e.mTextureName.empty());
  EXPECT_EQ(e.mParamA, -1);
  EXPECT_EQ(e.mTexture.mId, -1);
  EXPECT_EQ(e.mParamB, 0);
  // A new object has a type name, while Reset, tested below, leaves it empty. A reset object is
  // thus not the same as a new one.
  EXPECT_EQ(e.mTypeName, L"TBaseEmiter");
  EXPECT_TRUE(e.mParticleName.empty());
  EXPECT_TRUE(e.mPosition.IsZero());
  // Not all parameters start at zero: the floats at 2 and 4 and the integer at 4 start at 1, and
  // the integer at 1 starts at -1.
  const float floats[6] = {0, 0, 1, 0, 1, 0};
  const int32_t ints[6] = {0, -1, 0, 0, 1, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(e.mFloatParams[i], floats[i]) << i;
    EXPECT_EQ(e.mIntParams[i], ints[i]) << i;
  }
  EXPECT_EQ(e.mArea.left, 0.0f);
  EXPECT_EQ(e.mArea.width, 0.0f);
  EXPECT_EQ(e.mArea.scaleX, 1.0f);
  EXPECT_EQ(e.mArea.scaleY, 1.0f);
}

TEST(ParamInitEmiterTest, ResetKeepsTextureRegionAreaAndEmptiesTypeName) {
  qvrgame::CBaseParamInitEmiter e;
  qvrgame::CBaseParamInitEmiter& base = e;  // through the virtual table, as the engine holds it
  base.AddPoint({1, 2, 3});
  base.AddPoint2({4, 5, 6});
  EXPECT_EQ(e.mPoints.size(), 1u);
  EXPECT_EQ(e.mPoints2.size(), 1u);
  // From here on the fields get values unlike their initial ones, so that the checks after Reset
  // can tell a restored field from an untouched one.
  e.mRegion.mPoints.push_back({7, 8, 9});
  e.mRenderSettingName = L"MT_PARTICLE_GAME";
  e.mTexts[3] = L"x";
  e.mTextureName = L"E_part_01.tga";
  e.mParamA = 4;
  e.mTexture.mId = 12;
  e.mParamB = 8;
  e.mParticleName = L"pm_fv_part1";
  e.mPosition = {1, 100, 3};
  e.mFloatParams[2] = 7.0f;
  e.mIntParams[0] = 1;
  e.mIntParams[4] = 2;
  e.mArea = qvrmath::Rect2<float>(0, 0, 10, 20);

  base.Reset();
  EXPECT_TRUE(e.mPoints.empty());
  EXPECT_TRUE(e.mPoints2.empty());
  EXPECT_TRUE(e.mRenderSettingName.empty());
  EXPECT_TRUE(e.mTexts[3].empty());
  EXPECT_TRUE(e.mTypeName.empty());
  EXPECT_TRUE(e.mParticleName.empty());
  EXPECT_EQ(e.mParamA, -1);
  EXPECT_EQ(e.mParamB, 0);
  EXPECT_TRUE(e.mPosition.IsZero());
  // The parameters go back to their starting numbers and not to zero: 7 becomes 1 here, and the
  // integer at 1 is still -1.
  EXPECT_EQ(e.mFloatParams[2], 1.0f);
  EXPECT_EQ(e.mIntParams[0], 0);
  EXPECT_EQ(e.mIntParams[1], -1);
  EXPECT_EQ(e.mIntParams[4], 1);
  // Kept.
  EXPECT_EQ(e.mTextureName, L"E_part_01.tga");
  EXPECT_EQ(e.mRegion.mPoints.size(), 1u);
  // The texture's name, its id, the region and the area survive together, so an emitter that is
  // reset and filled again goes on with the same picture.
  EXPECT_EQ(e.mTexture.mId, 12);
  EXPECT_EQ(e.mArea.height, 20.0f);

  base.AddPoint({1, 1, 1});
  base.AddPoint2({1, 1, 1});
  // The two point lists are independent: clearing the first must leave the second with its point.
  base.ClearPoints();
  EXPECT_TRUE(e.mPoints.empty());
  EXPECT_EQ(e.mPoints2.size(), 1u);
  base.ClearPoints2();
  EXPECT_TRUE(e.mPoints2.empty());
}

}  // namespace
