// What a shell command writes on its standard output, for the tests that check a file with an outside tool.
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace kel::test {

// The command's whole standard output; empty when it cannot be started.
inline std::string SortieCommande(const std::string& Commande) {
  std::string texte;
  std::unique_ptr<FILE, int (*)(FILE*)> f(popen(Commande.c_str(), "r"), pclose);
  if (!f) return texte;
  std::array<char, 4096> tampon;
  size_t n;
  while ((n = fread(tampon.data(), 1, tampon.size(), f.get())) > 0) texte.append(tampon.data(), n);
  return texte;
}

}  // namespace kel::test
