/*
 * Turns a raised exception into text a test can compare, and gives a test a folder whose name
 * joins the process id and a counter, so that neither parallel processes nor successive instances
 * share one.
 */
#include "data/tests/OutilsTest.h"

namespace kel {

std::string Erreur(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& e) {
    return MessageException(e);
  }
  return "<aucune erreur>";
}

TRepertoireTemporaire::TRepertoireTemporaire() {
  static int compteur = 0;
  FChemin = std::filesystem::temp_directory_path() /
            ("kel_data_" + std::to_string(::getpid()) + "_" + std::to_string(++compteur));
  std::filesystem::create_directories(FChemin);
}

TRepertoireTemporaire::~TRepertoireTemporaire() {
  // With an error code a failed removal is not thrown, which a destructor must avoid.
  std::error_code ec;
  std::filesystem::remove_all(FChemin, ec);
}

std::string TRepertoireTemporaire::Ecrire(const std::string& Nom, const std::string& Contenu) const {
  const std::string chemin = (FChemin / Nom).string();
  std::ofstream(chemin, std::ios::binary) << Contenu;
  return chemin;
}

}  // namespace kel
