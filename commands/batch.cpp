#include "commands/batch.h"

#include <array>
#include <memory>
#include <string>

#include "script/text_tools.h"

TBatch::TBatch(TScriptHost& host, std::string_view list)
    : TScriptObject(host, TRect(0, 0, 0, 0), "") {
  Hide();
  // The list ends at its first empty item; items beyond the hundredth are
  // not kept.
  const std::string items(list);
  while (Count_ < kMaxItems) {
    const std::string item = FieldOf(items, static_cast<uint8_t>(Count_ + 1), ',');
    if (item.empty()) break;
    Numbers[static_cast<std::size_t>(Count_)] = ParseNumber(item);
    ++Count_;
  }
}

int TBatch::Number(int i) const {
  if (i < 1 || i > Count_) return 0;
  return Numbers[static_cast<std::size_t>(i - 1)];
}

uint16_t TBatch::Execute() {
  for (int i = 1; i <= Count_; ++i) Host.ExecuteObject(Number(i));
  return cmOK;
}

namespace {

// The list of object numbers, not in quotes.
constexpr TKeySpec kListKey{
    .Name = "CMD", .Form = TValueForm::AsWritten, .MaxItems = TBatch::kMaxItems};
constexpr std::array kBatchKeys{kNrKey, kListKey};

}  // namespace

const TSectionSpec kBatchSection{"BATCH", kBatchKeys};

void LoadBatch(TScriptReader& script, TLoadContext& context) {
  TCommonKeys common(context);
  std::string list;
  ReadSectionLines(script, kBatchSection, [&](std::string_view key, std::string_view value) {
    if (!common.Read(key, value) && key == kListKey.Name) list = value;
  });
  context.StoreObject(common.Nr, std::make_unique<TBatch>(context.Host(), list));
}
