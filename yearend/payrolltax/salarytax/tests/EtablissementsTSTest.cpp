// The assistant's rules on establishments, employees and salaries on each store: the first establishment, the
// sector figures, the turnover check, assignment and reassignment, the establishment list, the carry-overs of a
// year and of a month, the month lock and the salary rows added and deleted. Rows are read back from the tables.
#include <gtest/gtest.h>

#include <string>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "yearend/payrolltax/salarytax/EtablissementsTS.h"
#include "yearend/payrolltax/salarytax/SalariesTS.h"

namespace kel {
namespace {

// Expected amounts are built as Currency, the type the rules return, so 1500.5 is compared as an
// amount and not as a raw double.
Currency Mnt(double Montant) { return Currency::DepuisDouble(Montant); }

// Two bases are involved: DB_C_REVISION holds the year parameters (TS_PARAM), DB_D_REVISION the
// establishments, employees, salaries and declared months. The tests rely on SetUp having emptied
// these tables.
class EtablissementsTS : public TDossierOuvertMagasinTest {
protected:
  EtablissementsTS() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Returning here does not stop the test body from running, which is why the tests that read or
    // write tables start with ASSERT_TRUE(Ouvert()).
    if (!Ouvert()) return;
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM TS_PARAM");
    // Rows that refer to others go first: a salary row carries an employee code and a TTE_CODE, an
    // establishment-year carries a TSE_ETA_CODE. Keep that order when adding a table.
    for (const char* t : {"TS_TAXE_SALARIE", "TS_SALARIE", "TS_TAXE_ETABLISSEMENT", "TS_ETABLISSEMENT", "TS_TAXE_DOSSIER"})
      Rev(Format("DELETE FROM %s", t));
  }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // Rows are joined with ";" and their columns show up separated by "|". No row at all gives "",
  // and so does a single row whose one column is empty. A query returning several rows needs an
  // ORDER BY for the text to be comparable.
  static std::string Lignes(const std::string& Sql, const std::string& Base = "DB_D_REVISION") {
    std::string r;
    for (const std::string& l : LignesRequete(Sql, Base)) r += (r.empty() ? "" : ";") + l;
    return r;
  }
  // The year's general row; its specific rates as SQL literals.
  static void Annee(int A, const std::string& Spec1 = "NULL", const std::string& Spec2 = "NULL") {
    // The rates are inserted unquoted, so NULL stays a real NULL and a decimal is written with a
    // point (2.55), although the rules show it with a comma.
    KELBdd::ExecuterSQL("DB_C_REVISION", Format("INSERT INTO TS_PARAM (TS_PARAM_ANNEE, TS_PARAM_TAUX_SPEC_1, TS_PARAM_TAUX_SPEC_2) VALUES (%d, %s, %s)",
                                                A, Spec1, Spec2));
  }
  static void Etab(const std::string& Code) {
    Rev(Format("INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB) VALUES ('%s', 'Etab %s')", Code, Code));
  }
  static void Salarie(const std::string& Code) {
    Rev(Format("INSERT INTO TS_SALARIE (TSS_SAL_CODE, TSS_SAL_NOM) VALUES ('%s', 'Nom %s')", Code, Code));
  }
  // An establishment-year with its turnovers (texts as typed); its TTE_CODE.
  static int32_t AnneeEtab(const std::string& Etab, int A, int Secteur, const std::string& CA = "", const std::string& NA = "") {
    // The row is created by the rule itself, which supplies the TTE_CODE. Mind the order: this
    // helper takes the year and then the sector, the rule the sector and then the year, and
    // swapping two ints still compiles.
    const int32_t tte = AffecterEtablissementTS(Etab, Secteur, A);
    // With an empty CA the update is skipped, NA included, and the row stays as the assignment
    // wrote it. The turnovers are texts, so "500,5" keeps its comma.
    if (!CA.empty()) Rev(Format("UPDATE TS_TAXE_ETABLISSEMENT SET TTE_CA_NM1 = '%s', TTE_CA_NON_ASSUJETTI_NM1 = '%s' WHERE TTE_CODE = '%d'", CA, NA, tte));
    return tte;
  }
  static void Salaire(int32_t Tte, int Mois, const std::string& Sal, const std::string& Montant) {
    // Adding a row that already exists does nothing, so a second call for the same employee and
    // month just changes the amount. The UPDATE writes directly, without the checks or the month
    // lock of EnregistrerSalaireTS.
    AjouterSalariesTS(Tte, {Sal}, {Mois});
    Rev(Format("UPDATE TS_TAXE_SALARIE SET TTS_HIST_SAL_SALAIRE = '%s' WHERE TTE_CODE = '%d' AND TTS_HIST_SAL_MOIS = %d AND TSS_SAL_CODE = '%s'",
               Montant, Tte, Mois, Sal));
  }
  static std::string SalairesDe(int A) {
    // A line reads establishment, sector, employee, month, salary. The sector comes from the
    // establishment-year through the join, so a change of sector shows on its salary rows. Months
    // sort before employees.
    return Lignes(Format("SELECT TSE_ETA_CODE, TTE_SECTEUR, TSS_SAL_CODE, TTS_HIST_SAL_MOIS, TTS_HIST_SAL_SALAIRE FROM TS_TAXE_SALARIE "
                         "INNER JOIN TS_TAXE_ETABLISSEMENT ON TS_TAXE_ETABLISSEMENT.TTE_CODE = TS_TAXE_SALARIE.TTE_CODE WHERE TTE_ANNEE = %d "
                         "ORDER BY TSE_ETA_CODE, TTS_HIST_SAL_MOIS, TSS_SAL_CODE",
                         A));
  }
};

TEST_P(EtablissementsTS, PremierEtablissementEtChiffresDuSecteur) {
  ASSERT_TRUE(Ouvert());
  EXPECT_TRUE(CreerPremierEtablissementTS("D1", "Dossier l'essai"));
  EXPECT_FALSE(CreerPremierEtablissementTS("D2", "Autre"));
  EXPECT_EQ(Lignes("SELECT TSE_ETA_CODE, TSE_ETA_LIB FROM TS_ETABLISSEMENT"), "D1|Dossier l'essai");
  // E4 is created but left unassigned, so it is the one establishment expected from
  // EtablissementsNonAffectesTS(2024).
  for (const char* e : {"E2", "E3", "E4"}) Etab(e);
  AnneeEtab("D1", 2024, 0, "1000", "155");
  AnneeEtab("E2", 2024, 0, "500,5", "");
  AnneeEtab("E3", 2024, 1, "0", "0");
  AnneeEtab("E3", 2023, 0, "9000", "9000");
  // An establishment is assigned once a year.
  EXPECT_THROW(AffecterEtablissementTS("E2", 2, 2024), EGestion);
  EXPECT_EQ(EtablissementsNonAffectesTS(2024).size(), 1u);
  EXPECT_EQ(EtablissementsNonAffectesTS(2024)[0].first, "E4");

  // Sector 0 of 2024 holds D1 and E2: 1000 + 500,5 = 1500,5. E2's empty non-taxable figure counts
  // as 0, leaving 155, and 155 / 1500,5 is 10,33 %. E3's 9000 belongs to 2023 and must stay out.
  const TChiffresSecteurTS s0 = ChiffresSecteurTS(0, 2024);
  EXPECT_EQ(s0.CASecteur, Mnt(1500.5));
  EXPECT_EQ(s0.NonAssujettiSecteur, Mnt(155));
  EXPECT_EQ(s0.CATotal, Mnt(1500.5));
  EXPECT_EQ(s0.Pourcentage, "10");  // 10,33 %: its whole part
  // A sector whose total is 0 shows no percentage; an empty sector neither.
  EXPECT_EQ(ChiffresSecteurTS(1, 2024).Pourcentage, "");
  EXPECT_EQ(ChiffresSecteurTS(3, 2024).Pourcentage, "");
  EXPECT_EQ(ChiffresSecteurTS(0, 2023).Pourcentage, "100");
  // CATotal covers the whole year whichever sector is asked: sector 1 has a turnover of 0 itself,
  // yet the total is still 1500,5.
  EXPECT_EQ(ChiffresSecteurTS(1, 2024).CATotal, Mnt(1500.5));
}

TEST_P(EtablissementsTS, ControleDesChiffresDAffaires) {
  struct TCas { double CA, NA; const char* Message; double CAApres, NAApres; };
  // The cases fix the order of the checks. With -5 and -1 the negative non-taxable figure is
  // reported and the turnover stays at -5; with -5 and 0 the negative turnover is reported,
  // although 0 is also above -5. Equal figures pass, one cent more does not. The refused figure is
  // reset to 0.
  const TCas cas[] = {
      {1000, 200, "", 1000, 200},
      {1000, 1000, "", 1000, 1000},
      {1000, 1000.01, "Le CA non assujetti doit être inférieur ou égal au CA total !", 1000, 0},
      {1000, -1, "Le CA non assujetti doit être supérieur ou égal à zéro !", 1000, 0},
      {-5, 0, "Le CA doit être supérieur ou égal à zéro !", 0, 0},
      {-5, -1, "Le CA non assujetti doit être supérieur ou égal à zéro !", -5, 0},
  };
  for (const TCas& c : cas) {
    // The rule corrects its arguments in place, so each case needs its own variables, which are
    // checked again after the call.
    Currency ca = Mnt(c.CA), na = Mnt(c.NA);
    EXPECT_EQ(VerifierChiffresAffairesTS(ca, na), c.Message) << c.CA << " " << c.NA;
    EXPECT_EQ(ca, Mnt(c.CAApres));
    EXPECT_EQ(na, Mnt(c.NAApres));
  }
}

TEST_P(EtablissementsTS, DesaffectationEtReaffectation) {
  ASSERT_TRUE(Ouvert());
  Etab("E1");
  Etab("E2");
  Salarie("S1");
  const int32_t lie = AnneeEtab("E1", 2024, 0);
  const int32_t libre = AnneeEtab("E2", 2024, 0);
  Salaire(lie, 1, "S1", "1000");
  // A refusal comes back as a message and a success as an empty string. The remaining E1 row below
  // shows that the refused call removed nothing.
  EXPECT_EQ(DesaffecterEtablissementTS(lie), "Cet établissement possède des salariés liés !");
  EXPECT_EQ(DesaffecterEtablissementTS(libre), "");
  EXPECT_EQ(Lignes("SELECT TSE_ETA_CODE FROM TS_TAXE_ETABLISSEMENT"), "E1");

  // "Secteur Personnel Commun" is the fourth entry: stored 3; the salaries follow the establishment-year.
  EXPECT_TRUE(ReaffecterSecteurTS(lie, 3));
  // Sectors run from 0 to 3, so 4 and -1 fall just outside. The rows read afterwards still carry
  // sector 3, so the refused calls changed nothing.
  EXPECT_FALSE(ReaffecterSecteurTS(lie, 4));
  EXPECT_FALSE(ReaffecterSecteurTS(lie, -1));
  EXPECT_EQ(SalairesDe(2024), "E1|3|S1|1|1000");
}

TEST_P(EtablissementsTS, MessageDuMillesime) {
  ASSERT_TRUE(Ouvert());
  const std::string absent = "Le millésime actuel (2025) n'existe pas dans les paramètres de l'DAZ.\r\nPour pouvoir faire une déclaration "
                             "sur ce millésime, veuillez le créer dans les paramètres de l'DAZ.\r\n";
  const std::string revision = "Attention, votre millésime est supérieur à la date de révision.";
  Annee(2024);
  EXPECT_EQ(MessageMillesimeTS(2025, 2025), absent);
  // Both conditions hold here: 2025 has no parameters and lies beyond the revision year 2024. The
  // two messages are then joined, the first one ending with its own line break.
  EXPECT_EQ(MessageMillesimeTS(2025, 2024), absent + revision);
  EXPECT_EQ(MessageMillesimeTS(2024, 2023), revision);
  EXPECT_EQ(MessageMillesimeTS(2024, 2024), "");
  EXPECT_EQ(DerniereAnneeDeclareeTS(), 0);
  // The later year is inserted first, so the expected 2023 has to be the highest year and not the
  // last row written. Before that, with nothing declared, the result is 0.
  Rev("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (2023, 12)");
  Rev("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (2022, 12)");
  EXPECT_EQ(DerniereAnneeDeclareeTS(), 2023);
}

TEST_P(EtablissementsTS, ListeDesEtablissements) {
  ASSERT_TRUE(Ouvert());
  Annee(2024, "5", "2.55");
  for (const char* e : {"E1", "E2", "E3", "E4"}) Etab(e);
  Rev("UPDATE TS_ETABLISSEMENT SET TSE_ETA_TAUX_SPECIF = 5 WHERE TSE_ETA_CODE = 'E1'");
  Rev("UPDATE TS_ETABLISSEMENT SET TSE_ETA_TAUX_SPECIF = 2.55 WHERE TSE_ETA_CODE = 'E2'");
  Rev("UPDATE TS_ETABLISSEMENT SET TSE_ETA_TAUX_SPECIF = 3 WHERE TSE_ETA_CODE = 'E3'");
  // Selection is an index into Entrees, whose first entry is blank: E1's rate 5 is found at 1 and
  // E2's 2.55 at 2. A selection of 0 stands both for no rate (E4) and for a rate the year does not
  // offer (E3).
  const TTauxSpecifiquesTS t = TauxSpecifiquesTS(2024, "E1");
  EXPECT_EQ(t.Entrees, (std::vector<std::string>{"", "5", "2,55"}));
  EXPECT_EQ(t.Selection, 1);
  EXPECT_EQ(TauxSpecifiquesTS(2024, "E2").Selection, 2);
  EXPECT_EQ(TauxSpecifiquesTS(2024, "E3").Selection, 0);  // neither of the year's rates
  EXPECT_EQ(TauxSpecifiquesTS(2024, "E4").Selection, 0);
  // A year without a parameter row gives an empty list, without even the blank entry, so an index
  // of 0 is not valid there.
  EXPECT_TRUE(TauxSpecifiquesTS(2023, "E1").Entrees.empty());
  // The choice is passed as the displayed text, comma included, and must be found again as entry
  // 2. An empty text clears the rate of E1.
  ChoisirTauxSpecifiqueTS("E4", "2,55");
  ChoisirTauxSpecifiqueTS("E1", "");
  EXPECT_EQ(TauxSpecifiquesTS(2024, "E4").Selection, 2);
  EXPECT_EQ(TauxSpecifiquesTS(2024, "E1").Selection, 0);

  // An assignment in 2020 is enough to block the deletion, whatever year the rates above were read
  // for.
  AnneeEtab("E2", 2020, 1);
  EXPECT_EQ(SupprimerEtablissementTS("E2"), "Cet établissement est affecté à des secteurs !");
  EXPECT_EQ(SupprimerEtablissementTS("E3"), "");
  // Refused in turn: a code already present, a code of five characters and a blank one. The
  // apostrophe in O'K must reach the table intact.
  EXPECT_FALSE(AjouterEtablissementTS("E1"));
  EXPECT_FALSE(AjouterEtablissementTS("ABCDE"));
  EXPECT_FALSE(AjouterEtablissementTS(" "));
  EXPECT_TRUE(AjouterEtablissementTS("O'K"));
  EXPECT_EQ(Lignes("SELECT TSE_ETA_CODE FROM TS_ETABLISSEMENT ORDER BY TSE_ETA_CODE"), "E1;E2;E4;O'K");
}

TEST_P(EtablissementsTS, ReportDeLAnnee) {
  ASSERT_TRUE(Ouvert());
  Annee(2023);
  EXPECT_EQ(ReporterAnneeTS(2023, true), "Il n'y a pas d'exercice précédent. Vous ne pouvez donc pas faire de report.");
  Annee(2024);
  Etab("E1");
  Etab("E2");
  Salarie("S1");
  Salarie("S2");
  // The sources differ on purpose: E1 has turnovers, E2 has none, and their sectors are 1 and 3,
  // so a mix-up between establishments would show in the target year.
  const int32_t e1 = AnneeEtab("E1", 2023, 1, "1000", "100");
  const int32_t e2 = AnneeEtab("E2", 2023, 3);
  Salaire(e1, 1, "S1", "1500,5");
  Salaire(e1, 2, "S2", "900");
  Salaire(e2, 1, "S2", "10");
  // The target year's rows are replaced.
  Salaire(AnneeEtab("E2", 2024, 0), 5, "S1", "777");

  // Without the salaries: every employee row recreated, its salary empty.
  EXPECT_EQ(ReporterAnneeTS(2024, false), "");
  // The salaries are empty here, not "0". The 777 row of 2024 is gone and E2 has moved from sector
  // 0 to its 2023 sector, 3.
  EXPECT_EQ(SalairesDe(2024), "E1|1|S1|1|;E1|1|S2|2|;E2|3|S2|1|");
  // The turnovers are carried over even when the salaries are not.
  EXPECT_EQ(Lignes("SELECT TSE_ETA_CODE, TTE_SECTEUR, TTE_CA_NM1, TTE_CA_NON_ASSUJETTI_NM1 FROM TS_TAXE_ETABLISSEMENT WHERE TTE_ANNEE = 2024 "
                   "ORDER BY TSE_ETA_CODE"),
            "E1|1|1000|100;E2|3||");
  // With them, run twice: the same rows, the source year untouched.
  for (int fois = 0; fois < 2; ++fois) {
    EXPECT_EQ(ReporterAnneeTS(2024, true), "");
    EXPECT_EQ(SalairesDe(2024), "E1|1|S1|1|1500,5;E1|1|S2|2|900;E2|3|S2|1|10");
  }
  EXPECT_EQ(SalairesDe(2023), "E1|1|S1|1|1500,5;E1|1|S2|2|900;E2|3|S2|1|10");
  // Two establishment-years in 2023 and two in 2024. A run that added rows instead of replacing
  // them would raise this count.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TS_TAXE_ETABLISSEMENT"), "4");
}

TEST_P(EtablissementsTS, ReportDuMois) {
  ASSERT_TRUE(Ouvert());
  Etab("E1");
  Etab("E2");
  for (const char* s : {"S1", "S2", "S3"}) Salarie(s);
  const int32_t e1 = AnneeEtab("E1", 2024, 0);
  const int32_t e2 = AnneeEtab("E2", 2024, 1);
  Salaire(e1, 2, "S1", "100");
  Salaire(e1, 2, "S2", "200");
  Salaire(e1, 3, "S1", "1");
  Salaire(e1, 3, "S3", "3");  // only in March: never deleted
  Salaire(e2, 2, "S1", "50");

  // Only the current establishment, without the salaries: S1 kept as it was, S2 added at 0.
  EXPECT_EQ(ReporterMoisTS(2024, 3, "E1", false), 1);
  // The returned 1 is the added row of S2. Its salary is "0", whereas the yearly carry-over
  // without salaries leaves it empty.
  EXPECT_EQ(SalairesDe(2024), "E1|0|S1|2|100;E1|0|S2|2|200;E1|0|S1|3|1;E1|0|S2|3|0;E1|0|S3|3|3;E2|1|S1|2|50");
  // Every establishment with the salaries.
  EXPECT_EQ(ReporterMoisTS(2024, 3, "", true), 3);
  // The 3 counts S1 and S2 of E1, whose March salaries are overwritten, and S1 of E2, added. S3
  // has no February row and keeps its 3.
  EXPECT_EQ(SalairesDe(2024), "E1|0|S1|2|100;E1|0|S2|2|200;E1|0|S1|3|100;E1|0|S2|3|200;E1|0|S3|3|3;E2|1|S1|2|50;E2|1|S1|3|50");
  EXPECT_EQ(ReporterMoisTS(2024, 1, "", true), 0);
}

TEST_P(EtablissementsTS, VerrouDesMoisDeclares) {
  ASSERT_TRUE(Ouvert());
  EXPECT_FALSE(MoisVerrouilleTS(2024, 1));
  EXPECT_EQ(OngletInitialTS(2024), 0);
  Rev("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (2024, 3)");
  Rev("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (2024, 6)");
  Rev("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (2023, 12)");
  // The latest declared month locks everything up to it: with 3 and 6 declared, months 4 and 5 are
  // locked too. December 2023 has no effect on 2024.
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(MoisVerrouilleTS(2024, m), m <= 6) << m;
  EXPECT_FALSE(MoisVerrouilleTS(2025, 1));
  // Tabs count from 0, so the last declared month, 6, is also the index of the month after it. For
  // December that would give 12, hence the cap at 11.
  EXPECT_EQ(OngletInitialTS(2024), 6);   // July
  EXPECT_EQ(OngletInitialTS(2023), 11);  // December stays December
  // The declaration months of each rhythm.
  std::string mois[3];
  for (int r = 0; r < 3; ++r)
    for (int m = 1; m <= 12; ++m)
      if (MoisDeclarationTS(r, m)) mois[r] += std::to_string(m) + " ";
  EXPECT_EQ(mois[0], "1 2 3 4 5 6 7 8 9 10 11 12 ");
  EXPECT_EQ(mois[1], "3 6 9 12 ");
  EXPECT_EQ(mois[2], "12 ");
}

TEST_P(EtablissementsTS, SalaireSaisiSurUnMois) {
  ASSERT_TRUE(Ouvert());
  Etab("E1");
  Salarie("S1");
  const int32_t tte = AnneeEtab("E1", 2024, 0);
  // Both rows are created before June is declared; the lock is then tested on saving a salary into
  // an existing row.
  AjouterSalariesTS(tte, {"S1"}, {6, 7});
  Rev("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (2024, 6)");
  const auto tts = [&](int Mois) {
    // std::stoi throws on an empty text, so a missing row stops the test here.
    return std::stoi(Lignes(Format("SELECT TTS_CODE FROM TS_TAXE_SALARIE WHERE TTE_CODE = '%d' AND TTS_HIST_SAL_MOIS = %d", tte, Mois)));
  };
  std::string salaire = "100";
  EXPECT_EQ(EnregistrerSalaireTS(2024, 6, tts(6), salaire), MessageMoisVerrouilleTS);
  salaire = "abc";
  EXPECT_EQ(EnregistrerSalaireTS(2024, 7, tts(7), salaire), "Le salaire saisi n'est pas correct !");
  salaire = "-5";
  EXPECT_EQ(EnregistrerSalaireTS(2024, 7, tts(7), salaire), "Les salaires ne peuvent être négatifs !");
  // A negative salary is refused and the caller's text is set to "0", while the stored row is left
  // alone, as the next check shows.
  EXPECT_EQ(salaire, "0");
  EXPECT_EQ(SalairesDe(2024), "E1|0|S1|6|0;E1|0|S1|7|0");
  salaire = "1200.5";
  EXPECT_EQ(EnregistrerSalaireTS(2024, 7, tts(7), salaire), "");
  // The point typed in "1200.5" is accepted and stored as a comma.
  EXPECT_EQ(SalairesDe(2024), "E1|0|S1|6|0;E1|0|S1|7|1200,5");
}

TEST_P(EtablissementsTS, ControleDuSalaireSaisi) {
  struct TCas { const char *Salaire, *Frais, *Message, *SalaireApres, *FraisApres; };
  // Unreadable texts are returned as typed, while negative amounts and expenses above the salary
  // are reset to "0". An accepted text is not reformatted: "1500.25" keeps its point. Two empty
  // fields are valid.
  const TCas cas[] = {
      {"1500,25", "", "", "1500,25", ""},
      {"", "", "", "", ""},
      {"1500.25", "100", "", "1500.25", "100"},
      {"abc", "", "Le salaire saisi n'est pas correct !", "abc", ""},
      {"100", "x", "Les frais professionnels saisis ne sont pas corrects !", "100", "x"},
      {"100", "150", "Les frais professionnels doivent êtres inférieurs au salaire !", "100", "0"},
      {"-5", "", "Les salaires ne peuvent être négatifs !", "0", ""},
      {"100", "-1", "Les frais professionnels ne peuvent être négatifs !", "100", "0"},
  };
  for (const TCas& c : cas) {
    std::string salaire = c.Salaire, frais = c.Frais;
    EXPECT_EQ(VerifierSalaireTS(salaire, frais), c.Message) << c.Salaire << " / " << c.Frais;
    EXPECT_EQ(salaire, c.SalaireApres);
    EXPECT_EQ(frais, c.FraisApres);
  }
}

TEST_P(EtablissementsTS, AjoutEtSuppressionDesSalaries) {
  ASSERT_TRUE(Ouvert());
  Etab("E1");
  for (const char* s : {"S1", "S2", "S3"}) Salarie(s);
  const int32_t e1 = AnneeEtab("E1", 2024, 0);
  const int32_t e2 = AnneeEtab("E1", 2025, 0);
  Salaire(e1, 4, "S2", "300");
  // Three employees, one of whom (S2) already has an April row, leaves two. ASSERT is needed
  // because the next line indexes the result.
  ASSERT_EQ(SalariesAbsentsTS(e1, 4).size(), 2u);
  EXPECT_EQ(SalariesAbsentsTS(e1, 4)[0].Code, "S1");
  // "Ajouter tous" on the month: the missing ones only, a second run adds nothing.
  EXPECT_EQ(AjouterSalariesTS(e1, {}, {4}), 2);
  // An empty employee list means all employees, and the result is the number of rows added.
  EXPECT_EQ(AjouterSalariesTS(e1, {}, {4}), 0);
  EXPECT_TRUE(SalariesAbsentsTS(e1, 4).empty());
  // The selected ones on every month.
  EXPECT_EQ(AjouterSalariesTS(e1, {"S3"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 11);
  // S3 already had its April row, so eleven rows were added for twelve months.
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM TS_TAXE_SALARIE WHERE TSS_SAL_CODE = 'S3' AND TTE_CODE = '%d'", e1)), "12");
  EXPECT_EQ(Lignes(Format("SELECT TTS_HIST_SAL_SALAIRE, TTS_HIST_SAL_FRAIS_PROF, TTS_HIST_SAL_TAXE_BRUTE FROM TS_TAXE_SALARIE WHERE "
                          "TSS_SAL_CODE = 'S1' AND TTE_CODE = '%d'",
                          e1)),
            "0|0|0");
  Salaire(e1, 4, "S1", "1000,5");
  Salaire(e2, 4, "S1", "99");
  // 300 for S2 plus 1000,5 for S1, with S3 still at 0. The 99 of the same establishment belongs to
  // 2025 and is left out.
  EXPECT_EQ(TotalMoisTS(0, 2024, 4, e1), Mnt(1300.5));
  EXPECT_EQ(TotalMoisTS(1, 2024, 4, e1), Mnt(0));
  EXPECT_EQ(TotalMoisAnneeTS(2024, 4), Mnt(1300.5));

  // An employee with a salary row in any year stays.
  EXPECT_EQ(AjouterSalarieTS("s4"), "");
  // The employee was added as "s4", and "S4" is recognised as the same code.
  EXPECT_EQ(AjouterSalarieTS("S4"), "Le code salarié existe déjà !");
  EXPECT_EQ(SupprimerSalarieTS("S1"), "Ce salarié est utilisé pour le calcul de la taxe sur les salaires !");
  EXPECT_EQ(SupprimerSalarieTS("S4"), "");
  EXPECT_EQ(Lignes("SELECT TSS_SAL_CODE FROM TS_SALARIE ORDER BY TSS_SAL_CODE"), "S1;S2;S3");

  // The month of the establishment-year, then the whole establishment-year; the other year's row stays.
  SupprimerSalairesMoisTS(2024, 4, e1);
  // Before the deletion e1 had 14 rows: twelve for S3 and one April row each for S1 and S2.
  // Removing the three April rows leaves 11.
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM TS_TAXE_SALARIE WHERE TTE_CODE = '%d'", e1)), "11");
  // January holds a single row, that of S3, so the query returns one code that std::stoi can read.
  const std::string tts = Lignes(Format("SELECT TTS_CODE FROM TS_TAXE_SALARIE WHERE TTE_CODE = '%d' AND TTS_HIST_SAL_MOIS = 1", e1));
  SupprimerSalaireTS(std::stoi(tts));
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM TS_TAXE_SALARIE WHERE TTE_CODE = '%d'", e1)), "10");
  SupprimerSalairesEtablissementTS(e1);
  EXPECT_EQ(SalairesDe(2024), "");
  EXPECT_EQ(SalairesDe(2025), "E1|0|S1|4|99");
}

// TEST_P defines the tests without running them; this line supplies the stores they run on.
KEL_INSTANCIER_MAGASINS(EtablissementsTS);

}  // namespace
}  // namespace kel
