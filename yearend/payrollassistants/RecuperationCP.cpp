// The payroll recoveries of the paid-leave and compensatory-rest provisions (see ProvisionsCP.h, ProvisionsRTT.h).
#include <exception>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/payroll/CongesPaie.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/LienPaie.h"
#include "yearend/payroll/PeriodesDePaie.h"
#include "yearend/payrollassistants/ColonnesPaie.h"
#include "yearend/payrollassistants/ProvisionsCP.h"
#include "yearend/payrollassistants/ProvisionsRTT.h"
#include "yearend/payrollassistants/RemunerationsAPayer.h"

namespace kel {

namespace {

// Brings payroll figures into the accounting dossier for paid leave, compensatory rest and a third
// recovery based on REM_CATEG. Each recovery opens the payroll dossier under a guard object, fills
// a temporary work table with employees and calculated values, then copies the result into the
// accounting tables. The work tables are told apart by a number, 1, 2 or 3, which must be the same
// when naming, creating and calculating them. When the guard goes out of scope, it closes the
// payroll bases and returns to the accounting dossier. Refusals and empty results are mostly shown
// to the user in a message, not thrown.
constexpr const char* RevCP = "DB_D_REVISION";
const KELValSQL& JetCP() { return KELValSQLJet::Instance(); }
std::string NombreCP(Currency V) { return KELValSQL::Double(V.EnDouble()); }
double ValeurCP(TKELQuery& Q, const char* Champ) { return MontantPaie(Q, Champ).EnDouble(); }

// The payroll bases closed and the accounting dossier the current one again, whatever happens.
class TDossierPaieOuvert {
public:
  // The accounting code is saved before any switch, since InitialiserDossier changes the current
  // dossier. When payroll and accounting share one code nothing is switched, and the destructor
  // then has nothing to switch back.
  explicit TDossierPaieOuvert(const std::string& CodePaie) : FCodeCompta(DataModuleBDDCommun().EnregDossier().DOS_CODE) {
    if (CodePaie != FCodeCompta) {
      DataModuleBDDCommun().InitialiserDossier(CodePaie, false);
      FBascule = true;
    }
  }
  // Runs on early returns and exceptions too. The payroll dossier is closed before the commons,
  // and the accounting dossier comes back last. Exceptions are caught because one leaving a
  // destructor would end the program.
  ~TDossierPaieOuvert() {
    try {
      DataModuleBDDPaie().FermerDossier();
      DataModuleBDDPaie().FermerCommun();
      if (FBascule) DataModuleBDDCommun().InitialiserDossier(FCodeCompta, false);
    } catch (...) {
    }
  }
  // A copy would close the payroll bases and switch the dossier a second time, so copying is ruled
  // out.
  TDossierPaieOuvert(const TDossierPaieOuvert&) = delete;
  TDossierPaieOuvert& operator=(const TDossierPaieOuvert&) = delete;

private:
  std::string FCodeCompta;
  bool FBascule = false;
};

// Opens the payroll commons and the payroll dossier's base of the year; the reason it did not open, else empty.
std::string OuvrirPaie(const std::string& Code, int32_t Annee, TAttente* Attente) {
  // Closing first drops whatever payroll dossier or year was still open. The year travels through
  // FMillesime, set before OuvrirDossier, which receives only the code. Exceptions become the
  // returned text, so callers test a single string.
  TDataModuleBDDPaie& paie = DataModuleBDDPaie();
  try {
    paie.FermerDossier();
    paie.FermerCommun();
    paie.OuvrirCommun(Attente);
    paie.FMillesime = Annee;
    if (!paie.OuvrirDossier(Code, true, false)) return "Impossible d'ouvrir le dossier !";
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

}  // namespace

// Copies work table 1 into the current set of PROVCP_SAL, one row per employee. The method decides
// which columns hold days and values, and must be the one the work table was created with; the
// mode decides whether a salary is stored. An empty table changes nothing.
void IntegrerRecuperationCP(TMethodeRecup Methode, TRecupMts Mode, bool TauxGlobal, TAttente* Attente) {
  const std::string s = ColonnesPaie().SufEnCours;
  auto q = KELBdd::CreerRequete("DB_TEMP", "SELECT * FROM " + TableTravailCP(1));
  if (q->Eof()) return;
  // Progress is shown only in provision mode and only when the caller has a wait window; Attente
  // is not used otherwise.
  const bool suivi = Attente != nullptr && Mode == TRecupMts::tProvision;
  if (suivi) Attente->SetTitre("Récupération provisions et charges");
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  bool tauxGlobauxEffaces = false;
  for (; !q->Eof(); q->Next()) {
    const std::string code = TextePaie(*q, "SAL_CODE");
    double jours = 0, salaire = 0, provision = 0;
    if (Methode == TMethodeRecup::tAncienneMethode) {
      const double jpec = ValeurCP(*q, "TMP_JPEC"), jpp = ValeurCP(*q, "TMP_JPP");
      jours = jpec + jpp;
      if (Mode == TRecupMts::tProvision) {
        // Each group of days has its own value: 20 days at 100 and 5 days at 90 give 2000 + 450 =
        // 2450. The salary stays 0 in this mode and is written as such.
        provision = jpec * ValeurCP(*q, "TMP_PJ_PEC") + jpp * ValeurCP(*q, "TMP_PJ_PP");
      } else {
        salaire = ValeurCP(*q, "TMP_BASEPEC");
        // In salary mode one value covers all the days: with the same 25 days at 100 the provision
        // is 2500.
        provision = ValeurCP(*q, "TMP_PJ_PEC") * jours;
      }
    } else {
      // Each of the three balances is days acquired less days taken. With 25 - 5, 10 - 8 and 3 -
      // 3, the balances are 20, 2 and 0, so 22 days. A negative balance lowers both the days and
      // the provision.
      const double enCours = ValeurCP(*q, "TMP_JOURS_ACQ_ENCOURS") - ValeurCP(*q, "TMP_JOURS_PRIS_ENCOURS");
      const double n = ValeurCP(*q, "TMP_JOURS_ACQ_N") - ValeurCP(*q, "TMP_JOURS_PRIS_N");
      const double nm1 = ValeurCP(*q, "TMP_JOURS_ACQ_NM1") - ValeurCP(*q, "TMP_JOURS_PRIS_NM1");
      jours = enCours + (n + nm1);
      if (Mode == TRecupMts::tProvision) {
        // Each balance is multiplied by the day cost of its own period, while salary mode below
        // applies the current period's cost to the whole.
        provision = enCours * ValeurCP(*q, "TMP_COUT_JOURS_ENCOURS") + n * ValeurCP(*q, "TMP_COUT_JOURS_N") + nm1 * ValeurCP(*q, "TMP_COUT_JOURS_NM1");
      } else {
        salaire = ValeurCP(*q, "TMP_BASE_SAL");
        provision = jours * ValeurCP(*q, "TMP_COUT_JOURS_ENCOURS");
      }
    }
    // With a global rate the employee rates are written as 0 and the payroll's own percentages are
    // left for RecupChargesGlobalesCP, which reads them from the work table.
    const Currency cs = TauxGlobal ? Currency() : MontantPaie(*q, "TMP_PCT_CS"), cf = TauxGlobal ? Currency() : MontantPaie(*q, "TMP_PCT_CF");
    // With individual rates the old global rates are cleared, once and on the first row, so that
    // they do not stay beside the recovered ones.
    if (!TauxGlobal && !tauxGlobauxEffaces) {
      EcrireTauxGlobauxCP(0, 0);
      tauxGlobauxEffaces = true;
    }
    // PROVCP_TX_PERS is set only when the row is created. The UPDATE below leaves it out, so an
    // employee already known keeps the value he had.
    if (KELBdd::CompterNbEnregRequete(RevCP, "SELECT PROVCP_CODE_SAL FROM PROVCP_SAL WHERE PROVCP_CODE_SAL = " + JetCP().Texte(code)) == 0)
      KELBdd::ExecuterSQL(RevCP, Format("INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_TX_PERS) VALUES (%s, %s)", JetCP().Texte(code).c_str(),
                                        JetCP().Booleen(false).c_str()));
    // Format reduces the doubled percent signs to "%0:s", which AvecSuffixes then replaces with
    // the suffix of the current set.
    KELBdd::ExecuterSQL(RevCP, AvecSuffixes(Format("UPDATE PROVCP_SAL SET PROVCP_NOM_SAL = %s, PROVCP_PRENOM_SAL = %s, PROVCP_DROITS%%0:s = %s, "
                                                   "PROVCP_SALAIRE%%0:s = %s, PROVCP_PROV%%0:s = %s, PROVCP_TAUX_CS%%0:s = %s, "
                                                   "PROVCP_TAUX_CF%%0:s = %s WHERE PROVCP_CODE_SAL = %s",
                                                   JetCP().Texte(TextePaie(*q, "TMP_NOM")).c_str(), JetCP().Texte(TextePaie(*q, "TMP_PRENOM")).c_str(),
                                                   NombreCP(Currency::DepuisDouble(jours)).c_str(), NombreCP(Currency::DepuisDouble(salaire)).c_str(),
                                                   NombreCP(Currency::DepuisDouble(provision)).c_str(), NombreCP(cs).c_str(), NombreCP(cf).c_str(),
                                                   JetCP().Texte(code).c_str()),
                                            s));
    if (suivi) Attente->SetTexte("Salarié \"" + TextePaie(*q, "TMP_NOM") + " " + TextePaie(*q, "TMP_PRENOM") + "\" (" + code + ")");
  }
  q.reset();
  bloc.Terminer();
}

// Stores the plain means of the work table's percentages as global rates: 42 and 48 give 45,
// whatever the provisions. It needs the work table still filled, so it must run before that table
// is created again.
void RecupChargesGlobalesCP() {
  auto q = KELBdd::CreerRequete("DB_TEMP", "SELECT TMP_PCT_CS, TMP_PCT_CF FROM " + TableTravailCP(1));
  Currency cs, cf;
  int32_t n = 0;
  for (; !q->Eof(); q->Next(), ++n) {
    cs += MontantPaie(*q, "TMP_PCT_CS");
    cf += MontantPaie(*q, "TMP_PCT_CF");
  }
  // Avoids a division by zero and leaves the stored rates as they are.
  if (n == 0) return;
  EcrireTauxGlobauxCP(Currency::DepuisDouble(cs.EnDouble() / n).EnDouble(), Currency::DepuisDouble(cf.EnDouble() / n).EnDouble());
}

void RecupererPaieCP(const TChoixRecupCP& Choix, TAttente* Attente) {
  const std::string code = CodeDossierPaie();
  int32_t y = 0, m = 0, j = 0;
  DecodeDate(Choix.Date, y, m, j);
  int32_t annee = y;
  // The payroll file of the date's year is preferred and the next year's is the fallback. Both are
  // looked for before the guard exists, so a missing file ends the call without switching
  // dossiers.
  if (!KELFichier::Existe(FichierPaieDossier(code, y))) {
    if (!KELFichier::Existe(FichierPaieDossier(code, y + 1))) {
      KelMessageDlg::Afficher(Format("Il n'existe aucune donnée de paie pour le dossier %s (millésimes %d et %d)", code.c_str(), y, y + 1),
                              mtInformation, mbOKSeul);
      return;
    }
    annee = y + 1;
  }
  if (Attente != nullptr) {
    Attente->SetTitre("Verification des données");
    Attente->SetTexte("Ouverture du dossier de paie");
  }
  {
    // The inner block sets how long the payroll stays open; code placed after it would run on the
    // accounting dossier again.
    TDossierPaieOuvert ouvert(code);
    TDataModuleBDDPaie& paie = DataModuleBDDPaie();
    // A payroll dossier that does not open is said (with the reason when the opening gave one), not passed
    // over in silence.
    const std::string refus = OuvrirPaie(code, annee, Attente);
    if (!refus.empty()) {
      KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    } else {
      // When only the next year's file exists and its payroll is shifted, December of year y is
      // the first period of y + 1. A date in December 2023 is then read as month 1 of 2024. The
      // test comes after the opening, since it asks about the year just opened.
      if (annee != y && TPeriodesDePaie::PaieDecalee(annee) && m == 12) m = 1;
      const TPerRefCP per = PeriodesReferenceCP(m, annee);
      if (KELBdd::CreerRequete(paie.DatabaseD_PAIE(), "SELECT ETA_CODE FROM ETABLISSEMENT")->Eof()) {
        KelMessageDlg::Afficher(Format("Il n'existe aucun établissement pour le dossier %s (millésimes %d et %d)", code.c_str(), y, y + 1),
                                mtInformation, mbOKSeul);
      } else {
        // The method is read once and passed to each step, because the creation, the loading, the
        // calculation and the final copy must agree on the work table's columns.
        const TMethodeRecup methode = NouvelleMethodeCP() ? TMethodeRecup::tNouvelleMethode : TMethodeRecup::tAncienneMethode;
        const std::string table = TableTravailCP(1);
        CreerTablesTravailCP(methode, 1);
        const bool periodes = PeriodesReferenceRenseignees(per);
        // When the reference periods are not filled in, loading is skipped and the new table stays
        // empty, which leads to the same message as a payroll without employees.
        if (periodes) ChargerSalariesPeriode(table, per.PF_PEC, per.MF_PEC, methode, "zzzz", "", "zzzzzz", "", Attente);
        if (KELBdd::CompterNbEnregTable("DB_TEMP", table) == 0) {
          KelMessageDlg::Afficher("Aucune récupération possible à partir du \"" + DateToStr(Choix.Date) + "\"", mtInformation, mbOKSeul);
        } else {
          bool calcule = periodes;
          if (periodes && Choix.Mode == TRecupMts::tSalaire) {
            // Compared as payroll periods, a shifted year's December falling in the next year's first period.
            const int32_t date = MillesimePaieDate(Choix.Date) * 100 + PeriodePaieDate(Choix.Date);
            // Year x 100 + period puts the periods in order across years: 202312 comes before
            // 202401. Both limits are accepted, from the start of the PP period to the end of the
            // PEC period.
            if (date < per.MD_PP * 100 + per.PD_PP || date > per.MF_PEC * 100 + per.PF_PEC) {
              KelMessageDlg::Afficher("La date \"" + DateToStr(Choix.Date) + "\" ne peut être prise en compte \r\n" +
                                          " elle ne rentre pas dans les périodes de cumul de congés payés\r\n(de début " +
                                          NomMoisPeriodePaie(per.PD_PP) + "/" + std::to_string(per.MD_PP) + " à fin " +
                                          NomMoisPeriodePaie(per.PF_PEC) + "/" + std::to_string(per.MF_PEC) + ")",
                                      mtInformation, mbOKSeul);
              calcule = false;
            }
          }
          if (calcule) {
            // The date is passed on only in salary mode; provision mode sends 0.
            CalculerSalaires(code, table, 1, Choix.Mode == TRecupMts::tSalaire ? Choix.Date : 0, Choix.Mode, methode, per, "zzzz", "", "zzzzzz",
                             Attente);
            // Both removals act on the work table, so they must come before the copy. The rows
            // they drop count neither in PROVCP_SAL nor in the mean rates.
            SupprimerSalariesSansCP(table, methode, 0);
            SupprimerActivitesHorsGestionCP(table);
            // Overwriting waits until the checks have passed and the calculation is done, so a
            // refused date or an empty payroll leaves the existing employees in place.
            if (Choix.Ecraser) EcraserSalariesPaieCP();
            IntegrerRecuperationCP(methode, Choix.Mode, Choix.TauxGlobal, Attente);
            // Runs after the copy, which has written employee rates of 0 in this case; the means
            // of the remaining rows become the global rates.
            if (Choix.TauxGlobal) RecupChargesGlobalesCP();
            SupprimerSalariesSortis(per.PF_PEC, per.MF_PEC);
          }
        }
      }
    }
  }
}

void RecupererPaieRTT(TAttente* Attente) {
  // The payroll code is read while the accounting dossier is still the current one, before the
  // guard switches.
  const std::string code = CodeDossierPaie();
  int32_t y = 0, m = 0, j = 0;
  DecodeDate(DateRevision(), y, m, j);
  // No file check is made here, as the caller has already found the payroll base. The guard lives
  // to the end of the function, so the payroll stays open while the rows are written and the last
  // message is shown.
  TDossierPaieOuvert ouvert(code);
  const std::string refus = OuvrirPaie(code, y, Attente);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return;
  }
  const TPerRefCP per = PeriodesReferenceCP(m, y);
  const TMethodeRecup methode = NouvelleMethodeCP() ? TMethodeRecup::tNouvelleMethode : TMethodeRecup::tAncienneMethode;
  const std::string table = TableTravailCP(2);
  CreerTablesTravailCP(methode, 2);
  // The date is always the revision date and the mode always provision, so no check against the
  // leave periods is needed as in the paid-leave recovery.
  if (PeriodesReferenceRenseignees(per)) {
    ChargerSalariesPeriode(table, per.PF_PEC, per.MF_PEC, methode, "zzzz", "", "zzzzzz", "");
    if (KELBdd::CompterNbEnregTable("DB_TEMP", table) > 0)
      CalculerSalaires(code, table, 2, DateRevision(), TRecupMts::tProvision, methode, per, "zzzz", "", "zzzzzz");
  }
  // Called even when nothing was loaded: it returns false for an empty table, so missing periods
  // and missing employees end in one message.
  if (!IntegrerRecuperationRTT(methode))
    KelMessageDlg::Afficher("Aucune récupération possible à partir du \"" + DateToStr(DateRevision()) + "\"", mtInformation, mbOKSeul);
}

TRecupPaieRAP RecupererPaieRAP(TAttente* Attente) {
  // Without a category the recovery stops before the payroll is touched.
  if (KELBdd::CompterNbEnregTable(RevCP, "REM_CATEG") == 0) {
    KelMessageDlg::Afficher("Vous devez renseigner au moins une catégorie !", mtWarning, mbOKSeul);
    return rpSansCategorie;
  }
  const std::string code = CodeDossierPaie();
  int32_t y = 0, m = 0, j = 0;
  DecodeDate(DateRevision(), y, m, j);
  // No message here, unlike the other refusals; the returned value tells the caller that the year
  // has no payroll base.
  if (!KELFichier::Existe(FichierPaieDossier(code, y))) return rpSansBasePaie;
  // Declared outside the block so that the outcome outlives the guard: the payroll is closed and
  // the accounting dossier restored before the result is reported.
  bool trouve = false;
  {
    TDossierPaieOuvert ouvert(code);
    // A payroll that does not open is said, as for the paid-leave provision, not passed over in silence.
    const std::string refus = OuvrirPaie(code, y, Attente);
    if (!refus.empty()) {
      KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
      // The return leaves the guard's block, so the bases are closed and the dossier switched back
      // here too.
      return rpRefusee;
    }
    const TPerRefCP per = PeriodesReferenceCP(m, y);
    const TMethodeRecup methode = NouvelleMethodeCP() ? TMethodeRecup::tNouvelleMethode : TMethodeRecup::tAncienneMethode;
    const std::string table = TableTravailCP(3);
    CreerTablesTravailCP(methode, 3);
    if (PeriodesReferenceRenseignees(per)) {
      ChargerSalariesPeriode(table, per.PF_PEC, per.MF_PEC, methode, "zzzz", "", "zzzzzz", "");
      if (KELBdd::CompterNbEnregTable("DB_TEMP", table) > 0)
        CalculerSalaires(code, table, 3, 0, TRecupMts::tProvision, methode, per, "zzzz", "", "zzzzzz");
    }
    trouve = IntegrerRecuperationRAP();
  }
  if (trouve) return rpFaite;
  KelMessageDlg::Afficher("Aucune récupération possible à partir du \"" + DateToStr(DateRevision()) + "\"", mtInformation, mbOKSeul);
  return rpAucune;
}

}  // namespace kel
