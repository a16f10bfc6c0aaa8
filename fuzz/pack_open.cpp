// Mounts the input as a pack, lists what it holds and reads every file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qvrfile/FileSystem.h"

namespace {

// Writes the input to input.pak, mounts it by bare name under the folder given to Init, and reads
// each listed name twice, whole and through a file handle.
void MountAndRead(const std::filesystem::path& folder, const uint8_t* data, size_t size) {
  {
    // The inner block closes the stream, so the bytes are flushed to disk before InsertPack looks
    // for them.
    std::ofstream file(folder / "input.pak", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  qvrfile::CFileSystem fileSystem;
  if (fileSystem.Init(folder.wstring()) < 0) return;
  if (fileSystem.InsertPack(L"input.pak") < 0) return;
  std::vector<std::wstring> names;
  fileSystem.ListFiles(names, 1000);
  for (const std::wstring& name : names) {
    std::string bytes;
    fileSystem.ReadWholeFile(name, qvrfile::kFileAnyType, bytes, 1 << 20);
    qvrfile::CFile file(&fileSystem);
    if (file.OpenFS(name.c_str(), 1, nullptr, 1, qvrfile::kFileAnyType) == 0) {
      char buffer[64];
      // Starting halfway also asks for more than is left in small files: at size 100, 64 bytes are
      // requested with 50 remaining.
      file.Seek(file.GetSize() / 2);
      file.Read(buffer, 1, sizeof(buffer));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A folder per input, removed after it: libFuzzer ends without running exit handlers.
  static const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                              ("qvr_pack_open_" + std::to_string(::getpid()));
  // The error_code overloads report failure without throwing, so a folder problem does not end the
  // run as a crash.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  MountAndRead(folder, data, size);
  std::filesystem::remove_all(folder, error);
  return 0;
}
