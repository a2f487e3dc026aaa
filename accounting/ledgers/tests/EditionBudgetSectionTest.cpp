// The budget by section edition on a small dossier, on the stores of each program: TMP_BUDGET read back (section
// kinds, a mixed section budgeted per account taking products less charges, the period's booked amounts from the
// current or archived entries, the sections without budget left out when asked), the print read back from the
// texts it lays out (ratios of a base of zero or less, totals of the totalled edition, the empty total band of the
// detailed one), its CSV file by its bytes, and the selection's checks.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/ledgers/EditionBudgetSection.h"
#include "accounting/ledgers/tests/TextesEdition.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MasqueDocument.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

class EditionBudgetSection : public TDossierOuvertMagasinTest {
protected:
  EditionBudgetSection() : TDossierOuvertMagasinTest({aCompta}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + Chemin("Bureau") + "\"\n");
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    for (const char* t : {"COMPTE", "BUDGET", "BUDGET_SECTION", "ECRITURE", "LIGNE_ECRITURE", "HISTO_ECRITURE", "HISTO_LIGNE_ECRITURE"})
      Sql(std::string("DELETE FROM ") + t);
    DecodeDate(DebutExercice(), A, M, J);
    // code, label, detailed
    for (const auto& [code, lib, detail] : {std::tuple{"CHG", "Frais", false}, {"MIX", "Boutique", true}, {"MXN", "Atelier", false},
                                            {"PRD", "Ventes", false}, {"ZER", "Nulle", false}})
      Sql(Format("INSERT INTO BUDGET_SECTION (BS_CODE, BS_LIB, BS_DETAIL) VALUES (\"%s\", \"%s\", %s)", code, lib, detail ? "TRUE" : "FALSE"));
    for (const auto& [code, lib, sec] : {std::tuple{"601000", "Achats", "CHG"}, {"606000", "Fournitures", "CHG"}, {"607000", "Marchandises", "MIX"},
                                         {"707000", "Ventes march.", "MIX"}, {"608000", "Frais atelier", "MXN"}, {"708000", "Travaux", "MXN"},
                                         {"706000", "Prestations", "PRD"}, {"622000", "Honoraires", ""}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, BS_CODE, CPT_COL) VALUES (\"%s\", \"%s\", \"G\", \"%s\", FALSE)", code, lib, sec));
    // section, account, month offset from the exercise's start, amount
    for (const auto& [sec, cpt, mois, mt] :
         {std::tuple{"CHG", "", 0, 100.0}, {"CHG", "", 5, 300.0}, {"MIX", "707000", 1, 500.0}, {"MIX", "607000", 1, 200.0},
          {"MIX", "607000", 6, 50.0}, {"MXN", "708000", 0, 100.0}, {"MXN", "608000", 0, 50.0}, {"PRD", "", 2, 0.0},
          {"ZER", "", 0, -100.0}, {"ZER", "", 7, 200.0}})
      Budget(sec, cpt, mois, mt);
    // account, month offset, day, debit, credit
    Ecriture(1, 0, 10, {{"601000", 50, 0}, {"606000", 30, 0}, {"707000", 0, 400}, {"607000", 150, 0}, {"706000", 0, 90}});
    // Out of the period.
    Ecriture(2, 4, 1, {{"601000", 1000, 0}, {"706000", 0, 1000}});
    Edition.FDateDebutExercice = DebutExercice(), Edition.FDateFinExercice = FinExercice();
    Edition.FPerDeb = DebutExercice(), Edition.FPerFin = IncMonth(DebutExercice(), 3) - 1;
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  void Mois(int Decalage, int& Annee, int& Mois_) const {
    const int m = M - 1 + Decalage;
    Annee = A + m / 12, Mois_ = m % 12 + 1;
  }
  void Budget(const std::string& Sec, const std::string& Cpt, int Decalage, double Mt) {
    int a, m;
    Mois(Decalage, a, m);
    Sql(Format("INSERT INTO BUDGET (BS_CODE, BU_CPT, BU_ANNEE, BU_MOIS, BU_MT) VALUES (\"%s\", \"%s\", %d, %d, %s)", Sec, Cpt, a, m,
               KELValSQL::Monnaie(Currency::DepuisDouble(Mt))));
  }
  struct TLigne {
    const char* Compte;
    double D, C;
  };
  void Ecriture(int Code, int Decalage, int Jour, const std::vector<TLigne>& Lignes, bool Archive = false, int Annees = 0) {
    int a, m;
    Mois(Decalage, a, m);
    a -= Annees;
    if (Archive)
      Sql(Format("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS) VALUES (%d, \"OD\", %d, %d)", Code, a, m));
    else
      Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, \"OD\", %d, %d, \"E\")", Code, a, m));
    for (const TLigne& l : Lignes)
      Sql(Archive ? Format("INSERT INTO HISTO_LIGNE_ECRITURE (HE_CODE, CPT_CODE, HLE_JOUR, HLE_DEB_PIV, HLE_CRE_PIV) VALUES (%d, \"%s\", %d, "
                           "%s, %s)",
                           Code, l.Compte, Jour, KELValSQL::Monnaie(Currency::DepuisDouble(l.D)), KELValSQL::Monnaie(Currency::DepuisDouble(l.C)))
                  : Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, %d, "
                           "%d, \"%s\", %d, %s, %s)",
                           ++NumLigne, Code, NumLigne, l.Compte, Jour, KELValSQL::Monnaie(Currency::DepuisDouble(l.D)), KELValSQL::Monnaie(Currency::DepuisDouble(l.C))));
  }
  // TMP_BUDGET in its order: "section account kind exercise period realised".
  static V Table() {
    V lu;
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT * FROM TMP_BUDGET ORDER BY TMP_SEC, TMP_CPT");
    auto m = [&](const char* n) { return FloatToStrFixe(q->FieldByName(n).AsFloat(), 0); };
    for (q->First(); !q->Eof(); q->Next())
      lu.push_back(Trim(q->FieldByName("TMP_SEC").AsString()) + " " + Trim(q->FieldByName("TMP_CPT").AsString()) + " " +
                   (q->FieldByName("TMP_REGROUP").IsNull() ? std::string("-") : q->FieldByName("TMP_REGROUP").AsString()) + " " +
                   m("TMP_BUD_EXE") + " " + m("TMP_BUD_PER") + " " + m("TMP_REALISE"));
    return lu;
  }
  test::TTextesEdition Textes() { return test::TextesDe(Edition.QuickRep()); }

  int A = 0, M = 0, J = 0, NumLigne = 0;
  TEditionBudgetSection Edition;
  V Messages;
};

KEL_INSTANCIER_MAGASINS(EditionBudgetSection);

TEST_P(EditionBudgetSection, TableParSection) {
  Edition.FEditDet = true;
  ASSERT_TRUE(Edition.ExecuterSection());
  // CHG charges; MIX products less charges, its accounts listed (a class-7 realised amount turned positive);
  // MXN mixed without detail: the plain sum; PRD products, a credit positive; ZER without account counts as
  // products.
  EXPECT_EQ(Table(), (V{"CHG  0 400 100 80", "MIX  2 250 300 250", "MIX 607000 - 250 200 150", "MIX 707000 - 500 500 400",
                        "MXN  2 150 150 0", "PRD  1 0 0 90", "ZER  1 100 -100 0"}));
  // Without budget: PRD (0 + 0) and ZER (100 - 100) go.
  Edition.FImprimeComptesMouv = true;
  Edition.FEditDet = false;
  Edition.SectionDeb = " MIX ", Edition.SectionFin = "ZER";
  ASSERT_TRUE(Edition.ExecuterSection());
  EXPECT_EQ(Table(), (V{"MIX  2 250 300 250", "MXN  2 150 150 0"}));
  EXPECT_TRUE(Messages.empty());
  // Nothing in the range: told, unless the editions list asks.
  Edition.SectionDeb = Edition.SectionFin = "";
  EXPECT_FALSE(Edition.ExecuterSection());
  EXPECT_FALSE(Edition.ExecuterSection(false));
  EXPECT_EQ(Messages, V{"Il n'y a aucune donnée à imprimer pour cette sélection."});
}

TEST_P(EditionBudgetSection, ExerciceArchive) {
  // One year back, before the current exercise: the archived entries only.
  Parametre("PAR_DEB_EX1", VarDate{IncMonth(DebutExercice(), -12)});
  Parametre("PAR_FIN_EX1", VarDate{DebutExercice() - 1});
  Ecriture(10, 0, 3, {{"601000", 70, 0}, {"706000", 0, 25}}, true, 1);
  // A current entry of that date is not read.
  Ecriture(11, 0, 3, {{"601000", 5, 0}}, false, 1);
  Edition.FDateDebutExercice = DebutExerciceNMoins(1), Edition.FDateFinExercice = FinExerciceNMoins(1);
  Edition.FPerDeb = DebutExerciceNMoins(1), Edition.FPerFin = IncMonth(DebutExerciceNMoins(1), 3) - 1;
  Edition.SectionDeb = "CHG", Edition.SectionFin = "PRD";
  ASSERT_TRUE(Edition.ExecuterSection());
  EXPECT_EQ(Table(), (V{"CHG  0 0 0 70", "MIX  2 0 0 0", "MXN  2 0 0 0", "PRD  1 0 0 25"}));
}

TEST_P(EditionBudgetSection, ImpressionRatiosEtTotaux) {
  Edition.FEditTot = true;
  ASSERT_TRUE(Edition.ExecuterSection());
  test::TTextesEdition t = Textes();
  ASSERT_EQ(t.Pages.size(), 1u);
  EXPECT_TRUE(t.Contient(0, "Edition des budgets par section"));
  EXPECT_TRUE(t.Contient(0, "Du " + DateToStr(Edition.FPerDeb) + " au " + DateToStr(Edition.FPerFin)));
  // Difference, realisation and budget ratios; a base of zero or less gives 0.
  EXPECT_EQ(t.Apres(0, "CHG", 7), (V{"Frais", "400,00", "100,00", "80,00", "20,00", "80,00", "25,00"}));
  EXPECT_EQ(t.Apres(0, "PRD", 7), (V{"Ventes", "0,00", "0,00", "90,00", "-90,00", "0,00", "0,00"}));
  EXPECT_EQ(t.Apres(0, "ZER", 7), (V{"Nulle", "100,00", "-100,00", "0,00", "-100,00", "0,00", "-100,00"}));
  // No account row in a totalled edition; the heading's second line without "Compte".
  EXPECT_FALSE(t.Contient(0, "607000"));
  EXPECT_FALSE(t.Contient(0, "Compte"));
  EXPECT_EQ(t.Apres(0, "TOTAL sections de charges", 6), (V{"400,00", "100,00", "80,00", "20,00", "80,00", "25,00"}));
  EXPECT_EQ(t.Apres(0, "TOTAL sections de produits", 6), (V{"100,00", "-100,00", "90,00", "-190,00", "0,00", "-100,00"}));
  EXPECT_EQ(t.Apres(0, "TOTAL sections mixtes", 6), (V{"400,00", "450,00", "250,00", "200,00", "55,56", "112,50"}));

  // Detailed: the account rows, no totals; a second print starts its totals again.
  Edition.FEditTot = false, Edition.FEditDet = true;
  ASSERT_TRUE(Edition.ExecuterSection());
  t = Textes();
  EXPECT_EQ(t.Apres(0, "707000", 7), (V{"Ventes march.", "500,00", "500,00", "400,00", "100,00", "80,00", "100,00"}));
  EXPECT_TRUE(t.Contient(0, "Compte"));
  EXPECT_FALSE(t.Contient(0, "TOTAL sections mixtes"));
}

TEST_P(EditionBudgetSection, ExportCSV) {
  Edition.FEditTot = true;
  Edition.SectionDeb = "CHG", Edition.SectionFin = "CHG";
  ASSERT_TRUE(Edition.ExecuterSection());
  Textes();
  const std::string fichier = Edition.ExporterCSV();
  ASSERT_FALSE(fichier.empty());
  const auto octets = [&] {
    std::ifstream f(fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  const std::string attendu = "Edition des budgets par section;;;;;;;\r\n"
                              "Du " + DateToStr(Edition.FPerDeb) + " au " + DateToStr(Edition.FPerFin) + ";;;;;;;\r\n"
                              "Section;Intitul\xE9;Budget;Budget;R\xE9" "alis\xE9;Ecart;R\xE9" "al. %;Bud.Exe.\r\n"
                              ";;Exercice;P\xE9riode;P\xE9riode;P\xE9riode;P\xE9riode;Bud.Per.\r\n"
                              "CHG;Frais;400,00;100,00;80,00;20,00;80,00;25,00\r\n"
                              "TOTAL sections de charges;;400,00;100,00;80,00;20,00;80,00;25,00\r\n"
                              "TOTAL sections de produits;;0,00;0,00;0,00;0,00;0,00;0,00\r\n"
                              "TOTAL sections mixtes;;0,00;0,00;0,00;0,00;0,00;0,00\r\n";
  EXPECT_EQ(octets(), attendu);
  // A second export of the same run: the headings are not repeated.
  ASSERT_EQ(Edition.ExporterCSV(), fichier);
  EXPECT_EQ(octets(), attendu);
  // The form hidden: nothing more to export.
  Edition.LibererExport();
  EXPECT_EQ(Edition.ExporterCSV(), "");
}

TEST_P(EditionBudgetSection, ControleDeLaSelection) {
  const std::vector<TExerciceBudget> exercices = TSelectionEditionBudget::Exercices();
  ASSERT_GE(exercices.size(), 3u);
  EXPECT_EQ(exercices[0].Libelle, DateToStr(IncMonth(FinExercice(), 24)) + " (N+2)");
  EXPECT_EQ(exercices[1].Debut, FinExercice() + 1);
  EXPECT_EQ(exercices[2].Libelle, DateToStr(FinExercice()) + " (N )");
  if (exercices.size() > 3) EXPECT_EQ(exercices[3].Libelle, DateToStr(FinExerciceNMoins(1)) + " (N-1)");

  TSelectionEditionBudget s;
  EXPECT_EQ(s.PeriodeDeb, TSelectionEditionBudget::MoisAnnee(DebutExercice()));
  const std::string apres = TSelectionEditionBudget::MoisAnnee(IncMonth(FinExercice(), 1));
  // start, end, first section, last section, message (empty: accepted)
  for (const auto& [deb, fin, sd, sf, message] :
       {std::tuple{s.PeriodeDeb, s.PeriodeFin, "A", "B", ""},
        {s.PeriodeDeb, apres, "A", "B", "L'édition ne peut pas être effectuée à cheval sur deux exercices !"},
        {std::string("13/2024"), s.PeriodeFin, "A", "B", "La période doit être saisie sous la forme MM/AAAA !"},
        {s.PeriodeDeb, std::string("3/2024"), "A", "B", "La période doit être saisie sous la forme MM/AAAA !"},
        {s.PeriodeFin, s.PeriodeDeb, "A", "B", "Vos dates ne sont pas correctes !"},
        {s.PeriodeDeb, s.PeriodeFin, "B", "A", "La section de début est superieur à la section de fin !"},
        {std::string("01/1900"), std::string("01/1900"), "A", "B", "Il existe aucune écriture !"}}) {
    Messages.clear();
    s.PeriodeDeb = deb, s.PeriodeFin = fin, s.SectionDeb = sd, s.SectionFin = sf;
    TEditionBudgetSection e;
    EXPECT_EQ(s.ControlerSaisie(e), std::string(message) != "") << deb << " " << fin;
    EXPECT_EQ(Messages, std::string(message).empty() ? V{} : V{message}) << deb << " " << fin;
    if (std::string(message).empty()) {
      EXPECT_EQ(e.FPerDeb, DebutExercice());
      EXPECT_EQ(e.FPerFin, FinExercice());
      EXPECT_EQ(e.FDateDebutExercice, DebutExercice());
      TMasqueDocument masque;
      s.RenseignerMasqueDocument(masque);
      EXPECT_EQ(masque.ListeCodeValeur(), (V{"[SEC_DEB]=A", "[SEC_FIN]=B", "[DATE_DEB]=" + DateToStr(DebutExercice()),
                                             "[DATE_FIN]=" + DateToStr(FinExercice())}));
    }
  }
  EXPECT_EQ(TSelectionEditionBudget::ComptesNonAffectes(), V{"Compte 622000 non affecté."});
}

}  // namespace
