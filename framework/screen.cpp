#include "framework/screen.h"

#include <cctype>

#include "platform/text.h"

void TScreenBuffer::Resize(int width, int height) {
  Width_ = width < 0 ? 0 : width;
  Height_ = height < 0 ? 0 : height;
  Cells.assign(static_cast<std::size_t>(Width_) * static_cast<std::size_t>(Height_), TCell{});
}

void TScreenBuffer::Fill(TCell cell) { Cells.assign(Cells.size(), cell); }

std::string TScreenBuffer::RowText(int y) const {
  std::string out;
  if (y < 0 || y >= Height_) return out;
  for (int x = 0; x < Width_; ++x)
    if (At(x, y).Ch != kRightHalf) text::AppendUtf8(out, At(x, y).Ch);
  return out;
}

std::string TScreenBuffer::Text(const TRect& r) const {
  std::string out;
  for (int y = r.A.Y; y < r.B.Y; ++y) {
    if (y != r.A.Y) out += '\n';
    for (int x = r.A.X; x < r.B.X; ++x)
      if (Inside(x, y) && At(x, y).Ch != kRightHalf) text::AppendUtf8(out, At(x, y).Ch);
  }
  return out;
}

TCell& TDrawBuffer::Cell(int i) {
  if (i >= static_cast<int>(Cells.size())) Cells.resize(static_cast<std::size_t>(i) + 1);
  return Cells[static_cast<std::size_t>(i)];
}

const TCell& TDrawBuffer::operator[](int i) const {
  static const TCell blank{};
  if (i < 0 || i >= static_cast<int>(Cells.size())) return blank;
  return Cells[static_cast<std::size_t>(i)];
}

void TDrawBuffer::MoveChar(int indent, char32_t ch, uint8_t attr, int count) {
  if (indent < 0) {
    count += indent;
    indent = 0;
  }
  for (int i = 0; i < count; ++i) {
    TCell& c = Cell(indent + i);
    if (ch != 0) c.Ch = text::DisplayGlyph(ch);
    if (attr != 0) c.Attr = attr;
  }
}

int TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr) {
  int n = 0;
  for (std::size_t pos = 0; pos < str.size();) {
    const char32_t ch = text::DecodeNext(str, pos);
    if (indent + n >= 0) {
      TCell& c = Cell(indent + n);
      c.Ch = text::DisplayGlyph(ch);
      if (attr != 0) c.Attr = attr;
    }
    ++n;
  }
  return n;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view str, TAttrPair attrs) {
  int n = 0;
  bool high = false;
  for (std::size_t pos = 0; pos < str.size();) {
    const char32_t ch = text::DecodeNext(str, pos);
    if (ch == U'~') {
      high = !high;
      continue;
    }
    if (indent + n >= 0) {
      TCell& c = Cell(indent + n);
      c.Ch = text::DisplayGlyph(ch);
      c.Attr = high ? attrs.Highlight : attrs.Normal;
    }
    ++n;
  }
  return n;
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
  if (indent >= 0) Cell(indent).Attr = attr;
}

void TDrawBuffer::PutChar(int indent, char32_t ch) {
  if (indent >= 0) Cell(indent).Ch = text::DisplayGlyph(ch);
}

void TDrawBuffer::PutWide(int indent, char32_t ch) {
  PutChar(indent, ch);
  if (indent + 1 >= 0) Cell(indent + 1).Ch = kRightHalf;
}

int CStrLen(std::string_view str) {
  int n = 0;
  for (std::size_t pos = 0; pos < str.size();)
    if (text::DecodeNext(str, pos) != U'~') ++n;
  return n;
}
