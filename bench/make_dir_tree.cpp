// Fills a directory with FILES empty files and DIRS subdirectories, with
// names in mixed case as a real directory has them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_dir_tree DIR FILES DIRS\n");
    return 1;
  }
  const std::string dir = argv[1];
  const long files = std::atol(argv[2]);
  const long dirs = std::atol(argv[3]);
  mkdir(dir.c_str(), 0755);
  const char* stems[] = {"Bericht", "daten", "Rechnung", "brief", "Liste", "notiz"};
  const char* exts[] = {".txt", ".DBF", ".doc", ".csv"};
  for (long i = 0; i < files; ++i) {
    const std::string name =
        dir + "/" + stems[i % 6] + "-" + std::to_string(i * 7919 % files) + exts[i % 4];
    const int fd = open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) return 1;
    close(fd);
  }
  for (long i = 0; i < dirs; ++i) mkdir((dir + "/Ordner-" + std::to_string(i)).c_str(), 0755);
  return 0;
}
