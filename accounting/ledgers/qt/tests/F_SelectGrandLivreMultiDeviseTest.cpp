// The multi-currency ledger's selection window offscreen on a small dossier: its first state (default ranges,
// the exercise list, the currencies of the firm), an account given alone ticking its category only, a category
// unticked going back to its default range and left out of the run, the right "CPCC" missing unticking "Généraux",
// the N+3 limit, and the preview and print handing the ledger and its recapitulation the choices.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/ledgers/qt/F_SelectGrandLivreMultiDevise.h"
#include "accounting/ledgers/qt/F_SelectionGrandLivre.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/U_QuickRep.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

class FenetreGLMultiDevise : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    for (const char* t : {"COMPTE", "ECRITURE", "LIGNE_ECRITURE", "JOURNAL"}) Sql(std::string("DELETE FROM ") + t);
    Sql("DELETE FROM PARITES", "DB_C_COMMUN");
    Sql("INSERT INTO PARITES (PARITES_CODE, PARITES_LIB, PARITES_ISO) VALUES (\"D\", \"Dollar US\", \"USD\")", "DB_C_COMMUN");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"OD\", \"Divers\", 4, \"P\")");
    for (const auto& [code, categ] : {std::pair{"FMARTIN", "F"}, {"512000", "G"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"Compte %s\", \"%s\", FALSE)", code, code, categ));
    int a, m, j;
    DecodeDate(DebutExercice(), a, m, j);
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"OD\", %d, %d, \"D\")", a, m));
    for (const auto& [code, d, c] : {std::tuple{"FMARTIN", 0, 45}, {"512000", 45, 0}})
      Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV, LE_TAUX) VALUES "
                 "(1, \"%s\", 2, %d, %d, %d, %d, 1)",
                 code, d, c, d, c));
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  static std::string T(const QLineEdit* E) { return E->text().toStdString(); }
  static void Cocher(QCheckBox* Case) { QTest::mouseClick(Case, Qt::LeftButton, {}, QPoint(6, Case->height() / 2)); }
  // The window with doubles for the right, the preview and the printer.
  void Brancher(TFormSelectGrandLivreMultiDevise& f) {
    f.Autorise = [this](const std::string& Fonction) { return Fonction != "CPCC" || DroitCPCC; };
    f.Previsualiser = [this](const std::vector<TQuickRep*>& r) {
      for (TQuickRep* q : r) Sorties.push_back("aperçu " + q->Name);
    };
    f.Imprimer = [this](const std::vector<TQuickRep*>& r) {
      for (TQuickRep* q : r) Sorties.push_back("impression " + q->Name);
      return true;
    };
  }
  bool DroitCPCC = true;
  V Messages, Sorties;
};

KEL_INSTANCIER_MAGASINS(FenetreGLMultiDevise);

TEST_P(FenetreGLMultiDevise, EtatInitialEtCompteSeul) {
  TFormSelectGrandLivreMultiDevise f;
  Brancher(f);
  f.show();
  EXPECT_EQ(T(f.Categories[0].Deb), "C");
  EXPECT_EQ(T(f.Categories[1].Fin), "Fzzzzzzzzzzzz");
  EXPECT_EQ(T(f.Categories[2].Fin), "999999999999");
  EXPECT_EQ(f.ComboBoxExercice->itemText(1).toStdString(), DateToStr(FinExerciceNPlus(1)) + " (N+1)");
  EXPECT_EQ(f.ComboBoxDevise->count(), 2);
  EXPECT_EQ(f.ComboBoxDevise->itemText(1).toStdString(), "D - Dollar US");
  EXPECT_EQ(f.RadioGroupLettre->Texte(), "Oui");
  EXPECT_EQ(T(f.MaskEditDateDeb), DateToStr(DebutExercice()));
  f.close();
  // A dossier without revision date starts on N, not on a revision date it does not have.
  {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    const Variant avant = p.FieldByName("PAR_REV_DATE").Value();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetValue(Variant());
    p.Post();
    f.show();
    EXPECT_EQ(f.ComboBoxExercice->currentIndex(), 2);
    EXPECT_EQ(T(f.MaskEditDateFin), DateToStr(FinExercice()));
    f.close();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetValue(avant);
    p.Post();
  }
  f.show();

  // Suppliers unticked: closed, their default range back, their lines out of the run.
  f.Categories[1].Deb->setText("FA");
  Cocher(f.Categories[1].Case);
  EXPECT_FALSE(f.Categories[1].Deb->isEnabled());
  EXPECT_EQ(T(f.Categories[1].Deb), "F");
  ASSERT_TRUE(f.BitBtnApercuClick());
  EXPECT_EQ(Sorties, (V{"aperçu QuickRepGrandLivreMultiDevise", "aperçu QuickRepRecapGrandLivreMultiDevise"}));
  EXPECT_EQ(f.Edition.Parametres.CptFournisseurDeb + f.Edition.Parametres.CptFournisseurFin, "");
  EXPECT_EQ(f.Recap.Parametres.CptGenerauxFin, "999999999999");
  f.close();
  // Closing ticks every category again.
  EXPECT_TRUE(f.Categories[1].Case->isChecked());

  // An account alone: its category only, both bounds; the currency chosen goes to both prints.
  f.CptCode = "FMARTIN";
  f.show();
  EXPECT_FALSE(f.Categories[0].Case->isChecked());
  EXPECT_TRUE(f.Categories[1].Case->isChecked());
  EXPECT_EQ(T(f.Categories[1].Deb) + " " + T(f.Categories[1].Fin), "FMARTIN FMARTIN");
  EXPECT_TRUE(f.CptCode.empty());
  f.ComboBoxDevise->setCurrentIndex(1);
  Sorties.clear();
  ASSERT_TRUE(f.XPBitBtnImpimerClick());
  EXPECT_EQ(Sorties, (V{"impression QuickRepGrandLivreMultiDevise", "impression QuickRepRecapGrandLivreMultiDevise"}));
  EXPECT_EQ(f.Recap.Parametres.Devise, "D");
  EXPECT_EQ(f.Edition.Parametres.CptClientDeb, "");
  f.close();
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"890000\", \"Situation\", \"S\", FALSE)");
  f.CptCode = "890000";
  EXPECT_THROW(f.FormShow(), EGestion);
  // Shown for such an account, the window tells the error and closes instead of waiting half set.
  f.CptCode = "890000";
  Messages.clear();
  f.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(Messages, V{"Catégorie non gérée !"});
  EXPECT_FALSE(f.isVisible());
}

TEST_P(FenetreGLMultiDevise, ControlesAvantLaSortie) {
  TFormSelectGrandLivreMultiDevise f;
  Brancher(f);
  f.show();
  // Without "CPCC": refused, "Généraux" unticked; the second run goes on customers and suppliers only.
  DroitCPCC = false;
  EXPECT_FALSE(f.BitBtnApercuClick());
  EXPECT_EQ(Messages, V{"Vous ne disposez pas de la fonction pour éditer avec ces paramètres, veuillez contacter votre administrateur !"});
  EXPECT_FALSE(f.Categories[2].Case->isChecked());
  EXPECT_TRUE(Sorties.empty());
  Messages.clear();
  EXPECT_TRUE(f.BitBtnApercuClick());
  EXPECT_EQ(f.Edition.Parametres.CptGenerauxDeb, "");
  EXPECT_EQ(Sorties.size(), 2u);
  Sorties.clear();

  // Each category's bad range told, the dates' order, the N+3 limit of the preview.
  f.Categories[0].Deb->setText("CZ"), f.Categories[0].Fin->setText("CA");
  f.Categories[1].Deb->setText("FZ"), f.Categories[1].Fin->setText("FA");
  EXPECT_FALSE(f.BitBtnApercuClick());
  EXPECT_EQ(Messages, (V{"Le compte client de début d'édition est plus grand que celui de fin !",
                         "Le compte fournisseur de début d'édition est plus grand que celui de fin !"}));
  Messages.clear();
  f.MaskEditDateDeb->setText(QString::fromStdString(DateToStr(FinExercice())));
  f.MaskEditDateFin->setText(QString::fromStdString(DateToStr(DebutExercice())));
  EXPECT_FALSE(f.BitBtnApercuClick());
  EXPECT_EQ(Messages, V{"La date de début est supérieure à la date de fin !"});
  Messages.clear();
  f.MaskEditDateFin->setText(QString::fromStdString(DateToStr(IncMonth(DebutExercice(), 37))));
  EXPECT_FALSE(f.BitBtnApercuClick());
  EXPECT_EQ(Messages, V{"La date de fin ne peut pas excéder N+3 !"});
  EXPECT_TRUE(Sorties.empty());
  // Nothing in the period: the ledger's message, no recapitulation, no output.
  Messages.clear();
  f.Categories[0].Deb->setText("C"), f.Categories[0].Fin->setText("Czzzzzzzzzzzz");
  f.Categories[1].Deb->setText("F"), f.Categories[1].Fin->setText("Fzzzzzzzzzzzz");
  f.MaskEditDateDeb->setText(QString::fromStdString(DateToStr(FinExercice() + 10)));
  f.MaskEditDateFin->setText(QString::fromStdString(DateToStr(FinExercice() + 20)));
  EXPECT_FALSE(f.XPBitBtnImpimerClick());
  EXPECT_EQ(Messages, V{"Grand-livre multidevise : il n'y a aucune donnée à éditer !"});
  EXPECT_TRUE(Sorties.empty());
}

}  // namespace
