#pragma once
// Web links the game opens for the player (the more-games banner's, the configuration's
// guide): only http and https, handed to the desktop's browser without a shell. Any other
// link is refused and logged.
#include <functional>
#include <string>

// True when the link was handed over.
bool OpenGameWebLink(const std::wstring& url);
// The configured guide link ("Guide" of "DataLoc\config.xml"); false when there is none.
bool OpenGuideLink();

// Tests put a recorder in place of the browser; empty restores it. The recorder only ever
// sees links that passed the scheme check.
using WebLinkOpener = std::function<bool(const std::wstring& url)>;
void SetWebLinkOpenerForTesting(WebLinkOpener opener);
