// tovermill: the game's command. Until the hosts land this only answers --help and --version.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--version")) {
      std::printf("tovermill %s\n", TOV_VERSION);
      return 0;
    }
  }
  std::printf("usage: tovermill [--headless --script FILE] [options]\n");
  return 0;
}
