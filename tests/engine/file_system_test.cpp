// The file system: packs and folders, search paths by type and language, names without
// regard to case, hostile packs and the file object.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "qvrlog/Log.h"
#include "qvrfile/FileSystem.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"
#include "support/ZipWriter.h"

namespace fs = std::filesystem;
using qvrfile::CFile;
using qvrfile::CFileSystem;
using testsupport::CZipWriter;

namespace {

// Gives a test its own game folder under the system's temp directory, a log beside it and one file
// system object. mFs stays uninitialised until the test calls Init(), so files and packs can be
// laid out first; packs and search paths are then inserted, and Read and Resolved look names up
// the way the engine would.
class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name and the process id together keep test processes that run at the same time out
    // of each other's folders. An id can come round again, so whatever an earlier run left under
    // the same name is removed before use.
    mRoot = fs::temp_directory_path() /
            ("qvrfile_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(mRoot);
    mGame = mRoot / "game";
    fs::create_directories(mGame);
    // The log lies beside the game folder, not in it, because a test that counts the listed files
    // would otherwise find log.html among them.
    fs::create_directories(mRoot / "log");
    ASSERT_TRUE(qvrcore::InitDebugSystem((mRoot / "log").wstring()));
  }
  void TearDown() override {
    // The order matters: the file system lets go of its mounts while the log still works, and the
    // folder goes last, when neither has anything open in it.
    mFs.Release();
    qvrcore::ReleaseDebugSystem();
    fs::remove_all(mRoot);
  }

  // An empty base means the game folder; a test passes mRoot to put a file just outside it. The
  // stream is a temporary that closes at the end of its statement, so the bytes are on disk when
  // this returns.
  void WriteFile(const fs::path& relative, const std::string& bytes, const fs::path& base = {}) {
    const fs::path path = (base.empty() ? mGame : base) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Builds a zip in the game folder from pairs of entry name and content. The pack is not mounted
  // by this; the test still has to call InsertPack. A failed assertion leaves only this helper, so
  // the test is marked as failed but runs on.
  void WritePack(const std::string& name,
                 const std::vector<std::pair<std::string, std::string>>& entries) {
    CZipWriter zip;
    for (const auto& [entry, bytes] : entries) zip.Add(entry, bytes);
    ASSERT_TRUE(zip.WriteTo((mGame / name).string()));
  }
  void Init() { ASSERT_EQ(mFs.Init(mGame.wstring()), 0); }

  // A failed read comes back as the text "<missing>", so that a table can hold contents and
  // failures in one column. No test file may therefore have that text as its content.
  std::string Read(const std::wstring& name, unsigned long mask = qvrfile::kFileAnyType) {
    std::string bytes;
    return mFs.ReadWholeFile(name, mask, bytes) ? bytes : "<missing>";
  }
  // Gives the place where a name was found: the path below the game folder, or for a packed file
  // the pack's name followed by the entry's.
  std::string Resolved(const std::wstring& name, unsigned long mask = qvrfile::kFileAnyType) {
    std::string path;
    return mFs.Resolve(name, mask, path) ? path : "<missing>";
  }
  // Reads the log from its start on each call, so a search also finds entries made earlier in the
  // same test. A check for a new entry needs a text that no earlier step can have logged.
  std::string LogText() const {
    std::ifstream file(mRoot / "log" / "log.html");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  fs::path mRoot;
  fs::path mGame;
  CFileSystem mFs;
};

TEST_F(FileSystemTest, PacksComeBeforeTheFolderInInsertionOrder) {
  WritePack("first.pak", {{"Data/shared.txt", "first"}, {"Data/only1.txt", "one"}});
  WritePack("second.pak", {{"Data/shared.txt", "second"}, {"Data/only2.txt", "two"}});
  WriteFile("Data/shared.txt", "loose");
  WriteFile("Data/loose.txt", "loose only");
  Init();
  ASSERT_EQ(mFs.InsertPack(L"first.pak"), 0);
  ASSERT_EQ(mFs.InsertPack(L"second.pak"), 0);

  // The same name lies in both packs and in the folder, so the content tells which root was asked
  // first.
  EXPECT_EQ(Read(L"Data\\shared.txt"), "first");
  EXPECT_EQ(Resolved(L"Data\\shared.txt"), "first.pak/Data/shared.txt");
  EXPECT_EQ(Read(L"Data\\only2.txt"), "two");
  EXPECT_EQ(Read(L"Data\\loose.txt"), "loose only");
  EXPECT_EQ(Resolved(L"Data\\loose.txt"), "Data/loose.txt");
  // Listing: each pack in insertion order, then the folder (order inside a root free).
  std::vector<std::wstring> names;
  mFs.ListFiles(names);
  // Two entries from each pack and four files from the folder, since the packs themselves lie in
  // the game folder and are listed too. A name held by several roots is listed once for each of
  // them.
  ASSERT_EQ(names.size(), 8u);
  // Sorting the ranges 0-1, 2-3 and 4-7 separately allows any order inside a root but still fails
  // if the roots themselves come in the wrong order. One sort over the whole list would hide that.
  std::sort(names.begin(), names.begin() + 2);
  std::sort(names.begin() + 2, names.begin() + 4);
  std::sort(names.begin() + 4, names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Data/only1.txt", L"Data/shared.txt",
                                              L"Data/only2.txt", L"Data/shared.txt",
                                              L"Data/loose.txt", L"Data/shared.txt",
                                              L"first.pak", L"second.pak"}));
  // Inserting a pack again changes nothing.
  EXPECT_EQ(mFs.InsertPack(L"SECOND.PAK"), 0);
  // The repeated insert names the second pack in capitals. Had it moved that pack to the front,
  // this would read "second".
  EXPECT_EQ(Read(L"Data\\shared.txt"), "first");
}

TEST_F(FileSystemTest, SearchPathsByTypeAndLanguage) {
  // Files named "a.txt" in several places; which one a type mask reaches shows the order.
  WriteFile("a.txt", "root");
  // b.txt and c.txt are nowhere in the root, so they can be reached only through a search path.
  // b.txt has a different content in each folder, which names the path that won.
  WriteFile("Tex1/b.txt", "Tex1");
  WriteFile("Tex2/b.txt", "Tex2");
  WriteFile("Lang/b.txt", "Lang");
  WriteFile("Snd/b.txt", "Snd");
  WriteFile("Lang/a.txt", "Lang a");
  WriteFile("Snd/c.txt", "Snd c");
  WritePack("p.pak", {{"Snd/c.txt", "pack Snd c"}, {"Tex2/c.txt", "pack Tex2 c"}});
  Init();
  ASSERT_EQ(mFs.InsertPack(L"p.pak"), 0);
  // The second argument is 1 for a language path and 0 for a global one. Lang is inserted last on
  // purpose: that it still wins for textures shows that its kind counts before the order of
  // insertion.
  ASSERT_EQ(mFs.InsertPath(L"Tex1", 0, qvrfile::kFileTexture), 0);
  ASSERT_EQ(mFs.InsertPath(L"Snd\\", 0, qvrfile::kFileSound | qvrfile::kFileTexture), 0);
  ASSERT_EQ(mFs.InsertPath(L"Tex2", 0, qvrfile::kFileTexture), 0);
  ASSERT_EQ(mFs.InsertPath(L"Lang", 1, qvrfile::kFileTexture | qvrfile::kFileModel), 0);

  // For c.txt as a texture the search tries the root, then Lang, then Tex1, and finds nothing. Snd
  // comes next, where the pack's copy beats the folder's, so "pack Tex2 c" is never reached. With
  // mask 0 no search path takes part and only the name as given is tried.
  struct SCase {
    const wchar_t* name;
    unsigned long mask;
    const char* expected;
  } cases[] = {
      {L"a.txt", qvrfile::kFileTexture, "root"},  // the name as given comes first
      {L"b.txt", qvrfile::kFileTexture, "Lang"},  // language paths before global ones
      {L"b.txt", qvrfile::kFileModel, "Lang"},
      {L"b.txt", qvrfile::kFileSound, "Snd"},  // only the sound path has that type
      {L"b.txt", qvrfile::kFileVideo, "<missing>"},
      {L"b.txt", 0, "<missing>"},
      // Global paths in insertion order; for each path, the pack before the folder.
      {L"c.txt", qvrfile::kFileTexture, "pack Snd c"},
      {L"c.txt", qvrfile::kFileSound, "pack Snd c"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(text::WideToUtf8(c.name) + " mask " + std::to_string(c.mask));
    EXPECT_EQ(Read(c.name, c.mask), c.expected);
    // FileExist has to agree with the read in each case, or a caller that asks first would act on
    // a wrong answer.
    EXPECT_EQ(mFs.FileExist(c.name, nullptr, 1, c.mask, 0),
              std::string(c.expected) == "<missing>" ? 0 : 1);
  }
  // A path earlier in order wins even from the folder over a later path in a pack.
  WriteFile("Tex1/d.txt", "folder Tex1 d");
  // d.txt is in the folder under Tex1 and in a pack under Tex2. The search finishes one path over
  // all roots before it goes to the next, so Tex1 wins although packs otherwise come before the
  // folder.
  WritePack("q.pak", {{"Tex2/d.txt", "pack Tex2 d"}});
  ASSERT_EQ(mFs.InsertPack(L"q.pak"), 0);
  EXPECT_EQ(Read(L"d.txt", qvrfile::kFileTexture), "folder Tex1 d");
}

TEST_F(FileSystemTest, NamesMatchWithoutRegardToCaseAndSeparator) {
  WriteFile("Data/Textures/Stone.PNG", "folder stone");
  // These two names differ only in case, so the test needs a disk file system that keeps them
  // apart. In sorted order the capital D comes before the small d, which is why DATA/DUP.TXT,
  // matching neither exactly, reads "upper".
  WriteFile("Data/Dup.txt", "upper");
  WriteFile("Data/dup.txt", "lower");
  WriteFile("Données/Été.txt", "accents");
  WritePack("Pack.ZIP", {{"Models/Tree/Leaf.Mesh", "pack leaf"}});
  Init();
  ASSERT_EQ(mFs.InsertPack(L"data\\..\\pack.zip"), -1);  // ".." refused for packs too
  ASSERT_EQ(mFs.InsertPack(L".\\PACK.zip"), 0);

  // Besides case, the names vary the separators, double them, and add "." parts and a leading
  // backslash. The accented name shows that folding case is not limited to ASCII letters.
  struct SCase {
    const wchar_t* name;
    const char* expected;
  } cases[] = {
      {L"Data/Textures/Stone.PNG", "folder stone"},
      {L"data\\textures\\stone.png", "folder stone"},
      {L".\\DATA\\TEXTURES\\STONE.png", "folder stone"},
      {L"\\Data\\\\Textures/./stone.png", "folder stone"},
      {L"models\\tree\\LEAF.MESH", "pack leaf"},
      {L"Data/dup.txt", "lower"},  // the exact name wins over another case
      {L"Data/Dup.txt", "upper"},
      {L"DATA/DUP.TXT", "upper"},  // otherwise the first in sorted order
      {L"DONNÉES\\ÉTÉ.TXT", "accents"},
      {L"Data/Textures", "<missing>"},  // a folder is not a file
      {L"Data/Textures/Stone.PNG/x", "<missing>"},
      {L"", "<missing>"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(text::WideToUtf8(c.name));
    EXPECT_EQ(Read(c.name), c.expected);
  }
  // The answer has the spelling found on disk or in the pack, not the one asked for.
  EXPECT_EQ(Resolved(L"data\\textures\\stone.png"), "Data/Textures/Stone.PNG");
  EXPECT_EQ(Resolved(L"models\\tree\\leaf.mesh"), "Pack.ZIP/Models/Tree/Leaf.Mesh");
  // The second argument is a folder in which the name is looked up. No search path is inserted
  // here and the root holds no stone.png, so the file can be found only through that folder, whose
  // case also differs.
  EXPECT_EQ(mFs.FileExist(L"stone.png", L"data\\TEXTURES", 1, 0, 0), 1);
}

TEST_F(FileSystemTest, NamesThatLeaveTheGameFolderAreRefused) {
  // Written to mRoot, one level above the game folder, so that a name which got out would find a
  // real file and the test would fail.
  WriteFile("outside.txt", "secret", mRoot);
  WriteFile("in.txt", "inside");
  WriteFile("Sub/x.txt", "x");
  // This link's own name is harmless, so a check of the name's parts alone would let it pass; it
  // has to be refused for what it is on disk.
  fs::create_symlink(mRoot / "outside.txt", mGame / "link.txt");
  Init();
  // Sub\..\in.txt would end at a file inside the game folder, and in.txt is readable under its
  // plain name. It is refused all the same: a ".." part is not resolved first and judged
  // afterwards.
  for (const wchar_t* name : {L"..\\outside.txt", L"../outside.txt", L"Sub\\..\\in.txt",
                              L"Sub/../../outside.txt", L"link.txt"}) {
    SCOPED_TRACE(text::WideToUtf8(name));
    EXPECT_EQ(mFs.FileExist(name, nullptr, 1, qvrfile::kFileAnyType, 0), 0);
    EXPECT_EQ(Read(name), "<missing>");
    // Opening a file object is a third way to the same bytes, so it must give the same refusal,
    // here as a negative result.
    CFile file(&mFs);
    EXPECT_LT(file.OpenFS(name, 1, nullptr, 1, qvrfile::kFileAnyType), 0);
  }
  // A NUL inside a counted name would cut it short where PhysicsFS reads it.
  EXPECT_EQ(Read(std::wstring(L"in.txt\0.xml", 11)), "<missing>");
  EXPECT_LT(mFs.InsertPath(L"..\\", 0, qvrfile::kFileAnyType), 0);
  EXPECT_LT(mFs.InsertPath(L"Sub\\..\\..", 0, qvrfile::kFileAnyType), 0);
  // x.txt lies only in Sub. It would turn up here if the refused path had been cut down to its
  // first part and kept as a search path.
  EXPECT_EQ(Read(L"x.txt"), "<missing>");
  // An absolute name is read inside the game folder.
  EXPECT_EQ(Read(L"\\in.txt"), "inside");
  EXPECT_NE(LogText().find("leaves the game folder"), std::string::npos);
}

TEST_F(FileSystemTest, MissingAndHostilePacksFailWithALogEntry) {
  CZipWriter good;
  good.Add("a.txt", "good");
  const std::string zip = good.Bytes();
  // The damage is placed by counting back from the end, where a zip without a comment has its
  // 22-byte end record. The byte at size - 3 is the highest of the four-byte directory offset, so
  // 0x7f puts the directory beyond 2 GB. The bytes from size - 14 to size - 11 are two 16-bit
  // entry counts, both raised to 65535 while the pack holds one entry.
  std::string badOffset = zip;
  badOffset[badOffset.size() - 3] = '\x7f';  // central directory offset far past the end
  std::string manyEntries = zip;
  manyEntries[manyEntries.size() - 12] = '\xff';  // entry counts larger than the directory
  manyEntries[manyEntries.size() - 11] = '\xff';
  manyEntries[manyEntries.size() - 14] = '\xff';
  manyEntries[manyEntries.size() - 13] = '\xff';
  struct SCase {
    const char* file;
    std::string bytes;
  } cases[] = {
      {"empty.pak", ""},
      {"garbage.pak", std::string(4096, '\x5a')},
      {"truncated.pak", zip.substr(0, zip.size() / 2)},
      {"badoffset.pak", badOffset},
      {"manyentries.pak", manyEntries},
      {"text.pak", "PK\x05\x06 not really"},
  };
  WriteFile("keep.txt", "still here");
  for (const SCase& c : cases) WriteFile(c.file, c.bytes);
  // A folder that has a pack's name must be turned down as well, not mounted as a root of its own.
  fs::create_directories(mGame / "folder.pak");
  Init();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_LT(mFs.InsertPack(text::Utf8ToWide(c.file).c_str()), 0);
    // Each bad pack has a name of its own, so a match cannot come from the case before it.
    EXPECT_NE(LogText().find(c.file), std::string::npos);
  }
  for (const char* name : {"missing.pak", "folder.pak"}) {
    SCOPED_TRACE(name);
    EXPECT_LT(mFs.InsertPack(text::Utf8ToWide(name).c_str()), 0);
    EXPECT_NE(LogText().find(name), std::string::npos);
  }
  // The failed inserts must leave the folder readable. a.txt is the entry of the zip that the
  // damaged copies were made from, so finding it would mean that one of them had been mounted
  // after all.
  EXPECT_EQ(Read(L"keep.txt"), "still here");
  EXPECT_EQ(Read(L"a.txt"), "<missing>");
  // Before Init the calls have to report failure; keep.txt does exist in the game folder, but this
  // object has not been given a folder.
  CFileSystem uninitialised;
  EXPECT_LT(uninitialised.InsertPack(L"keep.txt"), 0);
  EXPECT_EQ(uninitialised.FileExist(L"keep.txt", nullptr, 1, qvrfile::kFileAnyType, 0), 0);
}

TEST_F(FileSystemTest, WhatIsNoFileByItsExactNameLetsTheSearchGoOn) {
  // Each name, as written, is something that must not be read (a folder, a FIFO, a link,
  // a path through a linked folder); the search path holds the file that is.
  fs::create_directories(mGame / "folder.txt");
  // Opening a FIFO for reading normally blocks until a writer opens the other end, and nobody does
  // here. A lookup that opened it would hang the test, so the kind of file must be known before
  // the open.
  ASSERT_EQ(::mkfifo((mGame / "fifo.txt").c_str(), 0644), 0);
  WriteFile("target.txt", "linked");
  fs::create_symlink(mGame / "target.txt", mGame / "link.txt");
  WriteFile("Real/inner.txt", "through a linked folder");
  fs::create_directory_symlink(mGame / "Real", mGame / "Linked");
  for (const char* name : {"folder.txt", "fifo.txt", "link.txt", "inner.txt"})
    WriteFile(fs::path("Lang") / name, std::string("Lang ") + name);
  Init();
  // Only lookups with the XML type reach Lang, so the reads below pass that mask.
  ASSERT_EQ(mFs.InsertPath(L"Lang", 1, qvrfile::kFileXml), 0);
  struct SCase {
    const wchar_t* name;
    const char* expected;
  } cases[] = {
      {L"folder.txt", "Lang folder.txt"},
      {L"fifo.txt", "Lang fifo.txt"},  // and the read does not wait for a writer
      {L"link.txt", "Lang link.txt"},
      {L"Linked/inner.txt", "<missing>"},
      {L"inner.txt", "Lang inner.txt"},
      {L"Real/inner.txt", "through a linked folder"},
  };
  // Linked/inner.txt stays missing because the search goes on with the whole name, and Lang has no
  // Linked folder. The same file read as Real/inner.txt is fine, so it is the linked folder that
  // is refused and not its content.
  for (const SCase& c : cases) {
    SCOPED_TRACE(text::WideToUtf8(c.name));
    EXPECT_EQ(Read(c.name, qvrfile::kFileXml), c.expected);
    EXPECT_EQ(mFs.FileExist(c.name, nullptr, 1, qvrfile::kFileXml, 0),
              std::string(c.expected) == "<missing>" ? 0 : 1);
  }
}

TEST_F(FileSystemTest, WholeFilesOfAnySizeReadIntact) {
  // The odd 7 bytes keep the size, 307207, from being a multiple of any usual buffer size, so a
  // read in blocks must handle a short last one.
  std::string large(300 * 1024 + 7, '\0');
  // The first term alone repeats every 256 bytes; i / 977 shifts the pattern along the file, so
  // that blocks swapped or read twice show up as a difference.
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 131 + i / 977);
  WriteFile("empty.bin", "");
  WriteFile("large.bin", large);
  WritePack("p.pak", {{"packed.bin", large}});
  Init();
  ASSERT_EQ(mFs.InsertPack(L"p.pak"), 0);
  // The old content shows that a successful read of an empty file replaces the buffer and does not
  // append to it or leave it alone.
  std::string bytes = "left over";
  EXPECT_TRUE(mFs.ReadWholeFile(L"empty.bin", 0, bytes));
  EXPECT_TRUE(bytes.empty());
  for (const wchar_t* name : {L"large.bin", L"LARGE.BIN", L"packed.bin"}) {
    SCOPED_TRACE(text::WideToUtf8(name));
    EXPECT_TRUE(mFs.ReadWholeFile(name, 0, bytes));
    // The strings are compared inside EXPECT_TRUE so that a failure prints the size and not two
    // texts of 300 KB.
    EXPECT_TRUE(bytes == large) << bytes.size();
  }
}

TEST_F(FileSystemTest, ReadsAreBoundedByMaxBytes) {
  WriteFile("ten.bin", "0123456789");
  WritePack("p.pak", {{"packed.bin", "0123456789"}});
  Init();
  ASSERT_EQ(mFs.InsertPack(L"p.pak"), 0);
  for (const wchar_t* name : {L"ten.bin", L"packed.bin"}) {
    SCOPED_TRACE(text::WideToUtf8(name));
    std::string bytes;
    // The bound is inclusive: ten bytes pass a bound of 10 and fail one of 9. The failure also
    // empties the buffer, which still held the ten bytes, so a caller never sees a cut or stale
    // file.
    EXPECT_TRUE(mFs.ReadWholeFile(name, 0, bytes, 10));
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_FALSE(mFs.ReadWholeFile(name, 0, bytes, 9));
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(LogText().find(text::WideToUtf8(name)), std::string::npos);
  }
}

TEST_F(FileSystemTest, FileReadsSeeksAndCloses) {
  WriteFile("Anim/walk.bin", "ABCDEFGHIJ");
  WritePack("p.pak", {{"Anim/Run.bin", "abcdefghij"}});
  Init();
  ASSERT_EQ(mFs.InsertPack(L"p.pak"), 0);
  ASSERT_EQ(mFs.InsertPath(L"anim", 0, qvrfile::kFileAnimation), 0);
  // The loose and the packed file go through the same steps, so both kinds of source must behave
  // alike. Both names differ in case from the stored ones and are found only through the animation
  // path.
  for (const auto& [name, letters] : {std::pair{L"WALK.bin", std::string("ABCDEFGHIJ")},
                                      std::pair{L"run.BIN", std::string("abcdefghij")}}) {
    SCOPED_TRACE(text::WideToUtf8(name));
    CFile file(&mFs);
    ASSERT_EQ(file.OpenFS(name, 1, nullptr, 1, qvrfile::kFileAnimation), 0);
    EXPECT_EQ(file.GetSize(), 10u);
    char buffer[16] = {};
    // The arguments are the item size and the item count, and the result counts items, not bytes:
    // 2 items of 4 bytes move the position to 8.
    EXPECT_EQ(file.Read(buffer, 4, 2), 2u);  // whole items only
    EXPECT_EQ(std::string(buffer, 8), letters.substr(0, 8));
    EXPECT_EQ(file.Tell(), 8u);
    EXPECT_EQ(file.Read(buffer, 4, 1), 0u);  // two bytes left: no whole item
    EXPECT_TRUE(file.Seek(3));
    EXPECT_EQ(file.Read(buffer, 1, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), letters.substr(3, 3));
    // The end itself, 10, is a valid position from which nothing can be read; one past it is
    // refused.
    EXPECT_TRUE(file.Seek(10));
    EXPECT_EQ(file.Read(buffer, 1, 1), 0u);
    EXPECT_FALSE(file.Seek(11));
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Read(buffer, 1, 1), 0u);
  }
  CFile missing(&mFs);
  // The file exists, but its folder was inserted for animations only, so a lookup for sounds must
  // not find it.
  EXPECT_LT(missing.OpenFS(L"walk.bin", 1, nullptr, 1, qvrfile::kFileSound), 0);
  EXPECT_FALSE(missing.IsOpen());
  // Release closes what is still open; a file outliving its file system stays harmless.
  auto other = std::make_unique<CFileSystem>();
  ASSERT_EQ(other->Init(mGame.wstring()), 0);
  CFile open(other.get());
  ASSERT_EQ(open.OpenFS(L"anim/walk.bin", 1, nullptr, 1, 0), 0);
  // The file system closes the files opened through it, and the file object notices. After a
  // second Init the same object can open again, so Release does not spoil it for good.
  other->Release();
  EXPECT_FALSE(open.IsOpen());
  ASSERT_EQ(other->Init(mGame.wstring()), 0);
  ASSERT_EQ(open.OpenFS(L"anim/walk.bin", 1, nullptr, 1, 0), 0);
  // Destroying the file system must also cut the file's link to it: the OpenFS below would
  // otherwise go through a dangling pointer, but has to fail with a negative result.
  other.reset();
  EXPECT_FALSE(open.IsOpen());
  EXPECT_LT(open.OpenFS(L"anim/walk.bin", 1, nullptr, 1, 0), 0);
}

TEST_F(FileSystemTest, SeveralFileSystemsOneAfterAnotherAndAtOnce) {
  WriteFile("a.txt", "a");
  WritePack("p.pak", {{"in.txt", "packed"}});
  // Several rounds show that releasing both objects leaves nothing behind that would stop the same
  // pack from being mounted again.
  for (int round = 0; round < 3; ++round) {
    CFileSystem first;
    ASSERT_EQ(first.Init(mGame.wstring()), 0);
    ASSERT_EQ(first.InsertPack(L"p.pak"), 0);
    {
      CFileSystem second;  // the same folder and pack, mounted by a second object
      ASSERT_EQ(second.Init(mGame.wstring()), 0);
      // PhysicsFS keeps one search path for the whole process, so two objects that mount the same
      // pack have to keep their uses of it apart.
      ASSERT_EQ(second.InsertPack(L"p.pak"), 0);
      EXPECT_EQ(second.FileExist(L"in.txt", nullptr, 1, 0, 0), 1);
    }
    // The second's release leaves the first's mounts in place.
    EXPECT_EQ(first.FileExist(L"in.txt", nullptr, 1, 0, 0), 1);
    EXPECT_EQ(first.FileExist(L"A.TXT", nullptr, 1, 0, 0), 1);
  }
  CFileSystem packless;
  ASSERT_EQ(packless.Init(mGame.wstring()), 0);
  EXPECT_EQ(packless.FileExist(L"in.txt", nullptr, 1, 0, 0), 0);  // only its own packs
  // A failed Init does not fall back to the folder of the earlier one: a.txt was within this
  // object's reach and is gone afterwards.
  EXPECT_LT(packless.Init((mGame / "nowhere").wstring()), 0);
  EXPECT_EQ(packless.FileExist(L"a.txt", nullptr, 1, 0, 0), 0);
}

TEST_F(FileSystemTest, XmlFilesAreReadThroughTheFileSystem) {
  WritePack("p.pak", {{"Xml/Scene.xml", "<Scene/>"}});
  Init();
  ASSERT_EQ(mFs.InsertPack(L"p.pak"), 0);
  ASSERT_EQ(mFs.InsertPath(L"xml", 0, qvrfile::kFileXml), 0);
  std::string bytes;
  // The XML helpers are not handed a file system; they find the initialised one themselves. The
  // bare name needs the search path of the XML type, while the longer name further down is found
  // as given.
  EXPECT_TRUE(ReadXmlFileBytes(L"scene.XML", bytes));
  EXPECT_EQ(bytes, "<Scene/>");
  TiXmlDocument doc;
  EXPECT_TRUE(LoadFileW(doc, L"XML\\scene.xml"));
  mFs.Release();
  // With the file system released, the packed entry is out of reach, although the document was
  // loaded from it a moment ago.
  EXPECT_FALSE(ReadXmlFileBytes(L"Xml\\Scene.xml", bytes));
}

TEST_F(FileSystemTest, ReadsDeflatedPacksThatMakePackBuilt) {
  // The pack is copied into the game folder because InsertPack takes names relative to that
  // folder.
  fs::copy_file(fs::path(BRACKENMOOR_SOURCE_DIR) / "fuzz/corpus/pack_open/small.pak",
                mGame / "small.pak");
  Init();
  ASSERT_EQ(mFs.InsertPack(L"small.pak"), 0);
  TiXmlDocument doc;
  ASSERT_TRUE(LoadFileW(doc, L"data\\xml\\scene.xml"));
  EXPECT_EQ(ValueUtf8(doc.RootElement()), L"Scene");
}

}  // namespace

namespace {

// One bound on an XML file, through the engine's file system and from the disk before it
// is there: a file one byte over it is refused and named; one at it is read.
TEST_F(FileSystemTest, XmlOverTheBoundIsRefusedAndNamedOnEveryPath) {
  WriteFile("Data/big.xml", "");
  WriteFile("Data/fits.xml", "<a/>");
  // The file is grown by setting its size, so the test need not write 64 MB. The bound is 64 *
  // 1024 * 1024 = 67108864, and one byte more gives the 67108865 expected in the messages.
  fs::resize_file(mGame / "Data/big.xml", kMaxXmlFileBytes + 1);
  Init();
  // The engine pass must come first: releasing mFs is what sends the second pass to the disk, and
  // nothing initialises it again.
  for (const bool engine : {true, false}) {
    SCOPED_TRACE(engine ? "engine's file system" : "disk");
    if (!engine) mFs.Release();
    const std::wstring big = engine ? L"Data\\big.xml" : (mGame / "Data/big.xml").wstring();
    TiXmlDocument doc;
    EXPECT_FALSE(LoadFileW(doc, big));
    // Too large and not there are different answers, so that a caller who tolerates a missing file
    // does not pass over this one.
    EXPECT_FALSE(XmlFileWasMissing(doc));
    const std::string failure = text::WideToUtf8(XmlFailure(doc));
    EXPECT_NE(failure.find("big.xml: "), std::string::npos) << failure;
    // Both routes name the file in the failure text, but the two sizes are looked for in the log
    // on the engine's route and in the failure text itself on the disk's.
    if (engine)
      EXPECT_NE(LogText().find("big.xml: 67108865 bytes, more than 67108864"), std::string::npos) << LogText();
    else
      EXPECT_NE(failure.find("67108865 bytes, more than 67108864"), std::string::npos) << failure;
    TiXmlDocument fits;
    EXPECT_TRUE(LoadFileW(fits, engine ? L"Data\\fits.xml" : (mGame / "Data/fits.xml").wstring()));
    TiXmlDocument none;
    EXPECT_FALSE(LoadFileW(none, engine ? L"Data\\none.xml" : (mGame / "Data/none.xml").wstring()));
    EXPECT_TRUE(XmlFileWasMissing(none));
    EXPECT_NE(text::WideToUtf8(XmlFailure(none)).find("none.xml: not found"), std::string::npos);
  }
}

}  // namespace
