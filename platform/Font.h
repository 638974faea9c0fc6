#pragma once
// TFont: the platform's font object as the page elements carry it: a face name, a style, and a size that
// exists in two forms, points and a pixel height, tied together by the pixels per inch the font was made for.
// A negative pixel height is the em size in pixels; a positive one is a character-cell height (ascent plus
// descent), the way the platform's font requests read it.

#include <cstdint>
#include <string>

namespace pw {

enum FontStyle : uint8_t { fsBold = 1, fsItalic = 2 };
using FontStyles = uint8_t;  // a set of FontStyle bits

// The font every new text element starts with, before its run's font is set up.
inline constexpr const char* kDefaultFontName = "Tahoma";
inline constexpr int kDefaultFontSize = 8;
inline constexpr int kDefaultFontPixelsPerInch = 96;

class TFont {
public:
    explicit TFont(int pixelsPerInch = kDefaultFontPixelsPerInch);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    FontStyles Style() const { return style_; }
    void SetStyle(FontStyles style) { style_ = style; }
    int PixelsPerInch() const { return pixelsPerInch_; }

    // Height := -(size * PixelsPerInch / 72), rounded with halves away from zero. A negative size gives a
    // positive height: a cell height.
    void SetSize(int points);
    // The size the height stands for: -(height * 72 / PixelsPerInch), rounded with halves away from zero.
    int Size() const;
    int Height() const { return height_; }
    void SetHeight(int pixels) { height_ = pixels; }

private:
    std::string name_ = kDefaultFontName;
    FontStyles style_ = 0;
    int pixelsPerInch_;
    int height_;
};

}  // namespace pw
