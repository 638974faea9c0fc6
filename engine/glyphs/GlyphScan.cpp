/*
 * Interprets a page's content operators and turns every character code shown into a GlyphRecord
 * appended to the GlyphPage. Run and RunForm seed a State and reach RunWith, which charges the
 * content budget, finds the stream's /Font and /XObject dictionaries and hands a StreamRun to
 * Interpret. Interpret dispatches operators to SelectFont, Show, Adjust, DrawXObject and
 * BeginMarked, and Do re-enters RunFormWith for a nested form. The scan keeps the byte count, form
 * stack, decoded forms, page font indexes, white-space flag, span code points and cached show
 * metrics across every stream it runs. Each bound sets page_.Truncated, which stops the operator
 * loop and every later run.
 */
#include "engine/glyphs/GlyphScan.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

#include "engine/glyphs/ContentLexer.h"
#include "engine/glyphs/EntryValues.h"
#include "engine/text/GlyphFont.h"
#include "engine/text/GlyphFontReader.h"

namespace kp::glyphs {
namespace {

// Every stream run costs at least this much of the content budget, so that forms which hold nothing but
// Do operators still use it up.
constexpr uint64_t kMinimumStreamCost = 1024;
// q nested deeper than this saves nothing more (its Q still pops the level it matches).
constexpr size_t kMaxSavedStates = 1024;


// Classifies a device-space baseline direction: it is on an axis when the off-axis part is at most
// a tenth of the on-axis part. E.g. (10, 0.5) gives Degrees0 because 0.5 <= 1, (0, -3) gives
// Degrees270, and (1, 1) gives Diagonal; a zero vector fails both tests and is Diagonal too.
GlyphRotation RotationOf(Point direction) {
    const double x = std::fabs(direction.X);
    const double y = std::fabs(direction.Y);
    if (y <= 0.1 * x && x > 0) return direction.X > 0 ? GlyphRotation::Degrees0 : GlyphRotation::Degrees180;
    if (x <= 0.1 * y && y > 0) return direction.Y > 0 ? GlyphRotation::Degrees90 : GlyphRotation::Degrees270;
    return GlyphRotation::Diagonal;
}

// The key of a resource name as the dictionaries store it.
std::string Key(std::string_view name) {
    // E.g. the name F1 becomes the key /F1.
    std::string key = "/";
    key += name;
    return key;
}

}  // namespace

bool IsWhiteSpaceText(std::u32string_view text) {
    // Only a single code point counts, so an empty text or a text of several code points is never
    // white space.
    if (text.size() != 1) return false;
    const char32_t c = text[0];
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

double GlyphRecord::Width() const { return Length(Point{AdvanceX, AdvanceY}); }

// Each stream, including each drawing of a form, gets its own run, so q/Q and the text and line
// matrices never leak between a form and the stream that drew it; only the state copied in as
// Current crosses over, and nothing flows back.
struct GlyphScan::StreamRun {
    const TkpPDFDictObject* Resources = nullptr;
    const TkpPDFDictObject* Fonts = nullptr;
    const TkpPDFDictObject* XObjects = nullptr;
    State Current;
    std::vector<State> Saved;
    size_t UnsavedLevels = 0;  // q levels past kMaxSavedStates
    Matrix TextMatrix, LineMatrix;
    size_t ArrayFirstGlyph = 0;  // the first glyph of the TJ array being shown
    // Set by Show once the current TJ array has recorded a glyph, so Adjust knows whether a number
    // follows a glyph of this array.
    bool ArrayHasGlyph = false;
};

void GlyphScan::Run(std::string_view content, const TkpPDFDictObject* resources, const Matrix& ctm) {
    State state;
    state.Ctm = ctm;
    RunWith(content, resources, state);
}

void GlyphScan::RunForm(const TkpPDFStreamObject& form, const TkpPDFDictObject* inherited, const Matrix& ctm) {
    State state;
    state.Ctm = ctm;
    RunFormWith(form, inherited, state);
}

void GlyphScan::RunFormWith(const TkpPDFStreamObject& form, const TkpPDFDictObject* inherited, const State& state) {
    // Stops forms at kMaxFormDepth and refuses one already being drawn further up, so a form that
    // draws itself, directly or through others, ends instead of looping.
    if (formDepth_ >= kMaxFormDepth) return;
    if (std::find(activeForms_.begin(), activeForms_.end(), &form) != activeForms_.end()) return;
    const GlyphFontReader reader(fonts_.Document());
    const TkpPDFDictObject* dictionary = form.Dict.get();
    State inner = state;
    // The form's /Matrix maps form space into the drawing stream's user space, so it is applied
    // before the current CTM.
    if (const auto matrix = MatrixEntry(reader, dictionary, "/Matrix")) {
        inner.Ctm = matrix->Then(state.Ctm);
    }
    const TkpPDFDictObject* resources = reader.Entry<TkpPDFDictObject>(dictionary, "/Resources");
    const std::string_view content = DecodedForm(form);
    ++formDepth_;
    activeForms_.push_back(&form);
    // Levels opened but not closed inside the form are closed on return, so an unbalanced BDC in a
    // form cannot cover glyphs of the stream that drew it.
    const size_t markedDepth = marked_.Depth();
    RunWith(content, resources != nullptr ? resources : inherited, inner);
    marked_.CloseTo(markedDepth);
    activeForms_.pop_back();
    --formDepth_;
}

void GlyphScan::RunWith(std::string_view content, const TkpPDFDictObject* resources, const State& state) {
    // Charged before lexing, so a stream that crosses the budget records nothing at all.
    if (!Spend(content.size())) return;
    const GlyphFontReader reader(fonts_.Document());
    StreamRun run;
    run.Resources = resources;
    run.Fonts = reader.Entry<TkpPDFDictObject>(resources, "/Font");
    run.XObjects = reader.Entry<TkpPDFDictObject>(resources, "/XObject");
    run.Current = state;
    ContentLexer lexer(content);
    Interpret(run, lexer);
}

bool GlyphScan::Spend(uint64_t bytes) {
    // Each run costs at least kMinimumStreamCost: a 100-byte form counts as 1024, so at most
    // 262144 small runs fit in the 256 MB budget. Once the total passes the limit, Truncated stays
    // set for the rest of the page.
    contentBytes_ += std::max(bytes, kMinimumStreamCost);
    if (contentBytes_ > kMaxContentBytes) page_.Truncated = true;
    return !page_.Truncated;
}

std::string_view GlyphScan::DecodedForm(const TkpPDFStreamObject& form) {
    // Decoded once per scan and cached by stream address; a form drawn many times is still charged
    // each time in RunWith. Each string lives in its own allocation, so views already returned
    // stay valid as the map grows.
    auto& slot = decodedForms_[&form];
    if (slot == nullptr) {
        slot = std::make_unique<std::string>();
        try {
            *slot = fonts_.Document().DecodeStream(form)->ToString();
        } catch (const std::bad_alloc&) {
            // Running out of memory is passed on rather than treated as an undecodable form.
            throw;
        } catch (const std::exception&) {
            // The emptied string stays cached, so the failing form is not decoded again.
            slot->clear();  // a form whose data cannot be decoded shows nothing
        }
    }
    return *slot;
}

void GlyphScan::Interpret(StreamRun& run, ContentLexer& lexer) {
    // Truncated is checked before each operator, so a bound hit inside Show or a nested form stops
    // this stream and every enclosing one.
    while (!page_.Truncated && lexer.NextOperator()) {
        const std::string_view op = lexer.Operator();
        // Reads the last count operands into values and fails when any is not a number, so an
        // operator with bad operands is ignored rather than applied with stale values.
        const auto numbers = [&lexer](size_t count, double* values) {
            const auto operands = lexer.LastOperands(count);
            if (operands.empty() && count > 0) return false;
            for (size_t at = 0; at < count; ++at) {
                if (operands[at].Kind != OperandKind::Number) return false;
                values[at] = operands[at].Number;
            }
            return true;
        };
        double v[6];
        TextState& text = run.Current.Text;
        switch (op.size()) {
            case 1:
                switch (op[0]) {
                    case 'q':
                        // Saves stop at kMaxSavedStates and deeper q levels are only counted. E.g.
                        // 1030 nested q save 1024 states and count 6, and the first 6 Q only take
                        // that count down, restoring nothing.
                        if (run.Saved.size() < kMaxSavedStates) {
                            run.Saved.push_back(run.Current);
                        } else {
                            ++run.UnsavedLevels;
                        }
                        break;
                    case 'Q':
                        if (run.UnsavedLevels > 0) {
                            --run.UnsavedLevels;
                        } else if (!run.Saved.empty()) {
                            run.Current = run.Saved.back();
                            run.Saved.pop_back();
                        }
                        break;
                    case '\'':
                        // ' moves to the next line as T* does, then shows its string as Tj does.
                        run.LineMatrix = Matrix::Translation(0, -text.Leading).Then(run.LineMatrix);
                        run.TextMatrix = run.LineMatrix;
                        if (const auto last = lexer.LastOperands(1); !last.empty() && last[0].Kind == OperandKind::String) {
                            Show(run, lexer.BytesOf(last[0]), false);
                        }
                        break;
                    case '"':
                        // " takes word spacing, character spacing and the string, in that order,
                        // and sets both spacings and moves the line even when the third operand is
                        // not a string.
                        if (const auto last = lexer.LastOperands(3);
                            !last.empty() && last[0].Kind == OperandKind::Number && last[1].Kind == OperandKind::Number) {
                            text.WordSpacing = last[0].Number;
                            text.CharSpacing = last[1].Number;
                            run.LineMatrix = Matrix::Translation(0, -text.Leading).Then(run.LineMatrix);
                            run.TextMatrix = run.LineMatrix;
                            if (last[2].Kind == OperandKind::String) Show(run, lexer.BytesOf(last[2]), false);
                        }
                        break;
                    default:
                        break;
                }
                break;
            case 2:
                if (op == "cm") {
                    // The new matrix applies before the old CTM.
                    if (numbers(6, v)) run.Current.Ctm = Matrix{v[0], v[1], v[2], v[3], v[4], v[5]}.Then(run.Current.Ctm);
                } else if (op == "BT") {
                    // A text object starts with both matrices reset; the text state in Current is
                    // kept, as it belongs to the graphics state.
                    run.TextMatrix = Matrix{};
                    run.LineMatrix = Matrix{};
                } else if (op == "Tf") {
                    const auto last = lexer.LastOperands(2);
                    if (!last.empty() && last[0].Kind == OperandKind::Name && last[1].Kind == OperandKind::Number) {
                        SelectFont(run, lexer.NameOf(last[0]), last[1].Number);
                    }
                } else if (op == "Tj") {
                    if (const auto last = lexer.LastOperands(1); !last.empty() && last[0].Kind == OperandKind::String) {
                        Show(run, lexer.BytesOf(last[0]), false);
                    }
                } else if (op == "TJ") {
                    const auto last = lexer.LastOperands(1);
                    if (last.empty() || last[0].Kind != OperandKind::Array) break;
                    // Cleared for each array, so a number before the array's first glyph adds no
                    // displacement to a glyph of an earlier string.
                    run.ArrayHasGlyph = false;
                    for (const Operand& item : lexer.ItemsOf(last[0])) {
                        if (item.Kind == OperandKind::String) {
                            Show(run, lexer.BytesOf(item), true);
                        } else if (item.Kind == OperandKind::Number) {
                            Adjust(run, item.Number);
                        }
                    }
                } else if (op == "Td" || op == "TD") {
                    if (!numbers(2, v)) break;
                    // TD also sets the leading to the negative of its y offset, so a later T*
                    // repeats the same line step.
                    if (op[1] == 'D') text.Leading = -v[1];
                    // Td offsets are in the current line matrix's coordinates, so the translation
                    // is applied before it.
                    run.LineMatrix = Matrix::Translation(v[0], v[1]).Then(run.LineMatrix);
                    run.TextMatrix = run.LineMatrix;
                } else if (op == "Tm") {
                    if (!numbers(6, v)) break;
                    run.LineMatrix = Matrix{v[0], v[1], v[2], v[3], v[4], v[5]};
                    run.TextMatrix = run.LineMatrix;
                } else if (op == "T*") {
                    run.LineMatrix = Matrix::Translation(0, -text.Leading).Then(run.LineMatrix);
                    run.TextMatrix = run.LineMatrix;
                } else if (op == "Tc") {
                    if (numbers(1, v)) text.CharSpacing = v[0];
                } else if (op == "Tw") {
                    if (numbers(1, v)) text.WordSpacing = v[0];
                } else if (op == "Tz") {
                    // Tz is in percent: Tz 50 gives a scale of 0.5.
                    if (numbers(1, v)) text.HorizontalScale = v[0] / 100;
                } else if (op == "TL") {
                    if (numbers(1, v)) text.Leading = v[0];
                } else if (op == "Ts") {
                    if (numbers(1, v)) text.Rise = v[0];
                } else if (op == "Tr") {
                    // A render mode outside 0..7 leaves the current mode unchanged.
                    if (numbers(1, v) && v[0] >= 0 && v[0] <= 7) text.RenderMode = static_cast<uint8_t>(v[0]);
                } else if (op == "Do") {
                    if (const auto last = lexer.LastOperands(1); !last.empty() && last[0].Kind == OperandKind::Name) {
                        DrawXObject(run, lexer.NameOf(last[0]));
                    }
                } else if (op == "BI") {
                    // Skipped so the image's data is not read as operators.
                    lexer.SkipInlineImage();
                }
                break;
            case 3:
                if (op == "BMC") {
                    // BMC only opens a level, so its EMC closes that level without ending an
                    // enclosing span.
                    marked_.Begin();
                } else if (op == "BDC") {
                    BeginMarked(run, lexer);
                } else if (op == "EMC") {
                    marked_.End();
                }
                break;
            default:
                break;
        }
    }
}

void GlyphScan::SelectFont(StreamRun& run, std::string_view name, double size) {
    TextState& text = run.Current.Text;
    // The font is cleared first, so a Tf naming an unknown or unreadable font stops later strings
    // from being recorded until the next good Tf; the size is set either way.
    text.Size = size;
    text.Font = nullptr;
    const GlyphFontReader reader(fonts_.Document());
    const auto* dictionary = reader.Entry<TkpPDFDictObject>(run.Fonts, Key(name));
    if (dictionary == nullptr) return;  // an unknown font shows nothing: neither codes nor widths are known
    text.Font = fonts_.FontFor(*dictionary);
    if (text.Font != nullptr) text.FontIndex = FontIndex(text.Font, name);
}

uint16_t GlyphScan::FontIndex(const GlyphFont* font, std::string_view resourceName) {
    // Each distinct GlyphFont gets one page index whatever resource name selected it; without a
    // BaseFont, the name of its first selection is kept.
    if (const auto found = fontIndexes_.find(font); found != fontIndexes_.end()) return found->second;
    // More distinct fonts than an index holds on one page: the last index is shared (names only suffer).
    if (page_.Fonts.size() >= UINT16_MAX) return UINT16_MAX - 1;
    const auto index = static_cast<uint16_t>(page_.Fonts.size());
    page_.Fonts.push_back(GlyphPageFont{font->BaseFont().empty() ? std::string(resourceName) : font->BaseFont(), font});
    fontIndexes_.emplace(font, index);
    return index;
}

const GlyphScan::ShowMetrics& GlyphScan::MetricsOf(const Matrix& toDevice, double size) {
    ShowMetrics& m = metrics_;
    // Only the linear part and the size are compared: translation changes none of these values, so
    // successive strings along a line reuse them.
    if (m.Valid && m.A == toDevice.A && m.B == toDevice.B && m.C == toDevice.C && m.D == toDevice.D && m.Size == size) {
        return m;
    }
    // E.g. a text-to-device matrix scaling by 2 at size 12 gives DeviceSize 24, AlongBaseline 2
    // and AlongVertical 2; the image of text-space x decides Rotation.
    const Point baseline = toDevice.ApplyToVector(1, 0);
    m = ShowMetrics{toDevice.A, toDevice.B, toDevice.C, toDevice.D, size, true,
                    Length(toDevice.ApplyToVector(0, size)), Length(baseline), Length(toDevice.ApplyToVector(0, 1)),
                    RotationOf(baseline)};
    return m;
}

void GlyphScan::Show(StreamRun& run, std::string_view bytes, bool inArray) {
    const TextState& text = run.Current.Text;
    const GlyphFont* font = text.Font;
    // Without a font nothing is recorded and the text matrix does not move, since no widths are
    // known.
    if (font == nullptr) return;
    const Matrix toDevice = run.TextMatrix.Then(run.Current.Ctm);
    const ShowMetrics& metrics = MetricsOf(toDevice, text.Size);
    const double deviceSize = metrics.DeviceSize;
    const double alongBaseline = metrics.AlongBaseline;
    const double alongVertical = metrics.AlongVertical;
    const GlyphRotation rotation = metrics.Rotation;
    const bool vertical = font->Vertical();
    const double scale = text.HorizontalScale;
    // The pen in text space, relative to the text matrix at the start of the string.
    double penX = 0;
    double penY = 0;
    std::u32string scratch;  // a composite font's text of one code
    // Records the glyph of code; false once a bound stops the string.
    const auto showCode = [&](CharCode code) {
        const double width = font->Width(code);
        // Word spacing applies only to codes GlyphFont::IsSingleByteSpace accepts; character
        // spacing applies to every code.
        const double spacing = text.CharSpacing + (GlyphFont::IsSingleByteSpace(code) ? text.WordSpacing : 0);
        Point origin;
        Point advance;
        double displacement = 0;
        if (vertical) {
            const GlyphVerticalMetrics metrics = font->VerticalMetrics(code);
            // For vertical writing the glyph's position vector is subtracted from the pen, and the
            // pen moves by w1y times the size plus spacing; horizontal scaling is not applied.
            origin = toDevice.Apply(penX - metrics.vx * text.Size, penY - metrics.vy * text.Size + text.Rise);
            advance = toDevice.ApplyToVector(0, metrics.w1y * text.Size);
            displacement = spacing * alongVertical;
            penY += metrics.w1y * text.Size + spacing;
        } else {
            origin = toDevice.Apply(penX, text.Rise);
            advance = toDevice.ApplyToVector(width * text.Size * scale, 0);
            displacement = spacing * scale * alongBaseline;
            // E.g. width 0.5, size 10, Tc 1, Tw 0 and Tz 100 move the pen (5 + 1) × 1 = 6 text
            // units; the record's advance covers the 5 and its displacement the 1, mapped to a
            // device length.
            penX += (width * text.Size + spacing) * scale;
        }
        if (!std::isfinite(origin.X) || !std::isfinite(origin.Y) || !std::isfinite(advance.X) ||
            !std::isfinite(advance.Y)) {
            // A glyph whose position or advance is not finite is left out, but the pen has already
            // moved and the string goes on.
            return true;
        }
        const std::u32string_view unicode = font->UnicodeView(code, scratch);
        // The text bound counts the glyph texts, the span texts and this glyph's text together, so
        // neither can push the page past kMaxTextCodePoints.
        if (page_.Glyphs.size() >= kMaxGlyphs || page_.Texts.size() + spanCodePoints_ + unicode.size() > kMaxTextCodePoints) {
            page_.Truncated = true;
            return false;
        }
        // Written in place: a record built aside and copied in would be read back before its writes settle.
        const auto order = static_cast<uint32_t>(page_.Glyphs.size());
        GlyphRecord& glyph = page_.Glyphs.emplace_back();
        glyph.TextStart = static_cast<uint32_t>(page_.Texts.size());
        // A text longer than 65535 code points is cut to that length.
        glyph.TextLength = static_cast<uint16_t>(std::min<size_t>(unicode.size(), UINT16_MAX));
        page_.Texts.append(unicode.substr(0, glyph.TextLength));
        glyph.Code = code.value;
        glyph.CodeLength = code.length;
        glyph.X = origin.X;
        glyph.Y = origin.Y;
        glyph.AdvanceX = advance.X;
        glyph.AdvanceY = advance.Y;
        glyph.Displacement = displacement;
        glyph.FontSize = deviceSize;
        glyph.Ascent = font->Ascent() * deviceSize;
        glyph.Descent = font->Descent() * deviceSize;
        glyph.Order = order;
        glyph.ActualText = marked_.CurrentSpan();
        glyph.Font = text.FontIndex;
        glyph.RenderMode = text.RenderMode;
        glyph.Rotation = rotation;
        glyph.Vertical = vertical;
        // lastWasSpace_ belongs to the scan and carries across strings, streams and forms, so
        // SpaceBefore looks at the glyph recorded just before in page order.
        glyph.SpaceBefore = lastWasSpace_;
        glyph.WhiteSpace = IsWhiteSpaceText(unicode);
        lastWasSpace_ = glyph.WhiteSpace;
        if (inArray) run.ArrayHasGlyph = true;
        return true;
    };
    // A composite font splits the bytes into codes through GlyphFont::Codes.
    if (font->IsComposite()) {
        for (const CharCode code : font->Codes(bytes)) {
            if (!showCode(code)) break;
        }
    } else {
        // A simple font's code is each byte: read in place, without the list Codes makes.
        for (const char byte : bytes) {
            if (!showCode(CharCode{static_cast<uint8_t>(byte), 1})) break;
        }
    }
    // The text matrix moves by the pen's total only after the string, including codes left out as
    // non-finite; a string cut by a bound moves it up to and including the code that hit the
    // bound.
    run.TextMatrix = run.TextMatrix.Translated(penX, penY);
}

void GlyphScan::Adjust(StreamRun& run, double adjustment) {
    const TextState& text = run.Current.Text;
    // A TJ number is in thousandths of a text-space unit scaled by the font size, and a positive
    // number moves backwards: -250 at size 12 gives a shift of 3.
    const double shift = -adjustment / 1000 * text.Size;
    const bool vertical = text.Font != nullptr && text.Font->Vertical();
    const double moveX = vertical ? 0 : shift * text.HorizontalScale;
    const double moveY = vertical ? shift : 0;
    // The shift belongs to the glyph the array showed last: it is the space after it.
    if (run.ArrayHasGlyph && !page_.Glyphs.empty()) {
        const ShowMetrics& metrics = MetricsOf(run.TextMatrix.Then(run.Current.Ctm), text.Size);
        // The displacement takes the shift's sign; continuing the example with Tz 100 and
        // AlongBaseline 2, the last glyph's displacement grows by 6 device units.
        const double moved = vertical ? std::fabs(moveY) * metrics.AlongVertical : std::fabs(moveX) * metrics.AlongBaseline;
        page_.Glyphs.back().Displacement += (shift < 0 ? -1 : 1) * moved;
    }
    run.TextMatrix = run.TextMatrix.Translated(moveX, moveY);
}

void GlyphScan::DrawXObject(StreamRun& run, std::string_view name) {
    const GlyphFontReader reader(fonts_.Document());
    const auto* stream = reader.Entry<TkpPDFStreamObject>(run.XObjects, Key(name));
    // Only form XObjects are run; images and other subtypes show no text.
    if (stream == nullptr || reader.NameEntry(stream->Dict.get(), "/Subtype") != "Form") return;
    // The form starts from the current graphics state, text state included, and uses this stream's
    // resources when it has none of its own.
    RunFormWith(*stream, run.Resources, run.Current);
}

void GlyphScan::BeginMarked(StreamRun& run, ContentLexer& lexer) {
    const auto last = lexer.LastOperands(2);
    // LastOperands(2) gives the tag and the property list; with fewer operands there is no list,
    // so only a plain level opens.
    if (last.empty()) {
        marked_.Begin();
        return;
    }
    const Operand& properties = last[1];
    if (properties.Kind == OperandKind::Dictionary) {
        // An inline property dictionary holds /ActualText directly.
        const Operand* actual = lexer.Lookup(properties, "ActualText");
        if (actual != nullptr && actual->Kind == OperandKind::String) {
            BeginSpan(DecodeTextString(lexer.BytesOf(*actual)));
            return;
        }
    } else if (properties.Kind == OperandKind::Name) {
        const GlyphFontReader reader(fonts_.Document());
        // A name refers to an entry of the resources' /Properties dictionary; a missing dictionary
        // or entry yields no string.
        const auto* list = reader.Entry<TkpPDFDictObject>(reader.Entry<TkpPDFDictObject>(run.Resources, "/Properties"),
                                                          Key(lexer.NameOf(properties)));
        if (const auto actual = reader.StringEntry(list, "/ActualText")) {
            BeginSpan(DecodeTextString(*actual));
            return;
        }
    }
    // Any other BDC opens a level with no span, so its EMC still balances.
    marked_.Begin();
}

void GlyphScan::BeginSpan(std::u32string text) {
    // A span is kept only while the page's texts stay within their bound; past it the sequence adds none.
    if (page_.Texts.size() + spanCodePoints_ + text.size() > kMaxTextCodePoints) {
        page_.Truncated = true;
        marked_.Begin();
        return;
    }
    // Span texts are counted in spanCodePoints_, so the text bound checked in Show also leaves
    // room for them.
    spanCodePoints_ += text.size();
    marked_.Begin(std::move(text));
}

}  // namespace kp::glyphs
