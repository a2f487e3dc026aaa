// The dossier's account-code length and the account window hook (see the header).
#include "accounting/PlanComptable.h"

#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"

namespace kel {

namespace {

TModifCompte::TFenetre& FenetreCompte() {
  static TModifCompte::TFenetre fenetre;
  return fenetre;
}

}  // namespace

TDateTime DatePassageRevision() {
  TMemTable* parametre = TablesDossier().PARAMETRE;
  if (parametre == nullptr || !parametre->Active() || parametre->IsEmpty()) return 0;
  const TField* date = parametre->FindField("PAR_REV_DATE");
  return date == nullptr || date->IsNull() ? 0 : date->AsDateTime();
}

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
