#pragma once
// Widths for the 14 standard fonts when a font dictionary has no /Widths: the AFM files of the metric-
// compatible URW faces that Debian's fonts-urw-base35 installs (Nimbus Sans for Helvetica, Nimbus Roman for
// Times, Nimbus Mono PS for Courier, Standard Symbols PS for Symbol, D050000L for ZapfDingbats). The files
// are read at run time, never copied into the program.

#include <memory>
#include <string>
#include <string_view>

#include "engine/fonts/AfmMetrics.h"
#include "engine/fonts/StandardFonts.h"

namespace kp::fonts {

// Where fonts-urw-base35 installs its AFM files.
inline constexpr std::string_view kUrwAfmFolder = "/usr/share/fonts/type1/urw-base35/";
// An AFM file larger than this is not one of the URW files (the largest is about 100 KB); it is not read.
inline constexpr size_t kMaxAfmFileBytes = 4 * 1024 * 1024;

// The URW file standing in for a standard font ("NimbusSans-Bold.afm").
std::string_view UrwAfmFileName(StandardFont font);

// The metrics of a standard font, read from kUrwAfmFolder on first use and kept for the life of the process
// (safe from several threads at once). nullptr when the file is missing, unreadable, too large or holds no
// widths: the caller then has no metrics, as for any other font without /Widths.
const AfmMetrics* StandardFontMetrics(StandardFont font);

// The metrics of a standard font read now from the given folder (ending in "/"), not cached; nullptr as above.
// For tests and tools; the program uses StandardFontMetrics.
std::unique_ptr<AfmMetrics> ReadStandardFontMetrics(StandardFont font, const std::string& folder);

}  // namespace kp::fonts
