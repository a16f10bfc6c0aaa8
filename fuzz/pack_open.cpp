// Mounts the input as a pack, lists what it holds and reads every file.
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/qvrfile/FileSystem.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() /
                ("qvr_pack_open_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::atexit([] {
      std::error_code error;
      std::filesystem::remove_all(Folder(), error);
    });
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream file(Folder() / "input.pak", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  qvrfile::CFileSystem fileSystem;
  if (fileSystem.Init(Folder().wstring()) < 0) return 0;
  if (fileSystem.InsertPack(L"input.pak") < 0) return 0;
  std::vector<std::wstring> names;
  fileSystem.ListFiles(names, 1000);
  for (const std::wstring& name : names) {
    std::string bytes;
    fileSystem.ReadWholeFile(name, qvrfile::kFileAnyType, bytes, 1 << 20);
    qvrfile::CFile file(&fileSystem);
    if (file.OpenFS(name.c_str(), 1, nullptr, 1, qvrfile::kFileAnyType) == 0) {
      char buffer[64];
      file.Seek(file.GetSize() / 2);
      file.Read(buffer, 1, sizeof(buffer));
    }
  }
  return 0;
}
