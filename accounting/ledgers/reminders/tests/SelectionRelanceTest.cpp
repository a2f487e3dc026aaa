// The reminder selection on a small dossier, on the stores of each program: the work table read back row by
// row, the recap and the error lists, the cut-off of the delay, the due dates, the opening lines, a second run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/ledgers/reminders/ErreursRelanceRapport.h"
#include "accounting/ledgers/reminders/SelectionRelance.h"
#include "accounting/ledgers/reminders/tests/RelanceTestCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

using namespace kel;

namespace {

class SelectionRelance : public TRelanceTest {
protected:
  void SetUp() override {
    TRelanceTest::SetUp();
    if (!Ouvert()) return;
    Sel.Maintenant = [] { return EncodeDate(2025, 1, 20); };
    Sel.Parametres.DateDeb = EncodeDate(2024, 1, 1);
    Sel.Parametres.DateFin = EncodeDate(2024, 12, 31);
  }
  std::vector<std::string> Recap() const {
    std::vector<std::string> r;
    for (const TLigneRecapRelance& l : Sel.Recap)
      r.push_back(l.Niveau + " " + l.Compte + " " + Trim(l.Intitule) + " " + FloatToStrFixe(l.Solde.EnDouble(), 2));
    return r;
  }
  std::vector<std::string> Erreurs() const {
    std::vector<std::string> r;
    for (const TErreurRelance& e : Sel.Erreurs) r.push_back(e.Compte + "|" + e.Motif + "|" + (e.DansTiers ? "Oui" : "Non"));
    return r;
  }
  TSelectionRelance Sel;
};

KEL_INSTANCIER_MAGASINS(SelectionRelance);

TEST_P(SelectionRelance, LignesEchuesSeuilsEtNiveaux) {
  Client("CDUPONT", "Dupont");
  Client("CSANS", "Sans relance", 10);
  Client("CSEUIL", "Seuil", 2, 500);
  Client("CPETIT", "Petit", 3);
  Client("CGROUPE", "Groupé", 1, 0, "-", "R1");
  Client("CNEUF", "Niveau zéro", 0);
  Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 10, 100, 0}, {"CSANS", 10, 80, 0}, {"CSEUIL", 10, 200, 0}, {"CPETIT", 10, 5, 0},
                              {"CGROUPE", 10, 60, 0}, {"CNEUF", 10, 40, 0}});
  // A payment after the cut-off but before the end date counts; an invoice after the cut-off does not.
  Ecriture(2, "BQ", 2024, 12, {{"CDUPONT", 28, 0, 30}});
  Ecriture(3, "VT", 2024, 12, {{"CDUPONT", 25, 50, 0}});
  // Lettered lines are settled.
  Ecriture(4, "VT", 2024, 5, {{"CDUPONT", 2, 999, 0, "P4", "", "AA"}});
  Sel.Parametres.Delai = "10";
  Sel.Parametres.MontantMini = "10";
  Sel.VerificationComptes();
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Sel.DelaiApplique, 10);
  // Level 10 is never reminded, a balance under the threshold or under the minimum is dropped, only accounts
  // without grouping code are taken when no code is given, level 0 counts as 1.
  EXPECT_EQ(Recap(), (std::vector<std::string>{"1 CDUPONT Dupont 70,00", "1 CNEUF Niveau zéro 40,00"}));
  EXPECT_EQ(Travail(), (std::vector<std::string>{"CDUPONT 100,00 0,00", "CDUPONT 0,00 30,00", "CNEUF 40,00 0,00"}));
  EXPECT_EQ(Sel.Recap.at(0).Intitule.size(), 50u);
  EXPECT_TRUE(Sel.Erreurs.empty());

  // The level "9" lets level 10 through the filter: it still takes no recap row and loses its rows.
  Sel.Parametres.Niveau = "9";
  Sel.VerificationComptes();
  EXPECT_TRUE(Sel.Recap.empty());
  EXPECT_TRUE(Travail().empty());

  // A grouping range takes the accounts of that range only; a forced level is the recap's level.
  Sel.Parametres.Niveau = "Tous";
  Sel.Parametres.RegroupDeb = Sel.Parametres.RegroupFin = "R1";
  Sel.Parametres.NiveauImplementation = true, Sel.Parametres.NiveauForce = "4";
  Sel.VerificationComptes();
  EXPECT_EQ(Recap(), std::vector<std::string>{"4 CGROUPE Groupé 60,00"});
  EXPECT_EQ(LignesRequete("SELECT NIV_REL FROM TMP_RELANCE", "DB_TEMP"), std::vector<std::string>{"4"});

  // The minimum reads as an amount being typed: blanks between thousands, a decimal comma.
  Sel.Parametres.RegroupDeb = Sel.Parametres.RegroupFin = "";
  Sel.Parametres.NiveauImplementation = false;
  for (const auto& [mini, recap] : {std::pair{"1 000", std::vector<std::string>{}},
                                    std::pair{"40,50", std::vector<std::string>{"1 CDUPONT Dupont 70,00"}}}) {
    Sel.Parametres.MontantMini = mini;
    Sel.VerificationComptes();
    EXPECT_EQ(Recap(), recap) << mini;
  }
}

TEST_P(SelectionRelance, DelaiTropGrandEtNiveauForceInvalide) {
  Client("CDUPONT", "Dupont");
  Ecriture(1, "VT", 2024, 12, {{"CDUPONT", 25, 50, 0}});
  Sel.Parametres.DateDeb = EncodeDate(2024, 12, 1);
  Sel.Parametres.Delai = "40";
  Sel.Parametres.NiveauImplementation = true, Sel.Parametres.NiveauForce = "12";
  Sel.VerificationComptes();
  EXPECT_EQ(Messages, (std::vector<std::string>{"Le délai avant relance est trop grand il sera donc ignoré.",
                                                "Ce niveau de relance n'est pas valide, \nil ne sera pas pris en compte."}));
  EXPECT_EQ(Sel.DelaiApplique, 0);
  EXPECT_FALSE(Sel.Parametres.NiveauImplementation);
  EXPECT_EQ(Sel.Parametres.NiveauForce, "Automatique");
  EXPECT_EQ(Recap(), std::vector<std::string>{"1 CDUPONT Dupont 50,00"});
  // A delay that is not a number counts as 0.
  Messages.clear();
  Sel.Parametres.Delai = "abc";
  Sel.VerificationComptes();
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Travail(), std::vector<std::string>{"CDUPONT 50,00 0,00"});
}

TEST_P(SelectionRelance, EcheancesEclateesUneSeuleFois) {
  Client("CDUPONT", "Dupont");
  Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 10, 300, 0, "F1", "C"}});
  Echeance(11, EncodeDate(2024, 4, 10), 100, "C");
  Echeance(11, EncodeDate(2024, 5, 10), 100, "V");
  Echeance(11, EncodeDate(2024, 12, 10), 100, "C");
  // The second pass takes this line again (its mode is C, a due date's is V): it is not split twice.
  Sel.Parametres.Delai = "40";
  Sel.Parametres.Modes = "CV";
  Sel.VerificationComptes();
  EXPECT_EQ(Travail(), (std::vector<std::string>{"CDUPONT 100,00 0,00 10/04/2024", "CDUPONT 100,00 0,00 10/05/2024"}));
  EXPECT_EQ(Recap(), std::vector<std::string>{"1 CDUPONT Dupont 200,00"});
  // Asking for cheques only: the transfer due date is refused and marks the account.
  Sel.Parametres.Modes = "C";
  Sel.VerificationComptes();
  EXPECT_EQ(Travail(), std::vector<std::string>{"CDUPONT 100,00 0,00 10/04/2024"});
  EXPECT_EQ(LignesRequete("SELECT DIFF_REGL FROM TMP_RELANCE", "DB_TEMP"), std::vector<std::string>{"True"});
  // A line whose own mode is not asked and whose due dates are not either is not taken.
  Sel.Parametres.Modes = "P";
  Sel.VerificationComptes();
  EXPECT_TRUE(Travail().empty());
}

// A due date in francs counts in euros; the schedule of a credit note, and of an opening line carried from the sales
// journal, holds its amounts negated: they come back on the credit side as positive amounts.
TEST_P(SelectionRelance, EcheancesConvertiesEtDansLeBonSens) {
  Client("CDUPONT", "Dupont");
  Client("CFRANC", "Franc");
  Ecriture(1, "VT", 2024, 3, {{"CFRANC", 10, 655.96, 0, "F1"}});
  Sql("UPDATE ECRITURE SET ECR_MON = 'F' WHERE ECR_CODE = 1");
  Echeance(11, EncodeDate(2024, 4, 10), 655.96, "C");
  Ecriture(2, "VT", 2024, 3, {{"CDUPONT", 10, 200, 0, "F2"}, {"CDUPONT", 12, 0, 50, "AV1"}});
  Echeance(22, EncodeDate(2024, 4, 12), -50, "C");
  Ecriture(3, "AN", 2024, 1, {{"CDUPONT", 1, 0, 30, "AN1"}});
  Sql("UPDATE LIGNE_ECRITURE SET LE_LIB = '31/12/2023 -VT-AV0' WHERE LE_CODE = 31");
  Echeance(31, EncodeDate(2024, 2, 1), -30, "C");
  Sel.VerificationComptes();
  EXPECT_EQ(Travail(), (std::vector<std::string>{"CDUPONT 0,00 30,00 01/02/2024", "CDUPONT 200,00 0,00", "CDUPONT 0,00 50,00 12/04/2024",
                                                 "CFRANC 100,00 0,00 10/04/2024"}));
  EXPECT_EQ(Recap(), (std::vector<std::string>{"1 CDUPONT Dupont 120,00", "1 CFRANC Franc 100,00"}));
  // The amounts asked in the entries' currency stay as they were keyed.
  Sel.Parametres.DeviseEcritures = true, Sel.Parametres.CodeDevise = "F";
  Sel.VerificationComptes();
  EXPECT_EQ(Travail(), std::vector<std::string>{"CFRANC 655,96 0,00 10/04/2024"});
}

TEST_P(SelectionRelance, EcrituresDeSituationEtAnouveaux) {
  Client("CDUPONT", "Dupont");
  Ecriture(1, "AN", 2024, 1, {{"CDUPONT", 1, 70, 0, "RCDO2023"}, {"CDUPONT", 1, 20, 0, "AN1"}});
  Ecriture(2, "SI", 2024, 6, {{"CDUPONT", 30, 15, 0, "S1"}});
  Sel.VerificationComptes();
  EXPECT_EQ(Recap(), std::vector<std::string>{"1 CDUPONT Dupont 105,00"});
  Sel.Parametres.SansSituation = true;
  Sel.VerificationComptes();
  EXPECT_EQ(Travail(), std::vector<std::string>{"CDUPONT 20,00 0,00"});
}

TEST_P(SelectionRelance, ComptesEnErreurEtSecondPassage) {
  Client("CDUPONT", "Dupont");
  Client("CPARTAGE", "Partagé", 1, 0, "Alpha SA");
  Tiers("CPARTAGE", "Beta SARL");
  Client("CORPHELIN", "Orphelin", 1, 0, "");
  Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 10, 100, 0}, {"CPARTAGE", 10, 200, 0}, {"CPARTAGE", 12, 20, 0}, {"CORPHELIN", 10, 50, 0}});
  for (int passage = 0; passage < 2; ++passage) {
    Sel.VerificationComptes();
    EXPECT_EQ(Recap(), std::vector<std::string>{"1 CDUPONT Dupont 100,00"});
    EXPECT_EQ(Travail(), std::vector<std::string>{"CDUPONT 100,00 0,00"});
    EXPECT_EQ(Erreurs(), (std::vector<std::string>{"CORPHELIN|Tiers non renseigné|Oui",
                                                   "CPARTAGE|Renseigné plusieurs fois dans les tiers : Alpha SA|Oui",
                                                   "CPARTAGE|Renseigné plusieurs fois dans les tiers : Beta SARL|Oui"}));
    EXPECT_EQ(Sel.SLErreurs.size(), 3u);
    EXPECT_EQ(Sel.FiltreErreurs, "(CPT_CODE = \"CORPHELIN\") OR (CPT_CODE = \"CPARTAGE\")");
  }
  // The third party corrected, the account alone is run again: the others stay as they were.
  Sql("DELETE FROM TIERS WHERE TIER_RS = 'Beta SARL'");
  Sel.RetourErreur = true, Sel.CompteRetour = "CPARTAGE";
  Sel.VerificationComptes();
  EXPECT_EQ(Recap(), (std::vector<std::string>{"1 CDUPONT Dupont 100,00", "1 CPARTAGE Partagé 220,00"}));
  EXPECT_EQ(Erreurs(), std::vector<std::string>{"CORPHELIN|Tiers non renseigné|Oui"});
  EXPECT_EQ(Travail().size(), 3u);
}

}  // namespace

namespace {

// The list of the accounts in error as printed: the motive of each, and an account whose code holds a quote.
TEST_P(SelectionRelance, ListeDesComptesEnErreurImprimee) {
  Client("CPARTAGE", "Partagé", 1, 0, "Alpha SA");
  Tiers("CPARTAGE", "Beta SARL");
  Client("CORPHELIN", "Orphelin", 1, 0, "");
  Client("CO'BRIEN", "O'Brien", 1, 0, "");
  Ecriture(1, "VT", 2024, 3, {{"CPARTAGE", 10, 200, 0}, {"CORPHELIN", 10, 50, 0}, {"CO'BRIEN", 10, 30, 0}});
  Sel.VerificationComptes();
  TErreursRelanceRapport r;
  r.FiltreErreurs = Sel.FiltreErreurs;
  r.SLErreurs = Sel.SLErreurs;
  r.DateDeb = Sel.Parametres.DateDeb, r.DateFin = Sel.Parametres.DateFin;
  const std::string pdf = Chemin("erreurs.pdf");
  ExporterQuickRepPDF(r.QuickRep(), pdf);
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 1U);
  for (const std::string& mot : {"Liste des comptes en erreur", "Du 01/01/2024 au 31/12/2024", "CO'BRIEN O'Brien Tiers non renseigné",
                                 "CORPHELIN Orphelin Tiers non renseigné", "CPARTAGE Partagé Renseigné plusieurs fois"})
    EXPECT_NE(pages[0].find(mot), std::string::npos) << mot << "\n" << pages[0];
  EXPECT_NE(pages[0].find(RaisonSocialeCabinet() + " " + DateToStr(Now()) + " - "), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("Page - 1"), std::string::npos) << pages[0];
  // Before e-mailing, every account printed lacks its address.
  r.ProvenanceEdition = false;
  ExporterQuickRepPDF(r.QuickRep(), pdf);
  EXPECT_NE(test::PagesMotsPDF(pdf)[0].find("CPARTAGE Partagé Adresse e-mail non renseignée"), std::string::npos);
}

}  // namespace
