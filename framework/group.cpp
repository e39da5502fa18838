/*
 * Holds subviews, draws them and shares out events among them. Views is the stacking order from
 * back to front: drawing walks it forwards, mouse hits and key handling backwards. Owned holds
 * lifetimes separately, so a view passed straight to InsertView still belongs to the caller.
 * SetCurrent moves sfSelected and sfFocused along with Current. A modal run goes from ExecView
 * into the view's Execute, which for a group handles events until EndState is set and Valid
 * agrees.
 */
#include "framework/group.h"

#include <algorithm>
#include <new>

#include "framework/program.h"

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable;
  EventMask = 0xFFFF;
}

TGroup::~TGroup() { DestroySubViews(); }

// Cuts all links first and destroys afterwards, so a view being destroyed finds no owner and is no
// longer in Views. The view inserted last goes first.
void TGroup::DestroySubViews() {
  Current = nullptr;
  for (TView* v : Views) v->Owner = nullptr;
  Views.clear();
  while (!Owned.empty()) Owned.pop_back();
}

TView* TGroup::Insert(std::unique_ptr<TView> view) {
  if (!view) return nullptr;
  TView* raw = view.get();
  Owned.push_back(std::move(view));
  InsertView(raw);
  return raw;
}

void TGroup::InsertView(TView* view) {
  // A second entry for the same view would be drawn twice and stay behind when RemoveView erases
  // one.
  if (view == nullptr || Contains(view)) return;
  view->Owner = this;
  if ((view->Options & ofCenterX) != 0) view->Origin.X = (Size.X - view->Size.X) / 2;
  if ((view->Options & ofCenterY) != 0) view->Origin.Y = (Size.Y - view->Size.Y) / 2;
  Views.push_back(view);
  if (view->GetState(sfVisible)) {
    // States the group already has are handed on here, because SetState passes them down only when
    // it is called.
    if (GetState(sfExposed)) view->SetState(sfExposed, true);
    if (GetState(sfActive)) view->SetState(sfActive, true);
    if ((view->Options & ofSelectable) != 0 && !view->GetState(sfDisabled)) SetCurrent(view);
  }
  DrawView();
}

bool TGroup::Contains(const TView* view) const {
  return std::find(Views.begin(), Views.end(), view) != Views.end();
}

void TGroup::RemoveView(TView* view) {
  if (!Contains(view)) return;
  if (Current == view) {
    SetCurrent(nullptr);
    // The frontmost other selectable view takes over.
    for (auto it = Views.rbegin(); it != Views.rend(); ++it) {
      TView* v = *it;
      if (v != view && v->GetState(sfVisible) && (v->Options & ofSelectable) != 0 &&
          !v->GetState(sfDisabled)) {
        SetCurrent(v);
        break;
      }
    }
  }
  Views.erase(std::find(Views.begin(), Views.end(), view));
  if (view->GetState(sfExposed)) view->SetState(sfExposed, false);
  view->Owner = nullptr;
  DrawView();
}

// Uses the pointer only for comparison and does not touch the view itself. Unlike RemoveView, it
// picks no successor for Current.
void TGroup::ForgetView(TView* view) {
  if (Current == view) Current = nullptr;
  const auto it = std::find(Views.begin(), Views.end(), view);
  if (it != Views.end()) Views.erase(it);
  DrawView();
}

std::unique_ptr<TView> TGroup::Delete(TView* view) {
  RemoveView(view);
  for (auto it = Owned.begin(); it != Owned.end(); ++it) {
    if (it->get() == view) {
      std::unique_ptr<TView> out = std::move(*it);
      Owned.erase(it);
      return out;
    }
  }
  return nullptr;
}

uint16_t TGroup::ExecView(TView* view) {
  if (view == nullptr) return cmCancel;
  // Saved before InsertView, which may already make the new view current. A view without an owner
  // is inserted for this run only, and leave takes it out again.
  TView* saveCurrent = Current;
  const bool inserted = view->Owner == nullptr;
  if (inserted) InsertView(view);
  if (view->Owner == this && view->GetState(sfVisible) && (view->Options & ofSelectable) != 0)
    SetCurrent(view);
  const bool wasModal = view->GetState(sfModal);
  view->SetState(sfModal, true);
  const auto leave = [&] {
    view->SetState(sfModal, wasModal);
    if (inserted) RemoveView(view);
    if (saveCurrent != nullptr && Contains(saveCurrent)) SetCurrent(saveCurrent);
  };
  uint16_t result = cmCancel;
  try {
    result = view->Execute();
  } catch (...) {
    // The group is left as before on this way out too: the view may be a
    // local of the caller, or be executed again later.
    leave();
    throw;
  }
  leave();
  return result;
}

// A command ends the loop only if it is not 0 and each subview finds it valid. After a refusal
// EndState is reset and event handling goes on.
uint16_t TGroup::Execute() {
  do {
    EndState = 0;
    do {
      HandleNextEvent();
    } while (EndState == 0);
  } while (!Valid(EndState));
  return EndState;
}

// An event whose handling finds no memory is dropped: the program tells the
// user, and the loop goes on with the next event.
void TGroup::HandleNextEvent() {
  try {
    TEvent e;
    GetEvent(e);
    HandleEvent(e);
  } catch (const std::bad_alloc&) {
    TProgram* program = Program();
    if (program == nullptr) throw;
    program->TellOutOfMemory();
  }
}

void TGroup::EndModal(uint16_t command) {
  if (GetState(sfModal))
    EndState = command;
  else
    TView::EndModal(command);
}

void TGroup::Draw() {
  for (TView* v : Views) {
    if (!v->GetState(sfVisible)) continue;
    v->Draw();
    if (v->GetState(sfShadow)) DrawShadow(v);
  }
}

void TGroup::DrawShadow(const TView* view) {
  TCanvas* canvas = Canvas();
  if (canvas == nullptr) return;
  TScreenBuffer& screen = canvas->Buffer();
  TRect clip = GetClipRectGlobal();
  clip.Intersect(TRect(0, 0, screen.Width(), screen.Height()));
  const TPoint a = view->MakeGlobal(TPoint{0, 0});
  const TPoint b = a + view->Size;
  const uint8_t attr = canvas->ShadowAttr();
  // Two columns right of the view from its second row, and the row below it
  // from its third column; only what lies inside the clip is visited.
  auto shade = [&](TRect r) {
    r.Intersect(clip);
    for (int y = r.A.Y; y < r.B.Y; ++y)
      for (int x = r.A.X; x < r.B.X; ++x) screen.At(x, y).Attr = attr;
  };
  // For a view at (10,5) of 20 by 6 cells, this shades columns 30 and 31 in rows 6 to 11, and the
  // next call columns 12 to 29 in row 11. Only the attributes change, so the text below stays
  // readable.
  shade(TRect(b.X, a.Y + 1, b.X + 2, b.Y + 1));
  shade(TRect(a.X + 2, b.Y, b.X, b.Y + 1));
}

void TGroup::DoHandle(TView* view, TEvent& event) {
  // Callers may walk a copy of Views, and an earlier handler may have removed this view since the
  // copy was made. The pointer is therefore looked up before it is used.
  if (view == nullptr || !Contains(view)) return;
  if (view->GetState(sfDisabled) && (event.What & (evMouse | evKeyboard)) != 0) return;
  if ((view->EventMask & event.What) == 0) return;
  view->HandleEvent(event);
}

void TGroup::HandleFocused(TEvent& event) {
  const std::vector<TView*> views = Views;
  Phase = TPhase::PreProcess;
  for (auto it = views.rbegin(); it != views.rend() && event.What != evNothing; ++it)
    if (((*it)->Options & ofPreProcess) != 0 && (*it)->GetState(sfVisible)) DoHandle(*it, event);
  Phase = TPhase::Focused;
  // Current is read only now, so if a preprocessing view has changed it, the event goes to the new
  // one.
  if (event.What != evNothing) DoHandle(Current, event);
  Phase = TPhase::PostProcess;
  for (auto it = views.rbegin(); it != views.rend() && event.What != evNothing; ++it)
    if (((*it)->Options & ofPostProcess) != 0 && (*it)->GetState(sfVisible)) DoHandle(*it, event);
  Phase = TPhase::Focused;
}

void TGroup::HandlePositional(TEvent& event) {
  const TPoint p = MakeLocal(event.Mouse.Where);
  for (auto it = Views.rbegin(); it != Views.rend(); ++it) {
    TView* v = *it;
    if (v->GetState(sfVisible) && v->GetBounds().Contains(p)) {
      DoHandle(v, event);
      // The frontmost visible view under the mouse is the only one asked. Even if it is disabled
      // or ignores the event, nothing falls through to the views behind it.
      return;
    }
  }
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evNothing) return;
  if ((event.What & (evKeyDown | evCommand)) != 0) {
    HandleFocused(event);
  } else if ((event.What & evMouse) != 0) {
    HandlePositional(event);
  } else if ((event.What & evBroadcast) != 0) {
    const std::vector<TView*> views = Views;
    for (auto it = views.rbegin(); it != views.rend() && event.What != evNothing; ++it)
      DoHandle(*it, event);
  }
}

void TGroup::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if ((aState & (sfActive | sfDragging)) != 0)
    for (TView* v : Views)
      v->SetState(static_cast<uint16_t>(aState & (sfActive | sfDragging)), enable);
  // Focus goes down through Current alone, whereas sfActive and sfDragging reach all subviews.
  if ((aState & sfFocused) != 0 && Current != nullptr) Current->SetState(sfFocused, enable);
  if ((aState & sfExposed) != 0)
    for (TView* v : Views)
      if (v->GetState(sfVisible)) v->SetState(sfExposed, enable);
}

bool TGroup::Valid(uint16_t command) {
  const std::vector<TView*> views = Views;
  return std::all_of(views.begin(), views.end(), [command](TView* v) { return v->Valid(command); });
}

void TGroup::ChangeBounds(const TRect& bounds) {
  // Subviews are placed relative to the group, so a mere move leaves them alone. Growing from 60
  // by 20 to 80 by 25 gives (20,5), from which each subview works out its new bounds.
  const TPoint delta = (bounds.B - bounds.A) - Size;
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
  if (!(delta == TPoint{0, 0})) {
    for (TView* v : std::vector<TView*>(Views)) {
      TRect r;
      v->CalcBounds(r, delta);
      v->ChangeBounds(r);
    }
  }
  DrawView();
}

void TGroup::SelectNext(bool forwards) {
  const int n = static_cast<int>(Views.size());
  if (n == 0) return;
  int i = -1;
  const auto it = std::find(Views.begin(), Views.end(), Current);
  if (it != Views.end())
    i = static_cast<int>(it - Views.begin());
  else
    i = forwards ? 0 : n - 1;
  for (int step = 0; step < n; ++step) {
    // Forwards runs towards the back of the stack and wraps round: with three views and Current at
    // 0, the next is 2. Without a Current, the start value makes this first step land on the
    // frontmost view, or on the rearmost when going backwards.
    i = forwards ? (i - 1 + n) % n : (i + 1) % n;
    TView* v = Views[static_cast<std::size_t>(i)];
    // A view without a single cell could take the focus out of sight.
    const bool hasCells = v->Size.X > 0 && v->Size.Y > 0;
    if (hasCells && v->GetState(sfVisible) && (v->Options & ofSelectable) != 0 &&
        !v->GetState(sfDisabled)) {
      if (v != Current) v->Select();
      return;
    }
  }
}

void TGroup::SetCurrent(TView* view) {
  if (Current == view) return;
  if (Current != nullptr) {
    TView* old = Current;
    if (GetState(sfFocused)) old->SetState(sfFocused, false);
    old->SetState(sfSelected, false);
  }
  Current = view;
  if (view != nullptr) {
    view->SetState(sfSelected, true);
    // The SetState above may have led to another view becoming current; giving focus here
    // regardless would leave two views focused.
    if (GetState(sfFocused) && Current == view) view->SetState(sfFocused, true);
  }
}

// Asks from the frontmost view to the rearmost, so the topmost of several matches wins.
TView* TGroup::FirstThat(const std::function<bool(TView*)>& pred) const {
  for (auto it = Views.rbegin(); it != Views.rend(); ++it)
    if (pred(*it)) return *it;
  return nullptr;
}

void TGroup::BringToFront(TView* view) {
  const auto it = std::find(Views.begin(), Views.end(), view);
  if (it == Views.end() || it + 1 == Views.end()) return;
  Views.erase(it);
  // The end of Views is the front. Current and Owned are not affected by the new order.
  Views.push_back(view);
  DrawView();
}
