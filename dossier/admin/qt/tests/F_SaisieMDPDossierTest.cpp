// The dossier password offscreen on real commons: the dialog's checks in order (the former password ignored
// without one, required and checked with one, the confirmation, the questions), typing in upper case, and the
// new password carried into the dossier's files and DOS_MDP, a file that cannot take it listed and nothing
// changed, and the removal.
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/U_KELDAL.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/admin/MotDePasseDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELCryptage.h"
#include "dossier/admin/qt/F_SaisieMDPDossier.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

class MotDePasseDossier : public TDossierOuvertTest {
protected:
  MotDePasseDossier() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_APPLI) VALUES ('1', 'D2', 'Deux', 'C')", "DB_C_COMMUN");
  }
  ~MotDePasseDossier() override { KelMessageDlg::DefinirDialogue(nullptr); }
  void Saisir(TFormSaisieMDPDossier& f, const char* Ancien, const char* Nouveau, const char* Confirmation) {
    for (auto [e, t] : {std::pair{f.EditAncien, Ancien}, {f.EditNouveau, Nouveau}, {f.EditConfirmation, Confirmation}}) {
      e->clear();
      QTest::keyClicks(e, QString::fromUtf8(t));
    }
    QTest::mouseClick(f.BtnValider, Qt::LeftButton);
  }
  // D2 given a copy of D1's accounting file.
  std::string PreparerFichierD2() {
    const std::string source = TRegleMotDePasseDossier::FichiersDossier("1", "D1", "C").at(0);
    const fs::path rep = fs::path(ParametrageCommun().RepCompta) / NomRepertoireDossier("1", "D2");
    fs::create_directories(rep);
    fs::copy_file(source, rep / fs::path(source).filename());
    return (rep / fs::path(source).filename()).string();
  }
  // PAR_MDP of each parameter row of a dossier file, read through a connection of its own.
  static std::vector<std::string> PAR_MDP(const std::string& Fichier) {
    std::unique_ptr<TKELDataBase> base =
        KELBdd::CreerConnexion(Fichier, "MDP_LU", true, "", RepertoireBase(), "DB_D_COMPTA.STRUCT");
    return Lignes("SELECT PAR_MDP FROM PARAMETRE_COMPTA", "MDP_LU");
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(MotDePasseDossier, ControlesDuDialogueDansLeurOrdre) {
  TFormSaisieMDPDossier f;
  f.DosCode = "D2";
  f.Afficher();
  EXPECT_EQ(f.focusWidget(), f.EditAncien);
  Saisir(f, "ignore", "abc", "ABD");
  EXPECT_EQ(Reponses->Messages.back(), "Opération abandonnée : les deux mots de passe saisis ne sont pas identiques !");
  EXPECT_TRUE(f.isVisible());
  Reponses->Reponses = {mrNo};
  Saisir(f, "", "abc", "abc");
  EXPECT_EQ(f.EditNouveau->text(), "ABC");  // typed in upper case
  EXPECT_EQ(f.EditNouveau->displayText(), "***");
  EXPECT_EQ(Reponses->Messages.back(), "Votre saisie va être appliquée sur le dossier \"D2\", êtes-vous sûr de vouloir continuer ?");
  EXPECT_TRUE(f.isVisible());
  Saisir(f, "", "abc", "abc");
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), mrOk);
  EXPECT_EQ(f.NouveauMDP(), "ABC");

  // With a password: the former one required, then checked.
  Sql("UPDATE DOSSIER SET DOS_MDP = '" + TRegleMotDePasseDossier::FormeStockee("secret") + "' WHERE DOS_CODE = 'D2'", "DB_C_COMMUN");
  TFormSaisieMDPDossier g;
  g.DosCode = "D2";
  g.Afficher();
  Saisir(g, "", "", "");
  EXPECT_EQ(Reponses->Messages.back(), "Opération abandonnée : vous devez saisir l'ancien mot de passe !");
  Saisir(g, "autre", "", "");
  EXPECT_EQ(Reponses->Messages.back(), "Opération abandonnée : erreur dans la saisie de l'ancien mot de passe !");
  EXPECT_EQ(g.focusWidget(), g.EditAncien);
  const size_t avant = Reponses->Messages.size();
  Saisir(g, "secret", "", "");  // removing it: two questions
  EXPECT_EQ(Reponses->Messages.size(), avant + 2);
  EXPECT_EQ(Reponses->Messages[avant], "Vous n'avez saisi aucun mot de passe ! \r\nEtes-vous sûr de vouloir continuer ?");
  EXPECT_EQ(g.result(), mrOk);
  EXPECT_EQ(g.NouveauMDP(), "");
}

TEST_F(MotDePasseDossier, AvantLaSaisie) {
  EXPECT_EQ(TRegleMotDePasseDossier::VerifierAvantSaisie("1", "D2").value_or("-"),
            "Veuillez ouvrir le dossier au moins une fois avant de modifier son mot de passe");
  PreparerFichierD2();
  EXPECT_EQ(TRegleMotDePasseDossier::VerifierAvantSaisie("1", "D2"), std::nullopt);
  // Payroll kept in its own root: a lock file in the dossier's payroll folder stops it.
  const std::string paieAvant = ParametrageCommun().RepPaie;
  ParametrageCommun().RepPaie = Chemin("paie");
  const fs::path paie = fs::path(ParametrageCommun().RepPaie) / NomRepertoireDossier("1", "D2");
  fs::create_directories(paie);
  EXPECT_EQ(TRegleMotDePasseDossier::VerifierAvantSaisie("1", "D2"), std::nullopt);
  std::ofstream(paie / "D_PAIE01.LDB") << "verrou";
  EXPECT_EQ(TRegleMotDePasseDossier::VerifierAvantSaisie("1", "D2").value_or("-"),
            "Le dossier est en cours d'utilisation (présence de fichier .ldb).\r\n"
            "Le dossier doit être fermé pour saisir un mot de passe.");
  ParametrageCommun().RepPaie = paieAvant;
}

// All or nothing: a file that cannot take the new password leaves the dossier row and every other file with
// the former one (the dossier still opens); once it is gone, the row and the files take it.
TEST_F(MotDePasseDossier, ReportDansLaFicheEtLesFichiers) {
  const std::string compta = PreparerFichierD2();
  const std::vector<std::string> avant = PAR_MDP(compta);
  Sql("UPDATE DOSSIER SET DOS_APPLI = 'CP' WHERE DOS_CODE = 'D2'", "DB_C_COMMUN");
  const fs::path paie = fs::path(ParametrageCommun().RepPaie) / NomRepertoireDossier("1", "D2");
  fs::create_directories(paie);
  std::ofstream(paie / "D_PAIE01.mdb") << "pas une base";
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_C_COMMUN", "DOSSIER", "PrimaryKey");
  ASSERT_TRUE(t->FindKey({Variant("1"), Variant("D2")}));
  const std::string vingt = "abcdefghij0123456789";
  EXPECT_EQ(TRegleMotDePasseDossier::Appliquer(*t, vingt), std::vector<std::string>{(paie / "D_PAIE01.mdb").string()});
  EXPECT_EQ(Lignes("SELECT DOS_MDP FROM DOSSIER WHERE DOS_CODE = 'D2'", "DB_C_COMMUN").at(0), "");
  EXPECT_FALSE(DossierAvecMDP("1", "D2"));
  EXPECT_EQ(PAR_MDP(compta), avant);

  fs::remove(paie / "D_PAIE01.mdb");
  EXPECT_TRUE(TRegleMotDePasseDossier::Appliquer(*t, vingt).empty());
  const std::string stocke = Lignes("SELECT DOS_MDP FROM DOSSIER WHERE DOS_CODE = 'D2'", "DB_C_COMMUN").at(0);
  EXPECT_EQ(stocke.size(), 41u);
  EXPECT_TRUE(VerifierMDPDossier("1", "D2", UpperCase(vingt)));
  EXPECT_EQ(stocke, BrouillerMotDePasse(UpperCase(vingt), CleMotDePasseDossier, false));
  EXPECT_EQ(PAR_MDP(compta), std::vector<std::string>{stocke});
  // Removal: stored empty, never "#".
  EXPECT_TRUE(TRegleMotDePasseDossier::Appliquer(*t, "").empty());
  EXPECT_EQ(Lignes("SELECT DOS_MDP FROM DOSSIER WHERE DOS_CODE = 'D2'", "DB_C_COMMUN").at(0), "");
  EXPECT_FALSE(DossierAvecMDP("1", "D2"));
  EXPECT_EQ(PAR_MDP(compta), std::vector<std::string>{""});
}

// A password changed in this process: the one typed before for the dossier is no longer the dossier's, and
// the next opening asks for the new one instead of refusing it.
TEST_F(MotDePasseDossier, NouveauMotDePasseDemandeALOuvertureSuivante) {
  const std::string compta = PreparerFichierD2();
  Sql("UPDATE DOSSIER SET DOS_MDP = '" + TRegleMotDePasseDossier::FormeStockee("secret") + "' WHERE DOS_CODE = 'D2'",
      "DB_C_COMMUN");
  std::vector<std::string> tapes = {"secret", "neuf"};
  DefinirSaisieMotDePasse([&tapes](const std::string&, const std::string&, std::string& MotDePasse) {
    if (tapes.empty()) return false;
    MotDePasse = tapes.front();
    tapes.erase(tapes.begin());
    return true;
  });
  ASSERT_TRUE(SaisirMDPDossier("1", "D2"));
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_C_COMMUN", "DOSSIER", "PrimaryKey");
  ASSERT_TRUE(t->FindKey({Variant("1"), Variant("D2")}));
  EXPECT_TRUE(TRegleMotDePasseDossier::Appliquer(*t, "neuf").empty());

  TKELDataBase base;
  base.SetName("DB_D2");
  base.SetDatabaseName("DB_D2");
  base.SetNomFichierStruct("DB_D_COMPTA.STRUCT");
  bool ouverte = false;
  std::string erreur;
  try {
    ouverte = InitBDDDossier("1", "D2", &base, compta, false);
  } catch (const std::exception& e) {
    erreur = e.what();
  }
  EXPECT_EQ(erreur, "");
  EXPECT_TRUE(ouverte);
  EXPECT_TRUE(tapes.empty());
  base.Close();
  DefinirSaisieMotDePasse(nullptr);
  OublierMotsDePasseSaisis();
}

}  // namespace
