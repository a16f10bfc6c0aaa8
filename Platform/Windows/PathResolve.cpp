/*
 * Turns a game path into the name on disk by splitting it at either slash and looking up each part
 * in its folder's listing. Listings sit in one process-wide cache, whose mutex is held for the
 * whole walk, directory reads included. Each name found is added both to the result, which stays
 * relative when the input was, and to the absolute folder searched next.
 */
#include "Windows/PathResolve.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "Text/WideText.h"

namespace platform {
namespace {

// One folder's names, grouped by their case fold so a lookup is one hash probe.
struct SFolderListing {
  std::unordered_map<std::string, std::vector<std::string>> mByFold;
};

std::mutex gCacheMutex;
std::unordered_map<std::string, SFolderListing> gListings;  // absolute folder -> names

std::string FoldKey(std::string_view name) {
  return text::WideToUtf8(text::Fold(text::Utf8ToWide(name)));
}

bool ReadListing(const std::string& folder, SFolderListing& listing) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    listing.mByFold[FoldKey(name)].emplace_back(name);
  }
  closedir(dir);
  // The directory is read in no fixed order; sorting makes Pick's choice among names that differ
  // only in case repeatable.
  for (auto& [key, names] : listing.mByFold) std::sort(names.begin(), names.end());
  return true;
}

const std::string* Pick(const SFolderListing& listing, std::string_view name) {
  const auto it = listing.mByFold.find(FoldKey(name));
  if (it == listing.mByFold.end()) return nullptr;
  const std::string* found = nullptr;
  for (const std::string& candidate : it->second) {
    if (candidate == name) return &candidate;
    // Kept only as a fallback while the search for an exact match goes on. With "A.dat" and
    // "a.dat" on disk, "a.DAT" gives "A.dat", since 'A' sorts before 'a'.
    if (!found && text::EqualsNoCase(std::string_view(candidate), name)) found = &candidate;
  }
  return found;
}

// The on-disk name of one component of folder, or false. Caller holds gCacheMutex.
bool FindInFolder(const std::string& folder, std::string_view name, std::string& actual) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto it = gListings.find(folder);
    if (it == gListings.end()) {
      SFolderListing listing;
      if (!ReadListing(folder, listing)) return false;
      it = gListings.emplace(folder, std::move(listing)).first;
    }
    if (const std::string* hit = Pick(it->second, name)) {
      actual = *hit;
      return true;
    }
    gListings.erase(it);  // a miss may be a file made since the listing was read
  }
  // Each miss also dropped the listing, so looking up a name that does not exist reads the
  // directory afresh every time.
  return false;
}

std::string CurrentFolder() {
  std::vector<char> buffer(512);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

}  // namespace

bool ResolveCaseInsensitive(std::string_view gamePath, std::string& onDisk) {
  onDisk.clear();
  const bool absolute = !gamePath.empty() && (gamePath[0] == '/' || gamePath[0] == '\\');
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= gamePath.size(); ++i) {
    if (i == gamePath.size() || gamePath[i] == '/' || gamePath[i] == '\\') {
      // Empty parts are dropped, so doubled or trailing slashes do no harm: "Data//a.png/" gives
      // "Data" and "a.png".
      if (i > start) parts.push_back(gamePath.substr(start, i - start));
      start = i + 1;
    }
  }
  if (parts.empty()) return false;

  // For an absolute path this starts empty, which the lookup below takes as "/"; appending '/' and
  // "usr" then gives "/usr".
  std::string folder = absolute ? std::string() : CurrentFolder();  // absolute, no trailing '/'
  if (!absolute && folder.empty()) return false;
  std::string result = absolute ? "/" : "";

  std::lock_guard<std::mutex> lock(gCacheMutex);
  for (const std::string_view part : parts) {
    std::string actual;
    if (part == "." || part == "..") {
      // ReadListing leaves these two out, so a lookup would fail; they go into both paths as
      // written.
      actual = part;
    } else if (!FindInFolder(folder.empty() ? std::string("/") : folder, part, actual)) {
      return false;
    }
    if (!result.empty() && result.back() != '/') result += '/';
    result += actual;
    folder += '/';
    folder += actual;
  }
  onDisk = std::move(result);
  return true;
}

void ClearPathCache() {
  std::lock_guard<std::mutex> lock(gCacheMutex);
  gListings.clear();
}

}  // namespace platform
