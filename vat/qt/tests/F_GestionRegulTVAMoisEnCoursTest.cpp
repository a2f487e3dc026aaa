// The corrections of a return's month, typed with QTest keys in the real grid of a SQLite dossier: a carried
// regularisation proposed again with its carried and already made amounts and what is left once typed, the amount
// a type does not take neither typed nor white, an "AAE" stored with its base, a refused row keeping the window
// open, and two openings without typing leaving no zero-base row; the characters each column takes as typed.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "ui/Couleurs.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/tests/SaisieGrilleTVATest.h"
#include "vat/qt/F_GestionRegulTVAMoisEnCours.h"

namespace kel {
namespace {

class FenetreRegulTVA : public TDossierOuvertTest {
protected:
  FenetreRegulTVA() : TDossierOuvertTest(true) {
    InstallerExecuteurModalQt();
    DataModuleBDDCommun().EnregDossier().DOS_REG = "RM";
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"N\", 20)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
    int j = 0;
    DecodeDate(DebutExercice(), FAnnee, FMois, j);
    // The opening return carries a "REGU" of 1 000; the next month regularised 300.
    const int ouverture = Declaration(FMois);
    Sql(Format("INSERT INTO REGUL_TVA (RGT_CODE, CT_CODE, TVA_CODE, RGT_OPERATION, RGT_TYPE, RGT_LIB, RGT_MONTANT, RGT_TTC, "
               "RGT_REPORT_EX) VALUES (1, %d, \"N\", \"A1\", \"REGU\", \"Regul reportee\", 1000, 1200, TRUE)",
               ouverture));
    const int suivant = Declaration(FMois + 1);
    Sql(Format("INSERT INTO REGUL_TVA (RGT_CODE, CT_CODE, TVA_CODE, RGT_OPERATION, RGT_TYPE, RGT_LIB, RGT_MONTANT, RGT_TTC, "
               "RGT_REPORT_EX) VALUES (2, %d, \"N\", \"A1\", \"REGU\", \"Regul reportee\", 300, 360, FALSE)",
               suivant));
    FCtCode = Declaration(FMois + 2);
  }
  ~FenetreRegulTVA() override {
    DataModuleBDDCommun().EnregDossier().DOS_REG = FRegime;
    test::RetirerFenetresQt();
  }
  int Declaration(int Mois) const {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, %d, FALSE, FALSE, 0)",
               FAnnee, Mois));
    return std::stoi(Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0));
  }
  static void Taper(TDBGrid* Grille, int Ligne, int Colonne, const char* Texte) {
    test::TaperCelluleTVA(Grille, Ligne, Colonne, Texte);
  }
  void Ouvrir(TFormGestionRegulTVAMoisEnCours& F) {
    F.MoisD = FMois + 2, F.AnneeD = FAnnee, F.CtCodeD = FCtCode, F.NouvelD = true;
    F.show();
  }
  std::string Texte(TDBGrid* G, int L, int C) { return G->model()->index(L, C).data().toString().toStdString(); }
  TColor Fond(TFormGestionRegulTVAMoisEnCours& F, int L, int C) {
    TColor fond = clWindow, texte = clWindowText;
    F.DBGridREG->SurCouleursCellule(L, C, false, fond, texte);
    return fond;
  }
  int FAnnee = 0, FMois = 0, FCtCode = 0;
  const std::string FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG;
};

TEST_F(FenetreRegulTVA, RegularisationProposeeEtResteARegulariser) {
  TFormGestionRegulTVAMoisEnCours f;
  Ouvrir(f);
  // Proposed again with its carried amount and February's 300.
  ASSERT_EQ(f.DBGridREG->model()->rowCount(), 1);
  EXPECT_EQ(Texte(f.DBGridREG, 0, 0), "REGU");
  EXPECT_EQ(Texte(f.DBGridREG, 0, 3), "Regul reportee");
  EXPECT_EQ(f.LabelReguExPcd->text().toStdString(), "1 000,00");
  EXPECT_EQ(f.LabelReguDejaEff->text().toStdString(), "300,00");
  // A regularisation takes its base, not its TTC, which stays silver.
  EXPECT_EQ(Fond(f, 0, 6), clSilver);
  EXPECT_NE(Fond(f, 0, 7), clSilver);
  Taper(f.DBGridREG, 0, 6, "999");
  Taper(f.DBGridREG, 0, 7, "200");
  EXPECT_EQ(f.LabelResteARegulariser->text().toStdString(), "500,00");
  EXPECT_EQ(f.LabelReguTTC->text().toStdString(), "240,00");
  EXPECT_EQ(f.LabelTotTVA->text().toStdString(), "40,00");

  // A row without type takes no amount; an "AAE" takes its TTC and is stored with its base.
  f.Ajouter1->trigger();
  EXPECT_EQ(Texte(f.DBGridREG, 1, 3), "Régularisation");
  EXPECT_EQ(Fond(f, 1, 6), clSilver);
  EXPECT_EQ(Fond(f, 1, 7), clSilver);
  Taper(f.DBGridREG, 1, 1, "a1");
  Taper(f.DBGridREG, 1, 2, "n");
  Messages.clear();
  Taper(f.DBGridREG, 1, 6, "120");
  EXPECT_EQ(Messages, std::vector<std::string>{"Le type de correction est obligatoire !"});
  EXPECT_EQ(Texte(f.DBGridREG, 1, 6), "");
  Taper(f.DBGridREG, 1, 0, "aae");
  Taper(f.DBGridREG, 1, 6, "120");
  EXPECT_EQ(Lignes(Format("SELECT RGT_TYPE & \"|\" & RGT_MONTANT & \"|\" & RGT_TTC FROM REGUL_TVA WHERE CT_CODE = %d ORDER BY "
                          "RGT_CODE",
                          FCtCode)),
            (std::vector<std::string>{"REGU|200.0|240.0", "AAE|100.0|120.0"}));
  EXPECT_EQ(f.LabelTotHT->text().toStdString(), "300,00");
  f.close();
  EXPECT_FALSE(f.isVisible());
}

// Each column takes its own characters as they are typed: the type and the code in capitals, the designation in
// capitals and digits only, the TTC and the base an amount's characters where the row's type takes that amount
// (the base of a "REGU", the TTC of another type) and nothing where it does not.
TEST_F(FenetreRegulTVA, CaracteresParColonne) {
  TFormGestionRegulTVAMoisEnCours f;
  Ouvrir(f);
  ASSERT_EQ(f.DBGridREG->model()->rowCount(), 1);  // the "REGU" proposed again
  f.Ajouter1->trigger();                            // a row without type
  const struct {
    int Ligne, Colonne;
    const char* Touches;
    const char* Texte;
  } cas[] = {{0, 6, "12", ""},          {0, 7, "1b0.5", "10,5"}, {0, 1, "a-1 ", "A1"}, {0, 2, "n", "N"},
             {0, 3, "Regul 1-2", "Regul 1-2"}, {1, 6, "120", ""}, {1, 7, "5", ""},  {1, 0, "aae", "AAE"}};
  for (const auto& c : cas)
    EXPECT_EQ(test::TexteTapeCelluleTVA(f.DBGridREG, c.Ligne, c.Colonne, c.Touches), c.Texte)
        << c.Ligne << " " << c.Colonne << " " << c.Touches;
  // Once the row is an "AAE", its TTC takes an amount and its base nothing.
  Taper(f.DBGridREG, 1, 0, "aae");
  EXPECT_EQ(test::TexteTapeCelluleTVA(f.DBGridREG, 1, 6, "1x20"), "120");
  EXPECT_EQ(test::TexteTapeCelluleTVA(f.DBGridREG, 1, 7, "99"), "");
}

TEST_F(FenetreRegulTVA, DeuxOuverturesSansSaisie) {
  for (int fois = 0; fois < 2; ++fois) {
    TFormGestionRegulTVAMoisEnCours f;
    Ouvrir(f);
    EXPECT_EQ(f.DBGridREG->model()->rowCount(), 1) << fois;
    f.close();
    EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM REGUL_TVA WHERE CT_CODE = %d", FCtCode)), std::vector<std::string>{"0"})
        << fois;
  }
  // The carried row and the other month's stay.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM REGUL_TVA"), std::vector<std::string>{"2"});
}

}  // namespace
}  // namespace kel
