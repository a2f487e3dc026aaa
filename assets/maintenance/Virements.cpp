// The account-to-account transfers (see Virements.h).
#include "assets/maintenance/Virements.h"

#include <memory>

#include "assets/database/DataModuleBDDImmo.h"
#include "accounting/PlanComptable.h"
#include "assets/maintenance/OutilsMaintenance.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"

namespace kel {

// An asset never transferred takes its current account as origin, unless the destination is that
// same account. Later transfers keep the first origin: from 2154 to 2183 it gives 2154, a further
// move to 2182 still gives 2154, and a move back to 2154 gives an empty string.
std::string CompteOrigineApresVirement(const std::string& CptVir, const std::string& Npci, const std::string& Destination) {
  if (CptVir.empty()) return Destination != Npci ? Npci : std::string();
  return Destination == CptVir ? std::string() : CptVir;
}

// Each account that is set adds one line naming its level. The result stays empty when no line was
// added, which EnregistrerVirement takes as nothing to warn about.
std::string MessageParametrageComptes(const std::string& Npca, const std::string& Npcc, const std::string& Npcd,
                                      const std::string& Npcdep) {
  std::string lignes;
  const auto ajouter = [&lignes](const std::string& Compte, const char* Niveau) {
    if (Compte.empty()) return;
    if (!lignes.empty()) lignes += "\r";
    lignes += Format(" - au niveau %s (Compte \"%s\")", std::string(Niveau), Compte);
  };
  ajouter(Npca, "amortissement");
  ajouter(Npcc, "sortie");
  ajouter(Npcd, "dotation");
  ajouter(Npcdep, "dépréciation");
  if (lignes.empty()) return {};
  return std::string("Il existe un paramétrage") + (Npca.empty() ? "" : " ") + "\r\r" + lignes +
         "\r\rVeuillez en vérifier la pertinence !";
}

// A blank code also comes back empty, but without the warning, so an empty result alone does not
// tell a refusal from a field left blank.
std::string ControlerCompteDestination(const std::string& Compte) {
  const std::string compte = Trim(Compte);
  if (compte.empty() || CompteDansPlanReference(compte, false)) return compte;
  Avertissement(Format("Compte \"%s\" non présent dans le plan de référence \"%s\" !", compte, PlanReferenceDossier()));
  return {};
}

bool CreerCompteAbsent(const std::string& Compte, const std::string& Categorie) {
  const std::string compte = Trim(Compte);
  if (compte.empty()) return true;
  std::unique_ptr<TKELTable> comptes = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "PrimaryKey", false, mcComplet);
  comptes->Open();
  // The search comes before the append, so an account already stored is neither duplicated nor
  // shown in the window.
  if (comptes->FindKey({Variant(compte)})) return true;
  comptes->Append();
  comptes->FieldByName("CPT_CODE").SetAsString(compte);
  comptes->FieldByName("CPT_CATEG").SetAsString(Categorie.empty() ? compte.substr(0, 1) : Categorie);
  TModifCompte fenetre;
  // The window edits the pending row through this very table, which must therefore outlive
  // Executer.
  fenetre.FTableCompte = comptes.get();
  const bool confirme = fenetre.Executer(TModifCompte::ongletCompte);
  // A window that did not store the row leaves nothing of it behind.
  if (comptes->State() == dsInsert || comptes->State() == dsEdit) {
    if (!confirme) comptes->Cancel();
    else comptes->Post();
  }
  if (!confirme) return false;
  // The row was stored through a separate table object, so the shared one has to be reread to show
  // it, and only if it is open.
  if (TKELTable* module = DataModuleBDDCompta().TableCOMPTE(); module && module->Active()) KELBdd::RafraichirTables({module});
  return true;
}

bool EnregistrerVirement(const std::string& ImNum, const std::string& Destination) {
  const std::string destination = Trim(Destination);
  if (destination.empty()) {
    Information("Vous devez sélectionner un compte !");
    return false;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo, "SELECT IM_NPCI, IM_CPT_VIR, IM_NPCA, IM_NPCC, IM_NPCD, IM_NPCDEP FROM IMMOBILISATIONS WHERE IM_NUM = :NUM",
      false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  if (q->Eof()) throw EGestion(Format("Immobilisation \"%s\" non trouvée !", ImNum));
  const auto texte = [&q](const char* Champ) { return Trim(q->FieldByName(Champ).AsString()); };
  const std::string message = MessageParametrageComptes(texte("IM_NPCA"), texte("IM_NPCC"), texte("IM_NPCD"), texte("IM_NPCDEP"));
  // The message informs only: the transfer goes on after it.
  if (!message.empty()) Avertissement(message);
  // The origin is worked out from the accounts read before the update, since the update replaces
  // IM_NPCI, the very value a first transfer must keep.
  const std::string origine = CompteOrigineApresVirement(texte("IM_CPT_VIR"), texte("IM_NPCI"), destination);
  std::unique_ptr<TKELQuery> maj = KELBdd::CreerRequete(
      AliasImmo, "UPDATE IMMOBILISATIONS SET IM_CPT_VIR = :VIR, IM_NPCI = :NPCI WHERE IM_NUM = :NUM", false);
  maj->ParamByName("VIR").SetAsString(origine);
  maj->ParamByName("NPCI").SetAsString(destination);
  maj->ParamByName("NUM").SetAsString(ImNum);
  // Both columns change in one statement, so an asset cannot have its new account stored without
  // the matching origin.
  maj->ExecSQL();
  KELBdd::RafraichirTables({DataModuleBDDImmo().TableIMMOBILISATIONS()});
  return true;
}

}  // namespace kel
