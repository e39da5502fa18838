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

  TBatch(TScriptHost& host, std::string_view list);

  uint16_t Execute() override;

  int Count() const { return Count_; }
  // Entry i, from 1 to Count().
  int Number(int i) const;

 private:
  std::array<int16_t, kMaxItems> Numbers{};
  int Count_ = 0;
};

// The keys of BATCH, as its reader takes them.
extern const TSectionSpec kBatchSection;
// The reader of BATCH sections.
void LoadBatch(TScriptReader& script, TLoadContext& context);
