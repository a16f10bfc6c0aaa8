// Fonts made from registered resources: names, languages, bold faces, bad files; and the
// metrics and effect file readers.
#include <gtest/gtest.h>

#include <filesystem>

#include "qvrcore/Font.h"
#include "qvrcore/FontResources.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrfile/FileSystem.h"
#include "Text/TrueType.h"
#include "Text/WideText.h"
#include "text/FontTestSupport.h"

namespace {

using fonttest::SampleFile;
using fonttest::TestData;
using fonttest::WidePath;

int Errors() { return qvrcore::MainLog().CountEntries(qvrcore::LogLevel::Error); }

std::string Bytes(const char* file) { return *fonttest::ReadBytes(TestData(file)); }

TEST(FontFiles, MetrikAndEffectReaders) {
  qvrcore::SFontMetrik m;
  ASSERT_TRUE(qvrcore::ReadFontMetrik(Bytes("metrik_good.xml"), L"good", m));
  EXPECT_EQ(m.mHeight, 24);
  EXPECT_TRUE(m.mBold);
  EXPECT_EQ(m.mLineGap, 3);
  EXPECT_EQ(m.mReplacement, U'#');
  // Bad values are logged and give way to the defaults.
  ASSERT_TRUE(qvrcore::ReadFontMetrik(Bytes("metrik_bad_values.xml"), L"bad", m));
  EXPECT_EQ(m.mHeight, 0);
  EXPECT_FALSE(m.mBold);
  EXPECT_EQ(m.mLineGap, 0);
  EXPECT_EQ(m.mReplacement, 0u);

  qvrcore::SFontEffect e;
  ASSERT_TRUE(qvrcore::ReadFontEffect(Bytes("effect_good.xml"), L"good", e));
  EXPECT_EQ(e.mOutline, 2);
  EXPECT_EQ(e.mOutlineColour, 0xFF102030u);
  EXPECT_EQ(e.mShadowX, -3);
  EXPECT_EQ(e.mShadowY, 4);
  EXPECT_EQ(e.mShadowColour, 0xFF405060u);  // six digits: opaque
  ASSERT_TRUE(qvrcore::ReadFontEffect(Bytes("effect_bad_values.xml"), L"bad", e));
  const qvrcore::SFontEffect defaults;
  EXPECT_EQ(e.mOutline, defaults.mOutline);
  EXPECT_EQ(e.mOutlineColour, defaults.mOutlineColour);
  EXPECT_EQ(e.mShadowX, defaults.mShadowX);
  EXPECT_EQ(e.mShadowY, defaults.mShadowY);
  EXPECT_EQ(e.mShadowColour, defaults.mShadowColour);

  // Not such a file at all: false and an error naming it.
  const std::string notFiles[] = {"", "<FontEffect/>", "<FontMetrik", "\x01\x02garbage"};
  for (const std::string& bytes : notFiles) {
    const int before = Errors();
    EXPECT_FALSE(qvrcore::ReadFontMetrik(bytes, L"x.xml", m));
    EXPECT_EQ(Errors(), before + 1);
  }
  EXPECT_FALSE(qvrcore::ReadFontEffect("<FontMetrik/>", L"x.xml", e));
}

// Resources on disk (no file system: names relative to the current folder or absolute).
class FontResourcesTest : public ::testing::Test {
 protected:
  const std::wstring sans = WidePath(SampleFile(fonttest::kSans));
  const std::wstring serif = WidePath(SampleFile(fonttest::kSerif));
  const std::wstring textMetrik = WidePath(TestData("Text.xml"));
  const std::wstring bold = WidePath(TestData("TextBold.xml"));
  const std::wstring outline = WidePath(TestData("Outline.xml"));
  qvrcore::CFontResources resources;
  qvrcore::CFont font;

  long Create(const wchar_t* name, int height = 0, int boldWeight = 1, int resource = 0) {
    return qvrcore::CreateFontFromResources(resources, nullptr, &font, name, height, boldWeight, 1,
                                            resource, 100, 0);
  }
};

TEST_F(FontResourcesTest, NamesLanguagesAndFaces) {
  ASSERT_GE(resources.AddResourceFont(L"Body", sans.c_str(), textMetrik.c_str(), L"en"), 0);
  ASSERT_GE(resources.AddResourceFont(L"Body", serif.c_str(), bold.c_str(), L"en"), 0);
  ASSERT_GE(resources.AddResourceFontEffect(serif.c_str(), outline.c_str(), textMetrik.c_str(), L"en"), 0);
  ASSERT_GE(resources.AddResourceFont(L"Body", serif.c_str(), textMetrik.c_str(), L"ru"), 0);
  EXPECT_EQ(resources.GetLanguage(), L"ru");  // the last language registered

  // The family in the current language; the description is kept on the font.
  ASSERT_EQ(Create(L"body", 0, 1), 0);
  EXPECT_TRUE(font.mCreated);
  EXPECT_EQ(font.mName, L"body");
  EXPECT_EQ(font.GetPixelHeight(), 20);  // from the metrics file
  const float serifWidth = font.GetTextWidth(L"Heathland and moor");

  resources.SetLanguage(L"en");
  ASSERT_EQ(Create(L"Body", 0, 1), 0);
  const float sansWidth = font.GetTextWidth(L"Heathland and moor");
  EXPECT_NE(sansWidth, serifWidth);
  // Bold from 600 takes the sub-font whose metrics say Bold; resource picks by place.
  ASSERT_EQ(Create(L"Body", 0, 700), 0);
  EXPECT_EQ(font.GetTextWidth(L"Heathland and moor"), serifWidth);
  ASSERT_EQ(Create(L"Body", 0, 1, 1), 0);
  EXPECT_EQ(font.GetTextWidth(L"Heathland and moor"), serifWidth);
  // A language without fonts falls back to "en".
  resources.SetLanguage(L"fr");
  ASSERT_EQ(Create(L"Body", 0, 1), 0);
  EXPECT_EQ(font.GetTextWidth(L"Heathland and moor"), sansWidth);

  // A plain font by its file: whole name, last component, or without extension.
  for (const std::wstring& name : {serif, std::wstring(L"DejaVuSerif.ttf"), std::wstring(L"dejavuserif")}) {
    ASSERT_EQ(Create(name.c_str(), -30), 0);
    EXPECT_EQ(font.GetPixelHeight(), 30);  // a negative height is its size too
  }
}

TEST_F(FontResourcesTest, FailuresAreNegativeAndLogged) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("font_resources_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder);
  const auto copy = [&](const std::string& from, const char* to) {
    std::filesystem::copy_file(from, folder / to, std::filesystem::copy_options::overwrite_existing);
    return WidePath((folder / to).string());
  };
  const std::wstring gone = copy(SampleFile(fonttest::kSans), "Gone.ttf");
  const std::wstring goneMetrik = copy(TestData("Text.xml"), "GoneMetrik.xml");
  const std::wstring notFont = copy(TestData("Text.xml"), "NotAFont.ttf");
  const std::wstring garbled = copy(TestData("garbled.xml"), "Garbled.xml");
  const std::wstring wrongEffect = copy(TestData("Text.xml"), "WrongEffect.xml");
  ASSERT_GE(resources.AddResourceFont(L"Gone", gone.c_str(), textMetrik.c_str(), L"en"), 0);
  ASSERT_GE(resources.AddResourceFont(L"GoneMetrik", sans.c_str(), goneMetrik.c_str(), L"en"), 0);
  ASSERT_GE(resources.AddResourceFont(L"NotAFont", notFont.c_str(), textMetrik.c_str(), L"en"), 0);
  ASSERT_GE(resources.AddResourceFont(L"Garbled", sans.c_str(), garbled.c_str(), L"en"), 0);
  ASSERT_GE(resources.AddResourceFontEffect(L"WrongEffect", sans.c_str(), wrongEffect.c_str(),
                                            textMetrik.c_str(), L"en"),
            0);
  std::filesystem::remove(folder / "Gone.ttf");
  std::filesystem::remove(folder / "GoneMetrik.xml");

  for (const wchar_t* name : {L"Gone", L"GoneMetrik", L"NotAFont", L"Garbled", L"WrongEffect",
                              L"Unregistered", L""}) {
    SCOPED_TRACE(text::WideToUtf8(name));
    const int before = Errors();
    EXPECT_LT(Create(name), 0);
    EXPECT_GT(Errors(), before);
    EXPECT_FALSE(font.mCreated);
    EXPECT_LT(font.Draw2DText(0, 0, 1, L"x"), 0);
  }
  // Registering a file that does not exist fails at once.
  EXPECT_LT(resources.AddResourceFont((folder / "none.ttf").wstring().c_str(), textMetrik.c_str(), L"en"), 0);
  std::filesystem::remove_all(folder);
}

// The sample's fonts through the file system, as the configuration registers them, and
// CRenderSystem::CreateFontW's path with no device.
// A font file is read once for every font made from it, until the resources are cleared
// or the language changes; a file that is missing is not remembered as missing.
TEST_F(FontResourcesTest, FaceBytesAreReadOnceAndShared) {
  ASSERT_GE(resources.AddResourceFont(L"Body", sans.c_str(), textMetrik.c_str(), L"en"), 0);
  ASSERT_EQ(Create(L"Body", 20), 0);
  qvrcore::CFont second;
  ASSERT_EQ(qvrcore::CreateFontFromResources(resources, nullptr, &second, L"Body", 30, 1, 1, 0, 100, 0), 0);
  const auto first = resources.FaceBytes(sans, text::CTrueTypeFont::kMaxFontBytes);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, resources.FaceBytes(sans, text::CTrueTypeFont::kMaxFontBytes)) << "one copy";
  EXPECT_EQ(*first, *fonttest::ReadBytes(SampleFile(fonttest::kSans)));
  EXPECT_EQ(resources.FaceBytes(sans, first->size() - 1), nullptr) << "the bound holds for kept bytes too";
  resources.SetLanguage(L"en");
  EXPECT_NE(first, resources.FaceBytes(sans, text::CTrueTypeFont::kMaxFontBytes)) << "read again";

  const std::filesystem::path later = std::filesystem::temp_directory_path() /
                                      ("font_later_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".ttf");
  std::filesystem::remove(later);
  const std::wstring laterName = later.wstring();
  EXPECT_EQ(resources.FaceBytes(laterName, text::CTrueTypeFont::kMaxFontBytes), nullptr);
  std::filesystem::copy_file(SampleFile(fonttest::kSans), later);
  EXPECT_NE(resources.FaceBytes(laterName, text::CTrueTypeFont::kMaxFontBytes), nullptr) << "found once there";
  std::filesystem::remove(later);
}

TEST(FontSample, SampleFontsThroughTheFileSystem) {
  qvrfile::CFileSystem files;
  ASSERT_EQ(files.Init(WidePath(testsupport::SampleFolder().string())), 0);
  qvrcore::CFontResources resources(&files);
  ASSERT_GE(resources.AddResourceFont(L"Text", L"Data\\Fonts\\DejaVuSans.ttf", L"Data\\Fonts\\Text.xml", L"en"), 0);
  ASSERT_GE(resources.AddResourceFontEffect(L"Title", L"data\\fonts\\dejavuserif.ttf",
                                            L"Data\\Fonts\\TitleEffect.xml", L"Data\\Fonts\\Title.xml", L"en"),
            0);
  qvrcore::CRenderSystem render;  // not started: fonts measure, draw nothing
  qvrcore::CFont body, title;
  ASSERT_EQ(qvrcore::CreateFontFromResources(resources, &render, &body, L"Text", 0, 1, 1, 0, 100, 0), 0);
  ASSERT_EQ(qvrcore::CreateFontFromResources(resources, &render, &title, L"Title", 0, 1, 1, 0, 100, 0), 0);
  EXPECT_EQ(body.GetPixelHeight(), 20);
  EXPECT_EQ(title.GetPixelHeight(), 32);
  EXPECT_GT(title.GetTextWidth(L"Brackenmoor – Das Geheimnis des Moores"), 300.0f);
  files.Release();
}

}  // namespace
