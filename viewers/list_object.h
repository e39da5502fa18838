#pragma once

#include <string>
#include <string_view>

#include "script/script_object.h"
#include "script/script_schema.h"

class TScriptReader;
class TLoadContext;

// The code page that LIST reads a line in when it is not valid UTF-8.
inline constexpr int kDefaultCodePage = 437;

// Shows a text file read-only in a window on the desktop: the file the
// script names, or one the user picks in the file dialog each time. The object itself is never
// shown.
class TListObject : public TScriptObject {
 public:
  TListObject(TScriptHost& host, const TRect& bounds, std::string_view fileName,
              int codePage = kDefaultCodePage, bool follow = false);

  uint16_t Execute() override;
  // Closing it is its normal end: it never stops a batch.
  TOutcome Outcome(uint16_t /*result*/) const override { return TOutcome::Done; }

  // The FILE value, used as written (no variables are expanded in it).
  std::string FileName;
  // Where the window goes, in desktop coordinates.
  TRect Bounds;
  int CodePage;
  // FOLLOW=ON: the view opens at the file's end and follows it as it grows.
  bool Follow;
};

// The keys of LIST, as its reader takes them.
extern const TSectionSpec kListSection;
// The reader of LIST sections: NR, SIZE, FILE, CODEPAGE and FOLLOW.
void LoadList(TScriptReader& reader, TLoadContext& ctx);
