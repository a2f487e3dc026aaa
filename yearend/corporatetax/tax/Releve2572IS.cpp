// The balance statement 2572 (see Releve2572IS.h).
#include "yearend/corporatetax/tax/Releve2572IS.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "foundation/FormatSettings.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "accounting/ValeursRevision.h"
#include "booklet/engine/U_Generation.h"
#include "dossier/DataModuleBDDCommun.h"
#include "reports/LiaisonExcel.h"
#include "yearend/corporatetax/DetailIS.h"

namespace kel {

namespace {

const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
std::string Date(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("%02d/%02d/%04d", j, m, a);
}
// An unset amount is written as 0, so the marker does not reach the statement.
std::string Montant(Currency M) {
  if (M == MontantNonRenseigne) M = Currency();
  return CurrToStr(KELFormater::ArrondiMonnetaire(M));
}
std::string Taux(double T) { return FloatToStr(T); }
// Like Texte below, ignores the result of EcrireCleIS_BDX: a key absent from the store is silently
// skipped. The keys therefore have to exist beforehand, for instance through
// InitialiserClesIS_BDX.
void Valeur(const char* Cle, const std::string& Texte) { EcrireCleIS_BDX(Cle, "IB_VALEUR", Texte); }
void Texte(const char* Cle, const std::string& Texte) { EcrireCleIS_BDX(Cle, "IB_TEXTE", Texte); }

}  // namespace

int32_t AnneeReleve2572(TDateTime Aujourdhui) { return AnneeLiasse("02/03/", Aujourdhui); }

// The number of pages depends on the year: 2014 gives 4, 2018 gives 3, 2019 gives 2 and 2026 gives
// 3. The names run from 2572_P1.VRE upwards.
std::vector<std::string> PagesReleve2572(int32_t Annee) {
  int32_t n = 2;
  if (Annee <= 2014) n = 4;
  else if (Annee == 2018 || Annee >= 2026) n = 3;
  std::vector<std::string> pages;
  for (int32_t i = 1; i <= n; ++i) pages.push_back(Format("2572_P%d.VRE", i));
  return pages;
}

bool CleExisteIS_BDX(const std::string& Cle) {
  return KELBdd::CompterNbEnregRequete(kAliasRevisionDossierIS, "SELECT IB_CODE FROM IS_BDX WHERE IB_CODE = " + Jet().Texte(Cle)) > 0;
}

// Inserts the missing keys with their code alone and leaves existing rows and their values alone.
// The test is made before each insertion, so a code repeated in the list is inserted once; blank
// codes are skipped.
void InitialiserClesIS_BDX(const std::vector<std::string>& Cles) {
  for (const std::string& c : Cles)
    if (!Trim(c).empty() && !CleExisteIS_BDX(c))
      KELBdd::ExecuterSQL(kAliasRevisionDossierIS, "INSERT INTO IS_BDX (IB_CODE) VALUES (" + Jet().Texte(c) + ")");
}

// Updates an existing key and does not create one: false means the key is absent. That test comes
// before the number is parsed, so an invalid number for an absent key returns false instead of
// raising.
bool EcrireCleIS_BDX(const std::string& Cle, const std::string& Colonne, const std::string& Texte) {
  // The column name is joined into the SQL text, so nothing but these two names may pass.
  if (Colonne != "IB_VALEUR" && Colonne != "IB_TEXTE") throw EGestion(Format("Colonne inconnue : %s", Colonne));
  if (!CleExisteIS_BDX(Cle)) return false;
  std::string valeur = Jet().Texte(Texte);
  if (Colonne == "IB_VALEUR") {
    // A number, either decimal separator whatever the process's own; empty: no value.
    std::string t = Trim(Texte);
    // Both separators become the one the parser expects, so "33,33" and "33.33" store the same
    // number.
    for (char& c : t)
      if (c == ',' || c == '.') c = FormatSettings().DecimalSeparator;
    double v = 0;
    // An empty text clears the value to NULL instead of storing 0, so LireValeurTexteIS_BDX can
    // tell "no value" from "0".
    if (t.empty())
      valeur = "NULL";
    else if (TryStrToFloat(t, v))
      valeur = Jet().Reel(v);
    else
      throw EGestion(Format("Valeur non numérique pour la clé %s : %s", Cle, Texte));
  }
  KELBdd::ExecuterSQL(kAliasRevisionDossierIS, "UPDATE IS_BDX SET " + Colonne + " = " + valeur + " WHERE IB_CODE = " + Jet().Texte(Cle));
  return true;
}

// An absent key and a null text both give an empty string; use CleExisteIS_BDX to tell them apart.
std::string LireTexteIS_BDX(const std::string& Cle) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(kAliasRevisionDossierIS, "SELECT IB_TEXTE FROM IS_BDX WHERE IB_CODE = :CLE", false);
  q->ParamByName("CLE").SetAsString(Cle);
  q->Open();
  return q->Eof() || q->FieldByName("IB_TEXTE").IsNull() ? std::string() : q->FieldByName("IB_TEXTE").AsString();
}

// Returns the number as text so that a missing value stays distinct from 0: the first gives an
// empty string.
std::string LireValeurTexteIS_BDX(const std::string& Cle) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(kAliasRevisionDossierIS, "SELECT IB_VALEUR FROM IS_BDX WHERE IB_CODE = :CLE", false);
  q->ParamByName("CLE").SetAsString(Cle);
  q->Open();
  return q->Eof() || q->FieldByName("IB_VALEUR").IsNull() ? std::string() : q->FieldByName("IB_VALEUR").AsString();
}

// Gives the 15th of the fourth month after the end of the exercise. For 31/12/2023 the month
// becomes 16, then 4 of the next year: 15/04/2024. For 31/08/2023 it is 12, with no change of
// year: 15/12/2023.
std::string DateRenvoi2572(TDateTime FinExercice) {
  int a = 0, m = 0, j = 0;
  DecodeDate(FinExercice, a, m, j);
  m += 4;
  if (m > 12) {
    m -= 12;
    ++a;
  }
  return Date(EncodeDate(a, m, 15));
}

// Gives "1" for the two closing dates named here when at least 367 days separate start and end.
// For a closing on 31/12/2021, a start on 29/12/2020 gives 367 and "1", a start on 30/12/2020
// gives 366 and "0". The time of day is dropped first so that it can't affect the comparison.
std::string PlusDouzeMoisClos3112(TDateTime Debut, TDateTime Fin) {
  const TDateTime fin = std::floor(Fin);
  const bool clos = fin == EncodeDate(2021, 12, 31) || fin == EncodeDate(2022, 12, 31);
  return clos && fin - std::floor(Debut) >= 367 ? "1" : "0";
}

// Copies the input and the result of the computation into the keys merged on the statement.
// Amounts and rates go to IB_VALEUR, dates and names to IB_TEXTE.
void EcrireClesCalcul2572(const TDonneesIS& D, const TResultatIS& R, int32_t Annee, TBaremeCalculIS Bareme) {
  Valeur("BEN_TAUX1", Montant(D.Base1));
  Valeur("BEN_TAUX2", Montant(D.Base2));
  // Base 3 has a single slot before 2020. From 2020 there are two, and the scale decides which one
  // receives it. For year 2021 and scale tbc2019, BEN_TAUX3 gets 0 and BEN_TAUX5 gets the base
  // with its rate.
  if (Annee < 2020) {
    Valeur("BEN_TAUX3", Montant(R.Base3));
    Valeur("TAUX_3", Taux(D.Taux3));
  } else if (Bareme >= TBaremeCalculIS::tbc2019) {
    // The slot not used is set to 0 explicitly, because the store keeps its values between
    // computations and an earlier base would otherwise remain.
    Valeur("BEN_TAUX3", "0");
    Valeur("TAUX_3", "33,3333333333333");
    Valeur("BEN_TAUX5", Montant(R.Base3));
    Valeur("TAUX_5", Taux(D.Taux3));
  } else {
    Valeur("BEN_TAUX3", Montant(R.Base3));
    Valeur("TAUX_3", Taux(D.Taux3));
    Valeur("BEN_TAUX5", "0");
    Valeur("TAUX_5", "31");
  }
  Valeur("BEN_TAUX4", Montant(R.Base4));
  Valeur("TAUX_1", Taux(D.Taux1));
  Valeur("TAUX_2", Taux(D.Taux2));
  Valeur("TAUX_4", Taux(D.Taux4));
  Valeur("MT_ABATTEMENT", Montant(D.Abattement));
  Valeur("TAUX_CONT", Taux(D.TauxContribution));
  Valeur("BEN_PLUS_VALUES", Montant(D.BaseLongTerme));
  Valeur("TAUX_PLUS_VAL", Taux(D.TauxLongTerme));
  Valeur("BASE_CONTRIB", Montant(R.BaseApresAbattement));
  Texte("DATE_DEB", Date(DebutExercice()));
  // The period shown ends at the revision date, whereas the return date below is counted from the
  // end of the exercise.
  Texte("DATE_FIN", Date(DateRevision()));
  Texte("CODE_DOS_RS", "Dossier : " + NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours()) + " - " + NomDossier());
  Texte("MILLESIME", MillesimeCerfaIS());
  Texte("DATE_RENVOIT", DateRenvoi2572(FinExercice()));
  Valeur("ACPTE_IS", Montant(Currency::DepuisDouble(TotalAcomptesExercice())));
  Valeur("EXO_CS", D.Exoneration ? "1" : "0");
  Valeur("PLUS12_CLOS3112", PlusDouzeMoisClos3112(DebutExercice(), FinExercice()));
}

// Each early return leaves the address keys as they are. Once the tax office is found, all five
// keys are rewritten, and a null column clears its key.
void EcrireClesCentreImpots2572() {
  const TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  if (!p.Active() || p.FieldByName("PAR_ID_CDI").IsNull()) return;
  const std::string code = Trim(p.FieldByName("PAR_ID_CDI").AsString());
  if (code.empty()) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA",
      "SELECT DEST_LIB, DEST_NUM_VOIE, DEST_NOM_VOIE, DEST_CPLT, DEST_CP, DEST_VILLE FROM DESTINATAIRE WHERE DEST_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsString(code);
  q->Open();
  if (q->Eof()) return;
  const auto champ = [&](const char* C) { return q->FieldByName(C).IsNull() ? std::string() : Trim(q->FieldByName(C).AsString()); };
  Texte("DECL_ADR1", champ("DEST_LIB"));
  // The outer trim removes the blank left when the number or the street is missing.
  Texte("DECL_COMPL", Trim(champ("DEST_NUM_VOIE") + " " + champ("DEST_NOM_VOIE")));
  Texte("DECL_ADR2", champ("DEST_CPLT"));
  Texte("DECL_CP", champ("DEST_CP"));
  Texte("DECL_ADR3", champ("DEST_VILLE"));
}

// Run once the statement has its totals, as it decides on them. It returns a message when a key is
// missing, or an empty text. The two blocks run in turn, so the first may already have cleared its
// keys when the second reports a missing one.
std::string ApresApercu2572(int32_t Annee) {
  if (Annee <= 2014) return {};
  if (!CleExisteIS_BDX("MT_TOT_A_PAYER")) return Format("Champ \"%s\" non trouvé !", "MT_TOT_A_PAYER");
  // An amount to pay clears the three IMP_FUT keys; in the same way, an excess clears the three
  // IMP keys below. A zero total leaves them unchanged.
  if (LireValeurTableIS("MT_TOT_A_PAYER") > 0) {
    Texte("IMP_FUT_CONT", "");
    Texte("IMP_FUT_DATE", "");
    Valeur("IMP_FUT_MT", "0");
  }
  if (!CleExisteIS_BDX("MT_EXCEDENT")) return Format("Champ \"%s\" non trouvé !", "MT_EXCEDENT");
  if (LireValeurTableIS("MT_EXCEDENT") > 0) {
    Texte("IMP_CONT", "");
    Texte("IMP_DATE", "");
    Valeur("IMP_MT", "0");
  }
  return {};
}

// Returns the reason for refusal, or an empty text. The letters in the SIREN are checked first,
// then the keys expected for the year.
std::string RefusPaiementEDI2572(const std::string& Siren, int32_t Annee) {
  for (const char c : Siren)
    if (std::isalpha(static_cast<unsigned char>(c)))
      return "L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !";
  // The keys that must all be present for one year, and the number of pages in words for the
  // message.
  struct TControle {
    int32_t Annee;
    std::vector<const char*> Cles;
    const char* Pages;
  };
  // The presence of these keys shows that the pages were computed for that year; their values are
  // not looked at. 2021 needs both CI_REB and CI_BLC, while a year without a row, such as 2019,
  // passes without this check.
  static const std::vector<TControle> controles = {
      {2017, {"CI_VELO"}, "deux"}, {2018, {"BASE_CONTR_ANNU_IS"}, "trois"}, {2020, {"BEN_TAUX5"}, "deux"}, {2021, {"CI_REB", "CI_BLC"}, "deux"}};
  for (const TControle& c : controles) {
    if (c.Annee != Annee) continue;
    for (const char* cle : c.Cles)
      if (!CleExisteIS_BDX(cle))
        return Format("Veuillez calculer les %s pages du cerfa 2572 au nouveau millésime %d.\r\n\r\n(Bouton \"Edition\", "
                      "\"Relevé solde IS 2572\")",
                      c.Pages, Annee);
  }
  return {};
}

// A missing key raises an error instead of giving 0, which would read as nothing to pay.
Currency MontantAPayer2572() {
  if (!CleExisteIS_BDX("MT_TOT_A_PAYER")) throw EGestion(Format("Clé de fusion \"%s\" non trouvé !", "MT_TOT_A_PAYER"));
  return Currency::DepuisDouble(LireValeurTableIS("MT_TOT_A_PAYER"));
}

// Each code that EcrireClesCredits2572 reads through ValeurCredit2572 must be listed here: one
// left out would not be computed and would read as 0.
const std::vector<std::string>& RegroupementsCredits2572() {
  static const std::vector<std::string> codes = {
      "2079FCE_TCICG", "2079FCE_TCIGAEC", "2079A_CI13", "2069A_85", "2069ACRC_91", "2069A66", "2079FD_IMPIS", "C58CGTOTGLA",
      "C58CGTOTGLI", "C58CGTOTGLH", "C58CGTOTGLJ", "2069M_16", "2069M_03BTER", "039_TOTCRE", "039M_TOTCRE", "CRED_IM_FAM",
      "2079CICE_MTCICE", "C58CGTOTGLO", "BIC_2066_TOT_RECAP_0737", "2079CICE_PREFI", "2079ART_CIN", "T69DM06", "T69DM12"};
  return codes;
}

// Has to run before EcrireClesCredits2572, which reads this table. Dropping it first prevents
// values of an earlier period or forms year from being reused.
void CalculerCredits2572() {
  KELBdd::DetruireTableTemp(DataModuleBDDCommun().DatabaseTEMP(), TableCredits2572);
  TGenerationES g;
  g.FNomTable = TableCredits2572;
  for (const std::string& c : RegroupementsCredits2572()) g.FListeRegroup.push_back(c);
  TPeriodes p{};
  p[0] = {DebutExercice(), DateRevision() == 0 ? FinExercice() : DateRevision()};
  g.SetPeriodes(p);
  g.FMillesime = NumeroMillesimeCerfaIS();
  g.Executer();
}

// A value entered by the user takes precedence over the computed one: 1200 computed and 1000
// entered give 1000. Without a computed row the result is 0 and the entered value is not looked
// up. Calcule reports that the row exists, even when its amount is 0.
Currency ValeurCredit2572(const std::string& Code, bool* Calcule) {
  if (Calcule != nullptr) *Calcule = false;
  // Without an earlier computation the table does not exist and the query would fail, so the
  // credit counts as 0.
  if (!KELBdd::ExisteTable("DB_TEMP", TableCredits2572)) return Currency();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_TEMP", std::string("SELECT N FROM ") + TableCredits2572 + " WHERE REG_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  if (q->Eof()) return Currency();
  if (Calcule != nullptr) *Calcule = true;
  std::string stat = Code;
  try {
    stat = CodeStatRegroupement(Code);
  } catch (const EGestion&) {
    // Computed yet unknown to the booklet bases now: its computed value.
  }
  const Currency saisi = LireValeurExtraComptable(stat, 0, -1);
  if (saisi != MontantNonRenseigne) return saisi;
  return q->FieldByName("N").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("N").AsFloat());
}

namespace {

// The characters of a text (UTF-8), one string each.
std::vector<std::string> CaracteresUTF8(const std::string& T) {
  std::vector<std::string> r;
  for (size_t i = 0; i < T.size();) {
    size_t n = 1;
    const auto c = static_cast<unsigned char>(T[i]);
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    r.push_back(T.substr(i, n));
    i += n;
  }
  return r;
}

}  // namespace

// Finds a credit's line in the group statement by its label, then derives the code of its amount
// from the code of that label. Characters 12 and 13 are a number, raised by 10: "SC58CG°ABCD26"
// leads to "SC58CG°ABCD36". Anything after them is dropped.
Currency MontantCreditGroupe2572(const std::string& Code) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT EC_CODE, EC_LIB FROM EXTRA_COMPTABLE", false);
  q->Open();
  std::vector<std::string> trouves;
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("EC_CODE").AsString(), lib = q->FieldByName("EC_LIB").AsString();
    // Both tests are on the start of the text. The " -" after the code prevents a longer code with
    // the same beginning from matching.
    if (lib.rfind(Code + " -", 0) != 0 || code.rfind("SC58CG\u00B0", 0) != 0) continue;
    if (code.find("26", std::string("SC58CG\u00B0").size()) == std::string::npos) continue;
    // The same code can be stored on several rows, so it is counted once; otherwise the test for a
    // single match below would fail.
    if (std::find(trouves.begin(), trouves.end(), code) == trouves.end()) trouves.push_back(code);
  }
  // With no match, or with several different codes, the line can't be identified and the credit is
  // 0.
  if (trouves.size() != 1) return Currency();
  const std::vector<std::string> c = CaracteresUTF8(trouves.front());
  int32_t n = 0;
  // Positions are counted in characters, because the degree sign takes two bytes and byte
  // positions would be off by one.
  if (c.size() < 13 || !TryStrToInt(c[11] + c[12], n)) return Currency();
  std::string debut;
  for (size_t i = 0; i < 11; ++i) debut += c[i];
  const Currency v = LireValeurExtraComptable(debut + std::to_string(n + 10), 0, 0);
  return v == MontantNonRenseigne ? Currency() : v;
}

// Needs CalculerCredits2572 first, since a missing table makes the computed credits 0. For a group
// parent, amounts come from the group statement, by label or by its total groupings; for other
// companies they come from their own credit forms.
void EcrireClesCredits2572() {
  const bool mere = EstMereIntegree();
  const auto v = [](const char* Code) { return ValeurCredit2572(Code); };
  const auto ligne = [](const char* Code) { return MontantCreditGroupe2572(Code); };
  const auto ecrire = [](const char* Cle, Currency M) { Valeur(Cle, Montant(M)); };
  Currency fce = v("2079FCE_TCICG");
  // The second grouping is read when the first gives 0, so the two are not added.
  if (fce == Currency()) fce = v("2079FCE_TCIGAEC");
  ecrire("CRED_IMP_FORM", mere ? ligne("FOR") : fce);
  ecrire("CRED_IMP_APP", mere ? v("C58CGTOTGLJ") : v("2079A_CI13"));
  bool calcule85 = false;
  const Currency cir = ValeurCredit2572("2069A_85", &calcule85);
  ecrire("CRED_IMP_RECH_N", mere ? ligne("CIR") : cir);
  Currency imp;
  // The share to set off is the one entered under 2069A66, else the whole credit: with a credit of
  // 5000, no entry gives 5000 and an entry of 3000 gives 3000. An entered 0 is kept. If 2069A_85
  // was not computed, the share stays 0.
  if (calcule85) {
    std::string stat = "2069A66";
    try {
      stat = CodeStatRegroupement("2069A66");
    } catch (const EGestion&) {
    }
    imp = LireValeurExtraComptable(stat, 0, -1);
    if (imp == MontantNonRenseigne) imp = cir;
  }
  ecrire("CRED_IMP_RECH_N_IMP", mere ? ligne("CIR") : imp);
  // Years are compared as text, which gives the right order for four-digit years. Before 2023 the
  // key is left as it is.
  if (MillesimeCerfaIS() >= "2023") ecrire("CRED_IMP_RECH_COL_N", mere ? ligne("CRC") : v("2069ACRC_91"));
  ecrire("CRED_IM_FAM", mere ? ligne("FAM") : v("CRED_IM_FAM"));
  ecrire("039_MDRARR", mere ? v("039M_TOTCRE") : v("039_TOTCRE"));
  ecrire("CRED_IMP_CICE", mere ? v("C58CGTOTGLO") : v("2079CICE_MTCICE"));
  ecrire("CRED_IMP_ART", mere ? ligne("ART") : v("2079ART_CIN"));
  bool calcule06 = false;
  const Currency corse06 = ValeurCredit2572("T69DM06", &calcule06);
  // T69DM06 is used as soon as it was computed, even at 0; T69DM12 replaces it when its row is
  // missing, not when its amount is 0.
  ecrire("CRED_IMP_CORSE_N", mere ? ligne("COR") : calcule06 ? corse06 : v("T69DM12"));
  // Not written for a group parent, whose key keeps its stored value.
  if (!mere) ecrire("CI_MECEN_UE", v("2069M_03BTER"));
  ecrire("CRED_IMPOT_FORM", mere ? ligne("FOR") : v("2079FD_IMPIS"));
  ecrire("CRED_AVOIR_FISC", v("BIC_2066_TOT_RECAP_0737"));
  ecrire("A_CRED_PRECICE", v("2079CICE_PREFI"));
  const Currency mecenat = mere ? ligne("MEC") : v("2069M_16");
  ecrire("MT_REDUC_IMP_MECEN", mecenat);
  ecrire("MT_REDUC_IMP_MECE_N", mecenat);
}

}  // namespace kel
