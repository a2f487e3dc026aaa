// The remuneration-payable assistant (see RemunerationsAPayer.h).
#include "yearend/payrollassistants/RemunerationsAPayer.h"

#include <map>
#include <vector>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "yearend/payroll/CongesPaie.h"
#include "yearend/payrollassistants/ColonnesPaie.h"

namespace kel {

// The order is a contract: ComptesRAP and EnregistrerComptesRAP pair their arrays with it by
// index, and PreparerEcritureRAP books by position. Index 0 takes the credit for the
// remunerations, 1 and 2 the debit and credit of the social charges, 3 and 4 those of the fiscal
// charges.
const std::array<const char*, 5> ColonnesComptesRAP = {"REM_PRIME_3", "REM_CS_1", "REM_CS_2", "REM_CF_1", "REM_CF_2"};

namespace {

constexpr const char* Rev = "DB_D_REVISION";
// Reading and saving the accounts go through this same filter, so the value shown and the value
// compared on saving refer to the same firm row. It is rebuilt at each call, so it follows the
// dossier's current chart.
TFiltreCabinet FiltrePlan() { return TFiltreCabinet{"REM_UTIL_NPC", DossierSousNPC(), true}; }
const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
std::string Nombre(double V) { return KELValSQL::Double(V); }
// The UPDATEs of REM_A_PAYER_CPT in this code have no WHERE clause and count on a row being there.
// On an empty table they would change nothing and the rates would be lost, so the writers of rates
// call this first.
void LigneParametres() {
  if (KELBdd::CompterNbEnregTable(Rev, "REM_A_PAYER_CPT") == 0)
    KELBdd::ExecuterSQL(Rev, "INSERT INTO REM_A_PAYER_CPT (REM_TAUX_CS, REM_TAUX_CF) VALUES (0, 0)");
}
// The detail rows through the join, by category code then employee code.
constexpr const char* JointureDetail =
    "FROM REM_CATEG INNER JOIN (REM_A_PAYER_SAL INNER JOIN REM_CATEG_SAL ON REM_A_PAYER_SAL.REM_CODE_SAL = REM_CATEG_SAL.REM_CODE_SAL) "
    "ON REM_CATEG.REM_CODE_CATEG = REM_CATEG_SAL.REM_CATEGORIE ";
// A NULL flag counts as not subject to charges, so such a category adds its amounts but no charge.
bool Soumis(TKELQuery& Q) { return !Q.FieldByName("REM_SOUMIS").IsNull() && Q.FieldByName("REM_SOUMIS").AsBoolean(); }

}  // namespace

std::array<std::string, 5> ComptesRAP() {
  std::array<std::string, 5> c;
  for (size_t i = 0; i < c.size(); ++i) c[i] = LireValeurDossierCompte("REM_A_PAYER_CPT", ColonnesComptesRAP[i], nullptr, FiltrePlan());
  return c;
}

void EnregistrerComptesRAP(const std::array<std::string, 5>& Comptes) {
  for (size_t i = 0; i < Comptes.size(); ++i) EcrireValeurDossierTexte("REM_A_PAYER_CPT", ColonnesComptesRAP[i], Trim(Comptes[i]), FiltrePlan());
}

// Blanking the five columns is enough to go back to the firm's accounts, since ComptesRAP falls
// back on them for an empty column. The default rates sit in the same row and are left alone.
void RetablirComptesRAP() {
  LigneParametres();
  KELBdd::ExecuterSQL(Rev, "UPDATE REM_A_PAYER_CPT SET REM_PRIME_3 = '', REM_CS_1 = '', REM_CS_2 = '', REM_CF_1 = '', REM_CF_2 = ''");
}

// Without a parameter row the rate is 0, so callers can read it before LigneParametres has run.
double TauxDefautRAP(bool Social) {
  auto q = KELBdd::CreerRequete(Rev, "SELECT REM_TAUX_CS, REM_TAUX_CF FROM REM_A_PAYER_CPT");
  if (q->Eof()) return 0;
  return MontantPaie(*q, Social ? "REM_TAUX_CS" : "REM_TAUX_CF").EnDouble();
}

void EcrireTauxDefautRAP(double Social, double Fiscal) {
  // The comparison must come before the UPDATE: afterwards the stored rates would equal the new
  // ones and the provisions would not be recomputed.
  const bool change = TauxDefautRAP(true) != Social || TauxDefautRAP(false) != Fiscal;
  LigneParametres();
  KELBdd::ExecuterSQL(Rev, Format("UPDATE REM_A_PAYER_CPT SET REM_TAUX_CS = %s, REM_TAUX_CF = %s", Nombre(Social).c_str(), Nombre(Fiscal).c_str()));
  // The recomputation takes no rates as arguments and reads them back from the table, so it has to
  // follow the write.
  if (change) RecalculerProvisionsRAP();
}

void EcrireTauxDefautSeulRAP(bool Social, double Taux) {
  const bool change = TauxDefautRAP(Social) != Taux;
  LigneParametres();
  KELBdd::ExecuterSQL(Rev, Format("UPDATE REM_A_PAYER_CPT SET %s = %s", Social ? "REM_TAUX_CS" : "REM_TAUX_CF", Nombre(Taux).c_str()));
  if (change) RecalculerProvisionsRAP();
}

// Stored provisions follow the default rates alone, while TotauxRAP, the entry and the print work
// from each employee's own rates. With 1500 in the current column, a fiscal rate of 2 and a social
// rate of 40, REM_PROVISION becomes 30 + 600 = 630.
void RecalculerProvisionsRAP() {
  const std::string s = ColonnesPaie().SufEnCours;
  const double cs = TauxDefautRAP(true), cf = TauxDefautRAP(false);
  std::vector<std::string> codes;
  // DISTINCT matters because an employee with several subject lines would otherwise come back
  // several times, and all his lines would be read and updated again for each one.
  for (auto q = KELBdd::CreerRequete(Rev, std::string("SELECT DISTINCT REM_CATEG_SAL.REM_CODE_SAL AS CODE ") + JointureDetail +
                                              "WHERE REM_CATEG.REM_SOUMIS = " + Jet().Booleen(true));
       !q->Eof(); q->Next())
    codes.push_back(TextePaie(*q, "CODE"));
  if (codes.empty()) return;
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  // New values are gathered first and written afterwards, so no query is still reading
  // REM_CATEG_SAL while its rows are updated.
  std::vector<std::pair<int32_t, Currency>> lignes;
  // The lines are taken by employee without testing the category again. An employee with one
  // subject line and one line in a non-subject category therefore gets a provision on both.
  for (const std::string& code : codes)
    for (auto q = KELBdd::CreerRequete(Rev, Format("SELECT REM_COMPTEUR, REM_MONTANT%s AS MT FROM REM_CATEG_SAL WHERE REM_CODE_SAL = %s", s.c_str(),
                                                   Jet().Texte(code).c_str()));
         !q->Eof(); q->Next()) {
      const Currency mt = MontantPaie(*q, "MT");
      // Each product is converted to Currency before the addition, so the two charges are rounded
      // separately and not as one sum.
      lignes.emplace_back(q->FieldByName("REM_COMPTEUR").AsInteger(),
                          Currency::DepuisDouble(mt.EnDouble() / 100 * cf) + Currency::DepuisDouble(mt.EnDouble() / 100 * cs));
    }
  for (const auto& [compteur, provision] : lignes)
    KELBdd::ExecuterSQL(Rev, Format("UPDATE REM_CATEG_SAL SET REM_PROVISION = %s WHERE REM_COMPTEUR = %d", Nombre(provision.EnDouble()).c_str(), compteur));
  bloc.Terminer();
}

// Everything is recomputed from the amounts and rates, and the stored REM_PROVISION is not read.
// The inner joins leave out a detail line whose category or employee does not exist.
TTotauxRAP TotauxRAP() {
  TTotauxRAP t;
  const std::string s = ColonnesPaie().SufEnCours;
  const double dcs = TauxDefautRAP(true), dcf = TauxDefautRAP(false);
  auto q = KELBdd::CreerRequete(Rev, Format("SELECT REM_CATEG.REM_SOUMIS, REM_CATEG_SAL.REM_MONTANT%s AS MT, REM_A_PAYER_SAL.REM_TAUX_CS AS CS, "
                                            "REM_A_PAYER_SAL.REM_TAUX_CF AS CF %sORDER BY REM_CATEG_SAL.REM_CATEGORIE, REM_CATEG_SAL.REM_CODE_SAL",
                                            s.c_str(), JointureDetail));
  for (; !q->Eof(); q->Next()) {
    const Currency mt = MontantPaie(*q, "MT");
    // The amount of a non-subject line goes to its own total and the loop moves on before the
    // rates are looked at, so even an employee with his own rates brings no charge here.
    if (!Soumis(*q)) {
      t.NonSoumises += mt;
      continue;
    }
    t.Soumises += mt;
    // The employee's own rate comes first and the default one replaces it when it is 0. A default
    // rate thus acts at once on every employee whose rates were not filled in.
    t.Sociales += ChargePaie(mt, TauxPaie(MontantPaie(*q, "CS").EnDouble(), dcs));
    t.Fiscales += ChargePaie(mt, TauxPaie(MontantPaie(*q, "CF").EnDouble(), dcf));
  }
  return t;
}

bool EcritureDisponibleRAP() { return KELBdd::CompterNbEnregTable(Rev, "REM_CATEG_SAL") > 0; }

// The code is normalised before the duplicate test, so " dup01 " and "DUP01" are the same
// employee. Both rates are stored as 0, which leaves the new employee on the default rates.
bool AjouterSalarieRAP(std::string Code, const std::string& Nom, const std::string& Prenom, std::string& Message) {
  Message.clear();
  Code = UpperCase(Trim(Code));
  if (Code.empty()) return false;
  if (KELBdd::CompterNbEnregRequete(Rev, "SELECT REM_CODE_SAL FROM REM_A_PAYER_SAL WHERE REM_CODE_SAL = " + Jet().Texte(Code)) > 0) {
    Message = "Le code salarié saisi existe déjà !";
    return false;
  }
  KELBdd::ExecuterSQL(Rev, Format("INSERT INTO REM_A_PAYER_SAL (REM_CODE_SAL, REM_NOM_SAL, REM_PRENOM_SAL, REM_TAUX_CS, REM_TAUX_CF) VALUES "
                                  "(%s, %s, %s, 0, 0)",
                                  Jet().Texte(Code).c_str(), Jet().Texte(Nom).c_str(), Jet().Texte(Prenom).c_str()));
  return true;
}

void SupprimerSalarieRAP(const std::string& Code) {
  // Both deletions share one write block, so the detail lines and their employee are handled as a
  // unit. The lines go first, so that none is left pointing to a deleted employee.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  KELBdd::ExecuterSQL(Rev, "DELETE FROM REM_CATEG_SAL WHERE REM_CODE_SAL = " + Jet().Texte(Code));
  KELBdd::ExecuterSQL(Rev, "DELETE FROM REM_A_PAYER_SAL WHERE REM_CODE_SAL = " + Jet().Texte(Code));
  bloc.Terminer();
}

// With an N-1 amount of 0 the answer is yes whatever the flag. With 500 it is yes if the line is
// already marked as typed, and no otherwise. A counter that matches no row also gives false.
bool AutoriserSaisieNM1RAP(int32_t Compteur) {
  auto q = KELBdd::CreerRequete(Rev, Format("SELECT REM_MONTANT_NM1, REM_MONTANT_EST_SAISIE FROM REM_CATEG_SAL WHERE REM_COMPTEUR = %d", Compteur));
  if (q->Eof()) return false;
  if (MontantPaie(*q, "REM_MONTANT_NM1") != Currency() && !q->FieldByName("REM_MONTANT_EST_SAISIE").AsBoolean()) return false;
  // The query is released before the UPDATE because it reads the very row about to be written.
  q.reset();
  KELBdd::ExecuterSQL(Rev, Format("UPDATE REM_CATEG_SAL SET REM_MONTANT_EST_SAISIE = %s WHERE REM_COMPTEUR = %d", Jet().Booleen(true).c_str(), Compteur));
  return true;
}

// The flag in the WHERE clause makes this depend on AutoriserSaisieNM1RAP having accepted the line
// first. On an unmarked line the UPDATE matches no row and the call ends without any sign of it.
void EcrireMontantNM1RAP(int32_t Compteur, Currency Montant) {
  KELBdd::ExecuterSQL(Rev, Format("UPDATE REM_CATEG_SAL SET REM_MONTANT_NM1 = %s WHERE REM_COMPTEUR = %d AND REM_MONTANT_EST_SAISIE = %s",
                                  Nombre(Montant.EnDouble()).c_str(), Compteur, Jet().Booleen(true).c_str()));
}

// The count runs after the deletion and concerns the employee, not the line. Nothing is done to
// the employee himself: a true result leaves it to the caller to decide whether to call
// SupprimerSalarieRAP.
bool SupprimerDetailRAP(int32_t Compteur, const std::string& Code) {
  KELBdd::ExecuterSQL(Rev, Format("DELETE FROM REM_CATEG_SAL WHERE REM_COMPTEUR = %d", Compteur));
  return KELBdd::CompterNbEnregRequete(Rev, "SELECT REM_COMPTEUR FROM REM_CATEG_SAL WHERE REM_CODE_SAL = " + Jet().Texte(Code)) == 0;
}

bool SupprimerEcrituresRAP() {
  // The codes are read in full before the first deletion, so the loop does not walk a result set
  // over rows that are disappearing.
  std::vector<int32_t> codes;
  for (auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT ECR_CODE FROM ECRITURE WHERE (ECR_REF = " + Jet().Texte(ReferenceEcrRAP) + ")");
       !q->Eof(); q->Next())
    codes.push_back(q->FieldByName("ECR_CODE").AsInteger());
  for (const int32_t code : codes) {
    TErreurEcriture r = SupprimerEcriture(code, false, true, nullptr, true, false, true, false);
    if (r == eeOk) continue;
    // A blocked journal returns false without a message from this function, while the other errors
    // are displayed here. Entries deleted before the refusal are not restored by this function,
    // and the annex rows are then kept.
    if (r != eeJournalBloque) AfficherErreurEcriture(r);
    return false;
  }
  // The annexes describe the entries: they go with them.
  SupprimerAnnexesAssistant(coRemunAPayer, ReferenceEcrRAP);
  return true;
}

bool AjouterDetailRAP(const std::string& Code, std::string Categorie, Currency Montant, std::string& Message) {
  Categorie = UpperCase(Trim(Categorie));
  if (Categorie.empty()) Message = "Le code catégorie doit être renseigné !";
  else if (KELBdd::CompterNbEnregRequete(Rev, "SELECT REM_CODE_CATEG FROM REM_CATEG WHERE REM_CODE_CATEG = " + Jet().Texte(Categorie)) == 0)
    Message = "Le code catégorie doit être existant !";
  else if (Montant == Currency()) Message = "Le montant doit être renseigné !";
  else Message.clear();
  if (!Message.empty()) return false;
  // The line starts as not typed and without an N-1 amount, which is the state in which
  // AutoriserSaisieNM1RAP accepts a first entry. The employee code is stored as received: the
  // caller must pass one that exists in its stored form.
  KELBdd::ExecuterSQL(Rev, Format("INSERT INTO REM_CATEG_SAL (REM_CODE_SAL, REM_CATEGORIE, REM_MONTANT%s, REM_MONTANT_EST_SAISIE) VALUES "
                                  "(%s, %s, %s, %s)",
                                  ColonnesPaie().SufEnCours.c_str(), Jet().Texte(Code).c_str(), Jet().Texte(Categorie).c_str(),
                                  Nombre(Montant.EnDouble()).c_str(), Jet().Booleen(false).c_str()));
  return true;
}

// Nouvelle serves only to refuse a duplicate. A code that is not found is inserted even when
// Nouvelle is false. Inside this function the parameter Soumis hides the helper of the same name.
bool EnregistrerCategorieRAP(const std::string& Code, const std::string& Compte, const std::string& Libelle, bool Soumis, bool Nouvelle,
                             std::string& Message) {
  Message.clear();
  const std::string code = UpperCase(Trim(Code));
  if (code.empty()) return false;
  if (Trim(Compte).empty()) {
    Message = "Vous devez renseigner un compte pour cette catégorie !";
    return false;
  }
  auto q = KELBdd::CreerRequete(Rev, "SELECT REM_COMPTE, REM_LIBELLE, REM_SOUMIS FROM REM_CATEG WHERE REM_CODE_CATEG = " + Jet().Texte(code));
  const bool existe = !q->Eof();
  if (Nouvelle && existe) {
    Message = "Code déjà existant !";
    return false;
  }
  if (existe) {
    // A stored category: only what differs from the row is written, the rest (a NULL label or flag) left as it is.
    std::string affectations;
    // Builds the SET list piece by piece, with a comma from the second column on. If nothing
    // differs the list stays empty and no UPDATE is sent, yet the function still returns true.
    const auto affecter = [&affectations](const char* Colonne, const std::string& Valeur) {
      affectations += std::string(affectations.empty() ? "" : ", ") + Colonne + " = " + Valeur;
    };
    if (TextePaie(*q, "REM_COMPTE") != Trim(Compte)) affecter("REM_COMPTE", Jet().Texte(Trim(Compte)));
    if (TextePaie(*q, "REM_LIBELLE") != Trim(Libelle)) affecter("REM_LIBELLE", Jet().Texte(Libelle));
    // The conditional covers the whole test: a NULL flag is written only when Soumis is true,
    // since NULL already reads as false. Otherwise the column is written when the stored value
    // differs.
    if (q->FieldByName("REM_SOUMIS").IsNull() ? Soumis : q->FieldByName("REM_SOUMIS").AsBoolean() != Soumis)
      affecter("REM_SOUMIS", Jet().Booleen(Soumis));
    q.reset();
    if (!affectations.empty())
      KELBdd::ExecuterSQL(Rev, "UPDATE REM_CATEG SET " + affectations + " WHERE REM_CODE_CATEG = " + Jet().Texte(code));
  } else {
    q.reset();
    KELBdd::ExecuterSQL(Rev, Format("INSERT INTO REM_CATEG (REM_CODE_CATEG, REM_COMPTE, REM_LIBELLE, REM_SOUMIS) VALUES (%s, %s, %s, %s)",
                                    Jet().Texte(code).c_str(), Jet().Texte(Trim(Compte)).c_str(), Jet().Texte(Libelle).c_str(), Jet().Booleen(Soumis).c_str()));
  }
  return true;
}

// Gives a caller the number of detail lines that SupprimerCategorieRAP would delete along with the
// category.
int32_t LignesCategorieRAP(const std::string& Code) {
  return KELBdd::CompterNbEnregRequete(Rev, "SELECT REM_COMPTEUR FROM REM_CATEG_SAL WHERE REM_CATEGORIE = " + Jet().Texte(Code));
}

void SupprimerCategorieRAP(const std::string& Code) {
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  // The detail lines must go before the search for employees without lines, which would otherwise
  // still find them attached to this category.
  KELBdd::ExecuterSQL(Rev, "DELETE FROM REM_CATEG_SAL WHERE REM_CATEGORIE = " + Jet().Texte(Code));
  std::vector<std::string> seuls;
  // The LEFT JOIN with IS NULL keeps the employees who have no detail line at all, whatever the
  // reason. One just added by AjouterSalarieRAP and still without a line is therefore deleted too.
  for (auto q = KELBdd::CreerRequete(Rev, "SELECT REM_A_PAYER_SAL.REM_CODE_SAL AS CODE FROM REM_A_PAYER_SAL LEFT JOIN REM_CATEG_SAL ON "
                                          "REM_A_PAYER_SAL.REM_CODE_SAL = REM_CATEG_SAL.REM_CODE_SAL WHERE REM_CATEG_SAL.REM_CODE_SAL IS NULL");
       !q->Eof(); q->Next())
    seuls.push_back(TextePaie(*q, "CODE"));
  for (const std::string& s : seuls) KELBdd::ExecuterSQL(Rev, "DELETE FROM REM_A_PAYER_SAL WHERE REM_CODE_SAL = " + Jet().Texte(s));
  KELBdd::ExecuterSQL(Rev, "DELETE FROM REM_CATEG WHERE REM_CODE_CATEG = " + Jet().Texte(Code));
  bloc.Terminer();
}

bool IntegrerRecuperationRAP() {
  auto q = KELBdd::CreerRequete("DB_TEMP", "SELECT SAL_CODE, TMP_NOM, TMP_PRENOM, TMP_PCT_CS, TMP_PCT_CF FROM " + TableTravailCP(3));
  // This exit also protects the means computed at the end: past it at least one row is read, so n
  // cannot be 0 in the division.
  if (q->Eof()) return false;
  Currency sommeCS, sommeCF;
  int32_t n = 0;
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  for (; !q->Eof(); q->Next(), ++n) {
    const std::string code = TextePaie(*q, "SAL_CODE");
    const Currency cs = MontantPaie(*q, "TMP_PCT_CS"), cf = MontantPaie(*q, "TMP_PCT_CF");
    sommeCS += cs;
    sommeCF += cf;
    const std::string nom = Jet().Texte(TextePaie(*q, "TMP_NOM")), prenom = Jet().Texte(TextePaie(*q, "TMP_PRENOM"));
    // Matching is by employee code: a known one has his names and rates overwritten while his
    // detail lines stay. Employees absent from the retrieval are not touched.
    if (KELBdd::CompterNbEnregRequete(Rev, "SELECT REM_CODE_SAL FROM REM_A_PAYER_SAL WHERE REM_CODE_SAL = " + Jet().Texte(code)) > 0)
      KELBdd::ExecuterSQL(Rev, Format("UPDATE REM_A_PAYER_SAL SET REM_NOM_SAL = %s, REM_PRENOM_SAL = %s, REM_TAUX_CS = %s, REM_TAUX_CF = %s "
                                      "WHERE REM_CODE_SAL = %s",
                                      nom.c_str(), prenom.c_str(), Nombre(cs.EnDouble()).c_str(), Nombre(cf.EnDouble()).c_str(), Jet().Texte(code).c_str()));
    else
      KELBdd::ExecuterSQL(Rev, Format("INSERT INTO REM_A_PAYER_SAL (REM_CODE_SAL, REM_NOM_SAL, REM_PRENOM_SAL, REM_TAUX_CS, REM_TAUX_CF) VALUES "
                                      "(%s, %s, %s, %s, %s)",
                                      Jet().Texte(code).c_str(), nom.c_str(), prenom.c_str(), Nombre(cs.EnDouble()).c_str(), Nombre(cf.EnDouble()).c_str()));
  }
  q.reset();
  // The block is ended before the default rates are written, because a changed rate leads to
  // RecalculerProvisionsRAP, which opens a block of its own on the same database.
  bloc.Terminer();
  // Plain means over all the rows, those at 0 included: social rates of 40, 42 and 0 give 82 / 3,
  // stored as 27.3333.
  EcrireTauxDefautRAP(Currency::DepuisDouble(sommeCS.EnDouble() / n).EnDouble(), Currency::DepuisDouble(sommeCF.EnDouble() / n).EnDouble());
  return true;
}

void PreparerEcritureRAP(TGenererEcritureAssistant& Gen) {
  const std::string s = ColonnesPaie().SufEnCours;
  Gen.SousTitre = "Rémunération à payer";
  Gen.MultiEcriture = false;
  int32_t an = 0, mois = 0, jour = 0;
  DecodeDate(DateRevision(), an, mois, jour);
  Gen.InitEcriture(an, mois, MonnaieDossier(), JournalRevision(), true, ReferenceEcrRAP);
  const double dcs = TauxDefautRAP(true), dcf = TauxDefautRAP(false);
  struct TCategorie {
    std::string Compte, Libelle;
    bool Soumis = false;
    Currency A, CS, CF;
  };
  // The map finds a category by code, while this list keeps the order in which the query returned
  // them, and the debit lines follow it.
  std::vector<std::string> ordre;
  std::map<std::string, TCategorie> categories;
  auto q = KELBdd::CreerRequete(Rev, Format("SELECT REM_CATEG.REM_CODE_CATEG, REM_CATEG.REM_COMPTE, REM_CATEG.REM_LIBELLE, REM_CATEG.REM_SOUMIS, "
                                            "REM_CATEG_SAL.REM_MONTANT%s AS MT, REM_A_PAYER_SAL.REM_TAUX_CS AS CS, REM_A_PAYER_SAL.REM_TAUX_CF AS CF "
                                            "%sORDER BY REM_CATEG_SAL.REM_CATEGORIE, REM_CATEG_SAL.REM_CODE_SAL",
                                            s.c_str(), JointureDetail));
  for (; !q->Eof(); q->Next()) {
    const std::string code = TextePaie(*q, "REM_CODE_CATEG");
    auto [it, nouvelle] = categories.try_emplace(code);
    TCategorie& c = it->second;
    // Account, label and flag belong to the category, so they are taken from its first row. The
    // later rows only add to the sums.
    if (nouvelle) {
      ordre.push_back(code);
      c.Compte = TextePaie(*q, "REM_COMPTE");
      c.Libelle = TextePaie(*q, "REM_LIBELLE");
      c.Soumis = Soumis(*q);
    }
    const Currency mt = MontantPaie(*q, "MT");
    c.A += mt;
    // Charges are summed for every category here, and the flag is applied later, when the lines
    // are built.
    c.CS += ChargePaie(mt, TauxPaie(MontantPaie(*q, "CS").EnDouble(), dcs));
    c.CF += ChargePaie(mt, TauxPaie(MontantPaie(*q, "CF").EnDouble(), dcf));
  }
  q.reset();
  const int32_t longueur = LongueurCompteDossier();
  Currency t, tcs, tcf;
  for (const std::string& code : ordre) {
    const TCategorie& c = categories[code];
    // A category without an account drops out entirely, charges included. As its amount does not
    // reach t either, the credit still matches the debits.
    if (c.Compte.empty()) continue;
    // Charges are added before the zero test below on purpose of order: lines of 1000 and -1000 at
    // different rates cancel out as a remuneration but can still leave a charge to book.
    if (c.Soumis) {
      tcs += c.CS;
      tcf += c.CF;
    }
    if (c.A == Currency()) continue;
    Gen.AjouterLigne(jour, "", c.Libelle, c.A, Currency(), CompleterZerosCompte(c.Compte, longueur), "", 0, "", "", -1);
    // The total grows only with the debits really added, which keeps the entry balanced: debits of
    // 1000 and 500 are met by one credit of 1500.
    t += c.A;
  }
  const std::array<std::string, 5> comptes = ComptesRAP();
  // Adds a credit line together with its charge-payable annex row for the same amount. It is used
  // for the three credits, so each of them is backed by an annex.
  const auto annexe = [&](const char* Libelle, Currency Montant, const std::string& Compte) {
    Gen.AjouterLigne(jour, "", Libelle, Currency(), Montant, Compte, taoChargeAPayer, coRemunAPayer, Montant, false, 0, 0, "", 0, "", false, "");
  };
  if (t != Currency()) annexe("Autres charges à payer", t, comptes[0]);
  // Each kind of charge is a balanced pair, a debit and a credit of the same amount, so leaving
  // out a pair at zero does not upset the entry.
  if (tcs != Currency()) {
    Gen.AjouterLigne(jour, "", "Cot. autres org. sociaux", tcs, Currency(), comptes[1], "", 0, "", "", -1);
    annexe("Charges à payer (SS et autres org.)", tcs, comptes[2]);
  }
  if (tcf != Currency()) {
    Gen.AjouterLigne(jour, "", "Impôts, taxes, vers.", tcf, Currency(), comptes[3], "", 0, "", "", -1);
    annexe("Autres charges à payer", tcf, comptes[4]);
  }
  Gen.NumeroEcritureEuro = ChercherEcritureParReference(ReferenceEcrRAP, true);
  Gen.SetFctCode("RRAP");
  Gen.SetCodeORI(coRemunAPayer);
  Gen.SetTitreRapprochement("Rapprochement (O.R.I. : Rémunérations à payer)");
}

TEditionTableau EditionRemunerationsAPayer() {
  const TColonnesPaie c = ColonnesPaie();
  const auto mt = [](Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); };
  const auto taux = [&](double T) { return T > 0 ? mt(Currency::DepuisDouble(T)) + " %" : std::string(); };
  TEditionTableau e;
  e.Titre = "Provisions pour rémunérations à payer";
  e.Paysage = true;
  e.Cabinet = RaisonSocialeCabinet();
  e.Dossier = Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str());
  e.EnTetes = {"Au " + DateToStr(DateRevision())};
  e.Pied = RaisonSocialeCabinet();
  e.PiedDateHeure = true;
  // Ten columns. The detail and total rows below fill their cells by position, so adding or moving
  // a column means changing each of those rows as well.
  e.Colonnes = {{"Catégorie / Nom", 30, false},         {"Libellé / Prénom", 40, false},      {"Mt. " + DateToStr(DateRevision()), 24, true},
                {"Pourcentage CS", 18, true},          {"Charges sociales", 22, true},       {"Pourcentage CF", 18, true},
                {"Charges fiscales", 22, true},        {"Montant charges", 22, true},        {"Total provision", 22, true},
                {"Mt. " + DateToStr(c.DatePrecedente), 24, true}};
  const double dcs = TauxDefautRAP(true), dcf = TauxDefautRAP(false);
  struct TSomme {
    Currency Mt, CS, CF, Prov, Prec;
    // The provision is the amount plus both charges: 1000 with 400 social and 20 fiscal adds 1420.
    // The previous amount is summed apart and does not enter it.
    void Ajouter(Currency M, Currency S, Currency F, Currency P) {
      Mt += M;
      CS += S;
      CF += F;
      Prov += M + S + F;
      Prec += P;
    }
  };
  // When Charges is false the three charge cells are left blank instead of showing zeros, as on
  // the detail rows of a non-subject category.
  const auto ligneTotal = [&](const std::string& Libelle, const TSomme& T, bool Charges) {
    return std::vector<std::string>{Libelle, "", mt(T.Mt), "", Charges ? mt(T.CS) : "", "", Charges ? mt(T.CF) : "", Charges ? mt(T.CS + T.CF) : "",
                                    mt(T.Prov), mt(T.Prec)};
  };
  auto q = KELBdd::CreerRequete(Rev, AvecSuffixes("SELECT REM_CATEG_SAL.REM_CATEGORIE, REM_CATEG.REM_SOUMIS, REM_CATEG.REM_LIBELLE, "
                                                  "REM_A_PAYER_SAL.REM_CODE_SAL, REM_A_PAYER_SAL.REM_NOM_SAL, REM_A_PAYER_SAL.REM_PRENOM_SAL, "
                                                  "REM_A_PAYER_SAL.REM_TAUX_CS AS CS, REM_A_PAYER_SAL.REM_TAUX_CF AS CF, REM_CATEG_SAL.REM_MONTANT%0:s AS MT, "
                                                  "REM_CATEG_SAL.REM_MONTANT%1:s AS PREC " + std::string(JointureDetail) +
                                                      "ORDER BY REM_CATEG_SAL.REM_CATEGORIE, REM_A_PAYER_SAL.REM_CODE_SAL, REM_CATEG_SAL.REM_COMPTEUR DESC",
                                                  c.SufEnCours, c.SufPrecedent));
  TSomme total, sousTotal, categ;
  bool premier = true, soumisEnCours = false;
  std::string categEnCours, libEnCours, salEnCours;
  // Label and flag come from the category being closed, so this has to run before the loop stores
  // those of the next one. Clearing the sum starts the next category from zero.
  const auto fermerCategorie = [&] {
    e.Lignes.push_back(ligneTotal("Total \"" + libEnCours + "\" ", categ, soumisEnCours));
    categ = {};
  };
  const auto fermerSoumis = [&] {
    e.Lignes.push_back(ligneTotal(soumisEnCours ? "Total des rémunérations soumises à charges " : "Total des rémunérations non soumises à charges ",
                                  sousTotal, soumisEnCours));
    sousTotal = {};
  };
  for (; !q->Eof(); q->Next()) {
    const std::string code = TextePaie(*q, "REM_CATEGORIE"), sal = TextePaie(*q, "REM_CODE_SAL");
    const bool soumis = Soumis(*q);
    if (premier || code != categEnCours) {
      if (!premier) fermerCategorie();
      // The category total comes before the group total that contains it. Groups follow the
      // category codes: with A subject, B not and C subject, three groups are printed and the
      // subject heading appears twice.
      if (!premier && soumis != soumisEnCours) fermerSoumis();
      if (premier || soumis != soumisEnCours)
        e.Lignes.push_back({soumis ? "Rémunérations soumises à charges" : "Rémunérations non soumises à charges"});
      e.Lignes.push_back({"\"" + code + "\": " + TextePaie(*q, "REM_LIBELLE")});
      categEnCours = code;
      libEnCours = TextePaie(*q, "REM_LIBELLE");
      soumisEnCours = soumis;
      // Forgetting the employee makes his name and rates print again if he also has a line in the
      // next category.
      salEnCours.clear();
      premier = false;
    }
    const Currency m = MontantPaie(*q, "MT"), prec = MontantPaie(*q, "PREC");
    if (soumis) {
      const double tcs = TauxPaie(MontantPaie(*q, "CS").EnDouble(), dcs), tcf = TauxPaie(MontantPaie(*q, "CF").EnDouble(), dcf);
      // The name and rates take a row of their own, printed once for consecutive lines of the same
      // employee. His amounts follow on rows with empty name cells.
      if (sal != salEnCours) e.Lignes.push_back({TextePaie(*q, "REM_NOM_SAL"), TextePaie(*q, "REM_PRENOM_SAL"), "", taux(tcs), "", taux(tcf)});
      const Currency cs = ChargePaie(m, tcs), cf = ChargePaie(m, tcf);
      e.Lignes.push_back({"", "", mt(m), "", mt(cs), "", mt(cf), mt(cs + cf), mt(m + cs + cf), mt(prec)});
      // One line feeds the grand, group and category sums together. The last two are cleared as
      // they are closed, while the grand one runs to the end.
      for (TSomme* t : {&total, &sousTotal, &categ}) t->Ajouter(m, cs, cf, prec);
    } else {
      e.Lignes.push_back({TextePaie(*q, "REM_NOM_SAL"), TextePaie(*q, "REM_PRENOM_SAL"), mt(m), "", "", "", "", "", mt(m), mt(prec)});
      for (TSomme* t : {&total, &sousTotal, &categ}) t->Ajouter(m, Currency(), Currency(), prec);
    }
    salEnCours = sal;
  }
  // The loop closes a category when the next one begins, so the last category and group are closed
  // here. Without any row there is nothing to close, and the grand total prints at zero.
  if (!premier) {
    fermerCategorie();
    fermerSoumis();
  }
  e.Totaux = ligneTotal("Total ", total, true);
  return e;
}

// The generator lives for this call alone: it is filled by PreparerEcritureRAP, then run, and the
// caller owns the result returned.
std::unique_ptr<TORIGenRetour> GenererEcritureRAPAuto(bool SaisieAnaAuto) {
  TGenererEcritureAssistant gen;
  PreparerEcritureRAP(gen);
  return gen.GenererAutoOuMessage(true, SaisieAnaAuto, "");
}

}  // namespace kel
