#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "script/loader.h"
#include "script/script_object.h"

// A list of object numbers that are executed one after the other.
class TBatch : public TScriptObject {
 public:
  static constexpr int kMaxItems = 100;

  // stopAtCancel: the batch ends at the first of its objects that the user
  // cancels or whose work fails, and says so to whoever runs it.
  TBatch(TScriptHost& host, std::string_view list, bool stopAtCancel = false);

  // cmOK after the whole list; cmCancel or cmFailed when it stopped.
  uint16_t Execute() override;

  int Count() const { return Count_; }
  // Entry i, from 1 to Count().
  int Number(int i) const;
  bool StopsAtCancel() const { return StopAtCancel; }

 private:
  std::array<int16_t, kMaxItems> Numbers{};
  int Count_ = 0;
  bool StopAtCancel;
};

// The keys of BATCH, as its reader takes them.
extern const TSectionSpec kBatchSection;
// The reader of BATCH sections.
void LoadBatch(TScriptReader& script, TLoadContext& context);
