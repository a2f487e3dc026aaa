// The folder of a fuzz target's files: a folder of its own under the temporary folder the process started
// with, made at the first call and removed when the process ends; and the file of it that holds an input.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace kel::fuzz {

inline const std::filesystem::path& EspaceFuzz() {
  static const struct TEspace {
    std::filesystem::path Racine;
    TEspace() : Racine(std::filesystem::temp_directory_path() / ("kel_fuzz_" + std::to_string(::getpid()))) {
      std::filesystem::remove_all(Racine);
      std::filesystem::create_directories(Racine);
    }
    ~TEspace() {
      std::error_code e;
      std::filesystem::remove_all(Racine, e);
    }
  } espace;
  return espace.Racine;
}

// The file Nom of the folder, holding the input's bytes.
inline std::string EcrireEntree(const std::string& Nom, const uint8_t* Donnees, size_t Taille) {
  const std::filesystem::path chemin = EspaceFuzz() / "entrees" / Nom;
  std::filesystem::create_directories(chemin.parent_path());
  std::ofstream(chemin, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(Donnees), static_cast<std::streamsize>(Taille));
  return chemin.string();
}

}  // namespace kel::fuzz
