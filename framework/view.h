#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/events.h"
#include "framework/geometry.h"
#include "framework/screen.h"

class TGroup;
class THistoryStore;
class TProgram;

// State flags.
inline constexpr uint16_t sfVisible = 0x0001;
inline constexpr uint16_t sfCursorVis = 0x0002;
inline constexpr uint16_t sfCursorIns = 0x0004;
inline constexpr uint16_t sfShadow = 0x0008;
inline constexpr uint16_t sfActive = 0x0010;
inline constexpr uint16_t sfSelected = 0x0020;
inline constexpr uint16_t sfFocused = 0x0040;
inline constexpr uint16_t sfDragging = 0x0080;
inline constexpr uint16_t sfDisabled = 0x0100;
inline constexpr uint16_t sfModal = 0x0200;
inline constexpr uint16_t sfExposed = 0x0800;

// Option flags.
inline constexpr uint16_t ofSelectable = 0x0001;
inline constexpr uint16_t ofTopSelect = 0x0002;
inline constexpr uint16_t ofFirstClick = 0x0004;
inline constexpr uint16_t ofFramed = 0x0008;
inline constexpr uint16_t ofPreProcess = 0x0010;
inline constexpr uint16_t ofPostProcess = 0x0020;
inline constexpr uint16_t ofBuffered = 0x0040;
inline constexpr uint16_t ofTileable = 0x0080;
inline constexpr uint16_t ofCenterX = 0x0100;
inline constexpr uint16_t ofCenterY = 0x0200;
inline constexpr uint16_t ofCentered = 0x0300;

// Grow modes: which edges follow the owner's bottom-right corner on a resize.
inline constexpr uint8_t gfGrowLoX = 0x01;
inline constexpr uint8_t gfGrowLoY = 0x02;
inline constexpr uint8_t gfGrowHiX = 0x04;
inline constexpr uint8_t gfGrowHiY = 0x08;
inline constexpr uint8_t gfGrowAll = 0x0F;
inline constexpr uint8_t gfGrowRel = 0x10;

// Drag modes.
inline constexpr uint8_t dmDragMove = 0x01;
inline constexpr uint8_t dmDragGrow = 0x02;
inline constexpr uint8_t dmLimitLoX = 0x10;
inline constexpr uint8_t dmLimitLoY = 0x20;
inline constexpr uint8_t dmLimitHiX = 0x40;
inline constexpr uint8_t dmLimitHiY = 0x80;
inline constexpr uint8_t dmLimitAll = 0xF0;

// A palette maps a view's colour indexes (from 1) to its owner's indexes; the
// program's palette holds the attributes themselves.
using TPalette = std::vector<uint8_t>;

// The canvas a view tree draws into: the program provides it.
class TCanvas {
 public:
  virtual ~TCanvas() = default;
  virtual TScreenBuffer& Buffer() = 0;
  virtual void RequestRepaint() = 0;
  virtual uint8_t ShadowAttr() const = 0;
  virtual void GetEvent(TEvent& event) = 0;
  virtual void PutEvent(const TEvent& event) = 0;
  virtual bool CommandEnabled(uint16_t command) const = 0;
  // The earlier entries of input lines; nullptr where the tree keeps none.
  virtual THistoryStore* History() { return nullptr; }
  // The program that runs the tree; nullptr in a tree without one.
  virtual TProgram* Program() { return nullptr; }
};

class TView {
 public:
  explicit TView(const TRect& bounds);
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  TPoint Origin;
  TPoint Size;
  TPoint Cursor;
  uint8_t GrowMode = 0;
  uint8_t DragMode = dmLimitLoY;
  uint16_t State = sfVisible;
  uint16_t Options = 0;
  uint16_t EventMask = evMouseDown | evKeyDown | evCommand;
  uint16_t HelpCtx = hcNoContext;
  TGroup* Owner = nullptr;

  // Geometry.
  TRect GetBounds() const;
  TRect GetExtent() const;
  // The bounds relative to the owner's clip, in global (screen) coordinates.
  TRect GetClipRectGlobal() const;
  // The part of the extent that shows on the screen, in the view's own
  // coordinates; empty when nothing shows. Drawing loops over it, so that a
  // view costs what shows of it, never its nominal size.
  TRect VisibleExtent() const;
  virtual void ChangeBounds(const TRect& bounds);
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  virtual void SizeLimits(TPoint& min, TPoint& max);
  void Locate(TRect bounds);
  TPoint MakeGlobal(TPoint p) const;
  TPoint MakeLocal(TPoint p) const;
  bool MouseInView(TPoint global) const;
  bool ContainsMouse(const TEvent& event) const;

  // Drawing. Draw is called only while the program repaints its screen;
  // DrawView asks for such a repaint.
  virtual void Draw();
  void DrawView();
  virtual const TPalette* GetPalette() const;
  uint8_t MapColor(uint8_t index) const;
  // Low byte: the normal colour index, high byte: the highlight index.
  TAttrPair GetColor(uint16_t color) const;
  // Writes the first w cells of buf on each of h rows from (x, y) in this
  // view's coordinates, clipped to the view and its owners.
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf);
  // Where the terminal cursor stands while this view has the focus, in its
  // own coordinates: the caret, the highlighted row or entry, a button's
  // title. Screen readers and braille displays follow the cursor, shown or
  // hidden. False when the view has no such place now.
  virtual bool CursorPlace(TPoint& at) const;
  void SetCursor(int x, int y);

  // State.
  virtual void SetState(uint16_t aState, bool enable);
  bool GetState(uint16_t aState) const { return (State & aState) == aState; }
  void Show();
  void Hide();
  void Select();
  void MakeFirst();
  virtual bool Valid(uint16_t command);

  // Events.
  virtual void HandleEvent(TEvent& event);
  void ClearEvent(TEvent& event);
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(const TEvent& event);
  // Reads events until one of the mask's classes arrives; false when the
  // mouse button was released instead (for tracking a drag).
  bool MouseEvent(TEvent& event, uint16_t mask);
  virtual uint16_t Execute();
  virtual void EndModal(uint16_t command);
  TView* TopView();
  bool CommandEnabled(uint16_t command) const;

  // The program at the root of this view's tree, or nullptr.
  TCanvas* Canvas() const;
  // The program that runs this view's tree, or nullptr.
  TProgram* Program() const;

 protected:
  // Set by the root of a tree, which draws and takes events for all of it.
  TCanvas* RootCanvas = nullptr;

 private:
  // Where a view that grows in proportion (gfGrowRel) was last placed by
  // other means than growing, with its owner's size then. Every resize scales
  // from there, so that shrinking the screen to one cell and back loses
  // nothing of the view's place.
  struct TGrowAnchor {
    TRect Bounds;
    TPoint OwnerSize;
    TRect Scaled;  // what the last resize made of Bounds
    bool Set = false;
  };
  TGrowAnchor Anchor;
};

// Sends an event to a receiver; returns the view that handled it (the view
// that a ClearEvent put into the event) or nullptr.
TView* Message(TView* receiver, uint16_t what, uint16_t command, TMessageInfo info);
