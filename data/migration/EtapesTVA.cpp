// The reference-data and VAT steps of a dossier accounting base (see EtapesTVA.h).
#include "data/migration/EtapesTVA.h"

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/migration/OutilsEtapesDossier.h"
#include "dossier/UtilitairesBanque.h"
#include "foundation/Conversions.h"
#include "foundation/KELTypes.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// This name is also handed to NomTableParametre and CompleterRegroupements, which reach the base
// by alias. It must stay the one given to TBaseEtapeDossier, or they would look at another
// connection.
constexpr const char* AliasDossierTVA = "DB_MAJ_D_COMPTA";
// Nothing in these steps connects this alias; the commons must already be open under it.
constexpr const char* AliasCommunTVA = "DB_C_COMMUN";

std::string TexteSQL(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// Passing through Currency gives the rate as a decimal amount, so 19.6 is compared as 19.6 and not
// as its nearest binary value.
std::string TauxSQL(double Taux) { return KELValSQL::Monnaie(Currency::DepuisDouble(Taux)); }

// An integer column of the first row of a query; Defaut when there is no row or the value is null.
int EntierLu(TKELDataBase& Base, const std::string& Requete, int Defaut) {
  // Only the first column of the first row counts, so the query must select the wanted value
  // first.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Requete);
  if (q->Eof() || q->Fields()[0]->IsNull()) return Defaut;
  return q->Fields()[0]->AsInteger();
}

// The regime of the dossier whose base is updated, read from its row of the commons rather than from the
// dossier open in the program, which may be another one (or none) while a batch updates bases.
std::string RegimeDossierTVA(const std::string& Param) {
  std::string cabinet, dossier;
  // The path alone tells which dossier is meant: the firm and dossier codes are taken from it and
  // used as the key in DOSSIER.
  ExtraireCabinetDossier(Param, cabinet, dossier);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasCommunTVA, "SELECT DOS_REG FROM DOSSIER WHERE CAB_CODE = " + TexteSQL(cabinet) +
                          " AND DOS_CODE = " + TexteSQL(dossier));
  // A dossier without a row gives an empty regime, which the callers treat as any regime other
  // than "AST" and "ADT".
  return q->Eof() ? std::string() : Trim(q->FieldByName("DOS_REG").AsString());
}

// One update of the TVA table: for the codes at this rate, the box in Colonne becomes Nouvelle.
struct TCaseTVA {
  double Taux;
  const char* Colonne;
  const char* Ancienne;  // nullptr: every code of the rate that has a collected-VAT account
  const char* Nouvelle;
};

void AppliquerCasesTVA(TKELDataBase& Base, const std::vector<TCaseTVA>& Cases) {
  for (const TCaseTVA& c : Cases) {
    const std::string colonne = c.Colonne;
    std::string sql = "UPDATE TVA SET " + colonne + " = " + TexteSQL(c.Nouvelle) + " WHERE TVA_TAUX = " + TauxSQL(c.Taux);
    // With an old box the update is narrow: 19.6, "08" to "13" touches only codes at 19.6 % that
    // hold "08". With nullptr the box is replaced whatever it holds, but only where a
    // collected-VAT account is filled in.
    sql += c.Ancienne != nullptr ? " AND " + colonne + " = " + TexteSQL(c.Ancienne)
                                 : std::string(" AND TVA_CPT_COLLECTEE IS NOT NULL AND TVA_CPT_COLLECTEE <> \"\"");
    KELBdd::ExecuterSQL(Base, sql);
  }
}

bool RegimeCA12Propre(const std::string& Regime) { return Regime == "AST" || Regime == "ADT"; }

// Old box to new box, in the order the statements run.
using TPairesCases = std::vector<std::pair<const char*, const char*>>;

// Each pair is a separate update that sees the results of those before it. No new box may
// therefore be the old box of a later pair, or a row would be moved twice; the lists below respect
// this.
void RenumeroterCases(TKELDataBase& Base, const std::string& Table, const std::string& Colonne,
                      const TPairesCases& Paires) {
  for (const auto& [ancienne, nouvelle] : Paires)
    KELBdd::ExecuterSQL(Base, "UPDATE " + Table + " SET " + Colonne + " = " + TexteSQL(nouvelle) + " WHERE " + Colonne +
                                  " = " + TexteSQL(ancienne));
}

}  // namespace

// ---- Reference data ----------------------------------------------------------------------------------------

void TMajCptAssocie::Executer() {
  TBaseEtapeDossier etape(AliasDossierTVA);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  // The dossier's settings table: PARAMETRE_COMPTA once the base has it, as the settings window writes it.
  int longueur = EntierLu(etape.Base, "SELECT PAR_LONG_CPT FROM " + NomTableParametre(AliasDossierTVA), 0);
  // A missing, null or zero length in the dossier falls back on the firm's setting, and on 0 when
  // the firm has none either.
  if (longueur <= 0) {
    std::string cabinet, dossier;
    ExtraireCabinetDossier(Param, cabinet, dossier);
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMPTA", "SELECT CAB_LONG_CPT FROM CABINET_PARAMETRE WHERE CAB_CODE = " + TexteSQL(cabinet));
    longueur = q->Eof() || q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsInteger();
  }
  std::string compte = "457";
  // The root is padded with zeros to the account length: 6 gives "457000", while 3 or less, or an
  // unknown length, leaves "457". The size test also keeps the subtraction from going below zero.
  if (longueur > 0 && static_cast<size_t>(longueur) > compte.size()) compte.append(longueur - compte.size(), '0');
  KELBdd::ExecuterSQL(etape.Base, "UPDATE ASSOCIE SET ASS_NUM_CPT = " + TexteSQL(compte) +
                                      " WHERE ASS_NUM_CPT IS NULL OR ASS_NUM_CPT = \"\"");
}

void TMajRegroup::Executer() {
  TBaseEtapeDossier etape(AliasDossierTVA);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  // The call receives only the alias, so it depends on the connection opened just above, which
  // must live until it returns.
  CompleterRegroupements(AliasDossierTVA);
}

void TMajUnite::Executer() {
  TBaseEtapeDossier etape(AliasDossierTVA);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  // The codes are gathered first and the query closed at the end of its block, before the inserts
  // begin.
  std::vector<std::string> codes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        etape.Base, "SELECT DISTINCT UN_CODE FROM LIGNE_ECRITURE WHERE UN_CODE IS NOT NULL AND UN_CODE <> \"\"");
    for (; !q->Eof(); q->Next()) codes.push_back(q->FieldByName("UN_CODE").AsString());
  }
  // A unit "Kg" is created with the code "KG" and the label "kg", no decimals, and quantities and
  // unit prices from 0 to 999999.
  for (const std::string& code : codes)
    KELBdd::ExecuterSQL(etape.Base, "INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC, UN_MINQTE, UN_MAXQTE, UN_MINPRIXUNI, "
                                    "UN_MAXPRIXUNI) VALUES (" + TexteSQL(UpperCase(code)) + ", " +
                                        TexteSQL(LowerCase(code)) + ", 0, 0, 999999, 0, 999999)");
}

void TMajAnaCpt::Executer() {
  TBaseEtapeDossier etape(AliasDossierTVA);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  // If the settings table has no row the three flags stay false, and the accounts handled below
  // are marked "N".
  bool ana6 = false, ana7 = false, ana12345 = false;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        etape.Base, "SELECT PAR_ANA6, PAR_ANA7, PAR_ANA12345 FROM " + NomTableParametre(AliasDossierTVA));
    if (!q->Eof()) {
      ana6 = DrapeauEtape(q->FieldByName("PAR_ANA6"));
      ana7 = DrapeauEtape(q->FieldByName("PAR_ANA7"));
      ana12345 = DrapeauEtape(q->FieldByName("PAR_ANA12345"));
    }
  }
  // The list is complete before the first update, because filling CPT_ANA takes a row out of the
  // very condition this query selects on.
  std::vector<std::string> comptes;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(etape.Base, "SELECT CPT_CODE FROM COMPTE WHERE CPT_ANA IS NULL OR CPT_ANA = \"\"");
    for (; !q->Eof(); q->Next()) comptes.push_back(q->FieldByName("CPT_CODE").AsString());
  }
  for (const std::string& compte : comptes) {
    // The first character picks the flag: "401000" follows PAR_ANA12345 and "607000" PAR_ANA6. An
    // empty code gives '\0', which matches no class and so ends as "N", like a code starting with
    // 9.
    const char classe = compte.empty() ? '\0' : compte[0];
    bool analytique = false;
    if ((classe >= '1' && classe <= '5') || classe == '8' || classe == 'C' || classe == 'F')
      analytique = ana12345;
    else if (classe == '6')
      analytique = ana6;
    else if (classe == '7')
      analytique = ana7;
    KELBdd::ExecuterSQL(etape.Base, std::string("UPDATE COMPTE SET CPT_ANA = ") + (analytique ? "\"O\"" : "\"N\"") +
                                        " WHERE CPT_CODE = " + TexteSQL(compte));
  }
}

// ---- VAT codes and returns -----------------------------------------------------------------------------------

void TMajCodeTVA2014::Executer() {
  TBaseEtapeDossier etape(AliasDossierTVA);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  // The CA3 boxes move in the same way for all regimes; only the CA12 boxes added next depend on
  // the regime.
  std::vector<TCaseTVA> cases = {{19.6, "TVA_CA3_COL", "08", "13"}, {7, "TVA_CA3_COL", "9B", "13"}};
  // The same rate goes to different boxes: a code at 20 % on box "05" moves to "04" under "AST" or
  // "ADT", and to "5A" otherwise.
  if (RegimeCA12Propre(RegimeDossierTVA(Param)))
    cases.insert(cases.end(), {{20, "TVA_CA12_COL", "05", "04"}, {10, "TVA_CA12_COL", "5B", "5A"},
                               {5.5, "TVA_CA12_COL", "04", "5C"}});
  else
    cases.insert(cases.end(), {{20, "TVA_CA12_COL", "05", "5A"}, {10, "TVA_CA12_COL", "6B", "6C"}});
  AppliquerCasesTVA(etape.Base, cases);
}

void TMajCodeTVA201403::Executer() {
  TBaseEtapeDossier etape(AliasDossierTVA);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  // Unlike the step above, these cases name no old box, so a box changed by hand is overwritten
  // too when the code has a collected-VAT account.
  std::vector<TCaseTVA> cases = {{20, "TVA_CA3_COL", nullptr, "08"}, {10, "TVA_CA3_COL", nullptr, "9B"}};
  if (RegimeCA12Propre(RegimeDossierTVA(Param)))
    cases.insert(cases.end(), {{20, "TVA_CA12_COL", nullptr, "04"}, {10, "TVA_CA12_COL", nullptr, "5A"},
                               {5.5, "TVA_CA12_COL", nullptr, "5C"}});
  else
    cases.insert(cases.end(), {{20, "TVA_CA12_COL", nullptr, "5A"}, {10, "TVA_CA12_COL", nullptr, "6C"}});
  AppliquerCasesTVA(etape.Base, cases);
}

void TMajColOGCodeTVAExo::Executer() {
  TBaseEtapeDossier etape(AliasDossierTVA);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  KELBdd::ExecuterSQL(etape.Base, "UPDATE TVA SET TVA_COL_OGBIC03 = \"[8] Exo\" WHERE TVA_COL_OGBIC03 = \"[6] Exo\"");
}

void TMajCerfaTVADosReg::Executer() {
  TBaseEtapeDossier etape(AliasDossierTVA);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  // Only returns without a regime are filled, all with the dossier's present one; a regime already
  // recorded stays.
  KELBdd::ExecuterSQL(etape.Base, "UPDATE CERFA_TVA SET CT_DOS_REG = " + TexteSQL(RegimeDossierTVA(Param)) +
                                      " WHERE CT_DOS_REG IS NULL OR CT_DOS_REG = \"\"");
}

void TMajTVA2022Ca3::Executer() {
  static const TPairesCases CodesTVA = {{"8A", "P1"}, {"9C", "P2"}};
  // The old boxes start with a digit and the new ones with a letter, so no pair can catch the
  // result of another and a second run finds nothing to change.
  static const TPairesCases Comptes = {{"01", "A1"}, {"02", "A2"}, {"2A", "A3"}, {"2D", "B1"}, {"03", "B2"},
                                       {"3A", "B3"}, {"3B", "B4"}, {"3C", "B5"}, {"04", "E1"}, {"05", "E2"},
                                       {"5A", "E3"}, {"06", "F2"}, {"6A", "F3"}, {"6B", "F4"}, {"07", "F6"},
                                       {"7A", "F7"}, {"7B", "F8"}};
  TBaseEtapeDossier etape(AliasDossierTVA);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  // Both tables are renumbered inside one write block, so that VAT codes and accounts move to the
  // new boxes together.
  DansBlocEcriture(etape.Base, [&] {
    RenumeroterCases(etape.Base, "TVA", "TVA_CA3_COL", CodesTVA);
    RenumeroterCases(etape.Base, "COMPTE", "CPT_CA3", Comptes);
  });
}

void TMajTVA2023Ca3::Executer() {
  // Boxes "37", "43" and "46" all end in "13", so the old box can't be found again from the new
  // one afterwards.
  static const TPairesCases CodesTVA = {{"35", "T7"}, {"36", "T6"}, {"37", "13"}, {"39", "T5"}, {"40", "T4"},
                                        {"41", "T3"}, {"43", "13"}, {"44", "T2"}, {"45", "T1"}, {"46", "13"}};
  TBaseEtapeDossier etape(AliasDossierTVA);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  DansBlocEcriture(etape.Base, [&] { RenumeroterCases(etape.Base, "TVA", "TVA_CA3_COL", CodesTVA); });
}

void TMajJourEcheanceTVA::Executer() {
  static const char* const JoursAcceptes[] = {"15", "16", "17", "19", "20", "21", "23", "24"};
  TBaseEtapeDossier etape(AliasDossierTVA);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  std::string jour;
  {
    // The descending order puts the return with the highest CT_CODE first, and only that row is
    // read.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        etape.Base, "SELECT LCT_TEXTE FROM LIGNE_CERFA_TVA WHERE LCT_REF = \"JOUR\" ORDER BY CT_CODE DESC");
    if (q->Eof()) return;
    jour = q->FieldByName("LCT_TEXTE").AsString();
  }
  bool accepte = false;
  for (const char* j : JoursAcceptes) accepte = accepte || jour == j;
  // A text outside the list, even one with an extra blank, ends the step without a write. The test
  // also ensures that the day is two digits, which lets it go unquoted into the statement below.
  if (!accepte) return;
  std::string cabinet, dossier;
  ExtraireCabinetDossier(Param, cabinet, dossier);
  // The day is written to the dossier's row in the commons, not to the base being updated, and
  // only while that row has none, so a day already chosen is kept.
  KELBdd::ExecuterSQL(AliasCommunTVA, "UPDATE DOSSIER SET DOS_JOUR_ECHEANCE_TVA = " + jour + " WHERE CAB_CODE = " +
                                          TexteSQL(cabinet) + " AND DOS_CODE = " + TexteSQL(dossier) +
                                          " AND DOS_JOUR_ECHEANCE_TVA IS NULL");
}

}  // namespace kel
