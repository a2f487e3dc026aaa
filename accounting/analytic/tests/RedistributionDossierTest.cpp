// The redistribution of a section on a real dossier, on the stores of each program: the checks that read the
// dossier, the rows read by account group and period, the save with its revision marks, a second
// redistribution of a section already redistributed, a save that fails half-way leaving every row, and the
// print of the changes read back from its PDF.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "accounting/analytic/RedistributionAnalytique.h"
#include "accounting/analytic/RedistributionRapport.h"
#include "accounting/analytic/tests/AnalytiqueDossierTest.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

class RedistributionDossier : public AnalytiqueDossier {
protected:
  void SetUp() override {
    AnalytiqueDossier::SetUp();
    Parametre("PAR_NIV_ANA", 1);
    Section("A", "", "", "Agence");
    Section("B", "", "", "Bureau");
    Section("C", "", "", "Chantier");
    Compte("601000", "");
    Compte("706000", "");
    Compte("411000", "");
    Compte("801000", "");
    Ligne(1, "601000", 2024, 1, 5, 100, 0);
    Ligne(2, "601000", 2024, 2, 5, 0.05, 0);
    Ligne(3, "706000", 2024, 1, 9, 0, 40);
    Ligne(4, "411000", 2024, 3, 1, 12, 0);
    Ligne(5, "801000", 2024, 3, 2, 8, 0);
    Ligne(6, "601000", 2023, 12, 31, 9, 0);  // before the exercise
    for (int32_t le = 1; le <= 6; ++le) Split(le, "A", le == 2 ? 0.05 : le == 3 ? 0 : 10, le == 3 ? 40 : 0);
    Split(1, "B", 90, 0);
  }
  static TCriteresRedistribution Criteres(const char* Origine) {
    TCriteresRedistribution c;
    c.Niv1 = Origine;
    c.Charges = {true, "6", "6zzzzzzzzzzzz"};
    c.Repartition = {{"B", "", "", 50}, {"C", "", "", 50}};
    return c;
  }
  static void Revision(const char* N1) {
    Sql(Format("INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3, SECR_COLL, SECR_SUPERV) VALUES ('%s', '', "
               "'', 'JD', 'PM')",
               N1));
  }
  static std::vector<std::string> Revisions() { return Lignes("SELECT SECR_N1 FROM SECTION_ANA_REV ORDER BY SECR_N1"); }
};

TEST_P(RedistributionDossier, ControlesSurLeDossier) {
  TCriteresRedistribution c = Criteres("A");
  EXPECT_EQ(VerifierCriteresRedistribution(c), "");
  struct TCas {
    const char* Nom;
    void (*Changer)(TCriteresRedistribution&);
    const char* Message;
  };
  const TCas cas[] = {
      {"aucun groupe", [](TCriteresRedistribution& c) { c.Charges.Coche = false; }, "Aucun compte renseigné !"},
      {"bilan vide", [](TCriteresRedistribution& c) { c.Bilan = {true, "1", ""}; },
       "Les comptes de bilan ne sont pas correctement renseignés !"},
      {"section inconnue", [](TCriteresRedistribution& c) { c.Niv1 = "Z' OR '1'='1"; },
       "La section d'origine est incorrecte !"},
      {"date illisible", [](TCriteresRedistribution& c) { c.FiltreDate = true, c.DateDebut = "32/01/2024", c.DateFin = "31/01/2024"; },
       "Les dates d'écriture ne sont pas correctement renseignées !"},
      {"avant l'exercice", [](TCriteresRedistribution& c) { c.FiltreDate = true, c.DateDebut = "31/12/2023", c.DateFin = "31/01/2024"; },
       "La date de début doit être supérieur ou égale à celle de début de l'exercice en cours"},
      {"après N+1", [](TCriteresRedistribution& c) { c.FiltreDate = true, c.DateDebut = "01/01/2024", c.DateFin = "01/01/2026"; },
       "La date de fin doit être inférieur ou égale à celle de fin de l'exercice N + 1"},
      {"début après fin", [](TCriteresRedistribution& c) { c.FiltreDate = true, c.DateDebut = "02/02/2024", c.DateFin = "01/02/2024"; },
       "La date de début doit être inférieur ou égale à la date de fin"},
      {"pourcentage nul", [](TCriteresRedistribution& c) { c.Repartition[0].Pourcentage = 0; },
       "Un ou plusieurs pourcentages ne sont pas correctement renseigné !"},
  };
  for (const TCas& k : cas) {
    TCriteresRedistribution m = Criteres("A");
    k.Changer(m);
    EXPECT_EQ(VerifierCriteresRedistribution(m), k.Message) << k.Nom;
  }
  // With the date filter the percentages are not checked one by one.
  c.FiltreDate = true;
  c.DateDebut = "01/01/2024";
  c.DateFin = "31/12/2025";
  c.Repartition[0].Pourcentage = 0;
  EXPECT_EQ(VerifierCriteresRedistribution(c), "");

  // Non-hierarchical: the origin is a triple some analytic row carries, a defined section without rows is not.
  Parametre("PAR_ANA_NON_HIERARCHIQUE", true);
  EXPECT_EQ(VerifierCriteresRedistribution(Criteres("A")), "");
  EXPECT_EQ(VerifierCriteresRedistribution(Criteres("C")), "La section d'origine est incorrecte !");
}

TEST_P(RedistributionDossier, LignesLuesParGroupeEtPeriode) {
  auto lues = [](const TCriteresRedistribution& c) {
    std::vector<std::string> r;
    for (const TLigneAnaOrigine& o : LireLignesOrigine(c))
      r.push_back(Format("%d ", o.LeCode) + o.CptCode + " " + DateToStr(o.LaDate) + " " + KELValSQL::Monnaie(o.DebPiv) +
                  "/" + KELValSQL::Monnaie(o.CrePiv));
    return r;
  };
  TCriteresRedistribution c = Criteres("A");
  // The line before the exercise is out; B's row of line 1 is not A's.
  EXPECT_EQ(lues(c), (std::vector<std::string>{"1 601000 05/01/2024 10/0", "2 601000 05/02/2024 0.05/0"}));
  c.Charges.Coche = false;
  c.Bilan = {true, "1", "Fzzzzzzzzzzzz"};
  EXPECT_EQ(lues(c), (std::vector<std::string>{"4 411000 01/03/2024 10/0", "5 801000 02/03/2024 10/0"}));
  c.Produits = {true, "7", "7zzzzzzzzzzzz"};
  c.FiltreDate = true;
  c.DateDebut = "01/01/2024";
  c.DateFin = "01/03/2024";
  EXPECT_EQ(lues(c), (std::vector<std::string>{"3 706000 09/01/2024 0/40", "4 411000 01/03/2024 10/0"}));
}

TEST_P(RedistributionDossier, EnregistrementPuisSecondeRedistribution) {
  Revision("A");
  Revision("B");
  TCriteresRedistribution c = Criteres("A");
  std::vector<TLigneAnaOrigine> origine = LireLignesOrigine(c);
  std::vector<TLigneAnaNouvelle> nouvelles = CalculerRedistribution(origine, c.Repartition, SectionResteARepartir);
  // The "#RAR" section is made once, and found the next time.
  EXPECT_EQ(Lignes("SELECT SEC_N1, SEC_LIB FROM SECTION_ANA WHERE SEC_N1 = '#RAR'"),
            std::vector<std::string>{"#RAR|Reste à répartir"});
  EXPECT_EQ(SectionResteARepartir().N1, "#RAR");
  EXPECT_EQ(Lignes("SELECT SEC_N1 FROM SECTION_ANA WHERE SEC_N1 = '#RAR'").size(), 1u);
  int pas = 0;
  EnregistrerRedistribution(origine, nouvelles, [&] { ++pas; });
  EXPECT_EQ(pas, 2 + 5);
  EXPECT_EQ(Lignes("SELECT LE_CODE, ANA_N1, ANA_DEB_ORG, ANA_DEB_PIV FROM ANALYTIQUE WHERE LE_CODE <= 2 ORDER BY "
                   "LE_CODE, ANA_N1, ANA_DEB_PIV"),
            (std::vector<std::string>{"1|B|5|5", "1|B|90|90", "1|C|5|5", "2|#RAR|-0,01|-0,01", "2|B|0,03|0,03",
                                      "2|C|0,03|0,03"}));
  // The origin loses its revision mark, the targets keep theirs.
  EXPECT_EQ(Revisions(), std::vector<std::string>{"B"});

  // A second run on A finds nothing left on it; redistributing B again moves its three rows.
  EXPECT_TRUE(LireLignesOrigine(c).empty());
  TCriteresRedistribution b = Criteres("B");
  b.Repartition = {{"A", "", "", 100}};
  origine = LireLignesOrigine(b);
  ASSERT_EQ(origine.size(), 3u);
  EnregistrerRedistribution(origine, CalculerRedistribution(origine, b.Repartition, SectionResteARepartir), {});
  EXPECT_EQ(Lignes("SELECT LE_CODE, ANA_N1, ANA_DEB_PIV FROM ANALYTIQUE WHERE LE_CODE <= 2 ORDER BY LE_CODE, ANA_N1, "
                   "ANA_DEB_PIV"),
            (std::vector<std::string>{"1|A|5", "1|A|90", "1|C|5", "2|#RAR|-0,01", "2|A|0,03", "2|C|0,03"}));
  EXPECT_TRUE(Revisions().empty());
}

TEST_P(RedistributionDossier, EchecEnCoursNeLaisseRienPerdu) {
  Revision("A");
  TCriteresRedistribution c = Criteres("A");
  const std::vector<TLigneAnaOrigine> origine = LireLignesOrigine(c);
  const std::vector<TLigneAnaNouvelle> nouvelles = CalculerRedistribution(origine, c.Repartition, SectionResteARepartir);
  const std::vector<std::string> avant = Splits();
  int pas = 0;
  // The failure comes after both origin rows are deleted and one new row written.
  EXPECT_THROW(EnregistrerRedistribution(origine, nouvelles,
                                         [&] {
                                           if (++pas == 3) throw std::runtime_error("disque plein");
                                         }),
               std::runtime_error);
  EXPECT_EQ(Splits(), avant);
  EXPECT_EQ(Revisions(), std::vector<std::string>{"A"});
}

TEST_P(RedistributionDossier, EditionDesModifications) {
  Sql("UPDATE LIGNE_ECRITURE SET LE_PIECE = 'F12', LE_LIB = 'Fournitures', LE_DEB_PIV = LE_DEB_ORG, LE_CRE_PIV = "
      "LE_CRE_ORG");
  TCriteresRedistribution c = Criteres("A");
  const std::vector<TLigneAnaOrigine> origine = LireLignesOrigine(c);
  const std::vector<TLigneAnaNouvelle> nouvelles = CalculerRedistribution(origine, c.Repartition, SectionResteARepartir);
  TRapportRedistribution rapport;
  rapport.DefinirLignes(LignesEditionRedistribution(origine, nouvelles));
  const std::string pdf = Chemin("redistribution.pdf");
  ExporterQuickRepPDF(rapport.QuickRep(), pdf);
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 1u);
  const std::string& p = pages[0];
  auto apres = [&](const std::string& Texte, const std::string& Suite) {
    const size_t i = p.find(Texte);
    return i != std::string::npos && p.find(Suite, i) != std::string::npos;
  };
  EXPECT_NE(p.find("Modifications de la ventilation analytique"), std::string::npos) << p;
  EXPECT_NE(p.find("Exprimé en Euros"), std::string::npos);
  EXPECT_NE(p.find("Compte n° 601000 - Compte"), std::string::npos) << p;
  // The line, its former row, the new rows (a debit-only row shows no credit), the remainder row.
  EXPECT_NE(p.find("05/01/2024 F12 Fournitures 100,00 0,00\nA 10,00\nB 5,00\nC 5,00\n"), std::string::npos) << p;
  EXPECT_NE(p.find("05/02/2024 F12 Fournitures 0,05 0,00\nA 0,05\n"), std::string::npos) << p;
  EXPECT_TRUE(apres("05/02/2024", "#RAR -0,01")) << p;
  EXPECT_NE(p.find("* La ligne analytique légèrement bleutée représente l'ancienne section"), std::string::npos);
  EXPECT_NE(p.find("Page - 1"), std::string::npos);
  // Laid out again, the report starts from its first row.
  ExporterQuickRepPDF(rapport.QuickRep(), pdf);
  EXPECT_EQ(test::PagesMotsPDF(pdf), pages);
}

KEL_INSTANCIER_MAGASINS(RedistributionDossier);

}  // namespace
}  // namespace kel
