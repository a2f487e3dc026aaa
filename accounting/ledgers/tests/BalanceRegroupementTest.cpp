// The balance by grouping code on a small dossier, on the stores of each program: TMP_BALREG read back (one run
// per grouping code, the accounts without movement left out, the settled ones with the option, the review marks
// and the VAT regime), the print read back from the texts it lays out (headings, class, VAT and grouping totals,
// pages), the recap's table and print, and the CSV file by its bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/ledgers/BalanceRegroupement.h"
#include "accounting/ledgers/tests/TextesEdition.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/TAttente.h"

using namespace kel;

namespace {

class BalanceRegroupement : public TDossierOuvertMagasinTest {
protected:
  BalanceRegroupement() : TDossierOuvertMagasinTest({aCompta}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + Chemin("Bureau") + "\"\n");
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    for (const char* t : {"COMPTE", "BALANCE", "REGROUPEMENT", "ECRITURE", "LIGNE_ECRITURE", "JOURNAL"}) Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"OD\", \"Divers\", 4, \"P\")");
    Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"OD\", 2024, 3, \"E\")");
    int ligne = 0;
    Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIBELLE) VALUES (\"R1\", \"Immobilisations\")");
    // code, label, category, grouping, VAT regime, debit, credit of N, review mark
    for (const auto& [code, lib, categ, reg, tva, d, c, rev] :
         {std::tuple{"211000", "Terrains", "G", "R1", "", 500.0, 0.0, "O"}, {"601000", "Achats", "G", "R1", "", 80.0, 0.0, "N"},
          {"706000", "Ventes", "G", "R1", "", 0.0, 300.0, "N"}, {"CDUPONT", "Dupont", "C", "R1", "E", 120.0, 20.0, "N"},
          {"CMARTIN", "Martin", "C", "R2", "E", 50.0, 0.0, "N"}, {"CDURAND", "Durand", "C", "R2", "", 30.0, 30.0, "N"},
          {"512000", "Banque", "G", "", "", 10.0, 4.0, "N"}, {"513000", "Vide", "G", "R1", "", 0.0, 0.0, "N"}}) {
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_REGROUP_EC, CPT_TYPE_TVA, CPT_COL) VALUES (\"%s\", \"%s\", "
                 "\"%s\", \"%s\", \"%s\", FALSE)",
                 code, lib, categ, reg, tva));
      Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N, BAL_REV) VALUES (\"%s\", \"%s\", \"1\", "
                 "%s, %s, \"%s\")",
                 code, categ, KELValSQL::Monnaie(Currency::DepuisDouble(d)), KELValSQL::Monnaie(Currency::DepuisDouble(c)), rev));
      // The balance of a grouping code is read from the entries.
      for (const auto& [debit, credit] : {std::pair{d, 0.0}, {0.0, c}})
        if (debit != 0 || credit != 0)
          Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, 1, "
                     "%d, 5, \"%s\", %s, %s)",
                     ++ligne, ligne, code, KELValSQL::Monnaie(Currency::DepuisDouble(debit)),
                     KELValSQL::Monnaie(Currency::DepuisDouble(credit))));
    }
    Edition.PeriodeBalRg = TPeriodes{};
    Edition.PeriodeBalRg[0] = {DebutExercice(), FinExercice()};
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  // TMP_BALREG in its print order: "grouping account debit credit balance mark vat".
  static std::vector<std::string> Table() {
    std::vector<std::string> lu;
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT * FROM TMP_BALREG ORDER BY CPT_REGROUP_EC, CPT_CATEG, CPT_CODE");
    auto m = [&](const char* n) { return q->FieldByName(n).IsNull() ? std::string("-") : FloatToStrFixe(q->FieldByName(n).AsFloat(), 0); };
    for (q->First(); !q->Eof(); q->Next())
      lu.push_back("[" + Trim(q->FieldByName("CPT_REGROUP_EC").AsString()) + "] " + Trim(q->FieldByName("CPT_CODE").AsString()) + " " +
                   m("DEB_PER0") + " " + m("CRE_PER0") + " " + m("SOLDE_PER0") + " " + q->FieldByName("BAL_REV").AsString() + " " +
                   q->FieldByName("TYPE_TVA").AsString());
    return lu;
  }
  test::TTextesEdition Textes(TQuickRep& Rapport) { return test::TextesDe(Rapport); }

  TEditionBalanceRegroupement Edition;
  std::vector<std::string> Messages;
};

KEL_INSTANCIER_MAGASINS(BalanceRegroupement);

using V = std::vector<std::string>;

TEST_P(BalanceRegroupement, TableParCodeDeRegroupement) {
  EXPECT_EQ(Edition.CodesRegroupement(), (V{"   ", "R1", "R2"}));
  ASSERT_TRUE(Edition.AfficherFeuille());
  // The account without movement is absent; each row carries its grouping code and its review mark.
  EXPECT_EQ(Table(), (V{"[] 512000 10 4 6 N ", "[R1] CDUPONT 120 20 100 N ", "[R1] 211000 500 0 500 O ",
                        "[R1] 601000 80 0 80 N ", "[R1] 706000 0 300 -300 N ", "[R2] CDURAND 30 30 0 N ",
                        "[R2] CMARTIN 50 0 50 N "}));
  // Settled accounts go with that option; the VAT regime is filled when asked.
  Edition.CompteSolde = TComptesSoldeN;
  Edition.TotTVA = true;
  Edition.RgDeb = "R2", Edition.RgFin = "R2";
  ASSERT_TRUE(Edition.AfficherFeuille());
  EXPECT_EQ(Table(), (V{"[R2] CMARTIN 50 0 50 N E"}));
  // A range with no account: false, and the message when it is asked for.
  Edition.RgDeb = "X", Edition.RgFin = "Y";
  EXPECT_FALSE(Edition.AfficherFeuille());
  EXPECT_EQ(Messages, V{"Aucune balance par code de regroupement à éditer !"});
}

// The wait form's double: what each wait showed, as "name|title|maximum|last position".
class TAttenteRelevee : public IFormAttente {
public:
  TAttenteRelevee(TAttente& A, std::vector<std::string>& Releves) : FAttente(A), FReleves(Releves) {}
  void AppliquerTitre(const std::string& T) override { FTitre = T; }
  void AppliquerTexte(const std::string&) override {}
  void AppliquerPosition(int P) override { FPosition = P; }
  void AppliquerValeurMax(int M) override { FMax = M; }
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override {
    FTitre = FAttente.Titre();
    FErreur = FAttente.LancerTraitement(&FAttente);
    FReleves.push_back(FAttente.Name() + "|" + FTitre + "|" + std::to_string(FMax) + "|" + std::to_string(FPosition));
  }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FAttente;
  std::vector<std::string>& FReleves;
  std::string FTitre;
  int FMax = 0, FPosition = 0;
  bool FErreur = false;
};

// The grouping codes are balanced behind a wait moving by code, the review marks behind one moving by row.
TEST_P(BalanceRegroupement, AttentesDesRegroupementsEtDesRevisions) {
  std::vector<std::string> releves;
  TAttente::DefinirFabrique([&releves](TAttente& A) { return std::make_unique<TAttenteRelevee>(A, releves); });
  const bool lignes = Edition.AfficherFeuille();
  TAttente::DefinirFabrique(nullptr);
  ASSERT_TRUE(lignes);
  EXPECT_EQ(releves, (V{"AttenteChargementRegroupement|Patientez|3|3", "AttenteBalRev|Patientez|7|7"}));
}

TEST_P(BalanceRegroupement, ImpressionTotauxEtPages) {
  ASSERT_TRUE(Edition.AfficherFeuille());
  const test::TTextesEdition t = Textes(Edition.QuickRep());
  // Pages: the accounts without code; R1's customers, then its general accounts; R2's customers.
  ASSERT_EQ(t.Pages.size(), 4u);
  EXPECT_TRUE(t.Contient(0, "Aucun regroupement"));
  EXPECT_TRUE(t.Contient(1, "Regroupement  R1 - Immobilisations"));
  EXPECT_TRUE(t.Contient(1, "Edition de la balance des clients par code regroupement"));
  EXPECT_EQ(t.Apres(1, "Total clients", 4), (V{"120,00", "20,00", "100,00", ""}));
  EXPECT_TRUE(t.Contient(2, "Edition de la balance des généraux par code regroupement"));
  EXPECT_TRUE(t.Contient(2, "Total Classe 2"));
  // The credit balance under "Créditeur" as its absolute value.
  EXPECT_EQ(t.Apres(2, "706000", 5), (V{"Ventes", "N", "", "300,00", ""}));
  EXPECT_EQ(t.Apres(2, "Total Bilan", 4), (V{"500,00", "", "500,00", ""}));
  EXPECT_EQ(t.Apres(2, "Total Gestion", 4), (V{"80,00", "300,00", "80,00", "300,00"}));
  EXPECT_EQ(t.Apres(2, "Total Cumulé", 4), (V{"580,00", "300,00", "580,00", "300,00"}));
  // A grouping of customers only: class footers, no grouping footer.
  EXPECT_TRUE(t.Contient(3, "Total clients"));
  EXPECT_FALSE(t.Contient(3, "Total Bilan"));
}

TEST_P(BalanceRegroupement, TotauxParRegimeDeTVA) {
  Edition.TotTVA = true;
  Edition.RgDeb = "R2", Edition.RgFin = "R2";
  ASSERT_TRUE(Edition.AfficherFeuille());
  const test::TTextesEdition t = Textes(Edition.QuickRep());
  ASSERT_EQ(t.Pages.size(), 1u);
  EXPECT_EQ(t.Apres(0, "Total de la TVA sur les débits ", 4), (V{"30,00", "30,00", "", ""}));
  EXPECT_EQ(t.Apres(0, "Total de la TVA sur les encaissements ", 3), (V{"50,00", "", "50,00"}));
}

TEST_P(BalanceRegroupement, RecapitulationParCode) {
  ASSERT_TRUE(Edition.AfficherFeuille());
  const test::TTextesEdition t = Textes(Edition.RecapBalance().QuickRep());
  ASSERT_EQ(t.Pages.size(), 1u);
  // R2's accounts net to a debit of 50; the lines without code gather on one line.
  EXPECT_EQ(t.Apres(0, "Aucun regroupement", 4), (V{"10,00", "4,00", "6,00", ""}));
  EXPECT_EQ(t.Apres(0, "Regroupement  R1", 4), (V{"700,00", "320,00", "380,00", ""}));
  EXPECT_EQ(t.Apres(0, "Regroupement  R2", 4), (V{"80,00", "30,00", "50,00", ""}));
  EXPECT_EQ(t.Apres(0, "Total balance", 4), (V{"790,00", "354,00", "436,00", ""}));
}

TEST_P(BalanceRegroupement, ExportCSVSansTableurEtReecrit) {
  ASSERT_TRUE(Edition.AfficherFeuille());
  const std::string fichier = Edition.ExporterCSV();
  ASSERT_FALSE(fichier.empty());
  const auto octets = [&] {
    std::ifstream f(fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  const std::string attendu =
            "NA;NON AFFECTE\r\n512000;Banque;10,00;4,00;0,00\r\nTotal;NON AFFECTE;;10,00;4,00;0,00\r\nR1;Immobilisations\r\n"
            "CDUPONT;Dupont;120,00;20,00;0,00\r\n211000;Terrains;500,00;0,00;0,00\r\n601000;Achats;80,00;0,00;0,00\r\n"
            "706000;Ventes;0,00;300,00;0,00\r\nTotal;regroupement R1;700,00;320,00;0,00\r\nR2;\r\n"
            "CDURAND;Durand;30,00;30,00;0,00\r\nCMARTIN;Martin;50,00;0,00;0,00\r\nTotal;Regroupement R2;80,00;30,00;0,00\r\n";
  EXPECT_EQ(octets(), attendu);
  // A second export after the balance changed holds the new amounts only.
  Sql("UPDATE LIGNE_ECRITURE SET LE_DEB_PIV = 60 WHERE CPT_CODE = \"CMARTIN\"");
  ASSERT_TRUE(Edition.AfficherFeuille());
  EXPECT_EQ(Edition.ExporterCSV(), fichier);
  const std::string apres = octets();
  EXPECT_NE(apres.find("CMARTIN;Martin;60,00;0,00;0,00\r\nTotal;Regroupement R2;90,00;30,00;0,00\r\n"), std::string::npos) << apres;
  EXPECT_EQ(apres.find("50,00"), std::string::npos) << apres;
  EXPECT_EQ(apres.rfind("NA;NON AFFECTE\r\n", 0), 0u);
}

}  // namespace
