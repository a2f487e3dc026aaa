// The run report and its message sink: what a message box of any type becomes in the report and what it
// answers while a run is in progress, and that the box is itself again once the run is over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
  // The report's lines without their date; a line of the file without one fails the test.
  std::vector<std::string> Lignes() const {
    std::vector<std::string> r;
    const std::string contenu = Contenu();
    for (size_t debut = 0; debut < contenu.size();) {
      size_t fin = contenu.find("\r\n", debut);
      if (fin == std::string::npos) fin = contenu.size();
      const std::string ligne = contenu.substr(debut, fin - debut);
      EXPECT_TRUE(EstHorodatee(ligne + " ")) << ligne;
      r.push_back(ligne.size() > 21 ? ligne.substr(21) : std::string());
      debut = fin + 2;
    }
    return r;
  }
  static bool EstHorodatee(const std::string& Ligne) {
    return Ligne.size() > 21 && Ligne[2] == '/' && Ligne[5] == '/' && Ligne[13] == ':' &&
           Ligne.compare(19, 2, "  ") == 0;
  }
};

TEST_F(RapportTraitementTest, ChaqueTypeDeMessageDonneSaLigneEtSaReponse) {
  struct Cas {
    TMsgDlgType Type;
    TMsgDlgButtons Boutons;
    uint16_t Defaut;
    const char* Texte;
    std::vector<std::string> Lignes;
    int Reponse;
  };
  const Cas cas[] = {
      {mtWarning, mbOKSeul, 0, "Fonction ne pouvant être utilisée dans le cadre d'un blocage partiel du dossier !",
       {"AVERTISSEMENT - Fonction ne pouvant être utilisée dans le cadre d'un blocage partiel du dossier !"}, mrOk},
      {mtError, mbOKSeul, 0, "Erreur grave", {"* ERREUR    - Erreur grave"}, mrOk},
      {mtInformation, mbOKSeul, 0, "Pour information", {"Pour information"}, mrOk},
      // A question's answer given without operator follows it on a line of its own.
      {mtConfirmation, mbYesNo, mrNo, "Continuer ?", {"Continuer ?", "Réponse sans opérateur : Non"}, mrNo},
      {mtConfirmation, mbYesNo, 0, "Importer ?", {"Importer ?", "Réponse sans opérateur : aucune"}, mrNone},
      {mtWarning, mbYesNo, 0, "Ecraser ?", {"AVERTISSEMENT - Ecraser ?", "Réponse sans opérateur : aucune"}, mrNone},
      {mtCustom, mbOKCancel, mrCancel, "Libre", {"Libre", "Réponse sans opérateur : Annuler"}, mrCancel},
  };
  TSessionRapport session(Rapport());
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Texte);
    const size_t avant = Lignes().size();
    EXPECT_EQ(KelMessageDlg::Afficher(c.Texte, c.Type, c.Boutons, 0, c.Defaut), c.Reponse);
    const std::vector<std::string> lignes = Lignes();
    EXPECT_EQ(std::vector<std::string>(lignes.begin() + static_cast<std::ptrdiff_t>(avant), lignes.end()), c.Lignes);
  }
}

// Every line of the report carries its date: a message's line breaks (CR LF, a lone CR, LF) give lines of their
// own, its empty lines left out, the lines after the first of a warning or an error under the first one's text.
TEST_F(RapportTraitementTest, ChaqueLigneDUnMessageADateEtPlace) {
  {
    TSessionRapport session(Rapport());
    KelMessageDlg::Afficher("Première ligne\r\n\r\nSeconde ligne\nTroisième", mtError, mbOKSeul);
    KelMessageDlg::Afficher("ATTENTION, avant cette opération\rIl est conseillé de sauvegarder le dossier ! \rEtes-vous "
                            "sûr de vouloir continuer ?",
                            mtConfirmation, mbYesNo);
    EcrireRapport(std::string(PrefixeAvertissement) + "un\r\ndeux");
    EcrireRapport("");
  }
  const std::vector<std::string> lignes = Lignes();
  ASSERT_GE(lignes.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lignes.begin() + 3, lignes.end()),
            (std::vector<std::string>{"* ERREUR    - Première ligne", "              Seconde ligne",
                                      "              Troisième", "ATTENTION, avant cette opération",
                                      "Il est conseillé de sauvegarder le dossier ! ",
                                      "Etes-vous sûr de vouloir continuer ?", "Réponse sans opérateur : aucune",
                                      "AVERTISSEMENT - un", "                deux", ""}));
}

// A report whose lines stop being written part way (its file replaced by a folder here, as a disk that fills or
// goes away would do): the run learns it at its end, and standard error names the file and why, once.
TEST_F(RapportTraitementTest, RapportIncompletSignaleALaFin) {
  TSessionRapport session(Rapport());
  ASSERT_TRUE(session.Ecrivable());
  EcrireRapport("écrite");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(session.Complet());
  std::filesystem::remove(Rapport());
  std::filesystem::create_directory(Rapport());
  EcrireRapport("perdue");
  EcrireRapport("perdue aussi");
  EXPECT_FALSE(session.Complet());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "* ERREUR    - Rapport d'exécution incomplet : des lignes n'ont pas pu être écrites dans \"" + Rapport() +
                "\" (le chemin désigne un dossier).\n");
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
