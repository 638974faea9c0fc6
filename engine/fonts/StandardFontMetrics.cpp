/*
 * Reads the AFM file standing for each standard font from a fixed folder and keeps one parsed
 * result per font in a function-local cache. Each slot is filled under its own once-flag, so
 * concurrent first calls for a font parse its file once. Reading is bounded by a size cap. A file
 * that fails to open, to read or to yield any glyph leaves nullptr in its slot for the rest of the
 * process, with no retry.
 */
#include "engine/fonts/StandardFontMetrics.h"

#include <array>
#include <fstream>
#include <mutex>

namespace kp::fonts {

namespace {

constexpr size_t kStandardFontCount = 14;

// Indexed by the StandardFont value, so the order must match the enumeration's.
constexpr std::array<std::string_view, kStandardFontCount> kUrwFiles = {
    "NimbusSans-Regular.afm", "NimbusSans-Bold.afm", "NimbusSans-Italic.afm", "NimbusSans-BoldItalic.afm",
    "NimbusRoman-Regular.afm", "NimbusRoman-Bold.afm", "NimbusRoman-Italic.afm", "NimbusRoman-BoldItalic.afm",
    "NimbusMonoPS-Regular.afm", "NimbusMonoPS-Bold.afm", "NimbusMonoPS-Italic.afm", "NimbusMonoPS-BoldItalic.afm",
    "StandardSymbolsPS.afm", "D050000L.afm",
};

// The whole file, or nothing when it cannot be opened or read or is larger than kMaxAfmFileBytes.
std::optional<std::string> ReadSmallFile(const std::string& path) {
    // Opened at the end so tellg gives the size before anything is read.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<unsigned long long>(size) > kMaxAfmFileBytes) return std::nullopt;
    std::string content(static_cast<size_t>(size), '\0');
    file.seekg(0);
    if (!file.read(content.data(), size)) return std::nullopt;
    return content;
}

struct MetricsCache {
    std::array<std::once_flag, kStandardFontCount> loaded;
    // Owns the parsed metrics; StandardFontMetrics hands out raw pointers into these, which stay
    // valid for the process because the cache is static.
    std::array<std::unique_ptr<AfmMetrics>, kStandardFontCount> metrics;
};

}  // namespace

std::string_view UrwAfmFileName(StandardFont font) { return kUrwFiles.at(static_cast<size_t>(font)); }

std::unique_ptr<AfmMetrics> ReadStandardFontMetrics(StandardFont font, const std::string& folder) {
    const auto content = ReadSmallFile(folder + std::string(UrwAfmFileName(font)));
    if (!content) return nullptr;
    auto metrics = std::make_unique<AfmMetrics>(ReadAfm(*content));
    if (metrics->GlyphCount() == 0) return nullptr;
    return metrics;
}

const AfmMetrics* StandardFontMetrics(StandardFont font) {
    static MetricsCache cache;
    const auto index = static_cast<size_t>(font);
    // A failure to allocate leaves the flag unset: the exception reaches the caller and a later call tries again.
    std::call_once(cache.loaded.at(index),
                   [&] { cache.metrics[index] = ReadStandardFontMetrics(font, std::string(kUrwAfmFolder)); });
    return cache.metrics[index].get();
}

}  // namespace kp::fonts
