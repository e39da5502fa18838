/*
 * Holds the section types of the script language and their keys as constant tables, and finds them
 * by name. A section spec refers to an array of key specs, some of them shared between sections,
 * so a caller looks up the section first and then searches its keys. Both lookups compare exactly,
 * case included, and the pointers they return reach static data that stays valid for the whole
 * run.
 */
#include "app/checker/section_schema.h"

#include <array>

namespace {

using F = TValueForm;

constexpr TKeySpec kNr{"NR", F::Number};
constexpr TKeySpec kSize{"SIZE", F::Bounds};
constexpr TKeySpec kTitel{"TITEL", F::Quoted};
constexpr TKeySpec kFile{"FILE", F::Quoted};
constexpr TKeySpec kVar{"VAR", F::Number};
constexpr TKeySpec kCodePage{"CODEPAGE", F::Number};
// The third value is Repeatable, the fourth ExpandsVars: ENTRY counts on every line, while MSG
// below passes false and true.
constexpr TKeySpec kEntry{"ENTRY", F::Entry, true};

constexpr std::array kSubMenu{TKeySpec{"TITEL", F::Quoted, true}, kEntry};
constexpr std::array kSelection{kSize, kNr, kTitel, kEntry};
constexpr std::array kInfo{kSize, kNr, kTitel, TKeySpec{"MSG", F::Quoted, false, true}};
constexpr std::array kDos{kNr, TKeySpec{"CLEAR", F::AsWritten, true},
                          TKeySpec{"CMD", F::Quoted, false, true}};
constexpr std::array kList{kNr, kSize, kFile, kCodePage};
constexpr std::array kDbfView{kNr,
                              kSize,
                              TKeySpec{"FIELD", F::AsWritten, false, true},
                              TKeySpec{"SORT", F::AsWritten, true},
                              TKeySpec{"COND", F::AsWritten, false, true},
                              kFile,
                              kCodePage};
constexpr std::array kBatch{kNr, TKeySpec{"CMD", F::AsWritten}};
constexpr std::array kFileBox{kNr, kFile, kTitel, kVar};
constexpr std::array kDirBox{kNr, kVar};
constexpr std::array kInputBox{
    kSize,  kNr,  TKeySpec{"TYPE", F::AsWritten}, TKeySpec{"LEN", F::Number},
    kTitel, kVar, TKeySpec{"INPUT", F::Quoted}};

// A spec holds only a span, so the key arrays must keep static storage. Leaving out the third
// value keeps CreatesObject true.
constexpr std::array kSections{
    TSectionSpec{"SUBMENU", kSubMenu, false},
    TSectionSpec{"SELECTION", kSelection},
    TSectionSpec{"INFO", kInfo},
    TSectionSpec{"DOS", kDos},
    TSectionSpec{"LIST", kList},
    TSectionSpec{"DBFVIEW", kDbfView},
    TSectionSpec{"BATCH", kBatch},
    TSectionSpec{"FILEBOX", kFileBox},
    TSectionSpec{"DIRBOX", kDirBox},
    TSectionSpec{"INPUTBOX", kInputBox},
};

}  // namespace

const TSectionSpec* FindSectionSpec(std::string_view type) {
  for (const TSectionSpec& spec : kSections)
    if (spec.Type == type) return &spec;
  return nullptr;
}

std::span<const TSectionSpec> SectionSpecs() { return kSections; }

const TKeySpec* FindKeySpec(const TSectionSpec& section, std::string_view key) {
  for (const TKeySpec& spec : section.Keys)
    if (spec.Name == key) return &spec;
  return nullptr;
}
