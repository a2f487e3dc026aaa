/*
 * Resolves the accounts in layers: the dossier's setting, the firm's for the same chart where that
 * one is empty, then the loan's own accounts on top. A caller loads the settings, reads the loan's
 * accounts, and merges both into a separate result, so that the settings can serve for the next
 * loan.
 */
#include "yearend/loans/ParamCompteEmprunt.h"

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/Conversions.h"
#include "yearend/loans/OutilsEmprunt.h"

namespace kel {

namespace {

constexpr const char* TableParamEmprunt = "EMPRUNT_PARAM_COMPTE";

// The firm keeps its settings by chart, told apart by EPC_UTIL_NPC; without this filter a dossier
// could receive the accounts of the other chart.
TFiltreCabinet FiltrePlan() { return TFiltreCabinet{"EPC_UTIL_NPC", DossierSousNPC(), true}; }

}  // namespace

void ChargerParamCompteEmprunt(TKELTable* TableDossier, TKELTable* TableCabinet, TParamCompte& Param) {
  // One table without the other counts as none: everything is then read from the databases.
  const bool tables = TableDossier != nullptr && TableCabinet != nullptr;
  const TFiltreCabinet filtre = FiltrePlan();
  const auto lire = [&](const char* Champ, bool SurTables) {
    return SurTables ? LireValeurDossierCompte(TableParamEmprunt, Champ, TableDossier, filtre, TableCabinet)
                     : LireValeurDossierCompte(TableParamEmprunt, Champ, nullptr, filtre, nullptr);
  };
  Param.Epc_Emp_Etab_Credit = lire("EPC_EMP_ETAB_CREDIT", tables);
  Param.Epc_Emp_Etab_Autre = lire("EPC_EMP_ETAB_AUTRE", tables);
  Param.Epc_Emp_Echus = lire("EPC_EMP_ECHUS", tables);
  Param.Epc_CCA = lire("EPC_CCA", false);
  Param.Epc_Int_Charge = lire("EPC_INT_CHARGE", tables);
  Param.Epc_Int_Etab_Credit = lire("EPC_INT_ETAB_CREDIT", tables);
  Param.Epc_Int_Etab_Autre = lire("EPC_INT_ETAB_AUTRE", tables);
  Param.Epc_Assur_Prime = lire("EPC_ASSUR_PRIME", tables);
  Param.Epc_Assur_Etab_Credit = lire("EPC_ASSUR_ETAB_CREDIT", tables);
  Param.Epc_Assur_Etab_Autre = lire("EPC_ASSUR_ETAB_AUTRE", tables);
  Param.Epc_Frais_Dossier = lire("EPC_FRAIS_DOSSIER", tables);
  Param.Epc_Com = lire("EPC_COM", false);
  Param.Epc_Com_Etab_Credit = lire("EPC_COM_ETAB_CREDIT", tables);
  Param.Epc_Com_Etab_Autre = lire("EPC_COM_ETAB_AUTRE", tables);
  // This flag is read by query even when both tables are given.
  Param.Epc_Util_Cpt_Emp = UtiliserCompteEmprunt();
}

void LireComptesEmprunt(const std::string& Numero, TParamCompteEmprunt& Comptes) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      emprunt::BaseRevision, "SELECT CPT_CODE, EMP_CPT_CCA, EMP_CPT_INT_CHARGE, EMP_CPT_ASSUR_PRIME, EMP_CPT_FRAIS_DOSSIER, "
                             "EMP_CPT_COM, EMP_QUAL_PRET FROM EMPRUNT" + emprunt::FiltreEmprunt(Numero));
  // Without a row Comptes keeps what it held, so it comes out empty only if it was passed in
  // empty.
  if (q->Eof()) return;
  Comptes.Emp_Cpt = Trim(q->FieldByName("CPT_CODE").AsString());
  Comptes.Emp_CCA = Trim(q->FieldByName("EMP_CPT_CCA").AsString());
  Comptes.Emp_Int_Charge = Trim(q->FieldByName("EMP_CPT_INT_CHARGE").AsString());
  Comptes.Emp_Assur_Prime = Trim(q->FieldByName("EMP_CPT_ASSUR_PRIME").AsString());
  Comptes.Emp_Frais_Dossier = Trim(q->FieldByName("EMP_CPT_FRAIS_DOSSIER").AsString());
  Comptes.Emp_Com = Trim(q->FieldByName("EMP_CPT_COM").AsString());
  // A stored value other than tqpEtablissementAutre is taken as tqpEtablissementCredit, so an
  // unexpected number never reaches the enumeration.
  Comptes.EMp_Qual_Pret =
      emprunt::Entier(q->FieldByName("EMP_QUAL_PRET")) == tqpEtablissementAutre ? tqpEtablissementAutre : tqpEtablissementCredit;
}

bool UtiliserCompteEmpruntCabinet() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_REVISION", std::string("SELECT EPC_UTIL_CPT_EMP FROM EMPRUNT_PARAM_COMPTE WHERE EPC_UTIL_NPC = ") +
                           KELValSQLJet::Instance().Booleen(DossierSousNPC()));
  // A firm without a row for this chart counts as not using the loan's account.
  return !q->Eof() && q->FieldByName("EPC_UTIL_CPT_EMP").AsBoolean();
}

// The text keeps three states apart: a plain bool would confuse a dossier that says no with one
// that has not chosen.
std::string LireUtiliserCompteEmpruntDossier() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(emprunt::BaseRevision, "SELECT EPC_UTIL_CPT_EMP FROM EMPRUNT_PARAM_COMPTE");
  if (q->Eof() || q->FieldByName("EPC_UTIL_CPT_EMP").IsNull()) return "";
  return q->FieldByName("EPC_UTIL_CPT_EMP").AsBoolean() ? "1" : "0";
}

// An explicit "0" of the dossier wins over a firm that says yes; the firm is queried only when the
// dossier's answer is empty.
bool UtiliserCompteEmprunt() {
  const std::string dossier = LireUtiliserCompteEmpruntDossier();
  return dossier.empty() ? UtiliserCompteEmpruntCabinet() : dossier != "0";
}

void AppliquerComptesEmprunt(TQualitePreteur Qualite, const std::string& Compte, const std::string& CompteCCA,
                             const std::string& CompteCommission, const std::string& CompteFrais,
                             const std::string& CompteAssurance, const std::string& CompteInteret,
                             const TParamCompte& Source, TParamCompte& Resultat) {
  // The whole of Source is copied first, so the settings a loan cannot override, such as
  // Epc_Emp_Echus, pass through unchanged.
  Resultat = Source;
  if (Qualite == tqpEtablissementAutre) {
    Resultat.Epc_Emp_Etab_Credit.clear();
    if (!Compte.empty()) Resultat.Epc_Emp_Etab_Autre = Compte;
  } else {
    // Only the lender's own side may stay filled: with "164100" for a credit establishment,
    // Epc_Emp_Etab_Credit becomes "164100" and Epc_Emp_Etab_Autre empty.
    Resultat.Epc_Emp_Etab_Autre.clear();
    Resultat.Epc_Emp_Etab_Credit = Compte;
  }
  // An empty account of the loan means that it has none of its own, so it must not wipe out the
  // setting.
  const auto remplacer = [](std::string& Cible, const std::string& Valeur) {
    if (!Valeur.empty()) Cible = Valeur;
  };
  remplacer(Resultat.Epc_CCA, CompteCCA);
  remplacer(Resultat.Epc_Int_Charge, CompteInteret);
  remplacer(Resultat.Epc_Assur_Prime, CompteAssurance);
  remplacer(Resultat.Epc_Frais_Dossier, CompteFrais);
  remplacer(Resultat.Epc_Com, CompteCommission);
}

}  // namespace kel
