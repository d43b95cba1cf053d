/*
 * Draws text as coloured quads from a table of letter patterns. Draw centres the text using Width,
 * looks up each character with Find and turns each row's runs of blocks into quads. Width and Draw
 * share the same advance per character, so a change to the spacing must reach both or the centring
 * drifts.
 */
#include "platform/services/BlockText.h"

#include <array>
#include <cctype>

namespace engine::services {

namespace {

constexpr int kColumns = 5;
constexpr int kRows = 7;
// Draw steps by this for each character, blanks included; Width takes the last letter's spare
// column off again.
constexpr float kAdvance = kColumns + 1;  // one blank column between letters

// Each row string must hold kColumns characters, because Draw indexes them without checking the
// length.
struct Glyph {
  char character;
  std::array<const char*, kRows> rows;  // top row first, '#' is a block
};

// clang-format off
constexpr Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}},
    {'J', {"  ###", "    #", "    #", "    #", "    #", "#   #", " ### "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
    {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {'$', {"  #  ", " ####", "# #  ", " ### ", "  # #", "#### ", "  #  "}},
};
// clang-format on

const Glyph* Find(char character) {
  // The cast to unsigned char is required: std::toupper is undefined for negative values other
  // than EOF, which bytes above 127 would give where char is signed.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.character == upper) return &glyph;
  }
  // A space has no entry either, so it takes this path and comes out as a gap.
  return nullptr;
}

}  // namespace

float BlockText::Width(std::string_view text, float blockSize) {
  // Without this, the formula would give an empty text a width of minus one block.
  if (text.empty()) return 0;
  // Two letters are 2 * 6 - 1 = 11 blocks wide: five, a gap of one, and five.
  return (static_cast<float>(text.size()) * kAdvance - 1.0f) * blockSize;
}

void BlockText::Draw(ScreenDrawList& list, std::string_view text, glm::vec2 centre, float blockSize,
                     glm::vec4 colour) {
  // The lower left corner of the text. One letter with blockSize 2 centred on (100, 50) is 10 by
  // 14 pixels, so origin is (95, 43).
  const glm::vec2 origin = centre - glm::vec2(Width(text, blockSize), kRows * blockSize) * 0.5f;
  static const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // The loop goes by bytes, so a UTF-8 character of two bytes leaves two blanks, matching what
  // Width counts.
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph* glyph = Find(text[i]);
    // Skipping draws nothing, but the position comes from i, so the next letter still moves on by
    // a full advance.
    if (!glyph) continue;
    const float left = origin.x + static_cast<float>(i) * kAdvance * blockSize;
    for (int row = 0; row < kRows; ++row) {
      // Patterns list the top row first while y grows upwards, so the rows are flipped: row 0 sits
      // six blocks above origin.y and row 6 on it.
      const float bottom = origin.y + static_cast<float>(kRows - 1 - row) * blockSize;
      // One quad per run of blocks in a row: a caption is hundreds of blocks otherwise.
      for (int column = 0; column < kColumns;) {
        if (glyph->rows[row][column] != '#') {
          ++column;
          continue;
        }
        // Finds the end of the run, one past its last block. The letter A needs 12 quads this way
        // in place of 18: "#####" is one quad five blocks wide, "#   #" is two.
        int end = column;
        while (end < kColumns && glyph->rows[row][end] == '#') ++end;
        const glm::vec2 min{left + static_cast<float>(column) * blockSize, bottom};
        const glm::vec2 max = min + glm::vec2(static_cast<float>(end - column), 1.0f) * blockSize;
        const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
        list.AddQuad(Texture::White(), corners, uvs, colour);
        // end is at least column + 1 here, so the loop always moves forward.
        column = end;
      }
    }
  }
}

}  // namespace engine::services
