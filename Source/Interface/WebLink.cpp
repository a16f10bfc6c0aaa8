/*
 * Checks a link's scheme before handing it to the desktop or to a test's replacement, and logs
 * what was refused or failed; the guide link takes the same path.
 */
#include "Interface/WebLink.h"

#include "AppConfig.h"
#include "qvrlog/Log.h"
#include "Windows/System.h"

namespace {

WebLinkOpener& Opener() {
  // Starts empty, which makes OpenGameWebLink use the desktop's browser.
  static WebLinkOpener opener;
  return opener;
}

}  // namespace

void SetWebLinkOpenerForTesting(WebLinkOpener opener) { Opener() = std::move(opener); }

bool OpenGameWebLink(const std::wstring& url) {
  if (!platform::IsWebLink(url)) {
    LOG_WARNING(L"Web link refused (only http and https are opened): %s", url.c_str());
    return false;
  }
  const bool opened = Opener() ? Opener()(url) : platform::OpenWebLink(url);
  if (!opened) LOG_WARNING(L"Web link could not be opened: %s", url.c_str());
  return opened;
}

bool OpenGuideLink() {
  if (gConfigApp.IsGuideUrlEmpty()) return false;
  return OpenGameWebLink(gConfigApp.GetGuideUrl());
}
