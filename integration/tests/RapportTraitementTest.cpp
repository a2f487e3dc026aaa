// The run report and its message sink: what a message box of any type becomes in the report and what it
// answers while a run is in progress, and that the box is itself again once the run is over.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KelMessageDlg.h"
#include "integration/U_RapportTraitement.h"
#include "ui/KELModal.h"

namespace kel {
namespace {

class RapportTraitementTest : public TEspaceTest {
protected:
  std::string Rapport() const { return Chemin("1D1Rapport.log"); }
  std::string Contenu() const {
    std::ifstream f(Rapport(), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

// "dd/mm/yyyy hh:nn:ss" and two blanks before the text.
bool EstHorodatee(const std::string& Ligne) {
  return Ligne.size() > 21 && Ligne[2] == '/' && Ligne[5] == '/' && Ligne[13] == ':' && Ligne.compare(19, 2, "  ") == 0;
}

TEST_F(RapportTraitementTest, ChaqueTypeDeMessageDonneSaLigneEtSaReponse) {
  struct Cas {
    TMsgDlgType Type;
    TMsgDlgButtons Boutons;
    uint16_t Defaut;
    const char* Texte;
    const char* Ligne;
    int Reponse;
  };
  const Cas cas[] = {
      {mtWarning, mbOKSeul, 0, "Fonction ne pouvant être utilisée dans le cadre d'un blocage partiel du dossier !",
       "AVERTISSEMENT - Fonction ne pouvant être utilisée dans le cadre d'un blocage partiel du dossier !", mrOk},
      {mtError, mbOKSeul, 0, "Erreur grave", "* ERREUR    - Erreur grave", mrOk},
      {mtInformation, mbOKSeul, 0, "Pour information", "Pour information", mrOk},
      {mtConfirmation, mbYesNo, mrNo, "Continuer ?", "Continuer ?", mrNo},
      {mtConfirmation, mbYesNo, 0, "Importer ?", "Importer ?", mrNone},
      {mtCustom, mbOKCancel, mrCancel, "Libre", "Libre", mrCancel},
  };
  TSessionRapport session(Rapport());
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Texte);
    EXPECT_EQ(KelMessageDlg::Afficher(c.Texte, c.Type, c.Boutons, 0, c.Defaut), c.Reponse);
    const std::string contenu = Contenu();
    const size_t fin = contenu.rfind("\r\n", contenu.size() - 3);
    const std::string derniere = contenu.substr(fin + 2, contenu.size() - fin - 4);
    EXPECT_TRUE(EstHorodatee(derniere)) << derniere;
    EXPECT_EQ(derniere.substr(21), c.Ligne);
  }
}

TEST_F(RapportTraitementTest, UnMessageSurPlusieursLignesResteUneSeuleEntree) {
  {
    TSessionRapport session(Rapport());
    KelMessageDlg::Afficher("Première ligne\r\nSeconde ligne", mtError, mbOKSeul);
  }
  const std::string contenu = Contenu();
  // The writer's three header lines come first.
  EXPECT_NE(contenu.find("Activation des logs du programme "), std::string::npos);
  const size_t debut = contenu.find("* ERREUR    - Première ligne\r\nSeconde ligne\r\n");
  ASSERT_NE(debut, std::string::npos) << contenu;
  EXPECT_TRUE(EstHorodatee(contenu.substr(contenu.rfind("\r\n", debut) + 2)));
}

TEST_F(RapportTraitementTest, LaFinDuTraitementRendLaMainAuxFenetres) {
  {
    TSessionRapport session(Rapport());
    EXPECT_TRUE(KelMessageDlg::RedirectionInstallee());
    ASSERT_NE(RapportTraitement(), nullptr);
    // A form that would wait for an operator is answered Cancel at once, with a line naming it.
    class Fenetre : public IFormeModale {
    public:
      std::string NomForme() const override { return "FormImportLUMO"; }
      int ExecuterModal() override { return mrOk; }
    } fenetre;
    EXPECT_EQ(KELModal::Executer(fenetre), mrCancel);
    EXPECT_NE(Contenu().find("\"FormImportLUMO\""), std::string::npos);
  }
  EXPECT_FALSE(KelMessageDlg::RedirectionInstallee());
  EXPECT_EQ(RapportTraitement(), nullptr);
  const std::string avant = Contenu();
  EcrireRapport("après la fin");
  KelMessageDlg::Afficher("après la fin", mtWarning, mbOKSeul);
  EXPECT_EQ(Contenu(), avant);
}

}  // namespace
}  // namespace kel
