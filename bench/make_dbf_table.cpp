// Writes a dBASE table for the table-view benchmark:
//   make_dbf_table RECORDS FILE
// NAME C20, ORT C15, PLZ C5, BETRAG N10.2, DATUM D8, AKTIV L1; code page 437
// with umlauts; about 1 % of the records deleted. The same records every run.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Code page 437: \x81 ü, \x84 ä, \x94 ö, \x8e Ä, \x99 Ö, \x9a Ü, \xe1 ß.
const std::array<const char*, 16> kNames = {"M\x81ller",
                                            "Meier",
                                            "Schmidt",
                                            "Sch\x84"
                                            "fer",
                                            "Berger",
                                            "K\x94hler",
                                            "Wagner",
                                            "Becker",
                                            "Hoffmann",
                                            "Schulz",
                                            "Gro\xe1",
                                            "\x99zt\x81rk",
                                            "Neumann",
                                            "Schwarz",
                                            "Zimmermann",
                                            "Kr\x84mer"};
const std::array<const char*, 12> kFirst = {"Anna", "Bernd",     "Clara",  "Dieter",
                                            "Eva",  "Frank",     "Gisela", "Hans",
                                            "Ilse", "J\x81rgen", "Karl",   "Lena"};
const std::array<const char*, 10> kTowns = {
    "Berlin", "Hamburg",   "M\x81nchen",    "K\x94ln",      "Frankfurt",
    "Berlin", "Stuttgart", "D\x81sseldorf", "Berlin-Mitte", "Leipzig"};

// Xorshift generator state. It must start nonzero, since zero would only ever yield zero. All
// fields draw from this one sequence, so an added or removed call changes every value after it.
uint64_t state = 88172645463325252ull;
uint64_t Next() {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}

// Appends exactly len bytes, cutting a longer value and padding a shorter one with spaces, so that
// each field keeps its offset in the record. Bytes equal characters here because code page 437
// uses one byte for each.
void Put(std::string& rec, const std::string& value, std::size_t len) {
  std::string v = value.substr(0, len);
  v.resize(len, ' ');
  rec += v;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_dbf_table RECORDS FILE\n");
    return 1;
  }
  const long records = std::atol(argv[1]);
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr || records < 0) return 1;
  struct TField {
    const char* name;
    char type;
    int len;
    int dec;
  };
  const std::vector<TField> fields = {{"NAME", 'C', 20, 0}, {"ORT", 'C', 15, 0},
                                      {"PLZ", 'C', 5, 0},   {"BETRAG", 'N', 10, 2},
                                      {"DATUM", 'D', 8, 0}, {"AKTIV", 'L', 1, 0}};
  // One byte for the deletion flag plus the field lengths, 60 in all. It has to agree with the
  // table above and with the lengths passed to Put below.
  const int recLen = 1 + 20 + 15 + 5 + 10 + 8 + 1;
  // A 32-byte main header, 32 bytes per field and the closing byte: 32 + 32 * 6 + 1 = 225.
  const int headerLen = 32 + 32 * static_cast<int>(fields.size()) + 1;
  std::string header(32, '\0');
  header[0] = 0x03;
  // Date of last update as years since 1900, month and day, fixed so that the output does not
  // depend on the day of the run.
  header[1] = 124;
  header[2] = 1;
  header[3] = 1;
  // Low byte first: 1000 records (0x3E8) are stored as E8 03 00 00.
  for (int i = 0; i < 4; ++i) header[4 + i] = static_cast<char>((records >> (8 * i)) & 0xFF);
  header[8] = static_cast<char>(headerLen & 0xFF);
  header[9] = static_cast<char>(headerLen >> 8);
  header[10] = static_cast<char>(recLen & 0xFF);
  header[11] = static_cast<char>(recLen >> 8);
  header[29] = 0x01;  // code page 437
  for (const TField& f : fields) {
    std::string d(32, '\0');
    // Overwrites as many zero bytes as the name is long, so the descriptor stays 32 bytes and the
    // name stays zero-padded.
    d.replace(0, std::string(f.name).size(), f.name);
    d[11] = f.type;
    d[16] = static_cast<char>(f.len);
    d[17] = static_cast<char>(f.dec);
    header += d;
  }
  // The carriage return ends the list of field descriptors; records start right after it.
  header += '\r';
  std::fwrite(header.data(), 1, header.size(), out);
  std::string rec;
  char number[32];
  for (long i = 0; i < records; ++i) {
    rec.clear();
    // An asterisk marks a deleted record, a space a live one.
    rec += Next() % 100 == 0 ? '*' : ' ';
    Put(rec, std::string(kNames[Next() % kNames.size()]) + ", " + kFirst[Next() % kFirst.size()],
        20);
    Put(rec, kTowns[Next() % kTowns.size()], 15);
    std::snprintf(number, sizeof number, "%05u", static_cast<unsigned>(Next() % 100000));
    Put(rec, number, 5);
    // At most 99999.99, right-aligned to the full ten bytes.
    std::snprintf(number, sizeof number, "%10.2f", static_cast<double>(Next() % 10000000) / 100);
    Put(rec, number, 10);
    // Days stop at 28 so that every month gives a valid date.
    std::snprintf(number, sizeof number, "%04u%02u%02u", 1990 + static_cast<unsigned>(Next() % 35),
                  1 + static_cast<unsigned>(Next() % 12), 1 + static_cast<unsigned>(Next() % 28));
    Put(rec, number, 8);
    rec += Next() % 2 == 0 ? 'T' : 'F';
    std::fwrite(rec.data(), 1, rec.size(), out);
  }
  // End-of-file mark after the last record, written even when there are none.
  std::fputc(0x1A, out);
  // Closing flushes buffered output, so a failure there sets the exit code.
  return std::fclose(out) == 0 ? 0 : 1;
}
