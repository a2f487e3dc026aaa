// The partners of the tax-credit detail statements on a dossier: a partner's line by form, the dossier's copy
// rewritten from its own header or the template's, the missing template, and the commands created by class name
// as the detail-statement editor creates them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "booklet/FichierDetail.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/tax/RecupAssociesIS.h"
#include "yearend/corporatetax/tax/tests/DossierCalculISTest.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

TEST(AssociesIS, LigneParFormulaire) {
  TAssocieIS a;
  a.Titre = "M";
  a.RaisonSociale = "Durand;Fils";
  a.Prenom = "Paul";
  a.NumeroVoie = "12";
  a.NatureVoie = "rue";
  a.Complement = "des Lilas";
  a.CodePostal = "45000";
  a.Bureau = "Orléans";
  a.Siret = "12345678900012";
  EXPECT_EQ(LigneAssocieIS(a, TEtatAssocie::ea2079A), "M;Durand Fils Paul;12 rue des Lilas;45000;Orléans;12345678900012;0;0");
  EXPECT_EQ(LigneAssocieIS(a, TEtatAssocie::ea2069A), "M;Durand Fils Paul;12 rue des Lilas;45000;Orléans;123456789;0;0;0;0");
  a.Morale = true;
  a.Siret = "1234";
  EXPECT_EQ(LigneAssocieIS(a, TEtatAssocie::ea2079CICE), "M;Durand Fils;12 rue des Lilas;45000;Orléans;1234;0;0;0");
}

class RecupAssociesIS : public TDossierCalculISTest {
protected:
  void SetUp() override {
    TDossierCalculISTest::SetUp();
    if (!Ouvert()) return;
    Sql("DELETE FROM ASSOCIE");
    Modele = fs::path(ParametrageCommun().RepEtat) / MillesimeCerfaIS() / "2079A3_DET2-1.det";
    Copie = fs::path(RepDossierCompta()) / ("2079A3_DET2-1_" + MillesimeCerfaIS() + ".det");
    fs::remove(Modele);
    fs::remove(Copie);
  }
  void TearDown() override {
    fs::remove(Modele);
    fs::remove(Copie);
    CodeEtatRecupIS() = TEtatAssocie::eaNull;
    TDossierCalculISTest::TearDown();
  }
  static void Ecrire(const fs::path& P, const std::vector<std::string>& Lignes) {
    fs::create_directories(P.parent_path());
    TFichierDetail f;
    f.Lignes = Lignes;
    EcrireFichierDetail(P.string(), f);
  }
  fs::path Modele, Copie;
};

TEST_P(RecupAssociesIS, CopieDuDossierReecrite) {
  ASSERT_TRUE(Ouvert());
  // No template: its message, the copy untouched.
  try {
    RecupererAssociesIS(TEtatAssocie::ea2079A, "");
    ADD_FAILURE() << "pas d'erreur";
  } catch (const EGestion& E) {
    EXPECT_EQ(std::string(E.what()).rfind("Le fichier ", 0), 0U) << E.what();
    EXPECT_NE(std::string(E.what()).find("2079A3_DET2-1.det n'existe pas !"), std::string::npos) << E.what();
  }
  EXPECT_FALSE(fs::exists(Copie));
  // No partner: the template's header alone.
  Ecrire(Modele, {"ENTETE MODELE", "ligne du modèle"});
  RecupererAssociesIS(TEtatAssocie::ea2079A, "");
  EXPECT_EQ(LireFichierDetail(Copie.string()).Lignes, V{"ENTETE MODELE"});
  // The copy's own header is kept; the lines typed in it give way to the partners, in the order read.
  Ecrire(Copie, {"ENTETE DOSSIER", "ligne tapée;5"});
  Sql("INSERT INTO ASSOCIE (ASS_MORALE, ASS_TITRE, ASS_RS, ASS_PRENOM, ASS_CP, ASS_BUR, ASS_SIRET) VALUES "
      "(FALSE, 'Mme', 'Martin', 'Anne', '75001', 'Paris', '98765432100017')");
  // Through the command the editor creates by name: its class sets the form.
  EnregistrerRecuperationsAssociesIS();
  std::unique_ptr<TExecuter> c = TExecuter::Creer("TRecup2079A");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(CodeEtatRecupIS(), TEtatAssocie::ea2079A);
  c->Param = MillesimeCerfaIS() + ";31/12/2024";
  c->Executer();
  EXPECT_EQ(LireFichierDetail(Copie.string()).Lignes, (V{"ENTETE DOSSIER", "Mme;Martin Anne;;75001;Paris;98765432100017;0;0"}));
  // Nothing shown: nothing written.
  CodeEtatRecupIS() = TEtatAssocie::eaNull;
  fs::remove(Copie);
  RecupererAssociesIS(CodeEtatRecupIS(), "");
  EXPECT_FALSE(fs::exists(Copie));
}

KEL_INSTANCIER_MAGASINS(RecupAssociesIS);

}  // namespace
}  // namespace kel
