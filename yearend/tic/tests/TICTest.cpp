// The domestic consumption taxes: the year gate, years, periods and their dates, the prorata, the provision or
// declaration choice and the entry buttons' range; then on each store a declaration's cells made, kept and
// deleted, the list, the provision rows and their saving, and the entries of a provision and of a declaration
// with the unattended run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/tic/TIC.h"

namespace kel {
namespace {

// Takes day, month, year in the French order and swaps them for EncodeDate, so D(31, 3, 2023) is
// 31 March 2023.
TDateTime D(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }
Currency Mt(double V) { return Currency::DepuisDouble(V); }

// These rule tests work on plain arguments and need no open store. An empty string from the gate
// means access is granted: the calendar exercise 2022 is let in by a revision in March 2023 and
// refused by one in December 2022.
TEST(TICRegles, PorteAnneesEtPeriodes) {
  const std::string refus = "La déclaration des TIC n'est pas accessible pour un exercice antérieur à 2023.";
  EXPECT_EQ(PorteTIC(D(1, 1, 2022), D(31, 12, 2022), D(31, 3, 2023)), "");
  EXPECT_EQ(PorteTIC(D(1, 1, 2022), D(31, 12, 2022), D(31, 12, 2022)), refus);
  EXPECT_EQ(PorteTIC(D(1, 1, 2021), D(31, 12, 2021), D(31, 3, 2022)), refus);
  EXPECT_EQ(PorteTIC(D(1, 7, 2022), D(30, 6, 2023), D(30, 6, 2023)), "");

  // An exercise across two years offers both and selects the first.
  TAnneesTIC a = AnneesTIC(D(1, 7, 2023), D(30, 6, 2024));
  EXPECT_EQ(a.Annees, (std::vector<int>{2023, 2024}));
  EXPECT_EQ(a.Selection, 2023);
  // An exercise wholly before 2023 gives an empty list and the selection 0, so a caller can't take
  // the selection for a year without checking the list.
  a = AnneesTIC(D(1, 1, 2022), D(31, 12, 2022));
  EXPECT_TRUE(a.Annees.empty());
  EXPECT_EQ(a.Selection, 0);
  // For 2026 the list starts at 2024, so it does not grow back to 2023 for later exercises.
  EXPECT_EQ(AnneesTIC(D(1, 1, 2026), D(31, 12, 2026)).Annees, (std::vector<int>{2024, 2025, 2026}));

  // A period is named after its last month. The position in this list is also the rank
  // PeriodeSuivanteTIC returns, which ties the two functions together.
  EXPECT_EQ(PeriodesTIC('T'), (std::vector<std::string>{"Mars", "Juin", "Septembre", "Décembre"}));
  EXPECT_EQ(PeriodesTIC('A'), std::vector<std::string>{"Décembre"});
  EXPECT_EQ(PeriodesTIC('M').size(), 12u);
  // Dernier is the last month declared, 0 when there is none; Rang is the zero-based place
  // expected in the list of PeriodesTIC.
  struct TSuivante {
    char P;
    int Dernier, Rang;
  };
  // After June a quarterly filer gets rank 2, "Septembre". After December the rank stays on the
  // last entry instead of running past the list, and a month that ends no quarter, such as May,
  // falls back to rank 0.
  for (const TSuivante& c : {TSuivante{'T', 0, 0}, {'T', 6, 2}, {'T', 12, 3}, {'T', 5, 0}, {'M', 1, 1}, {'A', 12, 0}})
    EXPECT_EQ(PeriodeSuivanteTIC(c.P, c.Dernier), c.Rang) << c.P << c.Dernier;
}

TEST(TICRegles, DatesDesPeriodes) {
  // Rev and Fin are the revision date and the exercise end; they are left at 0 in the rows where
  // Arret is false. The expected dates are texts, in the form the cells of the form receive.
  struct TCas {
    int Annee, Mois;
    char P;
    bool Arret;
    TDateTime Rev, Fin;
    const char *Debut, *FinTexte;
  };
  // The start is counted back from the closing month: June quarterly starts on 1 April, December
  // annual on 1 January. In the stopped rows, December declared with a revision in November ends
  // on 30/11 and ignores the exercise end of the 20th, while November with an exercise end on a
  // 31st is cut to the 30th.
  for (const TCas& c : {
           TCas{2024, 6, 'T', false, 0, 0, "01/04/2024", "30/06/2024"},
           TCas{2024, 12, 'T', false, 0, 0, "01/10/2024", "31/12/2024"},
           TCas{2024, 12, 'A', false, 0, 0, "01/01/2024", "31/12/2024"},
           TCas{2024, 2, 'M', false, 0, 0, "01/02/2024", "29/02/2024"},
           TCas{2023, 2, 'M', false, 0, 0, "01/02/2023", "28/02/2023"},
           // A stopped activity ends in the revision month: on the exercise end's day for that month's declaration,
           // else on the month's last day, never a day the month lacks.
           TCas{2024, 3, 'T', true, D(15, 3, 2024), D(15, 3, 2024), "01/01/2024", "15/03/2024"},
           TCas{2024, 12, 'A', true, D(30, 11, 2024), D(20, 11, 2024), "01/01/2024", "30/11/2024"},
           TCas{2024, 11, 'M', true, D(30, 11, 2024), D(31, 10, 2024), "01/11/2024", "30/11/2024"},
       }) {
    const TDatesTIC d = DatesPeriodeTIC(c.Annee, c.Mois, c.P, c.Arret, c.Rev, c.Fin);
    EXPECT_EQ(d.Debut, c.Debut) << c.Annee << "/" << c.Mois << c.P;
    EXPECT_EQ(d.Fin, c.FinTexte) << c.Annee << "/" << c.Mois << c.P;
  }
  // The month is padded to two digits, which the deletion by prefix relies on: an unpadded "20241"
  // would also match the cells of "202412".
  EXPECT_EQ(PrefixeTIC(2024, 3), "202403");
  EXPECT_EQ(ReferenceEcrTIC(2024, 3), "ORI_RTIC202403");
}

TEST(TICRegles, ProrataEtEcriture) {
  // Mois is the number of months to provide for, out of the Fixe months of the period.
  struct TProrata {
    double Base;
    int Mois, Fixe;
    double Resultat;
  };
  // Results are whole amounts, halves going away from zero: 1000 x 7 / 12 = 583.33 gives 583, 50 /
  // 3 = 16.67 gives 17, -50 / 3 gives -17 and 30 / 12 = 2.5 gives 3.
  for (const TProrata& c : {TProrata{1000, 7, 12, 583}, {1000, 6, 12, 500}, {50, 1, 3, 17}, {-50, 1, 3, -17}, {30, 1, 12, 3}, {100, 0, 3, 0}})
    EXPECT_EQ(ProrataTIC(Mt(c.Base), c.Mois, c.Fixe), Mt(c.Resultat)) << c.Base << " " << c.Mois;

  // Provision and EnPlage are checked apart because they vary independently: the annual row of
  // 2023 counts as a provision yet lies before the exercise, and March at 31/03 is in range
  // without being one.
  struct TCas {
    int Annee, Mois;
    char P;
    TDateTime Rev;
    bool Provision, EnPlage;
  };
  // Exercise 2024.
  for (const TCas& c : {
           // At 31 May the June quarter is still running, hence a provision. The September quarter
           // only opens in July, after the revision date, so it is neither a provision nor in
           // range.
           TCas{2024, 6, 'T', D(31, 5, 2024), true, true},
           TCas{2024, 3, 'T', D(31, 3, 2024), false, true},
           TCas{2024, 9, 'T', D(31, 5, 2024), false, false},
           TCas{2025, 6, 'T', D(31, 5, 2024), false, true},
           TCas{2024, 5, 'M', D(31, 5, 2024), false, true},
           TCas{2024, 6, 'M', D(31, 5, 2024), false, false},
           TCas{2024, 12, 'A', D(31, 5, 2024), true, true},
           TCas{2023, 12, 'A', D(31, 5, 2024), true, false},
       }) {
    TLigneTIC l;
    l.Annee = c.Annee;
    l.Mois = c.Mois;
    l.Periodicite = c.P;
    EXPECT_EQ(EcritureProvisionTIC(l, c.Rev), c.Provision) << c.Annee << "/" << c.Mois << c.P;
    EXPECT_EQ(EcritureEnPlageTIC(l, D(1, 1, 2024), c.Rev), c.EnPlage) << c.Annee << "/" << c.Mois << c.P;
  }
}

// Common ground of the store tests: it opens a dossier, empties the TIC tables so that exact row
// counts can be expected, and puts the shared dossier record back afterwards. Tests fill the
// tables through Declaration and Exercice, then call the functions of TIC.h and read the result
// back with LignesRev.
class TIC : public TDossierOuvertMagasinTest {
protected:
  TIC() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Returning here does not stop the test body, so each test repeats the check and skips itself.
    if (!Ouvert()) return;
    // Copied because Exercice changes the shared record in place.
    Avant = DataModuleBDDCommun().EnregDossier();
    for (const char* t : {"TIC_CERFA", "TIC_GEN", "TIC_PARAM"}) Rev(Format("DELETE FROM %s", t));
    // The firm's settings stand in for accounts the dossier lacks, so a leftover row here would
    // hide the refusals expected later.
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM TIC_PARAM");
  }
  void TearDown() override {
    // Avant is filled only when the dossier opened; restoring it otherwise would overwrite the
    // record with an empty one.
    if (Ouvert()) DataModuleBDDCommun().EnregDossier() = Avant;
  }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // Each row comes back as one string with its columns joined by "|", as in "2024|3|T"; an empty
  // text leaves nothing after the bar.
  static std::vector<std::string> LignesRev(const std::string& Sql) { return LignesRequete(Sql, "DB_D_REVISION"); }
  // Writes a declaration straight into the tables without going through GenererDeclarationTIC, so
  // a test can choose amounts and saved provisions. It makes no date cells; a test that needs
  // "_TIC_FIN" inserts it.
  static void Declaration(int Annee, int Mois, char P, double APayer, double Excedent = 0, int ProrataMois = 0, double Provision = 0) {
    Rev(Format("INSERT INTO TIC_GEN (TIC_GEN_ANNEE, TIC_GEN_MOIS, TIC_GEN_PERIODICITE, TIC_GEN_PRORATA_MOIS, TIC_GEN_PRORATA_PROVISION) VALUES "
               "(%d, %d, \"%c\", %d, %s)",
               Annee, Mois, P, ProrataMois, KELValSQL::Double(Provision).c_str()));
    Rev(Format("INSERT INTO TIC_CERFA (TIC_CODE, TIC_VALEUR) VALUES (\"%s_TIC_APAYER\", %s)", PrefixeTIC(Annee, Mois).c_str(),
               KELValSQL::Double(APayer).c_str()));
    // With no excess the cell is not made at all, so the readers also meet a declaration where it
    // is absent.
    if (Excedent != 0)
      Rev(Format("INSERT INTO TIC_CERFA (TIC_CODE, TIC_VALEUR) VALUES (\"%s_TICFE_RBST\", %s)", PrefixeTIC(Annee, Mois).c_str(),
                 KELValSQL::Double(Excedent).c_str()));
  }
  // Changes the record in memory only; TearDown undoes it.
  static void Exercice(TDateTime Debut, TDateTime Fin) {
    DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = Debut;
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = Fin;
  }
  TEnregDossier Avant;
};

// The cells of the pages made under the prefix with the dates and the ticks of the settings (a tick the pages do
// not hold is not made); a second generation keeps the values typed and the one row; the deletion of March takes
// its row and every "202403" cell only.
TEST_P(TIC, GenerationEtSuppressionDUneDeclaration) {
  if (!Ouvert()) GTEST_SKIP();
  Rev("INSERT INTO TIC_PARAM (TIC_PARAM_PERI_ELECT, TIC_PARAM_PERI_GAZ) VALUES (TRUE, FALSE)");
  // "#" is replaced by the declaration's prefix: "#_COCHE_E" becomes "202403_COCHE_E".
  const std::vector<std::string> pages{"#_TIC_APAYER", "#_TIC_DEBUT", "#_TIC_FIN", "#_COCHE_E", "#_COCHE_GN", "#_ETP_QTE1"};
  GenererDeclarationTIC(2024, 3, 'T', pages, DatesPeriodeTIC(2024, 3, 'T'));
  EXPECT_TRUE(DeclarationExisteTIC(2024, 3));
  EXPECT_EQ(LignesRev("SELECT TIC_CODE, TIC_TEXTE FROM TIC_CERFA WHERE TIC_CODE LIKE \"%TIC_DEBUT\" OR TIC_CODE LIKE \"%TIC_FIN\" OR "
                      "TIC_CODE LIKE \"%COCHE%\" ORDER BY TIC_CODE"),
            (std::vector<std::string>{"202403_COCHE_E|X", "202403_COCHE_GN|", "202403_TIC_DEBUT|01/01/2024", "202403_TIC_FIN|31/03/2024"}));
  // Six cells come from the page codes and one more is added by the generation itself.
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM TIC_CERFA"), std::vector<std::string>{"7"});
  // Stands for a typed amount; the second generation below must not reset it.
  Rev("UPDATE TIC_CERFA SET TIC_VALEUR = 250 WHERE TIC_CODE = \"202403_TIC_APAYER\"");
  GenererDeclarationTIC(2024, 3, 'T', pages, DatesPeriodeTIC(2024, 3, 'T'));
  // The June declaration is the neighbour that the deletion of March has to spare.
  GenererDeclarationTIC(2024, 6, 'T', pages, DatesPeriodeTIC(2024, 6, 'T'));
  EXPECT_EQ(LignesRev("SELECT TIC_GEN_ANNEE, TIC_GEN_MOIS, TIC_GEN_PERIODICITE FROM TIC_GEN ORDER BY TIC_GEN_MOIS"),
            (std::vector<std::string>{"2024|3|T", "2024|6|T"}));
  const std::vector<TLigneTIC> liste = ListeTIC(2024);
  ASSERT_EQ(liste.size(), 2u);
  // The list takes its amount from the "_TIC_APAYER" cell: March shows the 250 written above, and
  // June, whose cell holds no amount, shows zero.
  EXPECT_EQ(liste[0].APayer, Mt(250));
  EXPECT_EQ(liste[1].APayer, Currency());

  SupprimerDeclarationTIC(2024, 3);
  EXPECT_FALSE(DeclarationExisteTIC(2024, 3));
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM TIC_CERFA WHERE TIC_CODE LIKE \"202403%\""), std::vector<std::string>{"0"});
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM TIC_CERFA WHERE TIC_CODE LIKE \"202406%\""), std::vector<std::string>{"7"});
  EXPECT_EQ(ListeTIC(2024).size(), 1u);

  // The stopped activity the generation's dates follow.
  EXPECT_FALSE(ArretActiviteTIC());
  const std::string dossier = " WHERE CAB_CODE = \"" + CodeCabinetEnCours() + "\" AND DOS_CODE = \"" + CodeDossierEnCours() + "\"";
  // Written to the base directly, so ArretActiviteTIC has to see the stored value and not an
  // earlier reading.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_ARRET_ACTIVITE = 2" + dossier);
  EXPECT_TRUE(ArretActiviteTIC());
  // Put back by hand, since the fixture does not restore the DOSSIER table.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_ARRET_ACTIVITE = 0" + dossier);
}

// Which provision rows show: the annual row of an exercise across two years with December of the year before, a
// quarterly row in the month before its end, none for March at 31/03, for a monthly row or an excess; -1 reads 0;
// the figures saved to both rows.
TEST_P(TIC, LignesDeProvision) {
  if (!Ouvert()) GTEST_SKIP();
  // Amount to pay 1200, no excess, and a provision of 600 already saved for 6 months.
  Declaration(2023, 12, 'A', 1200, 0, 6, 600);
  Declaration(2024, 12, 'A', 1000, 0, 0, -1);
  std::vector<TLigneTIC> liste = ListeTIC(2024);
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(liste[0].Provision, Currency());
  // The list of 2024 holds only the 2024 row, so ProvisionsTIC fetches December 2023 itself: its
  // base of 1200, its 6 months and its saved 600 come from that row.
  TProvisionsTIC p = ProvisionsTIC(&liste[0], 2024, D(1, 7, 2023), D(30, 6, 2024), D(30, 6, 2024));
  EXPECT_TRUE(p.Provision);
  EXPECT_TRUE(p.ProvisionNm1);
  EXPECT_EQ(p.NbMoisFixe, 12);
  EXPECT_EQ(p.Base, Mt(1000));
  EXPECT_EQ(p.BaseNm1, Mt(1200));
  EXPECT_EQ(p.MoisNm1, 6);
  EXPECT_EQ(p.ResultatNm1, Mt(600));
  // The window's edits are imitated here: 1000 x 6 / 12 = 500 for 2024, and 1200 x 7 / 12 = 700
  // replacing the 600 of 2023.
  p.Mois = 6;
  p.Resultat = ProrataTIC(p.Base, p.Mois, p.NbMoisFixe);
  p.MoisNm1 = 7;
  p.ResultatNm1 = ProrataTIC(p.BaseNm1, 7, 12);
  // Only the 2024 row is passed; the figures of the year before must still reach the 2023 row.
  EnregistrerProvisionsTIC(liste[0], 2024, p);
  EXPECT_EQ(LignesRev("SELECT TIC_GEN_ANNEE, TIC_GEN_PRORATA_MOIS, TIC_GEN_PRORATA_PROVISION FROM TIC_GEN ORDER BY TIC_GEN_ANNEE"),
            (std::vector<std::string>{"2023|7|700", "2024|6|500"}));
  // A calendar exercise: no previous-year row.
  EXPECT_FALSE(ProvisionsTIC(&liste[0], 2024, D(1, 1, 2024), D(31, 12, 2024), D(31, 12, 2024)).ProvisionNm1);

  Declaration(2025, 6, 'T', 300);
  Declaration(2025, 3, 'T', 300);
  Declaration(2025, 9, 'T', 300, 40);
  Declaration(2025, 5, 'M', 300);
  // The list is sorted by month whatever the order of insertion, so the indexes below are 0 March,
  // 1 May, 2 June and 3 September.
  liste = ListeTIC(2025);
  ASSERT_EQ(liste.size(), 4u);
  const TDateTime debut = D(1, 1, 2025), fin = D(31, 12, 2025);
  p = ProvisionsTIC(&liste[2], 2025, debut, fin, D(31, 5, 2025));
  EXPECT_TRUE(p.Provision);
  EXPECT_EQ(p.NbMoisFixe, 3);
  EXPECT_FALSE(ProvisionsTIC(&liste[0], 2025, debut, fin, D(31, 3, 2025)).Provision);
  // September at 31/08 is placed like June at 31/05, in the month before the quarter's end; the
  // excess of 40 is what removes the provision.
  EXPECT_FALSE(ProvisionsTIC(&liste[3], 2025, debut, fin, D(31, 8, 2025)).Provision);
  EXPECT_FALSE(ProvisionsTIC(&liste[1], 2025, debut, fin, D(31, 5, 2025)).Provision);
  // A null row, as when nothing is selected, gives no provision.
  EXPECT_FALSE(ProvisionsTIC(nullptr, 2025, debut, fin, D(31, 5, 2025)).Provision);
}

// Adds to the TIC fixture what an accounting entry needs: two journals, three accounts and the
// calendar exercise 2024. The tests then call DateRev before generating, because the revision date
// decides between a provision and a declaration.
class TICEcriture : public TIC {
protected:
  void SetUp() override {
    TIC::SetUp();
    if (!Ouvert()) return;
    // Removed first so that the two journals carry exactly the natures set below, even if the
    // dossier already held these codes.
    Compta("DELETE FROM JOURNAL WHERE JNL_CODE IN (\"OD\", \"ODT\")");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"ODT\", \"OD taxes\", 4)");
    for (const char* c : {"63540000", "44860000", "44780000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    // The rows were inserted by SQL behind the shared tables, which must be refreshed to show
    // them.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    Exercice(D(1, 1, 2024), D(31, 12, 2024));
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  // Sets the revision date together with the account length of 8, which lets a setting such as
  // "6354" reach the account 63540000, and the revision journal used for provisions.
  static void DateRev(TDateTime R) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{R}));
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    // Called after Post, so that the parameters are taken from the saved row.
    DataModuleBDDCompta().MAJParametres();
  }
  // Lists the lines of the entries under a reference in creation order. An entry generated twice
  // without replacing the first would show up as extra lines.
  static std::vector<std::string> Ecriture(const std::string& Reference) {
    return LignesRequete("SELECT JNL_CODE, ECR_EXT, ECR_ANNEE, ECR_MOIS, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE "
                         "INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = \"" +
                         Reference + "\" ORDER BY LE_CODE");
  }
};

// The refusals (accounts, then the journal of a declaration, in the unattended texts); the June quarter at
// 31/05 a reversed provision dated 31/05 on the revision journal, generated again over itself; March at 31/03 the
// declaration on the settings' journal dated on its "_TIC_FIN" day.
TEST_P(TICEcriture, ProvisionEtDeclaration) {
  if (!Ouvert()) GTEST_SKIP();
  DateRev(D(31, 5, 2024));
  // The saved provision matches two months out of three: 400 x 2 / 3 = 266.67, rounded to 267.
  Declaration(2024, 6, 'T', 400, 0, 2, 267);
  TLigneTIC juin = ListeTIC(2024).at(0);
  {
    TGenererEcritureAssistant gen;
    // All the missing accounts are reported in one call rather than stopping at the first.
    EXPECT_EQ(PreparerEcritureTIC(gen, juin, true),
              (std::vector<std::string>{"Le compte de charge n'est pas renseigné !", "Le compte de charge à payer n'est pas renseigné !",
                                        "Le compte de charge à payer n'est pas renseigné !"}));
  }
  // The firm's accounts stand in for the dossier's.
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO TIC_PARAM (TIC_PARAM_CPT_CHARGE, TIC_PARAM_CPT_CHARGE_APAYER, TIC_PARAM_AUTRE_IMPOT, "
                                       "TIC_UTIL_NPC) VALUES (\"6354\", \"4486\", \"4478\", FALSE)");
  // The two firm rows differ only by TIC_UTIL_NPC, so the accounts are found whichever of its
  // values the dossier calls for.
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO TIC_PARAM (TIC_PARAM_CPT_CHARGE, TIC_PARAM_CPT_CHARGE_APAYER, TIC_PARAM_AUTRE_IMPOT, "
                                       "TIC_UTIL_NPC) VALUES (\"6354\", \"4486\", \"4478\", TRUE)");
  for (int passe = 0; passe < 2; ++passe) {
    std::unique_ptr<TORIGenRetour> r = GenererEcritureTICAuto(false);
    ASSERT_TRUE(r->Generee) << passe << " " << (r->ListMsgGen && !r->ListMsgGen->empty() ? r->ListMsgGen->front() : "");
  }
  // The reference carries the declaration's month, 202406, while the date and the label carry the
  // revision month, 202405. The amount is the saved provision of 267, not the 400 to pay.
  EXPECT_EQ(Ecriture("ORI_RTIC202406"), (std::vector<std::string>{"OD|True|2024|5|31|63540000|267|0|TIC 202405 à payer",
                                                                 "OD|True|2024|5|31|44860000|0|267|TIC 202405 à payer"}));

  DateRev(D(31, 3, 2024));
  Declaration(2024, 3, 'T', 250);
  // The 29th is chosen to differ from both the month's end and the revision date, so the entry's
  // day can only come from this cell.
  Rev("INSERT INTO TIC_CERFA (TIC_CODE, TIC_TEXTE) VALUES (\"202403_TIC_FIN\", \"29/03/2024\")");
  // March now sorts before June, which is still in the table.
  TLigneTIC mars = ListeTIC(2024).at(0);
  ASSERT_EQ(mars.Mois, 3);
  {
    TGenererEcritureAssistant gen;
    // The flag picks the unattended wording, which here differs from the interactive one only by
    // the space before the exclamation mark.
    EXPECT_EQ(PreparerEcritureTIC(gen, mars, true), std::vector<std::string>{"Le journal d'OD n'a pas été renseigné dans les paramètres!"});
    EXPECT_EQ(PreparerEcritureTIC(gen, mars, false), std::vector<std::string>{"Le journal d'OD n'a pas été renseigné dans les paramètres !"});
  }
  // The dossier's row holds the journal alone; the accounts are still taken from the firm's rows.
  Rev("INSERT INTO TIC_PARAM (TIC_PARAM_JNL) VALUES (\"ODT\")");
  {
    TGenererEcritureAssistant gen;
    // The preparation fills the generator, so it has to succeed before the entry is generated from
    // the same object.
    ASSERT_TRUE(PreparerEcritureTIC(gen, mars, true).empty());
    std::unique_ptr<TORIGenRetour> r = gen.GenererSansPrevisualisation(false);
    EXPECT_TRUE(r->Generee);
  }
  // A declaration is posted in full, 250, without reversal, and credits 44780000 where the
  // provision credited 44860000.
  EXPECT_EQ(Ecriture("ORI_RTIC202403"), (std::vector<std::string>{"ODT|False|2024|3|29|63540000|250|0|TIC 202403 à payer",
                                                                 "ODT|False|2024|3|29|44780000|0|250|TIC 202403 à payer"}));
  // The unattended run of March: the provision of the row is 0.
  std::unique_ptr<TORIGenRetour> r = GenererEcritureTICAuto(false);
  // The unattended run looks at the saved provision, not at the amount to pay, so the 250 of March
  // does not count.
  EXPECT_FALSE(r->Generee);
  EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{"Il n'y a pas d'écriture à générer"});
}

// The unattended run's refusals: the year gate, and a quarter without declaration (May looks up June).
TEST_P(TICEcriture, RefusDeLaGenerationAutomatique) {
  if (!Ouvert()) GTEST_SKIP();
  // The exercise end and the revision date must both lie in 2022, since a revision in 2023 would
  // open the gate.
  Exercice(D(1, 1, 2022), D(31, 12, 2022));
  DateRev(D(31, 12, 2022));
  std::unique_ptr<TORIGenRetour> r = GenererEcritureTICAuto(false);
  EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{"La déclaration des TIC n'est pas accessible pour un exercice antérieur à 2023."});
  Exercice(D(1, 1, 2024), D(31, 12, 2024));
  DateRev(D(31, 5, 2024));
  // A March row with a provision is present on purpose: the run must not fall back on it when June
  // is missing.
  Declaration(2024, 3, 'T', 100, 0, 3, 100);
  r = GenererEcritureTICAuto(false);
  EXPECT_FALSE(r->Generee);
  EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{"Il n'y a pas de déclaration de générée au 6/2024"});
}

// Runs the parameterised tests on each store. The derived fixture needs its own line, as an
// instantiation covers only the suite it names.
KEL_INSTANCIER_MAGASINS(TIC);
KEL_INSTANCIER_MAGASINS(TICEcriture);

}  // namespace
}  // namespace kel
