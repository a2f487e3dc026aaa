// The bank complement's windows offscreen on a dossier of each file store, on the real rules: the recap's accounts
// and balances, the entry of one account (the checks of "&Valider" in their order, a row typed, loaded and changed,
// the grid seen from the counterpart, the last row's deletion closing the window), the closing question after a
// change, and the print read back.
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/bank/ComplementBanque.h"
#include "yearend/bank/qt/F_ASCBCRecap.h"

namespace kel {
namespace {

Currency C(double M) { return Currency::DepuisDouble(M); }

class FenetresCBC : public TDossierOuvertMagasinTest {
protected:
  FenetresCBC() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
  }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CBC_SAISIE");
    for (const char* c : {"51200000", "51400000", "40100000"})
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  ~FenetresCBC() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    test::RetirerFenetresQt();
  }
  static void Ligne(const char* Banque, const char* Contrepartie, const char* Lib, double Deb, double Cre) {
    TEnregDetailCBC e;
    e.CompteContrepartie = Contrepartie;
    e.Libelle = Lib;
    e.MtDeb = C(Deb);
    e.MtCre = C(Cre);
    EnregistrerLigneCBC(0, Banque, e);
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_P(FenetresCBC, SaisieDUnCompte) {
  ASSERT_TRUE(Ouvert());
  TFormASCBCRecap recap;
  recap.Rafraichir();
  recap.show();
  ASSERT_EQ(recap.Grille->rowCount(), 2);
  EXPECT_EQ(recap.Grille->item(0, 0)->text().toStdString(), "51200000");
  EXPECT_FALSE(recap.BtnEdition->isEnabled());
  TFormASCBCDetail& d = *recap.FormDetail;
  d.Preparer();
  d.show();
  EXPECT_EQ(d.LabelCompte->text().toStdString(), "51200000");
  // The checks in their order, nothing stored.
  struct TCas {
    double Deb, Cre;
    const char* Contrepartie;
    const char* Message;
  };
  for (const TCas& c : {TCas{100, 50, "40100000", "Vous ne pouvez saisir à la fois un débit et un crédit !"},
                        TCas{0, 0, "40100000", "La saisie d'un montant est obligatoire !"},
                        TCas{100, 0, "  ", "La saisie d'un compte de contrepartie est obligatoire !"}}) {
    d.EditDebit->SetMontant(C(c.Deb));
    d.EditCredit->SetMontant(C(c.Cre));
    d.EditContrepartie->setText(c.Contrepartie);
    d.BtnValider->click();
    EXPECT_EQ(Reponses->Messages.back(), c.Message);
  }
  EXPECT_EQ(d.Grille->rowCount(), 0);
  EXPECT_FALSE(d.FModeModif);
  // A row typed: seen from the counterpart, the bank's debit under "Crédit".
  d.EditContrepartie->setText("40100000");
  d.EditLibelle->setText("Chèque 12");
  d.EditDebit->SetMontant(C(120));
  d.EditCredit->SetMontant(Currency());
  d.BtnValider->click();
  ASSERT_EQ(d.Grille->rowCount(), 1);
  EXPECT_EQ(d.Grille->item(0, 2)->text().toStdString(), "0,00");
  EXPECT_EQ(d.Grille->item(0, 3)->text().toStdString(), "120,00");
  EXPECT_EQ(d.LabelNouveauSolde->text().toStdString(), "120,00");
  EXPECT_TRUE(d.FModeModif);
  EXPECT_TRUE(d.EditContrepartie->text().isEmpty());
  // Loaded and validated as it was: nothing more to mark, nothing lost of the mark already there.
  d.FModeModif = false;
  d.Charger(0);
  d.BtnValider->click();
  EXPECT_FALSE(d.FModeModif);
  d.Charger(0);
  d.EditLibelle->setText("Chèque 13");
  d.BtnValider->click();
  EXPECT_TRUE(d.FModeModif);
  EXPECT_EQ(LignesRequete("SELECT CBC_CPT_BQUE, CBC_LIB, CBC_DEB FROM CBC_SAISIE", "DB_D_REVISION"), std::vector<std::string>{"51200000|Chèque 13|120"});
  // The navigator moves to the next bank account.
  d.Navigateur[2]->click();
  EXPECT_EQ(d.LabelCompte->text().toStdString(), "51400000");
  EXPECT_EQ(d.Grille->rowCount(), 0);
  d.Navigateur[0]->click();
  ASSERT_EQ(d.Grille->rowCount(), 1);
  // The last row deleted closes the window.
  d.Grille->setCurrentCell(0, 0);
  Reponses->Reponses.push_back(mrYes);
  d.BtnSupprimer->click();
  EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir supprimer cette ligne ?");
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_REVISION", "CBC_SAISIE"), 0);
  // Closing the recap after a change asks; No closes and clears the mark.
  Reponses->Reponses.push_back(mrNo);
  recap.BtnFermer->click();
  EXPECT_EQ(Reponses->Messages.back(), "Des modifications ont été apportées.\r\nVoulez-vous créer les écritures ?");
  EXPECT_FALSE(recap.isVisible());
  EXPECT_FALSE(d.FModeModif);
}

// Typed as a user types: 100 under "Débit", then 50 under "Crédit" leaves the debit at 0 as soon as the credit is
// typed, so that "&Valider" by its accelerator, the focus still in "Crédit", stores the credit row.
TEST_P(FenetresCBC, MontantsTapesAuClavier) {
  ASSERT_TRUE(Ouvert());
  TFormASCBCRecap recap;
  recap.Rafraichir();
  TFormASCBCDetail& d = *recap.FormDetail;
  d.Preparer();
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  d.EditContrepartie->setText("40100000");
  d.EditDebit->setFocus();
  QTest::keyClicks(d.EditDebit, "100");
  d.EditCredit->setFocus();
  QTest::keyClicks(d.EditCredit, "50");
  EXPECT_EQ(d.EditDebit->MontantEnCoursSaisie(), Currency());
  QTest::keyClick(&d, Qt::Key_V, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&d] { return d.Grille->rowCount() == 1; }, 5000));
  EXPECT_EQ(LignesRequete("SELECT CBC_DEB, CBC_CRE FROM CBC_SAISIE", "DB_D_REVISION"), std::vector<std::string>{"0|50"});
}

// "..." of the counterpart: the chooser "Sélection" over the chart's accounts that are not collective, opened on the
// nearest code to the one typed; the code chosen fills the counterpart and the label takes the focus.
TEST_P(FenetresCBC, ChoixDeLaContrepartie) {
  ASSERT_TRUE(Ouvert());
  InstallerExecuteurModalQt();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"40000000\", \"Fournisseurs\", TRUE)");
  TFormASCBCRecap recap;
  recap.Rafraichir();
  recap.show();
  TFormASCBCDetail& d = *recap.FormDetail;
  d.Preparer();
  d.show();
  d.EditContrepartie->setText("401");
  d.EditContrepartie->setFocus();
  std::vector<std::string> comptes;
  std::string titre, courant;
  test::QuandModalDe<TFormChoixEnreg>([&](TFormChoixEnreg& c) {
    titre = c.windowTitle().toStdString();
    TMemTable& t = *c.DataSetGrille();
    courant = Trim(t.FieldByName("CPT_CODE").AsString());
    for (t.First(); !t.Eof(); t.Next()) comptes.push_back(Trim(t.FieldByName("CPT_CODE").AsString()));
    t.Locate("CPT_CODE", {Variant("40100000")}, {});
    QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
  });
  d.BtnChoix->click();
  EXPECT_EQ(titre, "Sélection");
  EXPECT_EQ(courant, "40100000");
  const auto offert = [&comptes](const char* C) { return std::find(comptes.begin(), comptes.end(), C) != comptes.end(); };
  EXPECT_TRUE(offert("40100000"));
  EXPECT_TRUE(offert("51200000"));
  EXPECT_FALSE(offert("40000000"));
  EXPECT_EQ(d.EditContrepartie->text().toStdString(), "40100000");
  EXPECT_EQ(d.focusWidget(), d.EditLibelle);
}

// The print by bank account: each under its heading with the balance before complement, the rows seen from the
// counterpart, its theoretical balance; a row of an account outside the recap stops it with its message.
TEST_P(FenetresCBC, Edition) {
  ASSERT_TRUE(Ouvert());
  // The dossier shows the edition's date and time.
  {
    TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE();
    parametres.Edit();
    parametres.FieldByName("PAR_AFF_DATE_EDITION").SetAsString("O");
    parametres.Post();
  }
  TEditionTableau e;
  EXPECT_FALSE(EditionCBC(e));
  Ligne("51400000", "40100000", "Virement", 0, 30);
  Ligne("51200000", "40100000", "Chèque", 120, 0);
  ASSERT_TRUE(EditionCBC(e));
  const std::string pdf = (std::filesystem::temp_directory_path() / ("cbc" + std::to_string(getpid()) + ".pdf")).string();
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(e);
  // The print job is named apart from the page's title.
  EXPECT_EQ(rapport->ReportTitle, "Détail des compléments de banque à contrepasser");
  ExporterQuickRepPDF(*rapport, pdf);
  std::vector<std::string> lignes;
  for (const std::string& page : test::PagesMotsPDF(pdf)) {
    std::stringstream texte(page);
    for (std::string l; std::getline(texte, l);) lignes.push_back(l);
  }
  std::filesystem::remove(pdf);
  const auto position = [&lignes](const std::string& Debut) {
    for (size_t i = 0; i < lignes.size(); ++i)
      if (lignes[i].rfind(Debut, 0) == 0) return static_cast<int>(i);
    return -1;
  };
  const int p512 = position("Compte n° 51200000"), p514 = position("Compte n° 51400000");
  ASSERT_GE(p512, 0);
  ASSERT_GT(p514, p512);
  EXPECT_EQ(lignes[static_cast<size_t>(p512)], "Compte n° 51200000 Compte 51200000 Solde avant complément 0,00");
  EXPECT_EQ(lignes[static_cast<size_t>(p512 + 1)], "40100000 Chèque 0,00 120,00");
  EXPECT_EQ(lignes[static_cast<size_t>(p512 + 2)], "Solde théorique 120,00");
  EXPECT_EQ(lignes[static_cast<size_t>(p514 + 1)], "40100000 Virement 30,00 0,00");
  EXPECT_EQ(lignes[static_cast<size_t>(p514 + 2)], "Solde théorique -30,00");
  // The foot of the page: the firm, the date and time of the print, the page.
  const std::string aujourdhui = DateToStr(std::trunc(Now()));
  EXPECT_TRUE(std::any_of(lignes.begin(), lignes.end(), [&](const std::string& L) {
    return L.find(aujourdhui + " - ") != std::string::npos && L.find("Page - 1") != std::string::npos;
  })) << "pied sans date ni heure";

  // An account whose rows go on to a second page: its heading again there with "(Suite)", the next account after
  // it on the same page, not from a new one.
  for (int i = 0; i < 70; ++i) Ligne("51200000", "40100000", Format("Chèque %d", i).c_str(), 1, 0);
  ASSERT_TRUE(EditionCBC(e));
  rapport = CreerEditionTableau(e);
  ExporterQuickRepPDF(*rapport, pdf);
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  std::filesystem::remove(pdf);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].find("(Suite)"), std::string::npos);
  EXPECT_NE(pages[1].find("Compte n° 51200000 Compte 51200000 (Suite) Solde avant complément 0,00"), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("Compte n° 51400000 Compte 51400000"), std::string::npos);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM COMPTE WHERE CPT_CODE = '51400000'");
  try {
    EditionCBC(e);
    ADD_FAILURE() << "le compte absent devait arrêter l'édition";
  } catch (const EGestion& x) {
    EXPECT_EQ(x.Message(), "Le compte 51400000 n'existe pas !");
  }
}

// "&Créer les écritures..." after a change: the entry made from the preview, closing asks no more and leaves that
// entry as it is (the question's Yes used to make it a second time).
TEST_P(FenetresCBC, EcrituresCreeesPuisFermetureSansQuestion) {
  ASSERT_TRUE(Ouvert());
  AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant& E) { E.ProposerGeneration(); };
  struct TFin {
    ~TFin() { AfficherEditionEcrituresAssistant = nullptr; }
  } fin;
  TFormASCBCRecap recap;
  recap.Rafraichir();
  recap.show();
  TFormASCBCDetail& d = *recap.FormDetail;
  d.Preparer();
  d.EditContrepartie->setText("40100000");
  d.EditLibelle->setText("Chèque 12");
  d.EditDebit->SetMontant(C(120));
  d.BtnValider->click();
  ASSERT_TRUE(d.FModeModif);
  d.hide();
  recap.Rafraichir();
  Reponses->Reponses.push_back(mrYes);
  ASSERT_NE(recap.BtnEcriture->menu(), nullptr);
  recap.BtnEcriture->menu()->actions().at(0)->trigger();  // "&Créer les écritures..."
  const int32_t ecriture = ChercherEcritureParReference(ReferenceCBC, true);
  ASSERT_GT(ecriture, 0);
  EXPECT_FALSE(d.FModeModif);
  const size_t questions = Reponses->Messages.size();
  recap.BtnFermer->click();
  EXPECT_FALSE(recap.isVisible());
  EXPECT_EQ(Reponses->Messages.size(), questions);
  EXPECT_EQ(ChercherEcritureParReference(ReferenceCBC, true), ecriture);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = 'ORI_RCBC'", "DB_D_COMPTA"), std::vector<std::string>{"1"});
}

KEL_INSTANCIER_MAGASINS(FenetresCBC);

}  // namespace
}  // namespace kel
