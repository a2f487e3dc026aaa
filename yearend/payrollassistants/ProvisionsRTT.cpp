// The compensatory-rest provision assistant (see ProvisionsRTT.h).
#include "yearend/payrollassistants/ProvisionsRTT.h"

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "yearend/payrollassistants/ColonnesPaie.h"

namespace kel {

// Keeps the settings and employee rows of the rest provision in DB_D_REVISION and derives totals,
// a year-end entry and a printed table from them. Rows enter RTTCOMP_SAL through a payroll
// recovery, which reads a temporary work table, or one at a time with a generated code. Each row
// stores its provision already calculated; the totals, the entry and the print reread that amount
// and apply the charge rates to it, so all three rest on the same figures. The suffix given by
// ColonnesPaie selects the set of columns they use. RTTCOMP_CPT holds the accounts, the mode and
// the global rates, and its row must exist before an UPDATE can store anything there.
const std::array<const char*, 6> ColonnesComptesRTT = {"RTTCOMP_PROV_1", "RTTCOMP_PROV_2", "RTTCOMP_CS_1",
                                                        "RTTCOMP_CS_2",   "RTTCOMP_CF_1",   "RTTCOMP_CF_2"};

namespace {

constexpr const char* Rev = "DB_D_REVISION";
// Reads and writes of the accounts and the mode share this filter, so a value is compared on
// saving with the same firm row that stands in for it on reading.
TFiltreCabinet FiltrePlan() { return TFiltreCabinet{"RTTCOMP_UTIL_NPC", DossierSousNPC(), true}; }
const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
// Amounts enter the SQL text through this helper and strings through Jet().Texte, which makes them
// literals; a value added to a statement needs one of the two.
std::string Nombre(Currency V) { return KELValSQL::Double(V.EnDouble()); }
// The UPDATE statements on RTTCOMP_CPT have no WHERE and would change nothing in an empty table,
// so a row is inserted first. Its mode starts at -1, the mark of a dossier without a mode of its
// own.
void LigneParametres() {
  if (KELBdd::CompterNbEnregTable(Rev, "RTTCOMP_CPT") == 0) KELBdd::ExecuterSQL(Rev, "INSERT INTO RTTCOMP_CPT (RTTCOMP_GEST_CALC) VALUES (-1)");
}
std::string MontantEdition(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// A rate of zero or less prints as an empty cell, not as "0 %".
std::string TauxEdition(double T) { return T > 0 ? MontantEdition(Currency::DepuisDouble(T)) + " %" : std::string(); }

}  // namespace

// Index i of the result matches index i of ColonnesComptesRTT: provision accounts at 0 and 1,
// social charges at 2 and 3, tax charges at 4 and 5. PreparerEcritureRTT depends on this order.
std::array<std::string, 6> ComptesRTT() {
  std::array<std::string, 6> c;
  for (size_t i = 0; i < c.size(); ++i) c[i] = LireValeurDossierCompte("RTTCOMP_CPT", ColonnesComptesRTT[i], nullptr, FiltrePlan());
  return c;
}

int32_t ModeCalculRTT() { return LireValeurDossierEntier("RTTCOMP_CPT", "RTTCOMP_GEST_CALC", nullptr, FiltrePlan()); }

// Unlike the accounts and the mode, the rates are read straight from the table with no firm value
// behind them. Without a settings row the rate is 0.
double TauxGlobalRTT(bool Social) {
  auto q = KELBdd::CreerRequete(Rev, "SELECT RTTCOMP_TAUX_CS, RTTCOMP_TAUX_CF FROM RTTCOMP_CPT");
  if (q->Eof()) return 0;
  return MontantPaie(*q, Social ? "RTTCOMP_TAUX_CS" : "RTTCOMP_TAUX_CF").EnDouble();
}

// Writes both rates in one statement and creates the settings row when needed, so it also works on
// a dossier whose settings were never saved.
void EcrireTauxGlobauxRTT(double Social, double Fiscal) {
  LigneParametres();
  KELBdd::ExecuterSQL(Rev, Format("UPDATE RTTCOMP_CPT SET RTTCOMP_TAUX_CS = %s, RTTCOMP_TAUX_CF = %s", KELValSQL::Double(Social).c_str(),
                                  KELValSQL::Double(Fiscal).c_str()));
}

void EcrireTauxGlobalRTT(bool Social, double Taux) {
  LigneParametres();
  // The column name is chosen between two literals and only the rate comes from the caller, so the
  // rate not named here keeps its stored value.
  KELBdd::ExecuterSQL(Rev, Format("UPDATE RTTCOMP_CPT SET %s = %s", Social ? "RTTCOMP_TAUX_CS" : "RTTCOMP_TAUX_CF", KELValSQL::Double(Taux).c_str()));
}

void EnregistrerParametresRTT(const std::array<std::string, 6>& Comptes, int32_t Mode) {
  // Accounts are trimmed before they are stored, so surrounding spaces do not make an account
  // differ from the firm's.
  for (size_t i = 0; i < Comptes.size(); ++i) EcrireValeurDossierCompte("RTTCOMP_CPT", ColonnesComptesRTT[i], Trim(Comptes[i]), FiltrePlan());
  EcrireValeurDossierEntier("RTTCOMP_CPT", "RTTCOMP_GEST_CALC", Mode, FiltrePlan());
  // The settings are already written at this point; without employees there is no provision to
  // recompute and no write block is opened.
  if (KELBdd::CompterNbEnregTable(Rev, "RTTCOMP_SAL") == 0) return;
  const int32_t diviseur = Mode == 1 ? 26 : 22;
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  auto q = KELBdd::CreerRequete(Rev, "SELECT RTTCOMP_CODE_SAL, RTTCOMP_SALAIRE, RTTCOMP_DROITS_RTT, RTTCOMP_DROITS_COMP FROM RTTCOMP_SAL");
  for (; !q->Eof(); q->Next()) {
    // Both kinds of days count at the same value: 3 RTT days and 2 compensatory days make 5 days
    // in the product below.
    const double jours = MontantPaie(*q, "RTTCOMP_DROITS_RTT").EnDouble() + MontantPaie(*q, "RTTCOMP_DROITS_COMP").EnDouble();
    const Currency p = Currency::DepuisDouble(MontantPaie(*q, "RTTCOMP_SALAIRE").EnDouble() / diviseur * jours);
    // Only the provision changes here; salary, days and rates stay as entered. The row is found
    // again by its code, which must therefore be unique among the employees.
    KELBdd::ExecuterSQL(Rev, Format("UPDATE RTTCOMP_SAL SET RTTCOMP_SALAIRE_BASE = %s WHERE RTTCOMP_CODE_SAL = %s", Nombre(p).c_str(),
                                    Jet().Texte(TextePaie(*q, "RTTCOMP_CODE_SAL")).c_str()));
  }
  // The reading query is released before the block ends, so no cursor on RTTCOMP_SAL is still open
  // when the writes are completed.
  q.reset();
  bloc.Terminer();
}

void RetablirParametresRTT() {
  // Empty accounts and a mode of -1 make the next reads return the firm's values. The two global
  // rates are not in the statement and survive the reset.
  LigneParametres();
  KELBdd::ExecuterSQL(Rev, "UPDATE RTTCOMP_CPT SET RTTCOMP_PROV_1 = '', RTTCOMP_PROV_2 = '', RTTCOMP_CS_1 = '', RTTCOMP_CS_2 = '', "
                           "RTTCOMP_CF_1 = '', RTTCOMP_CF_2 = '', RTTCOMP_GEST_CALC = -1");
}

TTotauxRTT TotauxRTT() {
  TTotauxRTT t;
  const std::string s = ColonnesPaie().SufEnCours;
  // The global rates are read once before the loop, as they are the same for each employee and
  // each call runs a query.
  const double gcs = TauxGlobalRTT(true), gcf = TauxGlobalRTT(false);
  auto q = KELBdd::CreerRequete(Rev, AvecSuffixes("SELECT RTTCOMP_SALAIRE_BASE%0:s AS BASE, RTTCOMP_TAUX_CS%0:s AS CS, RTTCOMP_TAUX_CF%0:s AS CF "
                                                  "FROM RTTCOMP_SAL ORDER BY RTTCOMP_NOM_SAL, RTTCOMP_PRENOM_SAL, RTTCOMP_CODE_SAL",
                                                  s));
  for (; !q->Eof(); q->Next()) {
    const Currency base = MontantPaie(*q, "BASE");
    t.Provision += base;
    // Charges are worked out employee by employee and then added, never on the total provision,
    // because rates can differ per row. With a global rate of 45, a row whose rate is 0 uses 45
    // and a row at 40 keeps 40.
    t.Sociales += ChargePaie(base, TauxPaie(MontantPaie(*q, "CS").EnDouble(), gcs));
    t.Fiscales += ChargePaie(base, TauxPaie(MontantPaie(*q, "CF").EnDouble(), gcf));
  }
  return t;
}

Currency ProvisionSalarieRTT(Currency Salaire, Currency Jours, int32_t Mode) {
  // The product is taken in double and rounded once, on conversion to Currency. A salary of 2200
  // with 5 days in mode 0 gives 2200 x 5 / 22 = 500; a salary of 1000 with 1 day gives 45.4545.
  return Currency::DepuisDouble(Salaire.EnDouble() * Jours.EnDouble() / DiviseurRTT(Mode));
}

std::string NouveauCodeSalarieRTT() {
  const int32_t nb = KELBdd::CompterNbEnregTable(Rev, "RTTCOMP_SAL");
  // With nb rows at most nb codes are taken, so a free one is found by "#nb+1" at the latest. If
  // the table holds "#1" and "#3", nb is 2 and the result is "#2": gaps left by deleted employees
  // are filled again.
  for (int32_t i = 1; i <= nb + 2; ++i) {
    const std::string code = Format("#%d", i);
    if (KELBdd::CompterNbEnregRequete(Rev, Format("SELECT RTTCOMP_CODE_SAL FROM RTTCOMP_SAL WHERE (RTTCOMP_CODE_SAL = %s)",
                                                  Jet().Texte(code).c_str())) == 0)
      return code;
  }
  return Format("#%d", nb + 3);
}

// Only the code and the name are written; the first name, salary, days and rates are left for
// later updates. The code returned is the key for them.
std::string AjouterSalarieRTT(const std::string& Nom) {
  const std::string code = NouveauCodeSalarieRTT();
  KELBdd::ExecuterSQL(Rev, Format("INSERT INTO RTTCOMP_SAL (RTTCOMP_CODE_SAL, RTTCOMP_NOM_SAL) VALUES (%s, %s)", Jet().Texte(code).c_str(),
                                  Jet().Texte(Nom).c_str()));
  return code;
}

bool IntegrerRecuperationRTT(TMethodeRecup Methode) {
  const std::string table = TableTravailCP(2);
  const std::string s = ColonnesPaie().SufEnCours;
  // The same divisor builds the salary and the provision below. It is read once, so one recovery
  // cannot mix two modes.
  const int32_t diviseur = DiviseurRTT(ModeCalculRTT());
  // The work table's day value sits in a different column for each method; the alias VJ lets the
  // loop ignore which one was chosen.
  const char* valeur = Methode == TMethodeRecup::tAncienneMethode ? "TMP_PJ_PEC" : "TMP_COUT_JOURS_N";
  auto q = KELBdd::CreerRequete("DB_TEMP", Format("SELECT SAL_CODE, TMP_NOM, TMP_PRENOM, TMP_PCT_CS, TMP_PCT_CF, TMP_J_RTT, TMP_J_RC, %s AS VJ FROM %s",
                                                  valeur, table.c_str()));
  // Leaving before the write block opens keeps the rows and the global rates untouched, and
  // guarantees that n is at least 1 when the means are calculated.
  if (q->Eof()) return false;
  Currency sommeCS, sommeCF;
  int32_t n = 0;
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  for (; !q->Eof(); q->Next(), ++n) {
    const std::string code = TextePaie(*q, "SAL_CODE");
    const Currency cs = MontantPaie(*q, "TMP_PCT_CS"), cf = MontantPaie(*q, "TMP_PCT_CF");
    const Currency rtt = MontantPaie(*q, "TMP_J_RTT"), rc = MontantPaie(*q, "TMP_J_RC");
    const Currency jours = rtt + rc;
    // The salary is the day value over the divisor's days, so that the employee window's rule (salary x days /
    // divisor) gives the days at their value: the provision of the days is their number times the day value.
    const Currency salaire = Currency::DepuisDouble(MontantPaie(*q, "VJ").EnDouble() * diviseur);
    // For a day value of 100, a divisor of 22 and 5 days, the salary is 2200 and the provision 5 x
    // 2200 / 22 = 500, which is 5 times the day value.
    const Currency provision = Currency::DepuisDouble(jours.EnDouble() * salaire.EnDouble() / diviseur);
    sommeCS += cs;
    sommeCF += cf;
    // An unknown code first gets a bare row, so that one UPDATE serves new and existing employees
    // alike. Employees missing from the work table are not touched.
    if (KELBdd::CompterNbEnregRequete(Rev, "SELECT RTTCOMP_CODE_SAL FROM RTTCOMP_SAL WHERE RTTCOMP_CODE_SAL = " + Jet().Texte(code)) == 0)
      KELBdd::ExecuterSQL(Rev, "INSERT INTO RTTCOMP_SAL (RTTCOMP_CODE_SAL) VALUES (" + Jet().Texte(code) + ")");
    // Two passes fill this text. Format inserts the values and turns each doubled percent sign
    // into a single one, leaving "%0:s" after the column names; AvecSuffixes then puts the suffix
    // of the current set there.
    KELBdd::ExecuterSQL(Rev, AvecSuffixes(Format("UPDATE RTTCOMP_SAL SET RTTCOMP_NOM_SAL = %s, RTTCOMP_PRENOM_SAL = %s, RTTCOMP_TAUX_CS%%0:s = %s, "
                                                 "RTTCOMP_TAUX_CF%%0:s = %s, RTTCOMP_DROITS_RTT%%0:s = %s, RTTCOMP_DROITS_COMP%%0:s = %s, "
                                                 "RTTCOMP_SALAIRE%%0:s = %s, RTTCOMP_SALAIRE_BASE%%0:s = %s WHERE RTTCOMP_CODE_SAL = %s",
                                                 Jet().Texte(TextePaie(*q, "TMP_NOM")).c_str(), Jet().Texte(TextePaie(*q, "TMP_PRENOM")).c_str(),
                                                 Nombre(cs).c_str(), Nombre(cf).c_str(), Nombre(rtt).c_str(), Nombre(rc).c_str(),
                                                 Nombre(salaire).c_str(), Nombre(provision).c_str(), Jet().Texte(code).c_str()),
                                          s));
  }
  q.reset();
  // These are plain means over the rows, not weighted by the provisions: rates of 40 and 50 give
  // 45. They are written before the block ends, together with the employees they come from.
  EcrireTauxGlobauxRTT(Currency::DepuisDouble(sommeCS.EnDouble() / n).EnDouble(), Currency::DepuisDouble(sommeCF.EnDouble() / n).EnDouble());
  bloc.Terminer();
  return true;
}

bool PreparerEcritureRTT(TGenererEcritureAssistant& Gen, bool GenAuto, std::string& Message) {
  const std::string s = ColonnesPaie().SufEnCours;
  Gen.SousTitre = "Provisions pour RTT et repos compensateur";
  Gen.MultiEcriture = false;
  auto q = KELBdd::CreerRequete(
      Rev, AvecSuffixes("SELECT RTTCOMP_CODE_SAL, RTTCOMP_SALAIRE_BASE%0:s, RTTCOMP_TAUX_CS%0:s, RTTCOMP_TAUX_CF%0:s FROM RTTCOMP_SAL", s));
  // The caller gets false and a text suited to its case, generation or print. Gen has then
  // received only its subtitle and its MultiEcriture flag, so it must not be used as a prepared
  // entry.
  if (q->Eof()) {
    Message = GenAuto ? "Il n'y a pas d'écriture à générer !" : "Il n'existe aucune écriture à éditer.";
    return false;
  }
  int32_t an = 0, mois = 0, jour = 0;
  DecodeDate(DateRevision(), an, mois, jour);
  Gen.InitEcriture(an, mois, MonnaieDossier(), JournalRevision(), true, ReferenceEcrRTT);
  const double gcs = TauxGlobalRTT(true), gcf = TauxGlobalRTT(false);
  Currency p, sc, f;
  for (; !q->Eof(); q->Next()) {
    // The columns have no alias in this query, so the suffix must be added to the field names when
    // reading as well.
    const Currency base = MontantPaie(*q, "RTTCOMP_SALAIRE_BASE" + s);
    p += base;
    sc += ChargePaie(base, TauxPaie(MontantPaie(*q, "RTTCOMP_TAUX_CS" + s).EnDouble(), gcs));
    f += ChargePaie(base, TauxPaie(MontantPaie(*q, "RTTCOMP_TAUX_CF" + s).EnDouble(), gcf));
  }
  q.reset();
  const std::array<std::string, 6> comptes = ComptesRTT();
  struct TPaire {
    Currency Total;
    const char* Debit;
    const char* Credit;
    size_t Compte;
  };
  // Each total makes a debit line and a credit line of the same amount, which keeps the entry
  // balanced. The last member is the index of the debit account in the array; the credit account
  // is the next one, so 2 stands for accounts 2 and 3.
  for (const TPaire& paire : {TPaire{p, "R.T.T et repos compensateurs", "Dettes provisionnées sur R.T.T et repos compensateurs", 0},
                              TPaire{sc, "Charges sociales", "Charges sociales sur R.T.T et repos Compensateurs", 2},
                              TPaire{f, "Impôts, taxes, versements assimilés", "Charges fiscales sur R.T.T et repos Compensateurs", 4}}) {
    // A total of exactly zero gives no lines, so an entry without tax charges has four lines
    // instead of six.
    if (paire.Total == Currency()) continue;
    Gen.AjouterLigne(jour, "", paire.Debit, paire.Total, Currency(), comptes[paire.Compte], "", 0, "", "", -1);
    Gen.AjouterLigne(jour, "", paire.Credit, Currency(), paire.Total, comptes[paire.Compte + 1], taoChargeAPayer, coProvisionsRTT, paire.Total,
                     false, 0, 0, "", 0, "", false, "");
  }
  Gen.NumeroEcritureEuro = ChercherEcritureParReference(ReferenceEcrRTT, true);
  Gen.SetFctCode("RRTT");
  Gen.SetCodeORI(coProvisionsRTT);
  Gen.SetTitreRapprochement("Rapprochement (O.R.I. : Provisions pour RTT et repos compensateur)");
  return true;
}

std::unique_ptr<TORIGenRetour> GenererEcritureRTTAuto(bool SaisieAnaAuto) {
  TGenererEcritureAssistant gen;
  std::string message;
  const bool prepare = PreparerEcritureRTT(gen, true, message);
  // The result of the preparation is passed on even when it is false, together with the message
  // that explains it, so the generator handles both outcomes.
  return gen.GenererAutoOuMessage(prepare, SaisieAnaAuto, message);
}

TEditionTableau EditionProvisionsRTT() {
  const TColonnesPaie c = ColonnesPaie();
  TEditionTableau e;
  e.Titre = "Provisions pour RTT et repos compensateurs";
  e.Paysage = true;
  e.Cabinet = RaisonSocialeCabinet();
  e.Dossier = Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str());
  e.Pied = RaisonSocialeCabinet();
  e.PiedDateHeure = true;
  e.Colonnes = {{"Nom", 26, false},
                {"Prénom", 26, false},
                {"Salaire", 22, true},
                {"Droits", 16, true},
                {"Mt. provision " + DateToStr(DateRevision()), 24, true},
                {"Pourcentage CS", 20, true},
                {"Charges sociales", 22, true},
                {"Pourcentage CF", 20, true},
                {"Charges fiscales", 22, true},
                {"Montant charges", 22, true},
                {"Total provision", 22, true},
                {"Mt. provision " + DateToStr(c.DatePrecedente), 24, true}};
  const double gcs = TauxGlobalRTT(true), gcf = TauxGlobalRTT(false);
  // One query reads two sets of columns: "%0:s" takes the current suffix and "%1:s" the previous
  // one, used only for the comparison amount in the last column.
  auto q = KELBdd::CreerRequete(Rev, AvecSuffixes("SELECT RTTCOMP_NOM_SAL, RTTCOMP_PRENOM_SAL, RTTCOMP_SALAIRE%0:s AS SAL, RTTCOMP_SALAIRE_BASE%0:s AS BASE, "
                                                  "RTTCOMP_DROITS_RTT%0:s AS RTT, RTTCOMP_DROITS_COMP%0:s AS RC, RTTCOMP_TAUX_CS%0:s AS CS, "
                                                  "RTTCOMP_TAUX_CF%0:s AS CF, RTTCOMP_SALAIRE_BASE%1:s AS PREC FROM RTTCOMP_SAL "
                                                  "ORDER BY RTTCOMP_NOM_SAL, RTTCOMP_PRENOM_SAL, RTTCOMP_CODE_SAL",
                                                  c.SufEnCours, c.SufPrecedent));
  std::array<Currency, 7> totaux{};
  for (; !q->Eof(); q->Next()) {
    const double tcs = TauxPaie(MontantPaie(*q, "CS").EnDouble(), gcs), tcf = TauxPaie(MontantPaie(*q, "CF").EnDouble(), gcf);
    const Currency sal = MontantPaie(*q, "SAL"), base = MontantPaie(*q, "BASE"), prec = MontantPaie(*q, "PREC");
    const Currency mcs = ChargePaie(base, tcs), mcf = ChargePaie(base, tcf);
    // The twelve cells must follow the order of e.Colonnes. The droits cell is the sum of RTT and
    // compensatory days, as used for the provision.
    e.Lignes.push_back({TextePaie(*q, "RTTCOMP_NOM_SAL"), TextePaie(*q, "RTTCOMP_PRENOM_SAL"), MontantEdition(sal),
                        MontantEdition(MontantPaie(*q, "RTT") + MontantPaie(*q, "RC")), MontantEdition(base), TauxEdition(tcs), MontantEdition(mcs),
                        TauxEdition(tcf), MontantEdition(mcf), MontantEdition(mcs + mcf), MontantEdition(base + mcs + mcf), MontantEdition(prec)});
    // The seven summed amounts are salary, provision, social charges, tax charges, both charges,
    // provision with charges, and previous provision. The totals row below picks them by index, so
    // the two orders must change together.
    const std::array<Currency, 7> v{sal, base, mcs, mcf, mcs + mcf, base + mcs + mcf, prec};
    for (size_t i = 0; i < v.size(); ++i) totaux[i] += v[i];
  }
  // Days and rates have no total; their cells stay empty so that each sum remains under its own
  // column.
  e.Totaux = {"Total ", "", MontantEdition(totaux[0]), "", MontantEdition(totaux[1]), "", MontantEdition(totaux[2]), "",
              MontantEdition(totaux[3]), MontantEdition(totaux[4]), MontantEdition(totaux[5]), MontantEdition(totaux[6])};
  return e;
}

}  // namespace kel
