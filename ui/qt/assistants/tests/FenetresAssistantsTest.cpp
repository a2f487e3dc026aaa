// The windows of the assistant generator offscreen on a real dossier (firm "1", dossier "D1"): the preview
// and its generation question when closed, the balance level with its boxes and comment, down to the ledger
// and entry levels.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "ui/qt/assistants/FenetresAssistants.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

Currency Euros(double Montant) { return Currency::DepuisDouble(Montant); }

class FenetresAssistants : public TDossierOuvertTest {
protected:
  FenetresAssistants() {
    for (const auto& [code, lib] : std::vector<std::pair<const char*, const char*>>{
             {"411000", "Clients"}, {"607000", "Achats"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('%s', '%s', 'G', FALSE)", code, lib));
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('OD', 'Opérations diverses', 4, 'O')");
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableCOLLECTIF(), Compta().TableJOURNAL()});
    TKELTable& parametre = *Compta().TablePARAMETRE();
    parametre.Edit();
    parametre.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 6, 30));
    parametre.Post();
    G.MultiEcriture = true;
    G.SetFctCode("RFAR");
    G.SetTitreRapprochement("Factures");
    for (const auto& [mois, jour, montant] : std::vector<std::tuple<int, int, double>>{{6, 30, 100}, {7, 1, 50}}) {
      G.InitEcriture(2024, mois, 'E', "OD", false, "ORI_FAR");
      G.AjouterLigne(jour, "", "Charge", Euros(montant), Currency(), "411000", "", 0, "", "", -1);
      G.AjouterLigne(jour, "", "Charge", Currency(), Euros(montant), "607000", "", 0, "", "", -1);
    }
  }
  ~FenetresAssistants() override { RetirerFenetresAssistants(); }

  static QString Cellule(QTableWidget* Grille, int Ligne, int Colonne) {
    return Grille->item(Ligne, Colonne) == nullptr ? QString() : Grille->item(Ligne, Colonne)->text();
  }

  TGenererEcritureAssistant G;
};

TEST_F(FenetresAssistants, PrevisualisationEtQuestionALaFermeture) {
  InstallerFenetresAssistants();
  bool montree = false;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormEditionAsEcritureGenere*>(w);
    ASSERT_NE(f, nullptr);
    montree = true;
    EXPECT_EQ(f->windowTitle(), "Edition des journaux");
    EXPECT_EQ(f->BoutonGenerer->toolTip(), "Génération d'écritures");
    EXPECT_EQ(f->BoutonExporter->toolTip(), "Exportation du fichier format IN");
    EXPECT_EQ(Cellule(f->Grille, 0, 0), "OD - Opérations diverses");
    EXPECT_EQ(Cellule(f->Grille, 0, 1), "JUIN 2024");
    test::SauverImage(*f, "FormEditionAsEcritureGenere");
    f->close();
  });
  Messages.clear();
  G.Previsualiser();
  EXPECT_TRUE(montree);
  // Closing without a generation asks for one; without an operator the answer is not Yes.
  EXPECT_EQ(Messages, std::vector<std::string>{"Voulez-vous générer les écritures comptables ?"});
  EXPECT_EQ(G.NombreEcrCentralise(), 2);
}

TEST_F(FenetresAssistants, RapprochementDesTroisNiveaux) {
  TRapprochementBalance r(G.NomTableTmp());
  r.Titre = "Factures";
  r.FctCode = "RFAR";
  r.Charger();
  TFormAsRapprochementBalance f(r, nroEcriture);
  EXPECT_EQ(f.windowTitle(), "Factures - Niveau balance au 30/06/2024");
  EXPECT_GE(f.minimumWidth(), 1105);
  EXPECT_TRUE(f.BoutonDetail->isVisibleTo(&f));
  EXPECT_EQ(f.Grille->horizontalHeaderItem(2)->text(), "Bal. Sld. 30/06/2024");
  EXPECT_EQ(f.Grille->horizontalHeaderItem(7)->text(), "Ori Sld. >30/06/2024");
  ASSERT_EQ(f.Grille->rowCount(), 1);  // balance-sheet accounts only
  EXPECT_EQ(Cellule(f.Grille, 0, 0), "411000");
  f.CaseBilan->setChecked(false);
  EXPECT_EQ(f.Grille->rowCount(), 2);
  test::SauverImage(f, "FormAsRapprochementBalance");
  f.Grille->selectRow(0);

  // The comment, typed and stored.
  test::QuandModal([&](QWidget* w) {
    auto* texte = w->findChild<QPlainTextEdit*>();
    ASSERT_NE(texte, nullptr);
    EXPECT_EQ(w->windowTitle(), "Commentaire - Factures - Niveau balance au 30/06/2024");
    texte->setPlainText("Vu");
    qobject_cast<QDialog*>(w)->accept();
  });
  QTest::mouseClick(f.BoutonCommentaire, Qt::LeftButton);
  EXPECT_EQ(r.LireCommentaire(), "Vu");

  // Ledger, then entries of the month.
  bool ecritures = false;
  test::QuandModal([&](QWidget* w) {
    auto* livre = qobject_cast<TFormAsRapprochementGrandLivre*>(w);
    ASSERT_NE(livre, nullptr);
    EXPECT_EQ(livre->LabelCompte->text(), "411000 Clients");
    ASSERT_EQ(livre->Grille->rowCount(), 2);
    EXPECT_EQ(Cellule(livre->Grille, 0, 0), "Juin 2024");
    livre->Grille->selectRow(0);
    test::QuandModal([&](QWidget* w2) {
      auto* e = qobject_cast<TFormAsRapprochementEcriture*>(w2);
      if (e == nullptr) return;
      ecritures = true;
      EXPECT_EQ(e->Grille->rowCount(), 2);
      EXPECT_EQ(Cellule(e->Grille, 0, 0), "30/06/2024");
      e->accept();
      livre->accept();
    });
    QTest::mouseClick(livre->BoutonVisu, Qt::LeftButton);
  });
  QTest::mouseClick(f.BoutonDetail, Qt::LeftButton);
  EXPECT_TRUE(ecritures);

  // At the balance level only, no detail.
  TFormAsRapprochementBalance seul(r, nroBalance);
  EXPECT_FALSE(seul.BoutonDetail->isVisibleTo(&seul));
}

}  // namespace
}  // namespace kel
