// Feeds the terminal key decoder arbitrary input at arbitrary times and
// checks that what comes out is sound: every event is a key, no pending ESC
// outlives its delay, and every character event is one valid character.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/drivers/key_decoder.h"
#include "platform/text.h"

namespace {

// Reads the input from the front; zeros once it is used up.
class TInput {
 public:
  TInput(const uint8_t* data, std::size_t size) : Data(data), Size(size) {}
  bool Empty() const { return Pos >= Size; }
  uint8_t Byte() { return Pos < Size ? Data[Pos++] : 0; }
  uint32_t Bytes(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | Byte();
    return v;
  }

 private:
  const uint8_t* Data;
  std::size_t Size;
  std::size_t Pos = 0;
};

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckEvent(const TEvent& event) {
  Check(event.What == evKeyDown);
  const std::string& t = event.KeyDown.Text;
  if (!t.empty()) {
    Check(text::IsValidUtf8(t));
    Check(text::CharCount(t) == 1);
  }
}

void Drain(TKeyDecoder& decoder, int64_t now) {
  TEvent event;
  while (decoder.Next(event, now)) CheckEvent(event);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  TInput in(data, size);
  const int delay = in.Byte() % 200;
  const bool metaBit = (in.Byte() & 1) != 0;
  TKeyDecoder decoder(delay, metaBit);
  // A steady clock: it starts anywhere a machine's uptime could be and
  // never goes back.
  int64_t now = static_cast<int64_t>(in.Bytes(4)) * 1000;
  while (!in.Empty()) {
    const uint8_t op = in.Byte();
    now += (op & 0x80) != 0 ? in.Bytes(2) : 0;
    switch (op & 0x07) {
      case 0:
      case 1:
      case 2:
        decoder.FeedChar(in.Byte(), now);  // one byte as it comes
        break;
      case 3:
        decoder.FeedChar(in.Bytes(3), now);  // any code point, valid or not
        break;
      case 4: {
        const auto key = static_cast<uint16_t>(in.Bytes(2));
        decoder.FeedKey(key, in.Byte(), now);
        break;
      }
      case 5:
        decoder.FlushPending();
        break;
      case 6: {
        const int64_t due = decoder.MsUntilDue(now);
        Check(due == -1 || (due >= 0 && due <= delay));
        break;
      }
      default:
        Drain(decoder, now);
        break;
    }
  }
  // Once the delay has passed, nothing waits any more.
  now += delay;
  Drain(decoder, now);
  Check(decoder.MsUntilDue(now) == -1);
  return 0;
}
