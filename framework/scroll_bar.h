#pragma once

#include <cstdint>

#include "framework/view.h"

// Options of a standard scroll bar.
inline constexpr uint16_t sbHorizontal = 0x0000;
inline constexpr uint16_t sbVertical = 0x0001;
inline constexpr uint16_t sbHandleKeyboard = 0x0002;

// A scroll bar: vertical when one column wide, horizontal otherwise. Its
// owner learns about every change of Value through a cmScrollBarChanged
// broadcast that carries the bar.
class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;

  // Makes Max >= Min, clamps Value into the range and redraws; broadcasts
  // cmScrollBarChanged when Value changed.
  void SetParams(int value, int min, int max, int pgStep, int arStep);
  void SetRange(int min, int max);
  void SetStep(int pgStep, int arStep);
  void SetValue(int value);
  // Tells the owner that Value changed.
  virtual void ScrollDraw();

  bool Vertical() const { return IsVertical; }

  int Value = 0;
  int Min = 0;
  int Max = 0;
  int PgStep = 1;
  int ArStep = 1;

 private:
  enum class TPart { ArrowBack, PageBack, Thumb, PageForward, ArrowForward };

  int Length() const;
  int ThumbPos() const;
  int CoordOf(TPoint local) const;
  TPart PartAt(int coord) const;
  int StepOf(TPart part) const;
  void TrackStep(TEvent& event, TPart part);
  void TrackThumb(TEvent& event);
  bool HandleKey(const TKeyEvent& key);

  bool IsVertical;
};
