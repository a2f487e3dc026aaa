// The instalment window offscreen on a CA12 dossier: the month proposed before and after the instalments
// stored, the 3514 label and its one option, and the months refused before anything is generated.
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/tva/F_ChoixDateAcompteTVA.h"

namespace kel {
namespace {

class FenetreChoixDateAcompteTVA : public TDossierOuvertTest {
protected:
  FenetreChoixDateAcompteTVA() {
    InstallerExecuteurModalQt();
    Sql("UPDATE DOSSIER SET DOS_REG = \"ST\" WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
    DataModuleBDDCommun().EnregDossier().DOS_REG = "ST";
    int m = 0, j = 0;
    DecodeDate(DebutExercice(), FAnnee, m, j);
  }
  ~FenetreChoixDateAcompteTVA() override {
    DataModuleBDDCommun().EnregDossier().DOS_REG = FRegime;
    test::RetirerFenetresQt();
  }
  static void Acompte(int Annee, int Mois) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, %d, TRUE, "
               "FALSE, 0)",
               Annee, Mois));
  }
  int FAnnee = 0;
  const std::string FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG;
};

TEST_F(FenetreChoixDateAcompteTVA, MoisProposes) {
  TFormChoixDateAcompteTVA f;
  const auto propose = [&f] {
    f.show();
    const std::string texte = f.MaskEditDate->text().toStdString();
    f.close();
    return texte;
  };
  EXPECT_EQ(propose(), Format("06/%d", FAnnee));
  EXPECT_EQ(f.windowTitle().toStdString(), "Génération d'un acompte");
  EXPECT_EQ(f.LabelAcompte->text().toStdString(), "Génération de l'acompte 3514");
  Acompte(FAnnee, 6);
  EXPECT_EQ(propose(), Format("11/%d", FAnnee));
  Acompte(FAnnee, 11);
  EXPECT_EQ(propose(), Format("06/%d", FAnnee + 1));
  f.show();
  EXPECT_TRUE(f.CheckBoxDispensePaiement->isVisible());
  EXPECT_FALSE(f.CheckBoxAnnexe3519->isVisible());
  f.close();
}

TEST_F(FenetreChoixDateAcompteTVA, MoisRefuses) {
  TFormChoixDateAcompteTVA f;
  struct {
    const char* Saisie;
    const char* Message;
  } cas[] = {{"072024", "Attention, le mois de génération doit correspondre uniquement au mois de juin et novembre !"},
             {"132024", "La date indiquée est incorrecte !"},
             {"002024", "La date indiquée est incorrecte !"}};
  for (const auto& c : cas) {
    Messages.clear();
    test::QuandModal([&f, &c](QWidget*) {
      f.MaskEditDate->selectAll();
      QTest::keyClicks(f.MaskEditDate, c.Saisie);
      QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
      // Still open after the refusal.
      if (f.isVisible()) QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    });
    EXPECT_FALSE(f.GenererAcompte());
    EXPECT_EQ(Messages, std::vector<std::string>{c.Message}) << c.Saisie;
  }
  EXPECT_EQ(Lignes("SELECT CT_CODE FROM CERFA_TVA"), std::vector<std::string>{});
}

}  // namespace
}  // namespace kel
