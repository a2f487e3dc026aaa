// kel_generer_base <Base folder> <structure files...>: makes the delivered "Base" folder at build time.
// Exit code 0 when every file was made; 1 with the error on standard error otherwise.
#include <cstdio>
#include <exception>

#include "foundation/log/U_KELException.h"
#include "structures/U_BaseLivree.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "Utilisation : kel_generer_base <répertoire Base> <fichiers de structure...>\n");
    return 1;
  }
  try {
    for (int i = 2; i < argc; ++i) kel::GenererBaseLivree(argv[i], argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kel_generer_base : %s\n", kel::MessageException(e).c_str());
    return 1;
  }
  return 0;
}
