// The leasing contract list and rents payable on a real dossier (exercise 2024 reviewed on 31/12/2024), their
// tables and, through the registered integration classes, their PDF read back: the ticked contracts only when
// asked, "Nouveau dans l'exercice", a contract in francs converted, a contract whose first rent is next
// exercise's absent from the rents payable, and a type without contract printing nothing.
#include <QApplication>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/leasing/qt/F_EditionAsCreditBailEtats.h"
#include "yearend/leasing/tests/OutilsTestCreditBail.h"

namespace kel {
namespace {

using namespace test_credit_bail;

class EditionsCreditBail : public TDossierCreditBail {
protected:
  EditionsCreditBail() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
  }
  ~EditionsCreditBail() override { KelMessageDlg::DefinirDialogue(nullptr); }
  void SetUp() override {
    TDossierCreditBail::SetUp();
    if (!Ouvert()) return;
    struct TCas {
      const char* Code;
      TDateTime Origine, Ech1;
      bool Coche;
      char Monnaie;
    };
    for (const TCas& k : {TCas{"CB1", D(1, 2, 2024), D(1, 3, 2024), true, 'E'}, TCas{"CB2", D(1, 6, 2023), D(1, 7, 2023), false, 'E'},
                          TCas{"CB3", D(15, 1, 2025), D(1, 2, 2025), true, 'E'}, TCas{"CB4", D(1, 1, 2023), D(1, 2, 2023), true, 'F'}}) {
      TContratTest t;
      t.Code = k.Code;
      t.Duree = 24;
      t.Redevance = 2400;
      t.Ech1 = k.Ech1;
      t.Cocher = k.Coche;
      t.Monnaie = k.Monnaie;
      EcrireContrat(t);
      Rev(std::string("UPDATE CREDIT_BAIL SET CB_ORG = 'Banque', CB_DATE_ORG = ") + KELValSQLJet::Instance().LaDate(k.Origine) +
          " WHERE CB_CODE = '" + k.Code + "'");
      TCreditBail c;
      Construire(c, k.Code);
    }
  }
  static std::vector<std::string> Colonne(const TEditionTableau& E, size_t C) {
    std::vector<std::string> r;
    for (const auto& l : E.Lignes) r.push_back(l[C]);
    return r;
  }
  static std::vector<std::string> Pages(TQuickRep& Rapport) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("ecb" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(Rapport, pdf);
    std::vector<std::string> pages = test::PagesMotsPDF(pdf);
    std::filesystem::remove(pdf);
    return pages;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_P(EditionsCreditBail, ListeEtRedevancesAPayer) {
  ASSERT_TRUE(Ouvert());
  const TEditionTableau tous = ConstruireEtatCreditBail(ecbListe, tfCreditBail, false);
  EXPECT_EQ(tous.Titre, "Liste des crédits-bails");
  EXPECT_EQ(Colonne(tous, 0), (std::vector<std::string>{"CB1 - Banque", "CB2 - Banque", "CB3 - Banque", "CB4 - Banque",
                                                         "Nouveau dans l'exercice"}));
  // 900 F are 137,20 EUR; CB1 and CB3 begin in the exercise or after its start.
  EXPECT_EQ(Colonne(tous, 6), (std::vector<std::string>{"900,00", "900,00", "900,00", "137,20", "1 800,00"}));
  ASSERT_EQ(tous.Totaux.size(), 10u);
  EXPECT_EQ(tous.Totaux[6], "2 837,20");
  EXPECT_EQ(tous.Lignes[0][4], "24 M");
  EXPECT_EQ(tous.Lignes[0][5], "01/02/2026");
  const TEditionTableau coches = ConstruireEtatCreditBail(ecbListe, tfCreditBail, true);
  EXPECT_EQ(Colonne(coches, 0), (std::vector<std::string>{"CB1 - Banque", "CB3 - Banque", "CB4 - Banque",
                                                          "Nouveau dans l'exercice"}));

  // Every contract of the range but the one whose first rent is next exercise's; the ticked ones marked.
  const TEditionTableau redevances = ConstruireEtatCreditBail(ecbRedevanceAPayer, tfCreditBail, false);
  EXPECT_EQ(Colonne(redevances, 1), (std::vector<std::string>{"CB1 - Banque - ", "CB2 - Banque - ", "CB4 - Banque - ",
                                                              "Total Sélectionné"}));
  EXPECT_EQ(Colonne(redevances, 0), (std::vector<std::string>{"X", "", "X", ""}));
  ASSERT_EQ(redevances.Totaux.size(), 11u);
  EXPECT_EQ(redevances.Totaux[1], "Total");

  // The integration classes print every contract of their type; the other type has none.
  EnregistrerEditionsCreditBail();
  std::unique_ptr<TIntegrationQR> liste = CreerClasseIntegrationQR("TIQRAsCBListe");
  ASSERT_NE(liste, nullptr);
  liste->Preparer();
  liste->Executer();
  EXPECT_GT(liste->NbPagesEdition(), 0);
  auto* etat = dynamic_cast<TIQRAsCreditBailEtat*>(liste.get());
  ASSERT_NE(etat, nullptr);
  ASSERT_NE(etat->Rapport(), nullptr);
  const std::vector<std::string> pages = Pages(*etat->Rapport());
  ASSERT_FALSE(pages.empty());
  for (const char* l : {"Liste des crédits-bails", "CB2 - Banque", "Nouveau dans l'exercice", "2 837,20"})
    EXPECT_NE(pages[0].find(l), std::string::npos) << l << pages[0];
  liste->Liberer();
  for (const char* nom : {"TIQRAsLocFiListe", "TIQRAsLocFiRedevanceAPayer"}) {
    std::unique_ptr<TIntegrationQR> vide = CreerClasseIntegrationQR(nom);
    ASSERT_NE(vide, nullptr) << nom;
    vide->Preparer();
    vide->Executer();
    EXPECT_EQ(vide->NbPagesEdition(), 0) << nom;
    vide->Liberer();
  }
  ASSERT_NE(CreerClasseIntegrationQR("TIQRAsCBRedevanceAPayer"), nullptr);
  EXPECT_FALSE(ImprimerEtatCreditBail(nullptr, ecbListe, tfLocationFinanciere, false));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."});
}

KEL_INSTANCIER_MAGASINS(EditionsCreditBail);

}  // namespace
}  // namespace kel
