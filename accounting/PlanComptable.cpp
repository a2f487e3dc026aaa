// The dossier's account-code length and the account window hook (see the header).
#include "accounting/PlanComptable.h"

namespace kel {

namespace {

TModifCompte::TFenetre& FenetreCompte() {
  static TModifCompte::TFenetre fenetre;
  return fenetre;
}

}  // namespace

std::string SupprimerZerosTerminaux(const std::string& Compte) {
  const size_t fin = Compte.find_last_not_of('0');
  return fin == std::string::npos ? std::string() : Compte.substr(0, fin + 1);
}

bool TModifCompte::Executer(TOnglet Onglet) {
  const TFenetre& fenetre = FenetreCompte();
  return fenetre ? fenetre(*this, Onglet) : false;
}

bool TModifCompte::OperateurPresent() const { return static_cast<bool>(FenetreCompte()); }

void TModifCompte::DefinirFenetreCompte(TFenetre Fenetre) { FenetreCompte() = std::move(Fenetre); }

}  // namespace kel
