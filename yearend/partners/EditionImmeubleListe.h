// The rows of the two building prints of the buildings window: "Liste des immeubles" (each building with its
// deductions, nature and year of acquisition) and "Liste des immeubles en jouissance gratuite" (each free-enjoyment
// link with its beneficiary), grouped by building under its rank and address. Read from the open dossier
// (DB_D_COMPTA) and the code lists of the booklet base (DB_C_PLAQVR); nothing is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

extern const char* const MsgAucuneDonneeSelection;

struct TLigneEditionImmeuble {
  int32_t ImmCode = 0, Rang = 0;
  std::string Adresse, DeductionSpe, DeductionAm, NatureImm, Annee;
};
struct TLigneEditionImmeubleEntite {
  int32_t ImmCode = 0, Rang = 0;
  std::string Adresse, Nature, Nom, Prenom;
};

// The number (left out when 0), street, complement, postal code and town, the empty ones left out, joined by
// single blanks.
std::string AdresseEditionImmeuble(int32_t Numero, const std::string& Voie, const std::string& Complement,
                                   const std::string& CodePostal, const std::string& Ville);
// Every building in key order.
std::vector<TLigneEditionImmeuble> LireEditionImmeubleListe();
// Every link in building order; a beneficiary no longer in its table leaves its names empty.
std::vector<TLigneEditionImmeubleEntite> LireEditionImmeubleEntites();

}  // namespace kel
