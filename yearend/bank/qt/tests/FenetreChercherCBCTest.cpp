// The search of booked lines for the bank complement, offscreen on a dossier of each file store, opened by the
// entry window's "Chercher Ecr..." on the real rules: the cheque of January found, only its supplier line ticked,
// imported into the account's rows; the line then used (on its colour, hidden on request); no treasury journal or
// nothing found: no window; the criteria refused in the window and the fields their boxes enable.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/bank/ComplementBanque.h"
#include "yearend/bank/qt/F_ASCBCRecap.h"
#include "yearend/bank/qt/F_AsChercherEcritureCBC.h"

namespace kel {
namespace {

class FenetreChercherCBC : public TDossierOuvertMagasinTest {
protected:
  FenetreChercherCBC() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CBC_SAISIE");
    for (const char* c : {"51200000", "F0001"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  ~FenetreChercherCBC() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    test::RetirerFenetresQt();
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void JournalBanque() {
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  }
  // The cheque of 120.00 of 12/01/2025: the bank credited, the supplier debited.
  static void Cheque() {
    Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (3001, \"BQ\", 2025, 1, \"E\")");
    Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_PIECE, LE_DEB_PIV, LE_CRE_PIV, "
           "LE_DEB_ORG, LE_CRE_ORG) VALUES (3101, 3001, 0, 12, \"51200000\", \"Chèque 7\", \"7\", 0, 120, 0, 120)");
    Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_PIECE, LE_DEB_PIV, LE_CRE_PIV, "
           "LE_DEB_ORG, LE_CRE_ORG) VALUES (3102, 3001, 1, 12, \"F0001\", \"Chèque 7 fournisseur\", \"7\", 120, 0, 120, 0)");
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_P(FenetreChercherCBC, LeChequeImporteParLaSaisie) {
  ASSERT_TRUE(Ouvert());
  JournalBanque();
  Cheque();
  TFormASCBCRecap recap;
  recap.Rafraichir();
  TFormASCBCDetail& d = *recap.FormDetail;
  d.Preparer();
  d.show();
  ASSERT_EQ(d.LabelCompte->text().toStdString(), "51200000");
  bool vue = false;
  test::QuandModalDe<TFormAsChercherEcritureCBC>([&](TFormAsChercherEcritureCBC& f) {
    vue = true;
    EXPECT_EQ(f.windowTitle().toStdString(), "Recherche d'écritures");
    EXPECT_EQ(f.EditJournal->text().toStdString(), "BQ");
    EXPECT_EQ(f.EditDateDebut->text().toStdString(), "01/01/2025");
    ASSERT_EQ(f.Grille->rowCount(), 2);
    EXPECT_EQ(f.Grille->item(1, 3)->text().toStdString(), "F0001");
    EXPECT_EQ(f.Grille->item(1, 5)->text().toStdString(), "120,00");
    // The bank line stays unticked and the cursor goes on; Space ticks the supplier's.
    f.Grille->setCurrentCell(0, 0);
    f.BtnSelectionner->click();
    EXPECT_TRUE(f.Grille->item(0, 8)->text().isEmpty());
    EXPECT_EQ(f.Grille->currentRow(), 1);
    QTest::keyClick(f.Grille, Qt::Key_Space);
    EXPECT_FALSE(f.Grille->item(1, 8)->text().isEmpty());
    Reponses->Reponses.push_back(mrYes);
    f.BtnFermer->click();
  });
  d.BtnChercher->click();
  ASSERT_TRUE(vue);
  EXPECT_EQ(Reponses->Messages.back(), "Voulez-vous copier les écritures cochées dans l'assistant ?");
  // Seen from the counterpart: the row's credit of 120.00 under "Débit".
  ASSERT_EQ(d.Grille->rowCount(), 1);
  EXPECT_EQ(d.Grille->item(0, 0)->text().toStdString(), "F0001");
  EXPECT_EQ(d.Grille->item(0, 2)->text().toStdString(), "120,00");
  EXPECT_EQ(d.LabelNouveauSolde->text().toStdString(), "-120,00");
  EXPECT_FALSE(d.FModeModif);
  EXPECT_EQ(LignesRequete("SELECT CBC_CPT_BQUE, CBC_CPT_CONTREPARTIE, CBC_DEB, CBC_CRE, LE_CODE FROM CBC_SAISIE", "DB_D_REVISION"),
            std::vector<std::string>{"51200000|F0001|0|120|3102"});

  // Again: the line used is on its colour, gone when the used lines are hidden; ticked again it is a copy of the
  // same row, not a second one.
  vue = false;
  test::QuandModalDe<TFormAsChercherEcritureCBC>([&](TFormAsChercherEcritureCBC& f) {
    vue = true;
    ASSERT_EQ(f.Grille->rowCount(), 2);
    EXPECT_NE(f.Grille->item(1, 4)->background(), f.Grille->item(0, 4)->background());
    f.Grille->setCurrentCell(1, 0);
    f.BtnSelectionner->click();
    f.CheckUtilisees->setChecked(false);
    EXPECT_EQ(f.Grille->rowCount(), 1);
    // Hidden, the ticked used line is not copied: no question.
    const size_t avant = Reponses->Messages.size();
    f.BtnFermer->click();
    EXPECT_EQ(Reponses->Messages.size(), avant);
  });
  d.BtnChercher->click();
  ASSERT_TRUE(vue);
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_REVISION", "CBC_SAISIE"), 1);
}

// No treasury journal, then one with nothing to find: a message each time, and no window.
TEST_P(FenetreChercherCBC, PasDeFenetreSansLigne) {
  ASSERT_TRUE(Ouvert());
  TFormASCBCRecap recap;
  recap.Rafraichir();
  TFormASCBCDetail& d = *recap.FormDetail;
  d.Preparer();
  d.show();
  for (const char* message : {"Il n'y a pas de journaux de trésorerie !", "Aucune écriture trouvée. "}) {
    test::TVeilleModale veille(true);
    d.BtnChercher->click();
    EXPECT_FALSE(veille.Vue()) << message;
    EXPECT_EQ(Reponses->Messages.back(), message);
    EXPECT_EQ(d.Grille->rowCount(), 0);
    if (KELBdd::CompterNbEnregTable("DB_D_COMPTA", "JOURNAL") == 1) JournalBanque();
  }
}

// In the window: a start date one day before the revision date refused, the revision date itself accepted; the
// boxes enable their fields; Enter in the account start copies it into an empty end.
TEST_P(FenetreChercherCBC, CriteresDeLaFenetre) {
  ASSERT_TRUE(Ouvert());
  JournalBanque();
  Cheque();
  TFormAsChercherEcritureCBC f;
  ASSERT_TRUE(f.Preparer("51200000"));
  f.show();
  EXPECT_FALSE(f.EditDateDebut->isEnabled());
  EXPECT_TRUE(f.EditJournal->isEnabled());
  f.CheckDate->setChecked(true);
  f.CheckTousJournaux->setChecked(true);
  EXPECT_TRUE(f.EditDateDebut->isEnabled());
  EXPECT_FALSE(f.EditJournal->isEnabled());
  EXPECT_FALSE(f.BtnChoixJournal->isEnabled());
  f.EditDateDebut->setText("30/12/2024");
  f.BtnRechercher->click();
  EXPECT_EQ(Reponses->Messages.back(), "Les dates doivent êtres supérieures à la date de situation !");
  EXPECT_EQ(f.Grille->rowCount(), 2);  // the lines of the last search stay
  f.EditDateDebut->setText("31/12/2024");
  // The search's bar: as many steps as treasury lines read, one step per line found.
  int max = -1;
  std::vector<int> positions;
  TAttente::DefinirFabrique([&](TAttente& A) { return std::make_unique<test::TAttenteProgression>(A, max, positions); });
  EXPECT_EQ(f.Rechercher(), 2);
  TAttente::DefinirFabrique(nullptr);
  EXPECT_EQ(max, 2);
  positions.erase(std::remove(positions.begin(), positions.end(), 0), positions.end());  // the bar's start
  EXPECT_EQ(positions, (std::vector<int>{1, 2}));
  f.CheckComptes->setChecked(true);
  f.EditCptDebut->setText("F0001");
  QTest::keyClick(f.EditCptDebut, Qt::Key_Return);
  EXPECT_EQ(f.EditCptFin->text().toStdString(), "F0001");
  EXPECT_EQ(f.Rechercher(), 1);
  EXPECT_EQ(f.Grille->item(0, 3)->text().toStdString(), "F0001");
  f.CheckUtilisees->setChecked(true);
  f.resize(900, 540);
  f.reject();
  EXPECT_TRUE(f.FListeLignesCoches.empty());
  // Its size is kept for the next opening.
  const std::string cle = "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormAsChercherEcritureCBC";
  std::vector<TValeurRegistre> place;
  ASSERT_TRUE(TStockRegistre::LireCle(HKEY_CURRENT_USER, cle, place));
  const auto largeur = std::find_if(place.begin(), place.end(), [](const TValeurRegistre& v) { return v.Nom == "Width"; });
  ASSERT_NE(largeur, place.end());
  EXPECT_EQ(largeur->Valeur, 900);
  TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, cle);
}

KEL_INSTANCIER_MAGASINS(FenetreChercherCBC);

}  // namespace
}  // namespace kel
