#include "commands/batch.h"

#include <array>
#include <memory>
#include <string>

#include "script/text_tools.h"

TBatch::TBatch(TScriptHost& host, std::string_view list, bool stopAtCancel)
    : TScriptObject(host, TRect(0, 0, 0, 0), ""), StopAtCancel(stopAtCancel) {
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
  for (int i = 1; i <= Count_; ++i) {
    const TOutcome outcome = Host.ExecuteObject(Number(i));
    if (!StopAtCancel || outcome == TOutcome::Done) continue;
    return outcome == TOutcome::Cancelled ? cmCancel : cmFailed;
  }
  return cmOK;
}

namespace {

// The list of object numbers, not in quotes.
constexpr TKeySpec kListKey{
    .Name = "CMD", .Form = TValueForm::AsWritten, .MaxItems = TBatch::kMaxItems};
// Only ON stops; any other value keeps the batch going, as without the key.
constexpr TKeySpec kStopKey{
    .Name = "STOP", .Form = TValueForm::AsWritten, .Allowed = kOnOffWords, .Default = "OFF"};
constexpr std::array kBatchKeys{kNrKey, kListKey, kStopKey};

}  // namespace

const TSectionSpec kBatchSection{"BATCH", kBatchKeys};

void LoadBatch(TScriptReader& script, TLoadContext& context) {
  TCommonKeys common(context);
  std::string list;
  bool stop = false;
  ReadSectionLines(script, kBatchSection, [&](std::string_view key, std::string_view value) {
    if (common.Read(key, value)) return;
    if (key == kListKey.Name)
      list = value;
    else if (key == kStopKey.Name)
      stop = value == "ON";
  });
  context.StoreObject(common.Nr, std::make_unique<TBatch>(context.Host(), list, stop));
}
