// "Edition des comptes réciproques" on two SQLite dossiers, made by class name as the annual file makes it and
// read back from its PDF: the stored lines loaded, the ledgers side by side with their ticks; nothing stored,
// no page. And the window's print refused on an incomplete line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/reciprocal/qt/F_CptReciproque.h"
#include "yearend/reciprocal/qt/IQRComptesReciproques.h"
#include "yearend/reciprocal/tests/DossiersParallelesTest.h"

namespace kel {
namespace {

class EditionComptesReciproques : public TDossiersParallelesTest {
protected:
  EditionComptesReciproques() {
    Compte("D1", "41100000", "Client D2");
    Compte("D2", "40100000", "Fournisseur D1", "F");
    const int32_t c = Ligne("D1", "OD", 2024, 3, 4, "41100000", 120, 0, "F7");
    Ligne("D2", "OD", 2024, 3, 5, "40100000", 0, 120, "F7");
    Stockee(1, 1, "41100000", "D2", "40100000");
    Sql(Format("INSERT INTO DETAIL_CR_POINTAGE (DET_CODE, CR_NUM, LE_POINT) VALUES (1, 1, %d)", c));
    EnregistrerEditionComptesReciproques();
  }
};

TEST_F(EditionComptesReciproques, ImpressionEnregistreeLueDansLePDF) {
  // The catalogue's name and the name the annual file asks for ("*TIQRComptesReciproques").
  ASSERT_NE(CreerClasseIntegrationQR("TIQCpt_Reciproque"), nullptr);
  std::unique_ptr<TIntegrationQR> iqr = CreerClasseIntegrationQR("TIQRComptesReciproques");
  ASSERT_NE(iqr, nullptr);
  iqr->Preparer();
  iqr->Executer();
  ASSERT_GT(iqr->NbPagesEdition(), 0);
  const std::string pdf = (std::filesystem::temp_directory_path() / ("iqcr" + std::to_string(getpid()) + ".pdf")).string();
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(static_cast<TIQRComptesReciproques&>(*iqr).Edition());
  ExporterQuickRepPDF(*rapport, pdf);
  std::string t;
  for (char ch : test::TextePDF(pdf))
    if (!(ch == ' ' && !t.empty() && t.back() == ' ')) t += ch;
  std::filesystem::remove(pdf);
  iqr->Liberer();
  EXPECT_NE(t.find("Réciprocité des comptes au 31/12/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("D1 41100000 Client D2 120,00 0,00 D2 40100000 Fournisseur D1 -120,00"), std::string::npos) << t;
  EXPECT_NE(t.find("04/03/2024 OD F7 L"), std::string::npos) << t;
  EXPECT_NE(t.find("05/03/2024 OD F7 L"), std::string::npos) << t;

  Sql("DELETE FROM COMPTE_RECIPROQUE");
  iqr->Preparer();
  iqr->Executer();
  EXPECT_EQ(iqr->NbPagesEdition(), 0);
}

// The print options' "&Imprimer..." prints the comparison chosen, on the printer the dialog gave; the page foot
// holds the firm, the date and time of the print and the page.
TEST_F(EditionComptesReciproques, ImprimerDepuisLesOptions) {
  // The dossier shows the edition's date and time.
  {
    TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE();
    parametres.Edit();
    parametres.FieldByName("PAR_AFF_DATE_EDITION").SetAsString("O");
    parametres.Post();
  }
  TFormCptReciproque f;
  ASSERT_TRUE(f.Preparer(false));
  TFormCREditionCptReciproque o(f.Comparaison(), -1, -1);
  auto* bouton = o.findChild<TBoutonImprimer*>("BoutonImprimer");
  ASSERT_NE(bouton, nullptr);
  EXPECT_EQ(bouton->text().toStdString(), "&Imprimer...");
  const auto installee = TBoutonImprimer::ImprimanteInstallee;
  const auto dialogue = TBoutonImprimer::DialogueImpression;
  const auto imprimer = TBoutonImprimer::ImprimerRapport;
  std::string t;
  TBoutonImprimer::ImprimanteInstallee = [] { return true; };
  TBoutonImprimer::DialogueImpression = [](QWidget*, QPrinter&) { return true; };
  TBoutonImprimer::ImprimerRapport = [&t](TQuickRep& Rapport, QPrinter&, int, int) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("iqcrp" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(Rapport, pdf);
    for (char ch : test::TextePDF(pdf))
      if (!(ch == ' ' && !t.empty() && t.back() == ' ')) t += ch;
    std::filesystem::remove(pdf);
  };
  std::vector<std::string> attentes;
  {
    const test::TTextesAttenteNotes notes(attentes);
    bouton->Click();
  }
  // The ledgers of the print are read under their wait window.
  EXPECT_NE(std::find(attentes.begin(), attentes.end(), "Patientez / Chargement des éditions..."), attentes.end());
  TBoutonImprimer::ImprimanteInstallee = installee;
  TBoutonImprimer::DialogueImpression = dialogue;
  TBoutonImprimer::ImprimerRapport = imprimer;
  EXPECT_NE(t.find("Réciprocité des comptes au 31/12/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("D1 41100000 Client D2 120,00"), std::string::npos) << t;
  EXPECT_NE(t.find(DateToStr(std::trunc(Now())) + " - "), std::string::npos) << "pied sans date ni heure : " << t;
  Dialogue->Reponse = mrNo;
  f.Fermer();
}

TEST_F(EditionComptesReciproques, EditionDeLaFenetreRefuseeSurUneLigneIncomplete) {
  TFormCptReciproque f;
  ASSERT_TRUE(f.Preparer(false));
  f.AjouterLigne(false);
  ASSERT_EQ(f.Grille->rowCount(), 2);
  f.Grille->setCurrentCell(0, TFormCptReciproque::colCpt);
  f.Editer(false, false);
  EXPECT_EQ(Dialogue->Messages.back(), "Edition impossible, une ligne de comparaison n'est pas complétée !");
  EXPECT_EQ(f.LigneCourante(), 1);
  f.Comparaison().Lignes.pop_back();
  Dialogue->Reponse = mrNo;
  f.Fermer();
}

}  // namespace
}  // namespace kel
