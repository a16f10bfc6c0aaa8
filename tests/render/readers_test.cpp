// The readers of model, pick-mesh, point, texture, render-setting and cursor files:
// good, missing, truncated and garbled input. A bad file is logged with its name and
// gives a failure result; nothing is half-loaded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qvrgame/MouseCursor.h"
#include "qvrgame/PointObject3D.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Text/WideText.h"
#include "RenderFixture.h"
#include "support/Watchdog.h"

namespace rendertest {
namespace {

using ::testing::HasSubstr;

// One model for each of the three readers: a mesh, a pick mesh and a set of points. The last row
// of t's Transform, 5 6 7 1, is its place, which the test reads back as the position.
const std::string kGoodModel = R"(<Models>
  <Model Name="m"><SubMesh Vertices="3"><Positions>0 0 0 1 0 0 0 0 1</Positions></SubMesh></Model>
  <Model Name="t" Transform="2 0 0 0 0 1 0 0 0 0 2 0 5 6 7 1"><Triangles Count="1">0 0 0 1 0 0 0 0 1</Triangles></Model>
  <Model Name="p"><Points Count="2">1 2 3 4 5 6</Points></Model>
</Models>)";

struct ReaderCase {
  const char* what;
  const char* file;  // written unless null
  std::string bytes;
  bool ok;
  const char* logged;  // a piece of the log entry
};

class ReadersTest : public RenderFixture, public ::testing::WithParamInterface<ReaderCase> {};

// The three loaders read the same file and must agree. A refused file gives no models at all: the
// one with too few positions has a Model element and still counts 0.
TEST_P(ReadersTest, ModelFiles) {
  const ReaderCase& c = GetParam();
  if (c.file) Write(c.file, c.bytes);
  qvrgame::CStaticObject3D model(mCore.get());
  qvrgame::CTriangleObject3D pick(mCore.get());
  qvrgame::CPointObject3D points(mCore.get());
  const int a = model.LoadModel(L"model.qvrm", L"m", 8, 0);
  const int b = pick.LoadModel(L"model.qvrm", L"t", 9, 0);
  const int p = points.LoadModel(L"model.qvrm", L"p", 9, 0);
  EXPECT_EQ(a != 0, c.ok);
  EXPECT_EQ(b != 0, c.ok);
  EXPECT_EQ(p != 0, c.ok);
  EXPECT_EQ(Render()->GetCountModel(L"model.qvrm"), c.ok ? 3 : 0);
  if (c.ok) {
    EXPECT_EQ(pick.GetPosition3D(), (qvrmath::Vec3<float>{5, 6, 7}));
    EXPECT_EQ(points.GetMeshPoint()->GetCountPoint(), 2u);
    EXPECT_EQ(points.GetMeshPoint()->GetPoint(1, false), (qvrmath::Vec3<float>{4, 5, 6}));
    qvrcore::SAABBox box;
    ASSERT_EQ(Render()->GetAABBox(box, L"model.qvrm", L"m"), 0);
    EXPECT_EQ(box.mMax, (qvrmath::Vec3<float>{1, 0, 1}));
  } else {
    EXPECT_TRUE(model.GetMesh()->Empty());
    EXPECT_THAT(Log(), HasSubstr("model.qvrm"));
    EXPECT_THAT(Log(), HasSubstr(c.logged));
  }
}

// Three vertices need 3 x 3 = 9 numbers, so three are too few; they allow indices 0 to 2, so 3 is
// the first one refused. The count of 4000000000 fits an unsigned 32-bit number but has a single
// number behind it, and the log entry shows that the Count itself was turned down. The nan row
// shows that a word some float parsers take is no coordinate here.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadersTest,
    ::testing::Values(
        ReaderCase{"good", "model.qvrm", kGoodModel, true, ""},
        ReaderCase{"missing", nullptr, "", false, "No model file"},
        ReaderCase{"truncated", "model.qvrm", kGoodModel.substr(0, kGoodModel.size() / 2), false, "Bad model file"},
        ReaderCase{"garbled", "model.qvrm", "\x01\xff<<Models", false, "Bad model file"},
        ReaderCase{"another root", "model.qvrm", "<Scene/>", false, "No Models element"},
        ReaderCase{"too few positions", "model.qvrm",
                   "<Models><Model Name='m'><SubMesh Vertices='3'><Positions>0 0 0</Positions></SubMesh></Model></Models>",
                   false, "Positions must hold 9"},
        ReaderCase{"huge count, no data", "model.qvrm",
                   "<Models><Model Name='t'><Triangles Count='4000000000'>0</Triangles></Model></Models>", false,
                   "Triangles needs a Count"},
        ReaderCase{"index out of range", "model.qvrm",
                   "<Models><Model Name='m'><SubMesh Vertices='3' Indices='3'><Positions>0 0 0 1 0 0 0 0 1</Positions>"
                   "<Indices>0 1 3</Indices></SubMesh></Model></Models>",
                   false, "index 3 beyond"},
        ReaderCase{"not a number", "model.qvrm",
                   "<Models><Model Name='p'><Points Count='1'>1 nan 3</Points></Model></Models>", false,
                   "Points needs"}),
    [](const auto& test) {
      // Test names may hold only letters, digits and underscores, and must differ: "huge count, no
      // data" becomes huge_count__no_data. The cast keeps isalnum from being given a negative
      // value, which is undefined.
      std::string n = test.param.what;
      for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

using TextureReadTest = RenderFixture;

TEST_F(TextureReadTest, PicturesGoodMissingTruncatedGarbled) {
  Write("ok.tga", Tga(3, 2, 0x80FF0000));
  Write("cut.tga", Tga(64, 64, 0xFFFFFFFF).substr(0, 100));
  Write("junk.png", std::string("\x89PNG\r\n\x1a\nnot really", 18));
  // The length is given because the bytes hold zeros, at which a plain C string would end. The
  // header asks for 0x7F000000, or 2130706432, pixels each way and the file stops right after the
  // height, so this picture is refused by its size.
  Write("huge.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x7f\0\0\0\x7f\0\0\0", 24));
  qvrcore::CTexture t;
  ASSERT_EQ(Render()->LoadTexture(L"ok.tga", &t, true, false), 0);
  EXPECT_EQ(t.GetWidth(), 3);
  float w = 0, h = 0;
  ASSERT_EQ(Render()->GetTextureRealSize(&t, &w, &h), 0);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  const auto* pixels = mDevice->TexturePixels(t.mId);
  ASSERT_NE(pixels, nullptr);
  // 0x80FF0000 is alpha, red, green, blue from the top byte down; stored lowest byte first it
  // reads 00 00 FF 80.
  EXPECT_EQ((*pixels)[2], 0xFF) << "red in byte 2 (B, G, R, A)";
  EXPECT_EQ((*pixels)[3], 0x80);
  qvrcore::CTexture same;
  // The names differ in case only and yet lead to the one texture: here the case does not count,
  // unlike for model names.
  ASSERT_EQ(Render()->LoadTextureReal(L"OK.TGA", &same), 0);
  EXPECT_EQ(same.mId, t.mId) << "one device texture per file";
  EXPECT_EQ(mDevice->Record().mLiveTextures, 1);
  t.Release();
  EXPECT_EQ(mDevice->Record().mLiveTextures, 1) << "still held by the other";
  // The second and last holder lets go, which frees the device texture; the name stays in the
  // object, so Load below can bring it back.
  same.UnLoad();
  EXPECT_EQ(mDevice->Record().mLiveTextures, 0);
  EXPECT_EQ(same.Load(), 0) << "brought back by name";
  EXPECT_EQ(mDevice->Record().mLiveTextures, 1);

  // A PNG named .tga is read as the PNG it is (as TGA its header would claim 18505 x
  // 21060 pixels, past every bound the size check made).
  {
    std::ifstream in(std::string(BRACKENMOOR_SOURCE_DIR) + "/fuzz/corpus/picture_read/tiny.png", std::ios::binary);
    std::stringstream png;
    png << in.rdbuf();
    // A TGA header keeps its width in bytes 12 and 13 and its height in 14 and 15, where a PNG has
    // the letters IHDR: 0x4849 is 18505 and 0x5244 is 21060. The kind must therefore come from the
    // bytes and not from the file's ending.
    Write("named.tga", png.str());
    qvrcore::CTexture named;
    ASSERT_EQ(Render()->LoadTexture(L"named.tga", &named, true, false), 0) << Log();
    EXPECT_EQ(named.GetWidth(), 4);
    EXPECT_EQ(named.GetHeight(), 3);
  }

  for (const wchar_t* bad : {L"absent.png", L"cut.tga", L"junk.png", L"huge.png"}) {
    SCOPED_TRACE(text::WideToUtf8(bad));
    qvrcore::CTexture b;
    EXPECT_LT(Render()->LoadTexture(bad, &b, true, false), 0);
    EXPECT_FALSE(b.IsLoaded());
    EXPECT_THAT(Log(), HasSubstr(text::WideToUtf8(bad)));
  }
  EXPECT_THAT(Log(), HasSubstr("out of bounds"));
}

// A PNG cut anywhere (inside a chunk's header, its data or its check sum), or with a chunk
// claiming more bytes than the file holds, is refused and named at once: libpng never gets
// to read past the end (it would spin on stale bytes for ever).
TEST_F(TextureReadTest, CutPngIsRefusedWithoutHanging) {
  std::ifstream in(std::string(BRACKENMOOR_SOURCE_DIR) + "/fuzz/corpus/picture_read/tiny.png", std::ios::binary);
  std::stringstream file;
  file << in.rdbuf();
  const std::string png = file.str();
  // Guards the edits below: if the picture could not be opened, png would be empty and writing
  // byte 36 would go past its end.
  ASSERT_GT(png.size(), 60u);
  std::string longChunk = png;
  // The palette chunk starts at byte 33, after 8 bytes of signature and the 25 of the IHDR chunk
  // (length 4, type 4, data 13, check sum 4). Its length is stored highest byte first, so the byte
  // at 33 + 3 is the lowest one and 7f makes 127.
  longChunk[33 + 3] = '\x7f';  // the palette chunk claims 127 bytes
  std::string noEnd = png.substr(0, png.size() - 12);
  // A decode that never returns cannot fail an EXPECT, so the watchdog is armed before each one
  // with a text that tells which input it is, and disarmed after.
  testsupport::CWatchdog watchdog(std::chrono::seconds(30));
  auto refused = [&](const std::string& bytes, const std::string& what) {
    watchdog.Arm("decoding a PNG " + what);
    Write("bad.png", bytes);
    qvrcore::CTexture t;
    EXPECT_LT(Render()->LoadTexture(L"bad.png", &t, true, false), 0) << what;
    EXPECT_THAT(Log(), HasSubstr("Bad texture file bad.png")) << what;
    watchdog.Disarm();
  };
  // Starts at 8 so that the signature is whole and the bytes are still taken for a PNG.
  for (size_t n = 8; n < png.size(); ++n) refused(png.substr(0, n), "cut at " + std::to_string(n));
  refused(longChunk, "with a chunk past the end");
  refused(noEnd, "without its end chunk");
  EXPECT_THAT(Log(), HasSubstr("cut short"));
}

// A texture loaded again after its last holder let go comes from the picture kept
// in memory only while its file reads the same: a file changed in between (or
// spoilt) is read and decoded anew.
TEST_F(TextureReadTest, LoadedAgainFollowsTheFile) {
  struct Step {
    const char* what;
    std::string file;  // written before the load; empty: left as it is
    bool loads;
    uint8_t red;  // byte 2 of the first pixel when it loads
  };
  // The order matters: each step finds the file and the kept picture that the one before left. The
  // mended file has the same bytes as the changed size step, with a failed load in between.
  const Step steps[] = {
      {"first load", Tga(3, 2, 0xFFFF0000), true, 0xFF},
      {"same file again", "", true, 0xFF},
      {"file changed", Tga(3, 2, 0xFF400000), true, 0x40},
      {"changed size", Tga(5, 4, 0xFF100000), true, 0x10},
      {"file spoilt", Tga(64, 64, 0xFFFFFFFF).substr(0, 100), false, 0},
      {"file mended", Tga(5, 4, 0xFF100000), true, 0x10},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (!step.file.empty()) Write("again.tga", step.file);
    qvrcore::CTexture t;
    if (!step.loads) {
      EXPECT_LT(Render()->LoadTexture(L"again.tga", &t, true, false), 0);
      EXPECT_THAT(Log(), HasSubstr("Bad texture file again.tga"));
      continue;
    }
    ASSERT_EQ(Render()->LoadTexture(L"again.tga", &t, true, false), 0) << Log();
    EXPECT_EQ(mDevice->Record().mLiveTextures, 1);
    const auto* pixels = mDevice->TexturePixels(t.mId);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->size(), static_cast<size_t>(t.GetWidth()) * t.GetHeight() * 4);
    EXPECT_EQ((*pixels)[2], step.red);
    EXPECT_EQ(Render()->RetainedPictureBytes(), 0u) << "no copy of a picture while its texture lives";
    // Read before the release, since pixels points into the device's texture and must not be used
    // once that is gone.
    const size_t kept = pixels->size();
    t.Release();
    EXPECT_EQ(mDevice->Record().mLiveTextures, 0) << "the device texture goes with its last holder";
    // Equal, not merely as large: after the change of size 80 bytes are kept, not 80 + 24, so the
    // old picture has made way for the new one.
    EXPECT_EQ(Render()->RetainedPictureBytes(), kept) << "its pixels are kept for a reload, the file is not";
  }
}

// Pictures whose textures went are kept within 8 MiB, the least recently used leaving first;
// one over 6 MiB is not kept and sends none away, nor does one whose pixels the device
// could not give. Loaded again, a kept picture leaves the
// room (its texture holds it); one sent away is decoded anew.
TEST_F(TextureReadTest, KeptPicturesStayWithinTheirRoom) {
  // 1024 x 512 pixels of 4 bytes are exactly 2 MiB, so four pictures fill the 8 MiB and the fifth
  // pushes the first one out.
  constexpr size_t kTwoMiB = 2u << 20;
  const std::vector<std::wstring> names = {L"a.tga", L"b.tga", L"c.tga", L"d.tga", L"e.tga"};
  for (const std::wstring& name : names) Write(std::string(name.begin(), name.end()), Tga(1024, 512, 0xFF204060));
  // 1800 x 1000 x 4 = 7200000 bytes: over 6 MiB (6291456) but under 8 MiB (8388608), so it is the
  // bound for one picture that keeps it out and not the whole room.
  Write("big.tga", Tga(1800, 1000, 0xFF000000));
  for (const std::wstring& name : names) {
    qvrcore::CTexture t;
    ASSERT_EQ(Render()->LoadTexture(name.c_str(), &t), 0) << Log();
  }
  EXPECT_EQ(Render()->RetainedPictureBytes(), 4 * kTwoMiB) << "b to e kept, a sent away";
  {
    qvrcore::CTexture big;
    ASSERT_EQ(Render()->LoadTexture(L"big.tga", &big), 0) << Log();
  }
  EXPECT_EQ(Render()->RetainedPictureBytes(), 4 * kTwoMiB) << "too large to keep, and nothing sent away for it";
  {
    qvrcore::CTexture lost;
    ASSERT_EQ(Render()->LoadTexture(L"a.tga", &lost), 0) << Log();
    // Destroyed directly on the device, so that when lost goes there are no pixels left to take.
    mDevice->DestroyTexture(lost.mId);  // its pixels can no longer be handed over
  }
  EXPECT_EQ(Render()->RetainedPictureBytes(), 4 * kTwoMiB) << "nothing sent away for a picture the device could not give";
  qvrcore::CTexture b, a;
  ASSERT_EQ(Render()->LoadTexture(L"b.tga", &b), 0);
  EXPECT_EQ(Render()->RetainedPictureBytes(), 3 * kTwoMiB) << "b's copy is its texture now";
  ASSERT_EQ(Render()->LoadTexture(L"a.tga", &a), 0);
  EXPECT_EQ(Render()->RetainedPictureBytes(), 3 * kTwoMiB) << "a decoded anew";
  EXPECT_EQ(mDevice->Record().mLiveTextureBytes, 2 * kTwoMiB);
}

// The headless device hands a going texture's own pixels over: nothing is copied.
TEST_F(TextureReadTest, TheHeadlessDeviceHandsItsPixelsOver) {
  const int id = mDevice->CreateTexture(4, 4);
  ASSERT_GT(id, 0);
  // A moved vector keeps its buffer and a copied one gets another, so the same address afterwards
  // shows that the pixels were moved.
  const uint8_t* held = mDevice->TexturePixels(id)->data();
  int w = 0, h = 0;
  std::vector<uint8_t> pixels;
  ASSERT_TRUE(mDevice->TakeTexture(id, w, h, pixels));
  EXPECT_EQ(pixels.data(), held);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(pixels.size(), 64u);
  EXPECT_EQ(mDevice->TexturePixels(id), nullptr);
  EXPECT_EQ(mDevice->Record().mLiveTextures, 0);
  EXPECT_EQ(mDevice->Record().mLiveTextureBytes, 0u);
  EXPECT_FALSE(mDevice->TakeTexture(id, w, h, pixels)) << "gone already";
}

using CursorReadTest = RenderFixture;

TEST_F(CursorReadTest, LooksAnimationAndBadFiles) {
  Write("arrow.tga", Tga(16, 16, 0xFFFFFFFF));
  Write("gear.tga", Tga(64, 16, 0xFFFFFFFF));
  Write("Cursors.xml", R"(<Cursors Setting="MT_TEXTURE_ALPHA_LOGO" Default="cur_def">
    <Cursor Name="cur_click" Texture="arrow.tga" HotX="1" HotY="1"/>
    <Cursor Name="cur_def" Texture="arrow.tga" Width="32" Height="32"/>
    <Cursor Name="cur_shesternya" Texture="gear.tga" Frames="4" Fps="10"/>
    <Cursor Name="cur_lost" Texture="absent.tga"/>
    <Cursor Texture="arrow.tga"/>
    <Cursor Name="cur_bad" Texture="arrow.tga" Frames="100000"/>
  </Cursors>)");
  qvrgame::CMouseCursor cursor(mCore.get());
  ASSERT_EQ(cursor.Load(L"Cursors.xml"), 0);
  // Of six entries three stay: cur_lost has no picture, one has no Name and cur_bad asks for too
  // many frames. An entry left out does not fail the load as long as a look remains; empty.xml
  // below, whose only look is left out, does fail.
  EXPECT_EQ(cursor.GetCursorCount(), 3u);
  EXPECT_STREQ(cursor.GetCursorName(), L"cur_def");
  cursor.SetCursor(L"cur_shesternya", 0);
  cursor.Update(0.25f);
  EXPECT_EQ(cursor.GetFrame(), 2);
  cursor.SetCursor(L"cur_shesternya", 0);
  EXPECT_EQ(cursor.GetFrame(), 2) << "same look, no restart";
  cursor.SetCursor(L"cur_shesternya", 1);
  EXPECT_EQ(cursor.GetFrame(), 0) << "restarted";
  // The restart set the time back too: 0.45 s at 10 frames a second is 4.5 frames, which wraps
  // round the four to 0, while 0.25 + 0.45 s would be 7 frames and give 3.
  cursor.Update(0.45f);
  EXPECT_EQ(cursor.GetFrame(), 0) << "looped past the fourth frame";
  // Asked twice on purpose: the look stays as it was, and the log names the unknown cursor once,
  // which is counted below.
  cursor.SetCursor(L"cur_nothing", 0);
  cursor.SetCursor(L"cur_nothing", 0);
  EXPECT_STREQ(cursor.GetCursorName(), L"cur_shesternya");
  cursor.SetCursor(0, 0);
  EXPECT_STREQ(cursor.GetCursorName(), L"cur_click");

  cursor.SetPosition2D(100, 50);
  Frame([&] { cursor.Render(); });
  ASSERT_EQ(Frame().BatchCount(), 1u);
  EXPECT_FLOAT_EQ(Frame().Vertices()[0].x, 99) << "hot spot on the point";

  const std::string log = Log();
  EXPECT_THAT(log, HasSubstr("cur_lost left out"));
  EXPECT_THAT(log, HasSubstr("cur_bad has bad Frames"));
  size_t n = 0;
  for (size_t at = log.find("No cursor cur_nothing"); at != std::string::npos; at = log.find("No cursor cur_nothing", at + 1)) ++n;
  EXPECT_EQ(n, 1u);

  Write("empty.xml", "<Cursors><Cursor Name='x' Texture='absent.tga'/></Cursors>");
  Write("cut.xml", "<Cursors><Cursor Name='x' Tex");
  for (const wchar_t* bad : {L"missing.xml", L"cut.xml", L"empty.xml"}) {
    SCOPED_TRACE(text::WideToUtf8(bad));
    qvrgame::CMouseCursor c(mCore.get());
    EXPECT_LT(c.Load(bad), 0);
    EXPECT_THAT(Log(), HasSubstr(text::WideToUtf8(bad)));
  }
}

// A temporary look shows over the chosen one for its time (or until cleared); with the
// system pointer only what the pointer cannot show is drawn.
TEST_F(CursorReadTest, TemporaryLooksAndTheHintOverTheSystemPointer) {
  Write("arrow.tga", Tga(16, 16, 0xFFFFFFFF));
  Write("Cursors.xml", R"(<Cursors Setting="MT_TEXTURE_ALPHA_LOGO" Default="cur_def">
    <Cursor Name="cur_def" Texture="arrow.tga" HotX="1" HotY="1"/>
    <Cursor Name="cur_hand" Texture="arrow.tga" HotX="8" HotY="8"/>
    <Cursor Name="cur_wait" Texture="arrow.tga" HotX="4" HotY="4"/>
  </Cursors>)");
  qvrgame::CMouseCursor cursor(mCore.get());
  ASSERT_EQ(cursor.Load(L"Cursors.xml"), 0);
  cursor.SetFollowSystemCursor(0);  // kept where it is put
  cursor.SetPosition2D(100, 50);
  // The looks share a picture and differ in HotX, so the first vertex tells which one was drawn at
  // 100: 99 for cur_def, 92 for cur_hand, 96 for cur_wait. -1000 stands for a frame with no batch,
  // and no look can give it here.
  auto drawnX = [&](bool hint) {
    Frame([&] { hint ? cursor.RenderHint() : cursor.Render(); });
    return Frame().BatchCount() == 0 ? -1000.0f : Frame().Vertices()[0].x;
  };
  EXPECT_FLOAT_EQ(drawnX(false), 99);
  EXPECT_FLOAT_EQ(drawnX(true), -1000) << "nothing: the plain arrow is the system pointer's";
  cursor.SetCursor(L"cur_hand", 0);
  EXPECT_FLOAT_EQ(drawnX(true), 92) << "another look is drawn over the system pointer";
  cursor.SetCursor(L"cur_def", 0);

  cursor.SetTempCursor(L"cur_wait", 1.0f, 0);
  EXPECT_EQ(cursor.IsTempCursor(), 1);
  EXPECT_EQ(cursor.IsTempCursorSystem(), 0);
  EXPECT_FLOAT_EQ(drawnX(false), 96);
  EXPECT_FLOAT_EQ(drawnX(true), 96);
  // 0.6 s of the 1.0 have passed; the next 0.5 brings it to 1.1 and ends the look.
  cursor.Update(0.6f);
  EXPECT_EQ(cursor.IsTempCursor(), 1);
  cursor.Update(0.5f);
  EXPECT_EQ(cursor.IsTempCursor(), 0) << "its time is up";
  EXPECT_FLOAT_EQ(drawnX(false), 99);

  cursor.SetTempCursor(L"cur_wait", 0.0f, 1);  // until cleared, with the system pointer
  cursor.Update(10.0f);
  EXPECT_EQ(cursor.IsTempCursorSystem(), 1);
  // A refused call must leave the running temporary look alone, its system flag included: the 0
  // given here would otherwise clear the flag.
  cursor.SetTempCursor(L"cur_unknown", 1.0f, 0);
  EXPECT_EQ(cursor.IsTempCursorSystem(), 1) << "an unknown look changes nothing";
  EXPECT_THAT(Log(), HasSubstr("cur_unknown"));
  cursor.ClearTempCursor();
  EXPECT_EQ(cursor.IsTempCursor(), 0);
}

using SettingsReadTest = RenderFixture;

TEST_F(SettingsReadTest, LaterFileKeepsIdsAndChangesStatesOnlyWhenGiven) {
  auto* settings = Render()->GetRenderSetingsManager();
  // Read before the load to compare: code that looked up an id once, as the quad tests do with
  // mFont, goes on using it after a file is read again.
  const int add = settings->GetRenderSetingID(L"MT_ADD");
  Write("more.xml", "<RenderSetings><Seting Name='MT_ADD'/><Seting Name='MT_SOLID' Blend='alpha'/></RenderSetings>");
  ASSERT_EQ(settings->LoadSetingsFromXml(L"more.xml", 1), 2);
  EXPECT_EQ(settings->GetRenderSetingID(L"MT_ADD"), add);
  EXPECT_EQ(settings->GetState(add)->mDevice.dstBlend, 2) << "a bare repeat keeps the states";
  EXPECT_EQ(settings->GetState(settings->GetRenderSetingID(L"MT_SOLID"))->mDevice.blend, 1);
  Write("cut.xml", "<RenderSetings><Seting Name='A'");
  // Success gives the number of settings read, so failure is told by a negative value.
  EXPECT_LT(settings->LoadSetingsFromXml(L"cut.xml", 1), 0);
  EXPECT_THAT(Log(), HasSubstr("cut.xml"));
}

}  // namespace
}  // namespace rendertest
