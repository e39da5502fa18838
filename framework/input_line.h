#pragma once

#include <cstddef>
#include <string>

#include "framework/view.h"

// A one-line text editor. Data holds the text (UTF-8, at most MaxLen
// characters); CurPos, FirstPos, SelStart and SelEnd are character indexes:
// the insertion point, the first character shown, and the selected block
// [SelStart, SelEnd). A derived line may rewrite Data at any time, and the
// width may change: drawing and the cursor take the positions as they apply
// to the text and width at that moment, and editing brings them back into
// range before it uses them.
class TInputLine : public TView {
 public:
  static constexpr int kMaxLenLimit = 255;
  // A line for a path may hold more than a text, so that a path that is too
  // long is refused as a whole instead of cut while it is typed.
  static constexpr int kPathLenLimit = 4096;

  TInputLine(const TRect& bounds, int maxLen);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  bool Valid(uint16_t command) override;
  const TPalette* GetPalette() const override;
  bool CursorPlace(TPoint& at) const override;

  // The size of the line's data record: MaxLen + 1.
  std::size_t DataSize() const { return static_cast<std::size_t>(MaxLen) + 1; }
  void GetData(std::string& value) const;
  // Takes value, cut to MaxLen characters, and selects it all.
  void SetData(const std::string& value);
  // Selects the whole text with the cursor at its end, or clears the
  // selection with the cursor at the start.
  void SelectAll(bool enable);

  std::string Data;
  int MaxLen;
  int CurPos = 0;
  int FirstPos = 0;
  int SelStart = 0;
  int SelEnd = 0;

 private:
  // The positions as they apply to the present text and width.
  struct TShownPositions {
    int First;
    int Cur;
    int SelStart;
    int SelEnd;
  };
  TShownPositions Shown() const;
  int Length() const;
  // The cells that the characters [from, to) take.
  int Cells(int from, int to) const;
  int FirstToShow(int first, int cur) const;
  void DrawText(TDrawBuffer& b, int first, int width) const;
  int VisibleWidth() const;
  void TakeShownPositions();
  void KeepCursorVisible();
  void UpdateCursor();
  bool HasSelection() const { return SelStart < SelEnd; }
  void ClearSelection();
  void DeleteRange(int from, int to);
  void DeleteSelection();
  void InsertText(const std::string& utf8);
  int PrevWord(int pos) const;
  int NextWord(int pos) const;
  int MousePos(const TEvent& event) const;
  bool HandleMovement(const TKeyEvent& key);
  bool HandleEditKey(const TKeyEvent& key);
  void TrackMouse(TEvent& event);
  void ScrollAtEdge(const TEvent& event);
};
