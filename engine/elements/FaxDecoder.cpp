/*
 * Decodes one-dimensional Group 3 fax data into one byte per pixel. The three code tables are
 * loaded lazily, once per colour, into binary prefix trees. A bit reader walks the input most
 * significant bit first. The decoding loop either recognises an EOL by its run of 0 bits or walks
 * the tree of the current colour one bit at a time until it reaches a leaf. It then appends that
 * run's pixels clipped to the row and flips colour after each terminating code.
 */
#include "engine/elements/FaxDecoder.h"

#include <array>
#include <vector>

namespace kp {

namespace {

// A code as a text of '0' and '1' characters, paired with the run length it stands for.
struct FaxCode {
    const char* bits;
    int16_t run;
};

// T.4 terminating codes (runs 0..63) and make-up codes (64..1728), white and black.
constexpr FaxCode kWhiteCodes[] = {
    {"00110101", 0},  {"000111", 1},    {"0111", 2},      {"1000", 3},      {"1011", 4},      {"1100", 5},
    {"1110", 6},      {"1111", 7},      {"10011", 8},     {"10100", 9},     {"00111", 10},    {"01000", 11},
    {"001000", 12},   {"000011", 13},   {"110100", 14},   {"110101", 15},   {"101010", 16},   {"101011", 17},
    {"0100111", 18},  {"0001100", 19},  {"0001000", 20},  {"0010111", 21},  {"0000011", 22},  {"0000100", 23},
    {"0101000", 24},  {"0101011", 25},  {"0010011", 26},  {"0100100", 27},  {"0011000", 28},  {"00000010", 29},
    {"00000011", 30}, {"00011010", 31}, {"00011011", 32}, {"00010010", 33}, {"00010011", 34}, {"00010100", 35},
    {"00010101", 36}, {"00010110", 37}, {"00010111", 38}, {"00101000", 39}, {"00101001", 40}, {"00101010", 41},
    {"00101011", 42}, {"00101100", 43}, {"00101101", 44}, {"00000100", 45}, {"00000101", 46}, {"00001010", 47},
    {"00001011", 48}, {"01010010", 49}, {"01010011", 50}, {"01010100", 51}, {"01010101", 52}, {"00100100", 53},
    {"00100101", 54}, {"01011000", 55}, {"01011001", 56}, {"01011010", 57}, {"01011011", 58}, {"01001010", 59},
    {"01001011", 60}, {"00110010", 61}, {"00110011", 62}, {"00110100", 63},
    {"11011", 64},      {"10010", 128},     {"010111", 192},    {"0110111", 256},   {"00110110", 320},
    {"00110111", 384},  {"01100100", 448},  {"01100101", 512},  {"01101000", 576},  {"01100111", 640},
    {"011001100", 704}, {"011001101", 768}, {"011010010", 832}, {"011010011", 896}, {"011010100", 960},
    {"011010101", 1024}, {"011010110", 1088}, {"011010111", 1152}, {"011011000", 1216}, {"011011001", 1280},
    {"011011010", 1344}, {"011011011", 1408}, {"010011000", 1472}, {"010011001", 1536}, {"010011010", 1600},
    {"011000", 1664},   {"010011011", 1728},
};

constexpr FaxCode kBlackCodes[] = {
    {"0000110111", 0},   {"010", 1},          {"11", 2},           {"10", 3},           {"011", 4},
    {"0011", 5},         {"0010", 6},         {"00011", 7},        {"000101", 8},       {"000100", 9},
    {"0000100", 10},     {"0000101", 11},     {"0000111", 12},     {"00000100", 13},    {"00000111", 14},
    {"000011000", 15},   {"0000010111", 16},  {"0000011000", 17},  {"0000001000", 18},  {"00001100111", 19},
    {"00001101000", 20}, {"00001101100", 21}, {"00000110111", 22}, {"00000101000", 23}, {"00000010111", 24},
    {"00000011000", 25}, {"000011001010", 26}, {"000011001011", 27}, {"000011001100", 28}, {"000011001101", 29},
    {"000001101000", 30}, {"000001101001", 31}, {"000001101010", 32}, {"000001101011", 33}, {"000011010010", 34},
    {"000011010011", 35}, {"000011010100", 36}, {"000011010101", 37}, {"000011010110", 38}, {"000011010111", 39},
    {"000001101100", 40}, {"000001101101", 41}, {"000011011010", 42}, {"000011011011", 43}, {"000001010100", 44},
    {"000001010101", 45}, {"000001010110", 46}, {"000001010111", 47}, {"000001100100", 48}, {"000001100101", 49},
    {"000001010010", 50}, {"000001010011", 51}, {"000000100100", 52}, {"000000110111", 53}, {"000000111000", 54},
    {"000000100111", 55}, {"000000101000", 56}, {"000001011000", 57}, {"000001011001", 58}, {"000000101011", 59},
    {"000000101100", 60}, {"000001011010", 61}, {"000001100110", 62}, {"000001100111", 63},
    {"0000001111", 64},     {"000011001000", 128},  {"000011001001", 192},  {"000001011011", 256},
    {"000000110011", 320},  {"000000110100", 384},  {"000000110101", 448},  {"0000001101100", 512},
    {"0000001101101", 576}, {"0000001001010", 640}, {"0000001001011", 704}, {"0000001001100", 768},
    {"0000001001101", 832}, {"0000001110010", 896}, {"0000001110011", 960}, {"0000001110100", 1024},
    {"0000001110101", 1088}, {"0000001110110", 1152}, {"0000001110111", 1216}, {"0000001010010", 1280},
    {"0000001010011", 1344}, {"0000001010100", 1408}, {"0000001010101", 1472}, {"0000001011010", 1536},
    {"0000001011011", 1600}, {"0000001100100", 1664}, {"0000001100101", 1728},
};

// Make-up codes shared by both colours (1792..2560).
constexpr FaxCode kExtendedCodes[] = {
    {"00000001000", 1792},  {"00000001100", 1856},  {"00000001101", 1920},  {"000000010010", 1984},
    {"000000010011", 2048}, {"000000010100", 2112}, {"000000010101", 2176}, {"000000010110", 2240},
    {"000000010111", 2304}, {"000000011100", 2368}, {"000000011101", 2432}, {"000000011110", 2496},
    {"000000011111", 2560},
};

// A binary tree of one colour's codes: each node has a child per bit; a leaf holds its run length.
class CodeTree {
public:
    // Node 0 is the root. The shared extended make-up codes are added to every colour's tree, so a
    // white or black run can use them.
    template <size_t N>
    explicit CodeTree(const FaxCode (&codes)[N]) {
        nodes_.push_back({});
        for (const FaxCode& code : codes) Add(code);
        for (const FaxCode& code : kExtendedCodes) Add(code);
    }
    // Marks a missing child, so Next returns it when a bit leads nowhere.
    static constexpr int32_t kNone = -1;
    // The node reached from `node` by `bit`, or kNone.
    int32_t Next(int32_t node, unsigned bit) const { return nodes_[static_cast<size_t>(node)].child[bit]; }
    // The run length at a leaf, or -1 for an inner node.
    int32_t Run(int32_t node) const { return nodes_[static_cast<size_t>(node)].run; }

private:
    // An inner node keeps run at -1. A leaf's run is 0 or more, so a terminating code for a
    // zero-length run still ends the walk.
    struct Node {
        std::array<int32_t, 2> child{kNone, kNone};
        int32_t run = -1;
    };
    // Descends from the root one character at a time, creating each missing child at the end of
    // nodes_, and stores the run at the last node reached. For example, the white code "0111"
    // creates up to four nodes, and its leaf holds 2.
    void Add(const FaxCode& code) {
        int32_t node = 0;
        for (const char* bit = code.bits; *bit != '\0'; ++bit) {
            const unsigned b = *bit == '1' ? 1 : 0;
            if (nodes_[static_cast<size_t>(node)].child[b] == kNone) {
                nodes_[static_cast<size_t>(node)].child[b] = static_cast<int32_t>(nodes_.size());
                nodes_.push_back({});
            }
            node = nodes_[static_cast<size_t>(node)].child[b];
        }
        nodes_[static_cast<size_t>(node)].run = code.run;
    }
    std::vector<Node> nodes_;
};

// Function-local statics build each tree on first use, and the language makes that first build
// happen once even under concurrent calls.
const CodeTree& WhiteTree() {
    static const CodeTree tree(kWhiteCodes);
    return tree;
}
const CodeTree& BlackTree() {
    static const CodeTree tree(kBlackCodes);
    return tree;
}

class BitReader {
public:
    explicit BitReader(std::string_view data) : data_(data) {}
    bool AtEnd() const { return position_ >= data_.size() * 8; }
    // Returns the bit `ahead` positions past the cursor without moving the cursor. Bit 0 of the
    // input is the top bit of byte 0, and bit 9 is the second-highest bit of byte 1. A result of 2
    // means the position is past the data, which callers test for.
    unsigned Peek(size_t ahead) const {
        const size_t at = position_ + ahead;
        if (at >= data_.size() * 8) return 2;  // past the end
        return (static_cast<unsigned char>(data_[at / 8]) >> (7 - at % 8)) & 1u;
    }
    unsigned Read() {
        const unsigned bit = Peek(0);
        ++position_;
        return bit;
    }

private:
    std::string_view data_;
    size_t position_ = 0;
};

// The number of 0 bits an EOL code starts with.
constexpr size_t kEolZeros = 11;

}  // namespace

std::string DecodeFaxBits(std::string_view data, int32_t width, int32_t height) {
    std::string pixels;
    // Zero or negative sizes return an empty string before any bit is read.
    if (width < 1 || height < 1) return pixels;
    // Both factors are widened before multiplying, so two int32 values cannot overflow the product
    // on a 64-bit size_t.
    const size_t total = static_cast<size_t>(width) * static_cast<size_t>(height);
    const auto rowWidth = static_cast<size_t>(width);
    BitReader bits(data);
    size_t column = 0;  // pixels of the current row written so far
    // Tracks the colour of the next run. Every row starts white.
    bool white = true;
    // A row cut short by an EOL is padded with white. At column 0 nothing is appended, which is
    // how an EOL at the start of a row is passed over.
    auto endRow = [&] {
        // The rest of the row stays white; rows begin with a white run.
        if (column > 0 && column < rowWidth) pixels.append(rowWidth - column, static_cast<char>(255));
        column = 0;
        white = true;
    };
    // Stops when all width × height pixels are out or the bits run out.
    while (pixels.size() < total && !bits.AtEnd()) {
        // An EOL code: eleven or more 0 bits (fill included) and a 1.
        size_t zeros = 0;
        while (bits.Peek(zeros) == 0 && zeros <= kEolZeros) ++zeros;
        // Counting stops at 12 zeros, and Peek's 2 past the end stops it early. No code in the
        // three tables begins with more than seven 0 bits, so eleven zeros can only be an EOL.
        // Fill zeros beyond the count are then skipped one by one.
        if (zeros >= kEolZeros) {
            while (bits.Peek(0) == 0) bits.Read();
            // A 2 here means the input ended inside the EOL.
            if (bits.Read() != 1) break;  // the data ended inside the EOL
            endRow();
            continue;
        }
        // The tree follows the colour of the run being read, because white and black share bit
        // patterns with different meanings.
        const CodeTree& tree = white ? WhiteTree() : BlackTree();
        int32_t node = 0;
        int32_t run = -1;
        while (run < 0) {
            const unsigned bit = bits.Read();
            // Peek's 2 for the end of the data leaves run at -1.
            if (bit > 1) break;
            node = tree.Next(node, bit);
            // A bit with no child means the bits so far match no code of this colour.
            if (node == CodeTree::kNone) break;
            run = tree.Run(node);
        }
        if (run < 0) break;  // bits that match no code, or the end of the data: decoding ends
        // Clips the run to what is left of the row. With width 10, column 8 and a run of 5, two
        // pixels are written and the other three are dropped. The inner min keeps the subtraction
        // from wrapping.
        const size_t written = std::min(static_cast<size_t>(run), rowWidth - std::min(column, rowWidth));
        pixels.append(written, white ? static_cast<char>(255) : static_cast<char>(0));
        column += written;
        // Colour and row stay as they are across a make-up code. A white run of 130 is read as
        // make-up 128 followed by terminating 2, and only the 2 flips the colour.
        if (run >= 64) continue;  // a make-up code: the terminating code of the same colour follows
        white = !white;
        // A terminating code that fills the row starts the next row white, without waiting for an
        // EOL.
        if (column >= rowWidth) {
            column = 0;
            white = true;
        }
    }
    // Caps the output at width × height pixels.
    if (pixels.size() > total) pixels.resize(total);
    return pixels;
}

}  // namespace kp
