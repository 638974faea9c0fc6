#pragma once
// The screen's fonts as the program sees them: a fixed list of the Windows core face names, the same on every
// machine so that the output never depends on what is installed, and the metric-compatible Liberation family
// each face is measured with.

#include <string>
#include <string_view>
#include <vector>

namespace pw {

// The face names the screen offers, sorted by the byte order of the names. The content interpreter looks here
// for a name that, with its spaces removed, equals a PDF font's face name ("TimesNewRoman").
const std::vector<std::string>& InstalledScreenFonts();

// The family of fonts-liberation2 whose advances stand in for a face: "Liberation Mono" for Courier New and
// Lucida Console, "Liberation Serif" for Times New Roman and Georgia, "Liberation Sans" for every other name
// (Arial first of all). Face names compare without regard to ASCII case, as the platform's font requests do.
std::string_view MetricCompatibleFamily(std::string_view faceName);

}  // namespace pw
