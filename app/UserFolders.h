#pragma once
// The user's folders the desktop program settles on when nothing else is set.

#include <string>

namespace app {

// $HOME, or the home folder the password database gives for this user when HOME is unset or empty; never a
// shared folder such as /tmp, where another user could plant files or links. Empty only when neither is known.
std::string HomeFolder();

// $XDG_CONFIG_HOME when it is an absolute path, otherwise the home folder followed by "/.config".
std::string UserConfigFolder();

}  // namespace app
