/*
 * Keeps the list of accounts followed for periodic charges and products, and brings it and the
 * linked items back in step with the accounting. The accounts of a side come from the active
 * accounts with a balance row, sorted into charges or products by CompteDuModePeriodique, and the
 * accounts to add are those minus the ones already listed. The repair first treats the items, then
 * the list rows, in two separate write blocks. Repairing and adding run inside a wait window,
 * through the handler set before Executer.
 */
#include "yearend/periodic/ListeChargesPeriodiques.h"

#include <algorithm>
#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

const KELValSQL& LitListe() { return KELValSQLJet::Instance(); }

// Reads the dossier's regularisation account for a kind given as its stored number: 3 reads
// CPC_PCA, for example. A number without a column, such as 2, gives an empty text without any
// reading.
std::string ParametreDuType(int32_t Type) {
  const char* c = Type == 0 ? "CPC_CCA" : Type == 1 ? "CPC_CAP" : Type == 3 ? "CPC_PCA" : Type == 4 ? "CPC_PAR" : nullptr;
  if (c == nullptr) return "";
  return Trim(LireValeurDossierCompte("CHARGE_PARAM_COMPTE", c, nullptr, TFiltreCabinet{"CPC_UTIL_NPC", DossierSousNPC(), true}));
}

}  // namespace

// Accounts 649 and 699 change sides although they begin with 6: 6491 is a product and 6411 a
// charge. A mode other than tpCharge is taken as products, and an empty code belongs to neither
// side.
bool CompteDuModePeriodique(const std::string& Compte, TTypePeriodique Mode) {
  const auto commence = [&Compte](const char* R) { return Compte.rfind(R, 0) == 0; };
  const bool exceptions = commence("649") || commence("699");
  if (Mode == tpCharge) return commence("6") && !exceptions;
  return commence("7") || exceptions;
}

std::vector<TCompteListeCharge> ComptesModePeriodique(TTypePeriodique Mode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT COMPTE.CPT_CODE, COMPTE.CPT_LIB, BALANCE.BAL_REV FROM COMPTE INNER JOIN BALANCE ON COMPTE.CPT_CODE = "
                     "BALANCE.CPT_CODE WHERE COMPTE.CPT_ACT = \"O\" ORDER BY COMPTE.CPT_CODE");
  std::vector<TCompteListeCharge> r;
  for (; !q->Eof(); q->Next()) {
    TCompteListeCharge c;
    c.Code = Trim(q->FieldByName("CPT_CODE").AsString());
    if (!CompteDuModePeriodique(c.Code, Mode)) continue;
    // The join gives one row per balance row, and the sort puts those of one account together. The
    // first is kept, so its BAL_REV decides Revise.
    if (!r.empty() && r.back().Code == c.Code) continue;
    c.Libelle = q->FieldByName("CPT_LIB").AsString();
    c.Revise = Trim(q->FieldByName("BAL_REV").AsString()) == "O";
    r.push_back(std::move(c));
  }
  return r;
}

std::vector<std::string> ComptesListePeriodique(TTypePeriodique Mode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT CPT_CODE FROM CHARGE_LISTE ORDER BY CPT_CODE");
  std::vector<std::string> r;
  for (; !q->Eof(); q->Next()) {
    const std::string c = Trim(q->FieldByName("CPT_CODE").AsString());
    // The side is judged from the trimmed code, as in ComptesModePeriodique, so the two lists can
    // be compared by plain equality.
    if (CompteDuModePeriodique(c, Mode)) r.push_back(c);
  }
  return r;
}

namespace {

// The items are repaired for both sides whatever the Mode; Mode limits only the removal of list
// rows at the end. The list and the items are read into memory first, so no reading of these
// tables is still open when the loop changes them.
void ReparerSous(TTypePeriodique Mode, TAttente* Attente) {
  if (Attente != nullptr) Attente->SetTexte("Vérification des écritures...");
  // Accounts of both sides, because the items checked against it belong to both.
  std::vector<std::string> liste;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT CPT_CODE FROM CHARGE_LISTE");
    for (; !q->Eof(); q->Next()) liste.push_back(Trim(q->FieldByName("CPT_CODE").AsString()));
  }
  struct TElement {
    int32_t Code, LeCode, Type;
    std::string Regul;
  };
  std::vector<TElement> elements;
  {
    // Items entered by hand have no positive line code and are left out: there is no entry line to
    // compare them with.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT CPER_CODE, LE_CODE, CPER_TYPE_CHARGE, CPER_CPT_REGUL FROM CHARGE_PERIODIQUE WHERE LE_CODE > 0 "
                         "ORDER BY CPT_CODE, CPER_CODE");
    for (; !q->Eof(); q->Next())
      elements.push_back({q->FieldByName("CPER_CODE").AsInteger(), q->FieldByName("LE_CODE").AsInteger(),
                          q->FieldByName("CPER_TYPE_CHARGE").AsInteger(), Trim(q->FieldByName("CPER_CPT_REGUL").AsString())});
  }
  // The items in one write block: a failure leaves them all as they were.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  for (const TElement& e : elements) {
    // This correction comes before the check of the line, so it also touches items that are
    // deleted a few steps later.
    if (!CompteExiste(e.Regul))
      KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CHARGE_PERIODIQUE SET CPER_CPT_REGUL = %s WHERE CPER_CODE = %d",
                                                  LitListe().Texte(ParametreDuType(e.Type)), e.Code));
    std::unique_ptr<TKELQuery> l = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT CPT_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = %d", e.LeCode));
    // Stays empty when the line no longer exists, which sends the item to the deletion below.
    const std::string compte = l->Eof() ? std::string() : Trim(l->FieldByName("CPT_CODE").AsString());
    std::string actuel;
    {
      std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete(
          "DB_D_REVISION", Format("SELECT CPT_CODE FROM CHARGE_PERIODIQUE WHERE CPER_CODE = %d", e.Code));
      if (!c->Eof()) actuel = Trim(c->FieldByName("CPT_CODE").AsString());
    }
    if (!compte.empty() && compte == actuel) continue;
    // Example: an item on 6132 whose line now stands on 6135 is moved to 6135 if the list holds
    // that account, and deleted otherwise. The deletion also takes the items whose line is gone.
    if (!compte.empty() && std::find(liste.begin(), liste.end(), compte) != liste.end())
      KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CHARGE_PERIODIQUE SET CPT_CODE = %s WHERE CPER_CODE = %d",
                                                  LitListe().Texte(compte), e.Code));
    else
      KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM CHARGE_PERIODIQUE WHERE CPER_CODE = %d", e.Code));
  }
  // The items' block is closed before the accounts' block opens, so a failure among the accounts
  // does not undo the items.
  bloc.Terminer();
  if (Attente != nullptr) Attente->SetTexte("Vérification des comptes...");
  const std::vector<TCompteListeCharge> comptes = ComptesModePeriodique(Mode);
  TBlocEcriture blocComptes = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  for (const std::string& c : liste) {
    if (!CompteDuModePeriodique(c, Mode)) continue;
    // Reached when the account is listed but no longer active, or has no balance row.
    if (std::any_of(comptes.begin(), comptes.end(), [&c](const TCompteListeCharge& x) { return x.Code == c; })) continue;
    SupprimerCompteListePeriodique(c);
  }
  blocComptes.Terminer();
}

}  // namespace

void ReparerListeChargesPeriodiques(TTypePeriodique Mode) {
  TAttente attente("AttenteVerification");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Vérification des écritures...");
  // The handler must be in place before Executer. It takes Mode by value.
  attente.SurTraitement = [Mode](TAttente* A) { ReparerSous(Mode, A); };
  attente.Executer();
}

std::vector<TCompteListeCharge> ComptesAAjouterPeriodique(TTypePeriodique Mode) {
  const std::vector<std::string> liste = ComptesListePeriodique(Mode);
  std::vector<TCompteListeCharge> r;
  // The vector returned by the call lives until the loop ends, so its elements can be moved out
  // instead of copied.
  for (TCompteListeCharge& c : ComptesModePeriodique(Mode))
    if (std::find(liste.begin(), liste.end(), c.Code) == liste.end()) r.push_back(std::move(c));
  return r;
}

void AjouterComptesListePeriodique(const std::vector<std::string>& Comptes) {
  // Leaves before a wait window with a maximum of 0 is opened.
  if (Comptes.empty()) return;
  TAttente attente("AttenteAjout");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Traitement en cours...");
  attente.SetValeurMax(static_cast<int>(Comptes.size()));
  // Comptes is held by reference, so the caller's vector must stay alive and unchanged while the
  // handler runs.
  attente.SurTraitement = [&Comptes](TAttente* A) {
    // One write block: the accounts chosen go in together or not at all.
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
    for (size_t i = 0; i < Comptes.size(); ++i) {
      // The codes go in as given, without a look at what the list holds; ComptesAAjouterPeriodique
      // is what leaves out accounts already listed. Both flags start at FALSE.
      KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER, CLST_GENERER) VALUES (%s, FALSE, "
                                                  "FALSE)",
                                                  LitListe().Texte(Comptes[i])));
      // Positions count from 1, so the last account brings the bar to the maximum set above.
      if (A != nullptr) A->SetPosition(static_cast<int>(i + 1));
    }
    bloc.Terminer();
  };
  attente.Executer();
}

// Removes the list row only; the account's items in CHARGE_PERIODIQUE stay. It opens no write
// block of its own, and the repair calls it inside one.
void SupprimerCompteListePeriodique(const std::string& Compte) {
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM CHARGE_LISTE WHERE CPT_CODE = %s", LitListe().Texte(Compte)));
}

void ViderListePeriodique() { KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CHARGE_LISTE"); }

}  // namespace kel
