/*
 * Finds a substitute for an arrow, frame, block or symbol glyph in a table fixed at compile time.
 * Each entry holds either an alternate-set letter or an ASCII character, and a binary search by
 * glyph picks the entry, so the order of the table is part of its correctness. No state is kept,
 * and neither terminal nor locale is asked.
 */
#include "framework/drivers/terminal_line_drawing.h"

#include <algorithm>
#include <array>

namespace {

struct TEntry {
  char32_t Glyph;
  TLineDrawing Drawing;
};

constexpr TLineDrawing Acs(char letter) { return TLineDrawing{letter, 0}; }
constexpr TLineDrawing Plain(char c) { return TLineDrawing{0, c}; }

// Sorted by glyph for the binary search.
constexpr std::array kTable = std::to_array<TEntry>({
    {U'£', Acs('}')},   {U'°', Acs('f')}, {U'±', Acs('g')},   {U'·', Acs('~')}, {U'π', Acs('{')},
    {U'←', Acs(',')},   {U'↑', Acs('-')}, {U'→', Acs('+')},   {U'↓', Acs('.')}, {U'↔', Plain('-')},
    {U'↕', Plain('|')}, {U'≠', Acs('|')}, {U'≡', Plain('=')}, {U'≤', Acs('y')}, {U'≥', Acs('z')},
    {U'─', Acs('q')},   {U'│', Acs('x')}, {U'┌', Acs('l')},   {U'┐', Acs('k')}, {U'└', Acs('m')},
    {U'┘', Acs('j')},   {U'├', Acs('t')}, {U'┤', Acs('u')},   {U'┬', Acs('w')}, {U'┴', Acs('v')},
    {U'┼', Acs('n')},   {U'═', Acs('q')}, {U'║', Acs('x')},   {U'╒', Acs('l')}, {U'╓', Acs('l')},
    {U'╔', Acs('l')},   {U'╕', Acs('k')}, {U'╖', Acs('k')},   {U'╗', Acs('k')}, {U'╘', Acs('m')},
    {U'╙', Acs('m')},   {U'╚', Acs('m')}, {U'╛', Acs('j')},   {U'╜', Acs('j')}, {U'╝', Acs('j')},
    {U'╞', Acs('t')},   {U'╟', Acs('t')}, {U'╠', Acs('t')},   {U'╡', Acs('u')}, {U'╢', Acs('u')},
    {U'╣', Acs('u')},   {U'╤', Acs('w')}, {U'╥', Acs('w')},   {U'╦', Acs('w')}, {U'╧', Acs('v')},
    {U'╨', Acs('v')},   {U'╩', Acs('v')}, {U'╪', Acs('n')},   {U'╫', Acs('n')}, {U'╬', Acs('n')},
    {U'▀', Acs('0')},   {U'▄', Acs('0')}, {U'█', Acs('0')},   {U'▌', Acs('0')}, {U'▐', Acs('0')},
    {U'░', Acs('a')},   {U'▒', Acs('a')}, {U'▓', Acs('a')},   {U'■', Acs('~')}, {U'▬', Acs('0')},
    {U'▲', Acs('-')},   {U'►', Acs('+')}, {U'▼', Acs('.')},   {U'◄', Acs(',')}, {U'◆', Acs('`')},
    {U'♦', Acs('`')},
});
// The search would silently miss glyphs in a misordered table, so a misplaced entry stops the
// build.
static_assert(std::adjacent_find(kTable.begin(), kTable.end(),
                                 [](const TEntry& a, const TEntry& b) {
                                   // With >= instead of >, two equal neighbours fail as well.
                                   return a.Glyph >= b.Glyph;
                                 }) == kTable.end(),
              "the table must be sorted by glyph, each glyph once");

}  // namespace

TLineDrawing LineDrawingFor(char32_t c) {
  const auto found = std::lower_bound(kTable.begin(), kTable.end(), c,
                                      [](const TEntry& e, char32_t g) { return e.Glyph < g; });
  // lower_bound gives the first glyph not below c, so equality still has to be tested: 'A' lands
  // on '£' and yields two zeros. Anything above '♦' gives end(), which must not be dereferenced.
  return found != kTable.end() && found->Glyph == c ? found->Drawing : TLineDrawing{};
}
