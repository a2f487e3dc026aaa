// The environment window's rules: the new-environment dialog's checks, the checks before a save in their
// order, renaming, deleting with the renumbering of the following environments, the new environment's folders
// and the data root replaced.
#include <gtest/gtest.h>

#include "dossier/U_EnvironnementKEL.h"
#include "dossier/admin/GestionEnvironnements.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELRegistre.h"

using namespace kel;
using G = TGestionEnvironnements;

namespace {

// The helpers write environments to the registry and read them back through the shared list, so a
// test sees what a fresh start would load.
class GestionEnvironnements : public TEspaceTest {
protected:
  // The common folder is derived from the label, so after a renumbering it shows which
  // environment's values ended up under a number.
  static void Env(int n, const std::string& Libelle) {
    KELRegistre::Ecrire(HKEY_CURRENT_USER, EnvironnementKELUtils::CheminCleEnvRegistre(n), "Libelle", Libelle);
    KELRegistre::Ecrire(HKEY_CURRENT_USER, EnvironnementKELUtils::CheminCleEnvRegistre(n), "WinCommun", "/c" + Libelle);
  }
  static std::string Libelles() {
    // The shared instance keeps the list it has loaded; it is released so that the next access
    // reads the registry again.
    TEnvironnementKEL::LibererInstance();
    std::string r;
    for (const TKELEnvironnement& e : EnvironnementsKEL().ListeEnvironnements()) r += (r.empty() ? "" : ",") + e.Libelle;
    return r;
  }
  // The smallest input that VerifierSaisie accepts: the tests start from it and spoil or add one
  // field.
  static TConfigRep Valide() {
    TConfigRep c;
    c.WinProgramme = "/p";
    c.WinCommun = "/c";
    c.WinLedra = "/d";
    return c;
  }
};

TEST_F(GestionEnvironnements, DialogueDAjout) {
  EXPECT_EQ(G::VerifierAjout("", "/p", "/d", false)->Message, "Tous les champs doivent être renseignés !");
  // A relative path is refused and quoted in the message. Paths from a root, a drive letter or a
  // network share pass, as the last case shows.
  EXPECT_EQ(G::VerifierAjout("N", "/p", "Donnees", false)->Message, "Le chemin spécifié n'est pas valide (Donnees) !");
  // Champ names the field at fault, for the caller to point to.
  EXPECT_EQ(G::VerifierAjout("N", "", "/d", false)->Champ, "Programmes");
  EXPECT_FALSE(G::VerifierAjout("N", "", "/d", true).has_value());  // program-specific folder: not checked
  EXPECT_FALSE(G::VerifierAjout("N", "C:\\Prog", "\\\\serveur\\donnees", false).has_value());
}

TEST_F(GestionEnvironnements, VerificationsAvantEnregistrement) {
  const TConfigRep avant = Valide();
  G::TContexteSaisie ctx;
  TConfigRep c = Valide();
  c.WinCommun = "";
  EXPECT_EQ(G::VerifierSaisie(c, avant, ctx)->Message, G::MessageChampsObligatoires);
  c = Valide();
  // The transfer field also takes a host with a port, where a relative path is refused.
  c.WinTransfert = "192.168.0.12:4000";
  EXPECT_FALSE(G::VerifierSaisie(c, avant, ctx).has_value());
  c.WinTransfert = "serveur\\transfert";
  EXPECT_EQ(G::VerifierSaisie(c, avant, ctx)->Message, "Le chemin spécifié n'est pas valide (serveur\\transfert) !");
  c = Valide();
  // The fields are filled step by step from here, each step satisfying one check so that the next
  // one answers.
  c.WinAdrSrvDonnees = "srv:3306";
  EXPECT_EQ(G::VerifierSaisie(c, avant, ctx)->Message, "Le Serveur SQL des dossiers n'est pas renseigné !");
  c.WinAdrSrvDossiers = "srv:3306";
  EXPECT_EQ(G::VerifierSaisie(c, avant, ctx)->Message,
            "Si les serveurs SQL de comptabilité sont renseignés, vous devez indiquer le serveur et la base de Praxova.");
  c.DocoraServeur = "quib";
  c.DocoraBase = "base";
  // While the connection test is still available, it has to be made before the save.
  ctx.TesterDossiersActif = true;
  EXPECT_EQ(G::VerifierSaisie(c, avant, ctx)->Message, "Vous devez vous connecter au Serveur SQL des dossiers !");
  c = Valide();
  c.DocoraServeur = "quib";
  // The server and the base go together, even when no SQL server is given.
  EXPECT_EQ(G::VerifierSaisie(c, avant, ctx)->Message, "Le nom de la base Praxova n'est pas renseigné !");

  // Both servers emptied on an environment whose commons were on SQL: the question, and No puts them back.
  TConfigRep sql = Valide();
  sql.WinAdrSrvDonnees = sql.WinAdrSrvDossiers = "srv:3306";
  c = Valide();
  c.DocoraServeur = "quib";
  c.DocoraBase = "base";
  std::vector<std::string> questions;
  // Resets the context, because the pending connection test set above would refuse the save before
  // the question.
  ctx = {};
  ctx.CommunsSQLAvant = true;
  // The comma expression records the question, then answers No.
  ctx.Demander = [&](const std::string& q) { return questions.push_back(q), false; };
  EXPECT_FALSE(G::VerifierSaisie(c, sql, ctx).has_value());
  EXPECT_EQ(questions, std::vector<std::string>{"Vous allez supprimer les serveurs SQL de comptabilité.\r\nÊtes-vous sûr ?"});
  // VerifierSaisie changes the input it is given: No is not a refusal, the save goes on with the
  // former servers.
  EXPECT_EQ(c.WinAdrSrvDonnees + "|" + c.WinAdrSrvDossiers, "srv:3306|srv:3306");
}

TEST_F(GestionEnvironnements, RenommerEtAjouter) {
  // Names are compared without regard to case, so PROD collides with Prod.
  EXPECT_EQ(G::RefusNom("PROD", {"Test", "Prod"}), std::string(G::MessageExisteDeja));
  EXPECT_TRUE(G::RefusNom("Prod*", {}).has_value());
  EXPECT_TRUE(G::RefusNom("  ", {}).has_value());
  EXPECT_FALSE(G::RefusNom("Recette", {"Test", "Prod"}).has_value());

  // The root ends with a slash here, and the folders built from it must not get a second one.
  const TConfigRep n = G::NouvelEnvironnement(3, "Recette", "/opt/exe", "/srv/donnees/", false);
  EXPECT_EQ(n.NumConfig, 3);
  EXPECT_EQ(n.WinCommun + "|" + n.WinLedra + "|" + n.RudIded + "|" + n.WinTransfert,
            "/srv/donnees/Commun|/srv/donnees/Donnees|/srv/donnees/Paie|/srv/donnees/Transfert");
  EXPECT_EQ(n.ImageFond, "/srv/donnees/Etats/Bmp/praxova.jpg");
  EXPECT_EQ(n.WinProgramme, "/opt/exe");
  EXPECT_NE(G::NouvelEnvironnement(3, "R", "/opt/exe", "/srv", true).WinProgramme, "/opt/exe");  // program-specific

  TConfigRep c = n;
  EXPECT_EQ(G::RacineDonnees(c.WinCommun, c.WinLedra, c.RudIded), "/srv/donnees/");
  // An emptied folder is filled again by the replacement: it comes out below as /data/Paie.
  c.RudIded.clear();
  // The old root matches despite its different case, and the new one gets the separator it lacks:
  // /srv/donnees/Commun becomes /data/Commun.
  G::RemplacerRacine(c, "/SRV/donnees/", "/data");
  EXPECT_EQ(c.WinCommun + "|" + c.RudIded + "|" + c.ImageFond, "/data/Commun|/data/Paie|/data/Etats/Bmp/praxova.jpg");
}

// A packaged suite brings its report layouts and pictures: a new environment and a new data root leave them be.
TEST_F(GestionEnvironnements, SuiteEmpaqueteeSansEtatsNiImages) {
  // This value marks the suite as packaged, and it has to be set before the environment is
  // created.
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova", "MSIX", "OUI");
  const TConfigRep n = G::NouvelEnvironnement(1, "Recette", "", "/srv/donnees/", true);
  EXPECT_EQ(n.WinCommun, "/srv/donnees/Commun");
  EXPECT_EQ(n.VedOvavo + "|" + n.WinImages + "|" + n.ImageFond, "||");
  TConfigRep c = n;
  // The path lies under the old root on purpose: it must stay while WinCommun moves. The empty
  // pictures folder is not filled either.
  c.VedOvavo = "/srv/donnees/Etats";
  G::RemplacerRacine(c, "/srv/donnees/", "/data");
  EXPECT_EQ(c.WinCommun + "|" + c.VedOvavo + "|" + c.WinImages, "/data/Commun|/srv/donnees/Etats|");
}

TEST_F(GestionEnvironnements, SuppressionRenumerote) {
  Env(0, "Zero");
  Env(1, "Un");
  Env(2, "Deux");
  // Key -1 describes the active environment, here Zero, which is why deleting number 0 is refused
  // next.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, EnvironnementKELUtils::CheminCleEnvRegistre(-1), "Libelle", "Zero");
  ASSERT_EQ(Libelles(), "Zero,Un,Deux");
  EXPECT_EQ(G::SupprimerEnvironnement(0), std::string("Il n'est pas possible de supprimer l'environnement actif !"));
  EXPECT_FALSE(G::SupprimerEnvironnement(1).has_value());
  EXPECT_EQ(Libelles(), "Zero,Deux");
  // The whole environment moves down and not just its label: number 1 now has the folder of Deux,
  // and key 2 is gone.
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, EnvironnementKELUtils::CheminCleEnvRegistre(1), "WinCommun"), "/cDeux");
  EXPECT_FALSE(EnvironnementKELUtils::ExisteCleEnvDansBDR(2));

  Env(4, "Quatre");  // leaves placeholders 2 and 3
  // Called for its effect alone: it reloads the list, so the deletion sees the gap before number
  // 4.
  Libelles();
  // Environment 1 exists and isn't active, but renumbering is refused as long as the list has
  // placeholders.
  EXPECT_EQ(G::SupprimerEnvironnement(1),
            std::string("La suppression d'environnements n'est pas autorisée s'il existe des environnements non disponibles."));
}

}  // namespace
