// The salary-tax declarations on each store: the calendar of the periods and due dates, the ledger's rows and the
// box stores, and the instalment 2501 (generation, form, declared amount, deletion). The page layout is a small
// "2501_P1.VRE" of the test's statements folder whose fields are keyed by "#" codes; a 50 % turnover ratio keeps
// the dossier liable unless a case lowers it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/payrolltax/salarytax/DatamoduleTS.h"
#include "yearend/payrolltax/salarytax/DeclarationsTS.h"
#include "yearend/payrolltax/salarytax/Formulaire2501.h"
#include "yearend/payrolltax/salarytax/Formulaire2502.h"
#include "yearend/payrolltax/salarytax/EcrituresTS.h"
#include "yearend/payrolltax/salarytax/DetailCalculTS.h"
#include "yearend/payrolltax/salarytax/EditionsTS.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "dossier/context/ComptesDossier.h"

namespace kel {
namespace {

// Expected amounts are written as plain numbers and compared as Currency.
Currency Mt(double M) { return Currency::DepuisDouble(M); }
// The day/month/year text of a date; in that form a due date also serves as the prefix of a form's
// box codes.
std::string Txt(TDateTime T) { return TexteDateTS(T); }

// Each test starts from emptied salary-tax tables, one establishment E1, one employee S1 and one
// establishment-year T1 of 2024, with a monthly rhythm. Salaries, ledger rows and boxes are added
// by the test itself. The statements folder, the exercise end and the dialog's answers are shared
// by the whole program, so SetUp replaces them and TearDown puts them back.
class DeclarationsTS : public TDossierOuvertMagasinTest {
protected:
  DeclarationsTS() : TDossierOuvertMagasinTest({aCompta, aORI}), FRepertoire(ParametrageCommun().RepEtat) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Without an open dossier there is nothing to prepare; each test then stops on its own
    // ASSERT_TRUE(Ouvert()).
    if (!Ouvert()) return;
    // Kept before any call to Arret, which overwrites the exercise end held in memory.
    FFin = DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0;
    // Questions are answered OK without a window, and their texts are kept in Messages for the
    // tests to read.
    Dialogue = test::RepondreAuxQuestions(mrOk);
    // From here on the page layouts are read from the test's own folder.
    ParametrageCommun().RepEtat = Chemin("etats");
    int a = 0, m = 0, j = 0;
    DecodeDate(Now(), a, m, j);
    // The layout goes in the folder of the current year, read from the clock. Codes starting with
    // "#" get a due date in front when the boxes are created; SECTEUR and NUM_TEL have none and
    // are shared by all the instalments.
    Page(std::to_string(a), "2501_P1", {"TS_VALEUR;#_MT_TAXE_DUE", "TS_VALEUR;#_REPORT", "TS_VALEUR;#_REPORT_CI", "TS_TEXTE;#_PER1",
                                        "TS_TEXTE;#_PDE_TAXE", "TS_TEXTE;#_DATE_RENVOIT", "TS_TEXTE;SECTEUR", "TS_TEXTE;NUM_TEL"});
    // Two tables bear the name TS_PARAM: this one holds the yearly scale in the cabinet's
    // database, the one emptied in the loop holds the dossier's settings.
    Cab("DELETE FROM TS_PARAM");
    for (const char* t : {"TS_PARAM", "TS_TAXE_SALARIE", "TS_SALARIE", "TS_TAXE_ETABLISSEMENT", "TS_ETABLISSEMENT", "TS_TAXE_DOSSIER",
                          "TS_2501", "TS_2502"})
      Rev(Format("DELETE FROM %s", t));
    Parametres(2024);
    Reglages(0);
    Arret(0, FFin);
    Rev("INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB) VALUES ('E1', 'Etab')");
    Rev("INSERT INTO TS_SALARIE (TSS_SAL_CODE, TSS_SAL_NOM) VALUES ('S1', 'Nom')");
    // 500 out of 1000 gives the 50 % ratio. Sector '0' is the one read back through Sect1.
    Rev("INSERT INTO TS_TAXE_ETABLISSEMENT (TTE_CODE, TSE_ETA_CODE, TTE_ANNEE, TTE_SECTEUR, TTE_CA_NM1, TTE_CA_NON_ASSUJETTI_NM1) "
        "VALUES ('T1', 'E1', 2024, '0', '1000', '500')");
  }
  void TearDown() override {
    // SetUp changed nothing shared when the dossier wasn't open, so there is nothing to restore
    // then.
    if (Ouvert()) {
      Arret(0, FFin);
      ParametrageCommun().RepEtat = FRepertoire;
    }
    KelMessageDlg::DefinirDialogue(nullptr);
    // Called last, as restoring the exercise end above still writes to the open dossier.
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static void Cab(const std::string& Sql) { KELBdd::ExecuterSQL("DB_C_REVISION", Sql); }
  static std::string Lignes(const std::string& Sql, const std::string& Alias = "DB_D_REVISION") {
    // Joins the rows with ";" so that a whole result is compared as one text. No row gives an
    // empty text.
    std::string r;
    for (const std::string& l : LignesRequete(Sql, Alias)) r += (r.empty() ? "" : ";") + l;
    return r;
  }
  static void Page(const std::string& Annee, const std::string& Nom, const std::vector<std::string>& Codes) {
    // A page is two files with the same base name: the ".vre", here only a few letters, and the
    // ".idx", with one TCRUBRIQUE line for each code. Both are written in binary so that the line
    // ends stay as given.
    const std::string base = ParametrageCommun().RepEtat + "/" + Annee + "/" + Nom;
    std::filesystem::create_directories(std::filesystem::path(base).parent_path());
    std::ofstream(base + ".vre", std::ios::binary) << "VRE";
    std::string index;
    for (const std::string& c : Codes) index += "TCRUBRIQUE=" + c + "\r\n";
    std::ofstream(base + ".idx", std::ios::binary) << index;
  }
  static void Parametres(int Annee) {
    // Rates go in as numbers, the bounds and thresholds as text. There is no third slice, which
    // the 2024 scale doesn't need.
    std::string colonnes = "TS_PARAM_ANNEE, TS_PARAM_TAUX_NORMAL, TS_PARAM_TAUX_1, TS_PARAM_TAUX_2, TS_PARAM_TAUX_3, TS_PARAM_TAUX_SPEC_1, TS_PARAM_TAUX_SPEC_2";
    std::string valeurs = Format("%d, 4.25, 4.25, 9.35, 13.6, 5, 2.55", Annee);
    const std::pair<const char*, const char*> v[] = {
        {"TS_PARAM_TRANCHE_1_ANNUEL", "8000"}, {"TS_PARAM_TRANCHE_2_ANNUEL", "16000"}, {"TS_PARAM_TRANCHE_1_TRIM", "2000"},
        {"TS_PARAM_TRANCHE_2_TRIM", "4000"},   {"TS_PARAM_TRANCHE_1_MENS", "700"},     {"TS_PARAM_TRANCHE_2_MENS", "1400"},
        {"TS_PARAM_DECOTE_BAS_ANNUEL", "1200"}, {"TS_PARAM_DECOTE_HAUT_ANNUEL", "2040"}, {"TS_PARAM_DECOTE_BAS_TRIM", "300"},
        {"TS_PARAM_DECOTE_HAUT_TRIM", "510"},   {"TS_PARAM_DECOTE_BAS_MENS", "100"},   {"TS_PARAM_DECOTE_HAUT_MENS", "170"},
        {"TS_PARAM_FRANCHISE", "1200"},        {"TS_PARAM_ABATTEMENT", "20000"}};
    for (const auto& [c, x] : v) {
      colonnes += std::string(", ") + c;
      valeurs += std::string(", '") + x + "'";
    }
    // The softened percentage is three times p: 10 gives 30 and 20 gives 60. The ratio of 50 % is
    // outside this range and stays 50.
    for (int p = 10; p <= 20; ++p) {
      colonnes += Format(", TS_PARAM_POURCENT_%d", p);
      valeurs += Format(", '%d'", 3 * p);
    }
    Cab("INSERT INTO TS_PARAM (" + colonnes + ") VALUES (" + valeurs + ")");
  }
  static void Reglages(int Rythme) {
    // The settings are a single row of year 0, replaced at each call so that a test can change the
    // rhythm midway: 0 monthly, 1 quarterly.
    Rev("DELETE FROM TS_PARAM");
    Rev(Format("INSERT INTO TS_PARAM (TS_PARAM_ANNEE, TS_PARAM_RYTHME_DECL) VALUES (0, '%d')", Rythme));
  }
  // The dossier's end of activity and exercise end.
  static void Arret(int Arret, TDateTime Fin) {
    // The kind of stop is written in the table, while the end date is changed only in the record
    // held in memory. Both calls are needed to set up a case.
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("UPDATE DOSSIER SET DOS_ARRET_ACTIVITE = %d WHERE CAB_CODE = '%s' AND DOS_CODE = '%s'", Arret,
                                              CodeCabinetEnCours(), CodeDossierEnCours()));
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = Fin;
  }
  static void Salaire(int Mois, const std::string& Montant) {
    // Static, so each row has its own TTS_CODE and several salaries can be given for the same
    // month and employee.
    static int code = 0;
    Rev(Format("INSERT INTO TS_TAXE_SALARIE (TTS_CODE, TSS_SAL_CODE, TTE_CODE, TTS_HIST_SAL_MOIS, TTS_HIST_SAL_SALAIRE) VALUES ('%d', 'S1', 'T1', %d, '%s')",
               ++code, Mois, Montant));
  }
  static void Ligne(int Annee, int Mois, double Nette = 0) {
    // Puts a period in the ledger without going through the form, so no box exists for it. The due
    // date comes from the same rule as in the program.
    Rev(Format("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS, TTD_TAXE_NETTE_DUE, TTD_ECHEANCE) VALUES (%d, %d, %s, %s)", Annee,
               Mois, KELValSQL::Monnaie(Mt(Nette)), KELValSQLJet::Instance().LaDate(EcheanceMoisTS(Annee, Mois))));
  }
  static void Boite(const std::string& Table, const std::string& Code, double Valeur) {
    // The table's name also gives its key column: TS_2501 has TS_2501_CODE.
    Rev(Format("INSERT INTO %s (%s_CODE, TS_VALEUR) VALUES ('%s', %s)", Table, Table, Code, KELValSQL::Monnaie(Mt(Valeur))));
  }
  // Generates the chosen period of the declarations as the window does, then shows its form.
  bool Generer(TDeclarationsTS& Decl, int Index) {
    // Set before the form is built on Decl, because the chosen index tells Declarer which period
    // to compute.
    Decl.IndexPeriode = Index;
    TDatamoduleTS module;
    TFormulaire2501 f(module, Decl);
    TRetourTaxeNetteDue r;
    bool editer = false;
    // False means the user cancelled or the declaration was refused.
    if (!f.Declarer(r, editer)) return false;
    // A declaration can succeed without a form to show, as for a dossier that isn't liable; the
    // boxes are then neither prepared nor finished.
    if (editer) f.TerminerDeclaration2501(f.PreparerDeclaration2501(r));
    return true;
  }

  // The year whose folder holds the layouts, the same one SetUp reads from the clock.
  static int MillesimeCourant() {
    int a = 0, m = 0, j = 0;
    DecodeDate(Now(), a, m, j);
    return a;
  }

  // The shared values as they were before the test, for TearDown.
  std::string FRepertoire;
  TDateTime FFin = 0;
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_P(DeclarationsTS, PeriodesDeChaqueRythme) {
  ASSERT_TRUE(Ouvert());
  struct TCas { TRythmeDeclaration Rythme; std::vector<int> Mois; const char* Libelle; };
  // The periods are named by their last month, so the annual rhythm has the single period 12.
  const TCas cas[] = {{rdMensuelle, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "mensuelle"},
                      {rdTrimestrielle, {3, 6, 9, 12}, "trimestrielle"},
                      {rdAnnuelle, {12}, "annuelle"}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Libelle);
    TDeclarationsTS d(2024, c.Rythme);
    EXPECT_EQ(d.LibelleRythme(), std::string("Paramètres actuellement en périodicité ") + c.Libelle);
    ASSERT_EQ(d.Periodes().size(), c.Mois.size());
    // With nothing chosen, the annual rhythm still answers December, its only period; the others
    // answer 0.
    d.IndexPeriode = -1;
    EXPECT_EQ(d.PeriodeSelectionnee(), c.Rythme == rdAnnuelle ? 12 : 0);
    int regularisations = 0;
    for (size_t i = 0; i < c.Mois.size(); ++i) {
      d.IndexPeriode = static_cast<int>(i);
      EXPECT_EQ(d.PeriodeSelectionnee(), c.Mois[i]);
      // The annual period has index 11 here although its list has a single entry. For the others
      // the index is the place in the list: month 9 of the quarterly rhythm gives 2.
      EXPECT_EQ(TDeclarationsTS::QueryToIndex(c.Rythme, c.Mois[i]), c.Rythme == rdAnnuelle ? 11 : static_cast<int>(i));
      // Adds 1 for each period seen as the regularisation.
      regularisations += d.EstRegularisation();
    }
    // Every rhythm's last period alone is the regularisation.
    EXPECT_EQ(regularisations, 1);
  }
  // A known text shows when the function leaves its output alone: May ends no quarter, and the
  // annual rhythm names no period even for month 12.
  std::string nom = "inchangé";
  TDeclarationsTS::IndexToPeriode(5, rdTrimestrielle, nom);
  EXPECT_EQ(nom, "inchangé");
  TDeclarationsTS::IndexToPeriode(12, rdAnnuelle, nom);
  EXPECT_EQ(nom, "inchangé");
  TDeclarationsTS::IndexToPeriode(9, rdTrimestrielle, nom);
  EXPECT_EQ(nom, "Troisième trimestre");
  TDeclarationsTS::IndexToPeriode(2, rdMensuelle, nom);
  EXPECT_EQ(nom, "Février");
  // The month has two digits. The entries inserted by the later tests carry a reference of this
  // exact form.
  EXPECT_EQ(ReferenceEcritureTS(2024, 3), "ORI_RTSA_2024_03");
}

TEST_P(DeclarationsTS, PositionApresLaDerniereDeclaration) {
  ASSERT_TRUE(Ouvert());
  TDeclarationsTS mensuel(2024, rdMensuelle), trimestriel(2024, rdTrimestrielle);
  // No declaration in the ledger: the first period is offered.
  mensuel.PositionDerniereDeclaration();
  EXPECT_EQ(mensuel.PeriodeSelectionnee(), 1);
  Ligne(2023, 12);  // another year counts for nothing
  Ligne(2024, 5);
  // May lies in the second quarter, which therefore counts as done: the next quarterly period is
  // September, not June.
  trimestriel.PositionDerniereDeclaration();
  EXPECT_EQ(trimestriel.PeriodeSelectionnee(), 9);
  mensuel.PositionDerniereDeclaration();
  EXPECT_EQ(mensuel.PeriodeSelectionnee(), 6);
  // Index 3 is April, which has May after it. Index 4 is May itself, and a declaration of the same
  // month isn't a later one.
  mensuel.IndexPeriode = 3;
  EXPECT_TRUE(mensuel.DeclarationsPosterieures());
  mensuel.IndexPeriode = 4;
  EXPECT_FALSE(mensuel.DeclarationsPosterieures());
  Ligne(2024, 12);
  // After December there is no further period, so the position stays on 12.
  mensuel.PositionDerniereDeclaration();
  EXPECT_EQ(mensuel.PeriodeSelectionnee(), 12);
}

TEST_P(DeclarationsTS, EcheancesEtFinsActivite) {
  ASSERT_TRUE(Ouvert());
  // Arret is the kind of stop, Fin the exercise end and Index the zero-based period, so index 9 is
  // October. Regularisation is the month expected to close the year.
  struct TCas { int Arret; TDateTime Fin; int Index; const char* Echeance; int Regularisation; };
  // Two of the dates worked out: six months after 20 October 2024 would be 20 April 2025, hence
  // the cap; 60 days after 10 March are the 21 days left in March, the 30 of April and 9 of May.
  const TCas cas[] = {
      {0, EncodeDate(2024, 12, 31), 11, "15/01/2025", 12},  // December: the next year's 15 January
      {0, EncodeDate(2024, 12, 31), 10, "15/12/2024", 12},
      {3, EncodeDate(2024, 10, 20), 9, "15/01/2025", 10},   // death: six months later is capped at 15 January
      {2, EncodeDate(2024, 3, 10), 2, "09/05/2024", 3},     // cessation: 60 days
      {1, EncodeDate(2024, 3, 10), 1, "15/03/2024", 3},     // another month than the end's keeps the 15th
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Echeance);
    Arret(c.Arret, c.Fin);
    TDeclarationsTS d(2024, rdMensuelle);
    d.IndexPeriode = c.Index;
    EXPECT_EQ(Txt(d.DateEcheance()), c.Echeance);
    EXPECT_EQ(d.MoisRegularisation(), c.Regularisation);
    // The 2502's date is compared only where the chosen period is the closing month, which leaves
    // out the second and the last case.
    if (c.Index + 1 == c.Regularisation) EXPECT_EQ(Txt(d.DateEcheance2502()), c.Echeance);
  }
  // Without a selected instalment, the regularisation's date outside its month is none; with one, its 15th.
  Arret(0, EncodeDate(2024, 12, 31));
  TDeclarationsTS d(2024, rdMensuelle);
  d.IndexPeriode = 3;
  // 0 stands for no date: April is not the closing month and no row is selected.
  EXPECT_EQ(d.DateEcheance2502(), 0);
  // A selected November row is enough to give a date, the 15th of the month after it.
  d.MoisSelectionne = 11;
  EXPECT_EQ(Txt(d.DateEcheance2502()), "15/12/2024");
}

TEST_P(DeclarationsTS, CessationEnJuin) {
  ASSERT_TRUE(Ouvert());
  // Activity ends on 30 June, so the year closes in June instead of December.
  Arret(2, EncodeDate(2024, 6, 30));
  // Each row's tax is its month number, so a sum tells which rows were counted.
  for (int m : {3, 6}) Ligne(2024, m, m);
  TDeclarationsTS d(2024, rdMensuelle);
  EXPECT_EQ(d.MoisRegularisation(), 6);
  const std::vector<TLigneDeclarationTS> acomptes = d.Acomptes();
  // June is the closing month and must not be listed again as an instalment.
  ASSERT_EQ(acomptes.size(), 1u);
  EXPECT_EQ(acomptes[0].Mois, 3);
  ASSERT_TRUE(d.Regularisation().has_value());
  EXPECT_EQ(d.Regularisation()->Mois, 6);
  d.IndexPeriode = 5;
  // Index 5 is June, the closing month.
  EXPECT_TRUE(d.EstRegularisation());
  // The June regularisation is outside the year's other sums.
  EXPECT_EQ(d.MiseAJourGrilleTaxeDossier2(2024, 6).TotalTaxeNetteDueCalc, Mt(3));
}

TEST_P(DeclarationsTS, CasesCreeesDepuisLaMiseEnPage) {
  ASSERT_TRUE(Ouvert());
  TDeclarationsTS d(2024, rdMensuelle);
  // The boxes are looked up by due date, so a period has a declaration as soon as boxes exist
  // under its date.
  EXPECT_FALSE(d.Declaration2501Existe("15/12/2024"));
  // The layout is named with a leading backslash and an upper-case extension, while Page wrote
  // "2501_P1.vre" under the year's folder; the boxes below show that it was found.
  d.CreerCodes2501("\\2501_P1.VRE", "15/12/2024");
  d.CreerCodes2501("\\2501_P1.VRE", "15/12/2024");  // a second run adds nothing
  EXPECT_TRUE(d.Declaration2501Existe("15/12/2024"));
  EXPECT_FALSE(d.Declaration2501Existe("15/11/2024"));
  // Six codes carry the due date and two stand alone, eight rows in all. The second creation must
  // not double the shared ones.
  EXPECT_EQ(Lignes("SELECT TS_2501_CODE FROM TS_2501 ORDER BY TS_2501_CODE"),
            "15/12/2024_DATE_RENVOIT;15/12/2024_MT_TAXE_DUE;15/12/2024_PDE_TAXE;15/12/2024_PER1;15/12/2024_REPORT;15/12/2024_REPORT_CI;"
            "NUM_TEL;SECTEUR");
  // Only an existing box takes a value. The two writes to an unknown code add no row, in either
  // table.
  EcrireValeurDeclaration("15/12/2024_MT_TAXE_DUE", "TS_VALEUR", "2501", "1234.5");
  EcrireValeurDeclaration("15/12/2024_INCONNUE", "TS_VALEUR", "2501", "99");
  EcrireValeurDeclaration("15/12/2024_INCONNUE", "TS_TEXTE", "2502", "x");
  EXPECT_EQ(ValeurBoiteTS("2501", "15/12/2024_MT_TAXE_DUE"), Mt(1234.5));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TS_2501"), "8");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TS_2502"), "0");
  // The longest code a form builds.
  const std::string longue = "15/01/2025_RP_DATE_SIGNATURE";
  // The code must be stored and read back whole: a key column shorter than 28 characters would cut
  // or refuse it.
  ASSERT_EQ(longue.size(), 28u);
  Boite("TS_2502", longue, 1);
  EXPECT_EQ(Lignes("SELECT TS_2502_CODE FROM TS_2502"), longue);
}

TEST_P(DeclarationsTS, ReportsDuPremierAcompte) {
  ASSERT_TRUE(Ouvert());
  // These are boxes of the previous year's regularisation, due on 15 January 2024: 40 of excess
  // tax and 7 of credit to carry into 2024.
  Boite("TS_2502", "15/01/2024_TAXE_REP", 40);
  Boite("TS_2502", "15/01/2024_CITS_REP", 7);
  Salaire(1, "3000");
  Salaire(2, "3000");
  Salaire(3, "3000");
  Salaire(4, "3000");
  struct TCas { int Rythme; TRythmeDeclaration R; int Index; const char* Prefixe; bool Reports; };
  // Each rhythm is tried on its first period, which takes the carries, and on its second, which
  // must not take them again.
  const TCas cas[] = {{0, rdMensuelle, 0, "15/02/2024", true}, {0, rdMensuelle, 1, "15/03/2024", false},
                      {1, rdTrimestrielle, 0, "15/04/2024", true}, {1, rdTrimestrielle, 1, "15/07/2024", false}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Prefixe);
    Rev("DELETE FROM TS_TAXE_DOSSIER");
    Rev("DELETE FROM TS_2501");
    Reglages(c.Rythme);
    // A second period needs the one before it in the ledger: January for the monthly rhythm, March
    // for the quarterly one.
    if (c.Index == 1) Ligne(2024, c.R == rdMensuelle ? 1 : 3);
    TDeclarationsTS d(2024, c.R);
    ASSERT_TRUE(Generer(d, c.Index));
    const std::string p = c.Prefixe;
    // The box is created from the layout in every case, so the test is on its value: an empty box
    // means that nothing was carried.
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TS_2501 WHERE TS_2501_CODE = '" + p + "_REPORT' AND TS_VALEUR IS NOT NULL"), c.Reports ? "1" : "0");
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TS_2501 WHERE TS_2501_CODE = '" + p + "_REPORT_CI' AND TS_VALEUR IS NOT NULL"), c.Reports ? "1" : "0");
    const Currency due = ValeurBoiteTS("2501", p + "_MT_TAXE_DUE");
    EXPECT_GT(due, Mt(0));
    if (c.Reports) {
      EXPECT_EQ(ValeurBoiteTS("2501", p + "_REPORT"), Mt(40));
      // The credit of the previous regularisation: the period's own row is in the year's ledger by then.
      EXPECT_EQ(ValeurBoiteTS("2501", p + "_REPORT_CI"), Mt(7));
    }
    // The ledger's declared amount is the grid's: the tax due less the carries, rounded.
    const std::string declaree = Lignes(Format("SELECT TTD_TAXE_NETTE_DUE_DECLAREE FROM TS_TAXE_DOSSIER WHERE TTD_HIST_DOS_ANNEE = 2024 AND TTD_MOIS = %d",
                                               d.PeriodeSelectionnee()));
    // The same figure reached in two ways: the amount stored in the ledger and the one worked out
    // again from the boxes.
    EXPECT_EQ(Currency::DepuisDouble(std::stod(declaree)), Declare2501TS(p));
    // The date to return the form by is the due date itself, so this box holds its own prefix.
    EXPECT_EQ(TexteBoiteTS("2501", p + "_DATE_RENVOIT"), p);
  }
}

TEST_P(DeclarationsTS, MontantDeclareIdentiqueALaReimpression) {
  ASSERT_TRUE(Ouvert());
  Boite("TS_2502", "15/01/2024_TAXE_REP", 40);
  Salaire(1, "3000");
  TDeclarationsTS d(2024, rdMensuelle);
  ASSERT_TRUE(Generer(d, 0));
  const std::string sql = "SELECT TTD_TAXE_NETTE_DUE_DECLAREE FROM TS_TAXE_DOSSIER WHERE TTD_MOIS = 1";
  // The declared amount after the first printing, the reference for the second.
  const std::string premier = Lignes(sql);
  // The form shown again (a reprint, its boxes kept) stores the same figure.
  TDatamoduleTS module;
  TFormulaire2501 f(module, d);
  // Points to the January row already in the ledger.
  d.MoisSelectionne = 1;
  // An empty result is passed on purpose: the boxes already exist, so Nouvelle is false, and the
  // stored amount must not fall to the zeros of this result.
  const TDeclaration2501 reimpression = f.PreparerDeclaration2501(TRetourTaxeNetteDue());
  EXPECT_FALSE(reimpression.Nouvelle);
  f.TerminerDeclaration2501(reimpression);
  EXPECT_EQ(Lignes(sql), premier);
  EXPECT_EQ(Currency::DepuisDouble(std::stod(premier)), Declare2501TS("15/02/2024"));
}

TEST_P(DeclarationsTS, RegenerationAnnuleeEtNonAssujetti) {
  ASSERT_TRUE(Ouvert());
  Salaire(3, "3000");
  TDeclarationsTS d(2024, rdMensuelle);
  ASSERT_TRUE(Generer(d, 2));
  // An amount the computation wouldn't give, as if typed by the user: if the cancelled run touched
  // the boxes, 777 would be gone.
  EcrireValeurDeclaration("15/04/2024_MT_TAXE_DUE", "TS_VALEUR", "2501", "777");
  const std::string ledger = "SELECT TTD_MOIS, TTD_TAXE_NETTE_DUE FROM TS_TAXE_DOSSIER";
  const std::string avant = Lignes(ledger);
  // Cancel on the overwrite question: nothing changes.
  Dialogue = test::RepondreAuxQuestions(mrCancel);
  // Selects the row just filed, which makes the next generation a replacement.
  d.MoisSelectionne = 3;
  EXPECT_FALSE(Generer(d, 2));
  EXPECT_EQ(Lignes(ledger), avant);
  EXPECT_EQ(ValeurBoiteTS("2501", "15/04/2024_MT_TAXE_DUE"), Mt(777));
  // A general percentage at or below 10: a zero row, after the information.
  Dialogue = test::RepondreAuxQuestions(mrOk);
  // 100 out of 1000 is exactly 10 %, so this tries the limit itself, which still counts as not
  // liable.
  Rev("UPDATE TS_TAXE_ETABLISSEMENT SET TTE_CA_NON_ASSUJETTI_NM1 = '100'");
  ASSERT_TRUE(Generer(d, 2));
  // A row of this kind has a tax of 0 and no gross tax at all, which tells it from a computed
  // declaration that came to 0.
  EXPECT_EQ(Lignes("SELECT TTD_MOIS FROM TS_TAXE_DOSSIER WHERE TTD_TAXE_NETTE_DUE = 0 AND TTD_TAXE_BRUTE_L13 IS NULL"), "3");
  // The new row took the place of the March one; nothing was added beside it.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TS_TAXE_DOSSIER"), "1");
  EXPECT_NE(Dialogue->Messages.back().find("inférieur à 10%, ce dossier n'est pas assujetti"), std::string::npos);
}

TEST_P(DeclarationsTS, SuppressionRefuseeAvantUnePosterieure) {
  ASSERT_TRUE(Ouvert());
  Salaire(3, "3000");
  Salaire(4, "3000");
  TDeclarationsTS d(2024, rdMensuelle);
  // March, then April: instalments are filed in order, and April's row is what blocks the deletion
  // of March.
  ASSERT_TRUE(Generer(d, 2));
  ASSERT_TRUE(Generer(d, 3));
  TDatamoduleTS module;
  TFormulaire2501 f(module, d);
  d.MoisSelectionne = 3;
  // Only the last declaration can go, so March is refused while April exists, and both rows stay.
  EXPECT_FALSE(f.Supprimer());
  EXPECT_NE(Dialogue->Messages.back().find("Une déclaration postérieure au mois sélectionné existe."), std::string::npos);
  EXPECT_EQ(Lignes("SELECT TTD_MOIS FROM TS_TAXE_DOSSIER ORDER BY TTD_MOIS"), "3;4");
  // April's entry validated: April stays.
  Arret(0, EncodeDate(2024, 12, 31));
  // The entry is tied to April by its reference, and the date in ECR_DATE_VAL makes it a validated
  // one.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF, ECR_DATE_VAL) VALUES (9002, \"OD\", 2024, 4, "
                                     "\"ORI_RTSA_2024_04\", DATESERIAL(2024, 5, 2))");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) "
                                     "VALUES (9002, 9002, 1, 30, \"6312\", \"TS\", 10, 0)");
  // April is now the last declaration, so the validated entry is the only thing that can stop the
  // deletion.
  d.MoisSelectionne = 4;
  EXPECT_FALSE(f.Supprimer());
  EXPECT_NE(Dialogue->Messages.back().find("L'écriture correspondante est validée."), std::string::npos);
  EXPECT_EQ(Lignes("SELECT TTD_MOIS FROM TS_TAXE_DOSSIER ORDER BY TTD_MOIS"), "3;4");
  // Without its validation date the entry no longer protects the declaration.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE ECRITURE SET ECR_DATE_VAL = NULL WHERE ECR_CODE = 9002");
  // Not validated: deleting the declaration offers to delete the entry too (answered OK, not Yes: kept).
  EXPECT_TRUE(f.Supprimer());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE ECR_CODE = 9002", "DB_D_COMPTA"), "1");
  // April's boxes are those under its due date, 15 May.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TS_2501 WHERE TS_2501_CODE LIKE '15/05/2024%'"), "0");
  // With April gone, March is the last one and can be deleted in its turn.
  d.MoisSelectionne = 3;
  EXPECT_TRUE(f.Supprimer());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TS_TAXE_DOSSIER"), "0");
  // Only dated boxes are counted; SECTEUR and NUM_TEL have no date and are outside this check.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TS_2501 WHERE TS_2501_CODE LIKE '15/%'"), "0");
}

TEST_P(DeclarationsTS, FranchiseDecoteEtAbattementDe2502) {
  ASSERT_TRUE(Ouvert());
  // G is the gross tax, Soumis whether the abatement applies and F an amount already taken off as
  // franchise. The other fields are the expected results.
  struct TCas { int64_t G; bool Soumis; double F; int64_t Franchise, Decote, Abattement; };
  // The décote is three quarters of the gap to 2040, in whole euros: for 1201, 839 x 3 / 4 =
  // 629.25 gives 629. In the last case 1500 - 100 - 405 leaves 995 for the abatement, under its
  // limit of 2000.
  const TCas cas[] = {
      {1200, false, 0, 1200, 0, 0},    // at the franchise threshold
      {1201, false, 0, 0, 629, 0},     // above it: no franchise, the décote
      {1500, false, 0, 0, 405, 0},     // (2040 - 1500) x 3 / 4
      {2040, false, 0, 0, 0, 0},       // the upper bound itself leaves nothing
      {2500, true, 0, 0, 0, 2000},     // the abattement's threshold caps it
      {1500, true, 100, 0, 405, 995},  // below the threshold: the tax less the franchise and the décote
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.G);
    // The fixed amounts are, in order, the franchise threshold 1200, the décote's bounds 1200 and
    // 2040, and the abatement's threshold 2000.
    const TMontants2502 m = CalculerMontants2502(c.G, Mt(1200), Mt(1200), Mt(2040), c.Soumis, Mt(2000), Mt(c.F));
    EXPECT_EQ(m.Franchise, c.Franchise);
    EXPECT_EQ(m.Decote, c.Decote);
    EXPECT_EQ(m.Abattement, c.Abattement);
    EXPECT_EQ(m.AvecAbattement, c.Soumis);
  }
  // The gross tax: each tax rounded, the sector's sum times its percentage rounded again.
  TRetourTaxeNetteDue r;
  // Rounding each tax first changes the result: 100.5 becomes 101 and 0.4 becomes 0, and half of
  // 101 is 50.5, so 51. Unrounded, half of 100.9 would give 50.
  r.rRecordRetourcERFA2502.rRecordRetourTaxeBrute.rTaxeTauxNorm[Sect1] = Mt(100.5);
  r.rRecordRetourcERFA2502.rRecordRetourTaxeBrute.rTaxeTauxNMaj1[Sect1] = Mt(0.4);
  r.rRecordRetourcERFA2502.rRecordRetourTaxeBrute.rTaxeTauxNorm[SectPc] = Mt(10);
  r.rRecordRetourcERFA2502.rPc1 = Mt(50);
  r.rRecordRetourcERFA2502.rPcSecteurCommun = Mt(25);
  // The common staff brings 10 x 25 % = 2.5, rounded to 3 before the two sectors are added.
  EXPECT_EQ(TaxeBrute2502(r), 51 + 3);
}

TEST_P(DeclarationsTS, Regularisation2502Trimestrielle) {
  ASSERT_TRUE(Ouvert());
  Arret(0, EncodeDate(2024, 12, 31));
  Reglages(1);
  // The layout includes months that end no quarter, so the test can see that their boxes are
  // created but left empty.
  Page(std::to_string(MillesimeCourant()), "2502_P1",
       {"TS_VALEUR;#_VP_JANV", "TS_VALEUR;#_VP_FEVR", "TS_VALEUR;#_VP_MARS", "TS_VALEUR;#_VP_AVRI", "TS_VALEUR;#_VP_JUIN",
        "TS_VALEUR;#_VP_SEPT", "TS_TEXTE;#_COCHE_SU", "TS_TEXTE;#_COCHE_MS", "TS_VALEUR;#_POURC1", "TS_VALEUR;#_POURPC"});
  Page(std::to_string(MillesimeCourant()), "2502_P2",
       {"TS_VALEUR;#_TAXE_VRST", "TS_VALEUR;#_TAXE_EXCE", "TS_VALEUR;#_TAXE_RBST", "TS_VALEUR;#_TAXE_IMP", "TS_VALEUR;#_TAXE_REP"});
  for (int m = 1; m <= 12; ++m) Salaire(m, "3000");
  TDeclarationsTS d(2024, rdTrimestrielle);
  // Files the first three quarters, months 3, 6 and 9, and leaves only the closing period.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Generer(d, i));
  // The instalments overstated: the regularisation's computed tax is negative.
  Rev("UPDATE TS_TAXE_DOSSIER SET TTD_TAXE_NETTE_DUE = 100000");
  // The fourth quarter, December, which closes the year.
  d.IndexPeriode = 3;
  ASSERT_TRUE(d.EstRegularisation());
  TDatamoduleTS module;
  TFormulaire2502 f(module, d);
  TRetourTaxeNetteDue r;
  bool editer = false;
  ASSERT_TRUE(f.Declarer(r, editer));
  ASSERT_TRUE(editer);
  const TDeclaration2502 form = f.PreparerDeclaration2502(r);
  // The year's closing form is due on 15 January of the next year, and its boxes go under that
  // date.
  EXPECT_EQ(form.Prefixe, "15/01/2025");
  EXPECT_TRUE(form.Nouvelle);
  // What is still due is the year's tax less the instalments; at 100000 each they go far beyond
  // it.
  EXPECT_LT(d.Regularisation()->TaxeNetteDue, Mt(0));
  const std::string D = "15/01/2025_";
  // Only the quarters' instalments are paid: 15 April, 15 July, 15 October.
  EXPECT_EQ(Lignes("SELECT TS_2502_CODE FROM TS_2502 WHERE TS_2502_CODE LIKE '%VP_%' AND TS_VALEUR IS NOT NULL ORDER BY TS_2502_CODE"),
            D + "VP_JUIN;" + D + "VP_MARS;" + D + "VP_SEPT");
  // The box named after March takes the amount declared on the form due on 15 April, from that
  // form's boxes. The 100000 put in the ledger doesn't reach it.
  EXPECT_EQ(ValeurBoiteTS("2502", D + "VP_MARS"), Declare2501TS("15/04/2024"));
  // Sector 1 alone: the single-sector box; no common-staff base: its percentage 0.
  EXPECT_EQ(TexteBoiteTS("2502", D + "COCHE_SU"), "X");
  EXPECT_EQ(TexteBoiteTS("2502", D + "COCHE_MS"), "");
  // The 500 out of 1000 of T1, the only establishment of the year.
  EXPECT_EQ(ValeurBoiteTS("2502", D + "POURC1"), Mt(50));
  EXPECT_EQ(ValeurBoiteTS("2502", D + "POURPC"), Mt(0));
  // The declared balance and the excess's assignment follow the boxes the user fills.
  EcrireValeurDeclaration(D + "TAXE_VRST", "TS_VALEUR", "2502", "300");
  EcrireValeurDeclaration(D + "TAXE_EXCE", "TS_VALEUR", "2502", "500");
  f.EnregistrerSolde();
  // The declared balance is the payment less the excess: 300 - 500 = -200.
  EXPECT_EQ(d.Regularisation()->TaxeNetteDueDeclaree, Mt(-200));
  // The excess of 500 has no use given yet, neither a repayment nor a carry.
  EXPECT_FALSE(f.ExcedentAffecte());
  // Carrying over the whole 500 settles it.
  EcrireValeurDeclaration(D + "TAXE_REP", "TS_VALEUR", "2502", "500");
  EXPECT_TRUE(f.ExcedentAffecte());
  // Deleting the regularisation removes its boxes and its row only.
  EXPECT_TRUE(f.Supprimer());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TS_2502 WHERE TS_2502_CODE LIKE '15/01/2025%'"), "0");
  // The three quarterly instalments must stay.
  EXPECT_EQ(Lignes("SELECT TTD_MOIS FROM TS_TAXE_DOSSIER ORDER BY TTD_MOIS"), "3;6;9");
}

// A regularisation of a year whose general percentage is at or below 10: a zero row, after the information worded
// for the regularisation.
TEST_P(DeclarationsTS, RegularisationNonAssujettie) {
  ASSERT_TRUE(Ouvert());
  Arret(0, EncodeDate(2024, 12, 31));
  Reglages(1);
  for (int m = 1; m <= 12; ++m) Salaire(m, "3000");
  TDeclarationsTS d(2024, rdTrimestrielle);
  // The instalments are filed while the ratio is still 50 %, so they are ordinary ones.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Generer(d, i));
  Dialogue = test::RepondreAuxQuestions(mrOk);
  // The ratio falls to 100 out of 1000, 10 %, only now, so that the closing declaration alone
  // meets it.
  Rev("UPDATE TS_TAXE_ETABLISSEMENT SET TTE_CA_NON_ASSUJETTI_NM1 = '100'");
  // The regularisation declared as the window does.
  d.IndexPeriode = 3;
  {
    TDatamoduleTS module;
    TRetourTaxeNetteDue resultat;
    bool editer = false;
    ASSERT_TRUE(TFormulaire2502(module, d).Declarer(resultat, editer));
  }
  // Only the closing month has the zero row; the three instalments keep their computed amounts.
  EXPECT_EQ(Lignes("SELECT TTD_MOIS FROM TS_TAXE_DOSSIER WHERE TTD_TAXE_NETTE_DUE = 0 AND TTD_TAXE_BRUTE_L13 IS NULL"), "12");
  EXPECT_NE(Dialogue->Messages.back().find("inférieur à 10%, vous n'êtes pas assujettis à la taxe sur les salaires ("),
            std::string::npos)
      << Dialogue->Messages.back();
}

TEST_P(DeclarationsTS, EcritureDeLaPeriode) {
  ASSERT_TRUE(Ouvert());
  Cab("UPDATE TS_PARAM SET TS_PARAM_CHARGE = '6312', TS_PARAM_AUTRE_IMPOT = '447'");
  // The other-taxes account is set in both tables with different values, 447 and 4471, to show
  // that the dossier's comes first. The expense account is set only in the general row.
  Rev("UPDATE TS_PARAM SET TS_JNL_OD = 'OD', TS_PARAM_AUTRE_IMPOT = '4471'");
  EXPECT_EQ(JournalTS(), "OD");
  // The expense account of the general row, the other-taxes one of the dossier's, both padded.
  EXPECT_EQ(CompteTS("TS_PARAM_CHARGE", 2024), CompleterZerosCompte("6312"));
  EXPECT_EQ(CompteTS("TS_PARAM_AUTRE_IMPOT", 2024), CompleterZerosCompte("4471"));
  // The accounts are padded by the program's own function, so the expected lines don't depend on
  // the length of the dossier's account numbers.
  const std::string charge = CompleterZerosCompte("6312"), impot = CompleterZerosCompte("4471");
  struct TCas { double Declaree; const char* Attendu; };
  // The entry falls on the last day of March in whole euros, 1234.5 giving 1235. A positive tax
  // debits the expense and credits the tax account; a negative one swaps the sides with the amount
  // still positive.
  const TCas cas[] = {{1234.5, "31 %C 1235.0 0.0;31 %I 0.0 1235.0"}, {-1234.5, "31 %C 0.0 1235.0;31 %I 1235.0 0.0"}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Declaree);
    TGenererEcritureAssistant g;
    // An empty text means that the entry was prepared; otherwise it is the reason for refusing.
    EXPECT_EQ(PreparerEcritureTS(g, 2024, 2024, 3, Mt(c.Declaree)), "");
    std::string attendu = c.Attendu;
    for (size_t i = attendu.find("%C"); i != std::string::npos; i = attendu.find("%C")) attendu.replace(i, 2, charge);
    for (size_t i = attendu.find("%I"); i != std::string::npos; i = attendu.find("%I")) attendu.replace(i, 2, impot);
    std::string lignes;
    // The prepared lines wait in a temporary table, and those without an account are left out.
    // Each one is built as day, account, debit, credit.
    for (const std::string& l : LignesRequete("SELECT LE_JOUR & \" \" & CPT_CODE & \" \" & LE_DEB_ORG & \" \" & LE_CRE_ORG FROM " + g.NomTableTmp() +
                                                  " WHERE CPT_CODE <> \"\" ORDER BY TMP_CODE",
                                              "DB_TEMP"))
      lignes += (lignes.empty() ? "" : ";") + l;
    EXPECT_EQ(lignes, attendu);
    EXPECT_EQ(g.FctCode(), "RTSA");
    EXPECT_EQ(g.SousTitre, "Taxe sur les salaires");
    // -1 means that no stored entry is to be replaced.
    EXPECT_EQ(g.NumeroEcritureEuro, -1);
  }
  // Posted again, the entry already stored under the period's reference is the one to replace.
  Arret(0, EncodeDate(2024, 12, 31));
  // An entry of March with the reference the program gives to that period.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (9001, \"OD\", 2024, 3, \"ORI_RTSA_2024_03\")");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) "
                                     "VALUES (9001, 9001, 1, 31, \"6312\", \"TS\", 10, 0)");
  TGenererEcritureAssistant encore;
  EXPECT_EQ(PreparerEcritureTS(encore, 2024, 2024, 3, Mt(10)), "");
  EXPECT_EQ(encore.NumeroEcritureEuro, 9001);
  TGenererEcritureAssistant autre;
  EXPECT_EQ(PreparerEcritureTS(autre, 2024, 2024, 4, Mt(10)), "");
  // April has no entry under its own reference, so the one of March is not taken for it.
  EXPECT_EQ(autre.NumeroEcritureEuro, -1);
  TGenererEcritureAssistant zero;
  // 0.4 rounds to 0, and an entry of zero is refused with a message.
  EXPECT_EQ(PreparerEcritureTS(zero, 2024, 2024, 3, Mt(0.4)), "La taxe nette déclarée est de zéro pour cette période, aucune écriture ne sera passée !");
}

TEST_P(DeclarationsTS, ValeursDuPaiementEDI) {
  ASSERT_TRUE(Ouvert());
  Arret(0, EncodeDate(2024, 12, 31));
  struct TCas { TRythmeDeclaration R; int Mois; double Due; const char* NumAc; bool Refus; };
  // NumAc is the instalment's number in the year: September is the third quarter, May the fifth
  // month. A tax of 0.4 rounds to nothing and isn't sent, while 0.5 is.
  const TCas cas[] = {{rdTrimestrielle, 9, 100, "3", false}, {rdMensuelle, 5, 100, "5", false},
                      {rdMensuelle, 5, 0.4, "", true},      {rdMensuelle, 5, 0.5, "5", false}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Due);
    Rev("DELETE FROM TS_2501");
    Rev("DELETE FROM TS_TAXE_DOSSIER");
    Ligne(2024, c.Mois);
    const std::string p = TexteDateTS(EcheanceMoisTS(2024, c.Mois));
    Boite("TS_2501", p + "_MT_TAXE_DUE", c.Due);
    // A small carry, to see it taken off before the rounding: 100 - 0.2 = 99.8 gives 100 to pay.
    Boite("TS_2501", p + "_REPORT", 0.2);
    TDeclarationsTS d(2024, c.R);
    d.MoisSelectionne = c.Mois;
    // The list of periods stands on January while the selected row is another month: the expected
    // values follow the selected row.
    d.IndexPeriode = 0;
    TValeursEDITS v;
    const std::string refus = PreparerEDI2501(d, v);
    if (c.Refus) {
      EXPECT_EQ(refus, "La taxe est nulle pour cette période, pas d'envoi en EDI !");
      continue;
    }
    EXPECT_EQ(refus, "");
    EXPECT_EQ(v.TypGen, "TS");
    EXPECT_EQ(v.NumAc, c.NumAc);
    EXPECT_EQ(v.APayer, Mt(static_cast<double>(KELFormater::Arrondi(Mt(c.Due - 0.2)))));
    EXPECT_EQ(v.DateGen, p);
    EXPECT_EQ(v.DateFin, Format("01/%.2d/2024", c.Mois));
    // The instalment's row records the regularisation's due date as the rule has it: out of its month, the
    // selected row's 15th.
    EnregistrerEDITS(d, c.Mois);
    // Sending marks the instalment's row in the ledger.
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TS_TAXE_DOSSIER WHERE TTD_EDI IS NOT NULL"), "1");
  }
  // Neither a row nor a period is chosen, which must be refused before any value is built.
  TDeclarationsTS aucun(2024, rdMensuelle);
  TValeursEDITS v;
  EXPECT_EQ(PreparerEDI2501(aucun, v), "Veuillez choisir une période en sélectionnant une déclaration dans la grille !");

  // EDI 2502: the unassigned excess is refused before the other checks.
  Rev("DELETE FROM TS_TAXE_DOSSIER");
  Ligne(2024, 12);
  // The excess box has 500 and nothing says yet whether it is repaid or carried.
  Boite("TS_2502", "15/01/2025_TAXE_EXCE", 500);
  TDeclarationsTS d(2024, rdMensuelle);
  TDatamoduleTS module;
  TFormulaire2502 f(module, d);
  std::string avertissement;
  d.IndexPeriode = 11;
  EXPECT_NE(PreparerEDI2502(d, f, v, avertissement).find("La présence d'un excédent en ligne 21 (case Q)"), std::string::npos);
  // Asking for the 500 back settles the excess, which lets the next checks be reached.
  Boite("TS_2502", "15/01/2025_TAXE_RBST", 500);
  // April, a period that doesn't close the year.
  d.IndexPeriode = 3;
  EXPECT_EQ(PreparerEDI2502(d, f, v, avertissement), "Vous n'êtes pas en situation de régularisation annuelle, vous devez déclarer avec l'EDI 2501 !");
  d.IndexPeriode = 11;
  // The amount to pay is rounded to whole euros: 10.5 gives 11.
  Boite("TS_2502", "15/01/2025_TAXE_VRST", 10.5);
  EXPECT_EQ(PreparerEDI2502(d, f, v, avertissement), "");
  EXPECT_EQ(v.TypGen, "TSS");
  EXPECT_EQ(v.APayer, Mt(11));
  EXPECT_EQ(v.DateGen, "15/01/2025");
  EXPECT_EQ(v.DateDeb, "01/01/2024");
  EXPECT_EQ(v.DateFin, "31/12/2024");
  // The forms' year folder two years after the due date's year refuses the filing.
  EXPECT_EQ(v.Ouvrir, 2025 - 1 >= v.MilEtat - 2);
  // With a forms' folder of 2026, 2024 is not below 2026 - 2 and the form opens; with 2027 it is
  // refused with this warning, though the call itself returns no error.
  if (!v.Ouvrir) EXPECT_EQ(avertissement, "La déclaration 2502 sur un millésime inférieur à 2 ans est interdite !");
  EnregistrerEDITS(d, 12);
  EXPECT_EQ(Txt(d.Regularisation()->EDI), "15/01/2025");
}

TEST_P(DeclarationsTS, PeriodesEtMontantsDuDetailDuCalcul) {
  ASSERT_TRUE(Ouvert());
  // Seven filed months of 10 each, with gaps, so that the lists below can tell filed months from
  // missing ones.
  for (int m : {1, 3, 5, 6, 9, 11, 12}) Ligne(2024, m, 10);
  struct TCas { TRythmeDeclaration R; int Mois, Debut; bool DA; std::vector<int32_t> Periodes; };
  // The quarterly rhythm starts from the first quarter whatever Debut says, and stops at the last
  // quarter ended by Mois: 5 gives March alone. The annual one has no instalment to detail.
  const TCas cas[] = {
      {rdMensuelle, 12, 1, true, {1, 3, 5, 6, 9, 11}},  // December counts as November; only the filed months
      {rdMensuelle, 3, 3, false, {3}},                   // from the window: the month alone
      {rdMensuelle, 4, 4, false, {}},                    // not filed
      {rdTrimestrielle, 9, 9, false, {3, 6, 9}},
      {rdTrimestrielle, 5, 1, false, {3}},
      {rdAnnuelle, 12, 1, true, {}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Mois);
    TParametresDetailCalculTS p;
    p.ExerciceCivil = 2024;
    p.Mois = c.Mois;
    p.PeriodeDebut = c.Debut;
    p.RythmeDecl = c.R;
    p.AppelDA = c.DA;
    EXPECT_EQ(PeriodesDetailCalculTS(p), c.Periodes);
  }
  // Halves go to the even neighbour, 10.5 to 10 but 11.5 to 12, and -10.5 to -10; anything past
  // the half, like 11.51, is rounded as usual.
  EXPECT_EQ(ArrondiPairTS(Mt(10.5)), Mt(10));
  EXPECT_EQ(ArrondiPairTS(Mt(11.5)), Mt(12));
  EXPECT_EQ(ArrondiPairTS(Mt(11.51)), Mt(12));
  EXPECT_EQ(ArrondiPairTS(Mt(-10.5)), Mt(-10));

  // March detailed: its boxes' declared amounts and the ledger's computed ones, a percentage of 0 told once.
  Salaire(3, "3000");
  // The form due on 15 February is January's, so this amount belongs to index 0 of Report.
  Boite("TS_2501", "15/02/2024_MT_TAXE_DUE", 10.25);
  Boite("TS_2501", "15/04/2024_MT_TAXE_DUE", 20.5);
  Boite("TS_2501", "15/04/2024_REPORT", 10.25);
  TDatamoduleTS module;
  TParametresDetailCalculTS p;
  p.ExerciceCivil = 2024;
  // Start and end on the same month give a single line.
  p.Mois = p.PeriodeDebut = 3;
  Dialogue->Messages.clear();
  const std::vector<TLigneDetailCalculTS> lignes = CalculerDetailTS(module, p);
  ASSERT_EQ(lignes.size(), 1u);
  const TLigneDetailCalculTS& l = lignes[0];
  EXPECT_EQ(l.PeriodeString, "Mars");
  EXPECT_EQ(l.Report[0], Mt(10.25));
  // March: 20.5 due less the 10.25 carried. With January's 10.25 the sum is 20.5.
  EXPECT_EQ(l.Report[2], Mt(10.25));
  EXPECT_EQ(l.ReportSomme, Mt(20));  // 20.5, halves to even
  EXPECT_EQ(l.Calc[2], Mt(10));
  // Six months count here, 1, 3, 5, 6, 9 and 11; December's 10 is left out as the closing one.
  EXPECT_EQ(l.CalcSomme, Mt(60));    // the months 1 to 11 filed at 10 each
  EXPECT_EQ(l.Bases[0][Sect1], Mt(3000));
  // Index 4 is the total over the sectors; with sector 1 alone the two are equal.
  EXPECT_EQ(l.Bases[0][4], Mt(3000));
  EXPECT_EQ(l.TotauxTaxes[4], l.TotauxTaxes[Sect1]);
  EXPECT_EQ(Dialogue->Messages.size(), 1u);
  // The same computation must run without its message when the caller asks for silence.
  p.AfficherMessagePcImp = false;
  Dialogue->Messages.clear();
  CalculerDetailTS(module, p);
  EXPECT_TRUE(Dialogue->Messages.empty());
  // No ledger row of the year: nothing.
  p.ExerciceCivil = 2023;
  // The ledger rows are all of 2024, so the detail of 2023 is empty.
  EXPECT_TRUE(CalculerDetailTS(module, p).empty());
}

TEST_P(DeclarationsTS, ListesDesSalariesEtDesBases) {
  ASSERT_TRUE(Ouvert());
  Rev("UPDATE TS_SALARIE SET TSS_SAL_PRENOM = 'Anne', TSS_SAL_SS = '2800175'");
  Rev("INSERT INTO TS_SALARIE (TSS_SAL_CODE, TSS_SAL_NOM, TSS_SAL_PRENOM) VALUES ('S2', 'Autre', 'Paul')");
  // An establishment with a specific rate but no year assigned to it.
  Rev("INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB, TSE_ETA_TAUX_SPECIF) VALUES ('E2', 'Jamais', 5)");
  // Outside the range E1 to E5 asked for below, so it must not be listed.
  Rev("INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB) VALUES ('E9', 'Hors plage')");
  Salaire(1, "1000,50");
  // A second salary in the same month for the same employee, to be added to the first: 1000,50 +
  // 10 = 1010.5.
  Salaire(1, "10");
  Salaire(2, "2000");
  Rev("INSERT INTO TS_TAXE_SALARIE (TTS_CODE, TSS_SAL_CODE, TTE_CODE, TTS_HIST_SAL_MOIS, TTS_HIST_SAL_SALAIRE, TTS_HIST_SAL_FRAIS_PROF) "
      "VALUES ('X1', 'S2', 'T1', 1, '300', '25')");
  const std::vector<TAffectationEditionTS> s = LireSignaletiqueTS(2024, "E1", "E5");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].Etablissement, "E1");
  EXPECT_EQ(s[0].NomSecteur, "SECTEUR 1");
  EXPECT_EQ(s[0].CA, Mt(1000));
  // S1 has three salary rows and S2 one, yet each employee appears once.
  ASSERT_EQ(s[0].Salaries.size(), 2u);
  EXPECT_EQ(s[0].Salaries[0].NomPrenom, "Nom Anne");
  EXPECT_EQ(s[0].Salaries[0].NumeroSecu, "2800175");
  // Never assigned: listed alone.
  EXPECT_EQ(s[1].Etablissement, "E2");
  EXPECT_EQ(s[1].Affectation, "NON_AFFECTE");
  EXPECT_EQ(s[1].NomSecteur, "NON-AFFECTE");
  EXPECT_TRUE(s[1].Salaries.empty());
  EXPECT_FALSE(s[1].Taux.empty());
  // Another year: the assigned establishment has nothing of that year.
  EXPECT_EQ(LireSignaletiqueTS(2023, "E1", "E5").size(), 1u);

  // An empty start and a row of Z at the end cover all the codes.
  const std::vector<TBaseEditionTS> b = LireBasesTS(2024, "", "ZZZZZZZZ", "", "ZZZZZZZZ");
  ASSERT_EQ(b.size(), 2u);
  // Ordered by establishment, sector, then name: "Autre Paul" before "Nom Anne".
  EXPECT_EQ(b[0].NomPrenom, "Autre Paul");
  // Index 0 is January, the month of the 25 of expenses.
  EXPECT_EQ(b[0].FraisProf[0], Mt(25));
  EXPECT_EQ(b[1].Salaires[0], Mt(1010.5));
  EXPECT_EQ(b[1].Salaires[1], Mt(2000));
  // The second pair of bounds is on the employees: only S2 is between S2 and S9.
  EXPECT_EQ(LireBasesTS(2024, "", "ZZZZZZZZ", "S2", "S9").size(), 1u);
  EXPECT_TRUE(LireBasesTS(2023, "", "ZZZZZZZZ", "", "ZZZZZZZZ").empty());
  // A name with a quote is a value, not a piece of the statement.
  EXPECT_TRUE(LireBasesTS(2024, "E1' OR '1'='1", "E1' OR '1'='1", "", "ZZZZZZZZ").empty());

  // An empty text means that the bounds are accepted; a refusal has a heading, then its reason.
  EXPECT_EQ(ControlerBornesEditionTS("E2", "E1", "", "", true),
            "Veuillez vérifier votre saisie :\r\nL'établissement de début doit précéder l'établissement de fin !\r\n");
  EXPECT_EQ(ControlerBornesEditionTS("E1", "E2", "S2", "S1", true),
            "Veuillez vérifier votre saisie :\r\nLe salarié de début doit précéder le salarié de fin !\r\n");
  // The last argument tells whether the employees' bounds count: without it, S2 before S1 is
  // accepted.
  EXPECT_EQ(ControlerBornesEditionTS("E1", "E2", "S2", "S1", false), "");
  // An empty end bound isn't compared with the start.
  EXPECT_EQ(ControlerBornesEditionTS("E1", "", "", "", true), "");
}

// Gives the store parameter to the tests above; googletest runs a TEST_P body only once its suite
// is instantiated.
KEL_INSTANCIER_MAGASINS(DeclarationsTS);

}  // namespace
}  // namespace kel
