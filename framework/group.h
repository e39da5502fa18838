#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/view.h"

enum class TPhase { Focused, PreProcess, PostProcess };

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  ~TGroup() override;

  // Inserts a view in front of all others; the group owns it.
  TView* Insert(std::unique_ptr<TView> view);
  template <class T>
  T* Insert(std::unique_ptr<T> view) {
    T* raw = view.get();
    Insert(std::unique_ptr<TView>(std::move(view)));
    return raw;
  }
  // Inserts a view that the group does not own (ExecView does so).
  void InsertView(TView* view);
  // Takes a view out of the group; returns it when the group owned it.
  std::unique_ptr<TView> Delete(TView* view);

  uint16_t ExecView(TView* view);
  uint16_t Execute() override;
  void EndModal(uint16_t command) override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  bool Valid(uint16_t command) override;
  void ChangeBounds(const TRect& bounds) override;

  void SelectNext(bool forwards);
  void SetCurrent(TView* view);
  void Redraw() { DrawView(); }
  // Z-order from the back (first inserted) to the front.
  const std::vector<TView*>& SubViews() const { return Views; }
  TView* FirstThat(const std::function<bool(TView*)>& pred) const;
  // Moves a view to the front of its siblings.
  void BringToFront(TView* view);

  TView* Current = nullptr;
  TPhase Phase = TPhase::Focused;
  uint16_t EndState = 0;

 protected:
  // Destroys every subview at once; an owner whose views call on its own
  // parts while they end does so before those parts go.
  void DestroySubViews();

 private:
  friend class TView;
  void RemoveView(TView* view);
  void HandleNextEvent();
  // Called by a view's destructor while it is still inserted.
  void ForgetView(TView* view);
  void DoHandle(TView* view, TEvent& event);
  bool Contains(const TView* view) const;
  void DrawShadow(const TView* view);
  void HandleFocused(TEvent& event);
  void HandlePositional(TEvent& event);

  std::vector<TView*> Views;
  std::vector<std::unique_ptr<TView>> Owned;
};
