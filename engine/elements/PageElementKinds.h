#pragma once
// Which kinds of page element a caller asks GetPageElements for; operators that only change the graphics or
// text state are interpreted whatever the set holds.

namespace kp {

enum PageElementKind : unsigned { pekText = 1, pekImage = 2, pekPath = 4, pekField = 8 };
using TkpPageElementKinds = unsigned;

}  // namespace kp
