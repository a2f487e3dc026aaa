// Collaborator rights on commons opened by the commons data module: the profile found per dossier, firm or
// every firm, the per-dossier profile change, switched-off and unknown functions, collaborators without a
// profile, firms without collaborators, the company-access rules, and the reading of profiles, passwords,
// labels and the security control row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/CommunsSecuriteTest.h"
#include "foundation/log/EGestion.h"

using namespace kel;

namespace {

class Droits : public TCommunsSecurite {
protected:
  Droits() {
    Remplir({"INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"TOUV\", \"Liste des dossiers\")",
             "INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"TRST\", \"Restauration\")",
             "INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"TSVG\", \"Sauvegarde\")",
             "INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"SAIS\", \"Saisie\")",
             "INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"BLOQ\", \"Désactivée\")",
             "INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"RCHP\", \"Charges périodiques\")",
             "INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"HORS\", \"Hors accès entreprise\")",
             "INSERT INTO FONCTION_DESACTIVER (FONC_CODE) VALUES (\"BLOQ\")",
             "INSERT INTO SECURITE_FONCTION (SECU_CODE, FONC_CODE) VALUES (\"COMPTA\", \"SAIS\")",
             "INSERT INTO SECURITE_FONCTION (SECU_CODE, FONC_CODE) VALUES (\"COMPTA\", \"TOUV\")",
             "INSERT INTO SECURITE_FONCTION (SECU_CODE, FONC_CODE) VALUES (\"COMPTA\", \"BLOQ\")",
             "INSERT INTO SECURITE_FONCTION (SECU_CODE, FONC_CODE) VALUES (\"RIEN\", \"SAIS\")",
             "INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) "
             "VALUES (\"ALAIN\", \"C1\", \"\", \"ADMI\")",
             "INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) "
             "VALUES (\"ALAIN\", \"C1\", \"D2\", \"RIEN\")",
             // A firm row whose empty dossier is stored as NULL.
             "INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) "
             "VALUES (\"BRUNO\", \"C1\", NULL, \"ADMI\")",
             "INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) "
             "VALUES (\"BRUNO\", \"*\", \"\", \"RIEN\")",
             "INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) "
             "VALUES (\"CLARA\", \"C1\", \"\", \"COMPTA\")",
             "INSERT INTO DOSSIER_SECU_EVOLUTION (CAB_CODE, DOS_CODE, SECU_CODE, DSE_SECU_EVO) "
             "VALUES (\"C1\", \"D3\", \"COMPTA\", \"RIEN\")"});
  }
  void AjouterCollaborateurs() {
    Remplir({"INSERT INTO COLLABORATEUR (COL_CODE, COL_MDP) VALUES (\"ALAIN\", \"#1B3E\")",
             "INSERT INTO COLLABORATEUR (COL_CODE) VALUES (\"BRUNO\")",
             "INSERT INTO COLLABORATEUR (COL_CODE) VALUES (\"CLARA\")",
             "INSERT INTO COLLABORATEUR (COL_CODE) VALUES (\"DENIS\")"});
  }
};

struct TCasDroit {
  const char* Col;
  const char* Fonc;
  const char* Dos;
  const char* Cab;
  bool Attendu;
};

TEST_F(Droits, ProfilSelonDossierCabinetOuTousCabinets) {
  AjouterCollaborateurs();
  Ouvrir("C1", "CLARA");
  const TCasDroit cas[] = {
      {"ALAIN", "SAIS", "", "C1", true},     // firm profile ADMI
      {"ALAIN", "SAIS", "D1", "C1", true},   // no dossier row: the firm's
      {"ALAIN", "SAIS", "D2", "C1", false},  // dossier row RIEN
      {"ALAIN", "TRST", "D2", "C1", false},
      {"ALAIN", "BLOQ", "", "C1", false},   // switched off for the firm, even for ADMI
      {"ALAIN", "XXXX", "", "C1", false},   // unknown function
      {"BRUNO", "SAIS", "D1", "C1", true},  // the firm row (NULL dossier) wins over the "*" row
      {"BRUNO", "SAIS", "", "C2", false},   // "*" row RIEN, even though RIEN lists SAIS
      {"CLARA", "SAIS", "", "C1", true},    // COMPTA lists SAIS
      {"CLARA", "TRST", "", "C1", false},   // ... not TRST
      {"CLARA", "BLOQ", "", "C1", false},
      {"CLARA", "SAIS", "D1", "C1", true},
      {"CLARA", "SAIS", "D3", "C1", false},  // COMPTA becomes RIEN on D3
      {"", "TRST", "", "C1", true},          // no collaborator given: no check
  };
  for (const TCasDroit& c : cas)
    EXPECT_EQ(AutoriserFonctionCabinet(c.Col, c.Fonc, c.Dos, c.Cab), c.Attendu)
        << c.Col << " " << c.Fonc << " " << c.Dos << " " << c.Cab;
}

TEST_F(Droits, CollaborateurSansProfilEtCabinetSansCollaborateurs) {
  Ouvrir("C1", "DENIS");
  // No COLLABORATEUR row: every known function that is switched on is granted, whoever asks.
  EXPECT_TRUE(AutoriserFonctionCabinet("DENIS", "TRST", "D1", "C1"));
  EXPECT_TRUE(AutoriserAccesDossier("DENIS", "D2"));
  EXPECT_FALSE(AutoriserFonctionCabinet("DENIS", "BLOQ", "", "C1"));
  EXPECT_FALSE(AutoriserFonctionCabinet("DENIS", "XXXX", "", "C1"));

  DataModuleBDDCommun().SetNbCollaborateurs(4);
  EXPECT_EQ(Erreur([] { AutoriserFonctionCabinet("DENIS", "TRST", "D1", "C1"); }),
            "Erreur: collaborateur \"DENIS\" ne comporte pas de sécurité par défaut !");
  EXPECT_EQ(Erreur([] { AutoriserAccesDossier("DENIS", "D1"); }),
            "Erreur: collaborateur DENIS ne comporte pas de sécurité par défaut !");
  EXPECT_EQ(Erreur([] { AutoriserFonction("SAIS"); }),
            "Erreur: collaborateur \"DENIS\" ne comporte pas de sécurité par défaut !");
  // Unknown and switched-off functions are refused before any profile is looked for.
  EXPECT_FALSE(AutoriserFonctionCabinet("DENIS", "XXXX", "", "C1"));
  EXPECT_FALSE(AutoriserFonctionCabinet("DENIS", "BLOQ", "", "C1"));
}

TEST_F(Droits, CollaborateurConnecteEtDossierOuvert) {
  AjouterCollaborateurs();
  TDataModuleBDDCommun& module = Ouvrir("C1", "CLARA");
  EXPECT_EQ(module.NbCollaborateurs(), 4);
  EXPECT_TRUE(AutoriserVoirListeDossiers());
  EXPECT_TRUE(AutoriserFonctionSansDossier("SAIS"));
  EXPECT_FALSE(AutoriserFonctionDossier("CLARA", "TRST", ""));
  module.EnregDossier().DOS_CODE = "D3";
  EXPECT_FALSE(AutoriserFonction("SAIS"));
  module.EnregDossier().DOS_CODE = "D1";
  EXPECT_TRUE(AutoriserFonction("SAIS"));

  EXPECT_FALSE(AutoriserAccesDossier("ALAIN", "D2"));
  EXPECT_TRUE(AutoriserAccesDossier("ALAIN", "D1"));
  EXPECT_FALSE(AutoriserAccesDossier("CLARA", "D3"));
  EXPECT_TRUE(AutoriserAccesDossier("CLARA", ""));
  EXPECT_TRUE(AutoriserAccesDossier("", "D2"));

  // Rights rows deleted with a dossier are forgotten once the rights are loaded again.
  Remplir({"DELETE * FROM DOSSIER_COLLABORATEUR_SECURITE WHERE COL_CODE = \"ALAIN\" AND DOS_CODE = \"D2\""});
  EXPECT_FALSE(AutoriserAccesDossier("ALAIN", "D2"));
  ChargerSecuritesEnMemoire();
  EXPECT_TRUE(AutoriserAccesDossier("ALAIN", "D2"));
}

TEST_F(Droits, ProfilMotDePasseLibelleEtControleSecurite) {
  AjouterCollaborateurs();
  TDataModuleBDDCommun& module = DataModuleBDDCommun();
  module.InitialiserCommun();
  module.EnregCabinet().CAB_CODE = "C1";
  module.SetCollaborateur("CLARA");
  // Before the rights are in memory the commons are asked; then the memory copy answers the same.
  for (int passage = 0; passage < 2; ++passage) {
    if (passage == 1) Ouvrir("C1", "CLARA");
    EXPECT_EQ(LireSecuriteCollaborateur("C1", "BRUNO"), "ADMI") << passage;
    EXPECT_EQ(LireSecuriteCollaborateur("C2", "BRUNO"), "RIEN") << passage;
    EXPECT_EQ(LireSecuriteCollaborateur("C1", "DENIS"), "") << passage;
    EXPECT_EQ(LireSecuriteCollaborateur(" ", ""), "COMPTA") << passage;
  }

  EXPECT_EQ(LibelleFonction("SAIS"), "Saisie");
  EXPECT_EQ(LibelleFonction("XXXX"), "");
  EXPECT_EQ(LibelleFonction(""), "");

  module.SetCollaborateur("ALAIN");
  EXPECT_EQ(MotDePasseCollaborateur(), "#1B3E");
  module.SetCollaborateur("ZOE");
  EXPECT_EQ(MotDePasseCollaborateur(), "");
  ConnexionCollaborateur().SetMDPAccesClient("#ACCES");
  module.SetModeAccesClient(true);
  EXPECT_EQ(MotDePasseCollaborateur(), "#ACCES");

  Remplir({"INSERT INTO CONTROLESECU (SOMME) VALUES (\"111111111\")",
           "INSERT INTO CONTROLESECU (SOMME) VALUES (\"222222222\")"});
  ReinitialiserControleSecurite("DB_C_COMMUN");
  auto controle = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT SOMME FROM CONTROLESECU");
  ASSERT_EQ(controle->RecordCount(), 1);
  EXPECT_EQ(controle->FieldByName("SOMME").AsString(), "314159265");
}

// The installed applications follow the main function codes the commons hold, one by one.
TEST_F(Droits, ApplicationsInstalleesSelonLesFonctions) {
  Ouvrir();
  EXPECT_EQ(ApplisInstallees(), TAppli{});
  const std::pair<const char*, TAppli> etapes[] = {
      {"PCBU", {aPaie}},
      {"CSAI", {aPaie, aCompta, aPlaq}},
      {"RTVA", {aPaie, aCompta, aPlaq, aORI}},
      {"ISAI", {aPaie, aCompta, aPlaq, aORI, aImmo}},
      {"RGUI", {aPaie, aCompta, aPlaq, aORI, aImmo}},
  };
  for (const auto& [code, attendu] : etapes) {
    Remplir({std::string("INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"") + code + "\", \"x\")"});
    EXPECT_EQ(ApplisInstallees(), attendu) << code;
  }
  // The year-end assistants count by either of their two codes.
  Remplir({"DELETE FROM FONCTION WHERE FONC_CODE = \"RTVA\""});
  EXPECT_EQ(ApplisInstallees().count(aORI), 1u);
  Remplir({"DELETE FROM FONCTION WHERE FONC_CODE = \"RGUI\""});
  EXPECT_EQ(ApplisInstallees().count(aORI), 0u);
}

TEST_F(Droits, AccesEntreprise) {
  AjouterCollaborateurs();
  Remplir({"INSERT INTO INST_FONCTION (FONC_CODE, FONC_ACCESCLIENT) VALUES (\"SAIS\", TRUE)",
           "INSERT INTO INST_FONCTION (FONC_CODE, FONC_ACCESCLIENT) VALUES (\"TRST\", TRUE)",
           "INSERT INTO INST_FONCTION (FONC_CODE, FONC_ACCESCLIENT) VALUES (\"TSVG\", TRUE)",
           "INSERT INTO INST_FONCTION (FONC_CODE, FONC_ACCESCLIENT) VALUES (\"TOUV\", FALSE)",
           "INSERT INTO INST_FONCTION (FONC_CODE, FONC_ACCESCLIENT) VALUES (\"RCHP\", TRUE)",
           "INSERT INTO INST_FONCTION (FONC_CODE, FONC_ACCESCLIENT) VALUES (\"BLOQ\", TRUE)"});
  TDataModuleBDDCommun& module = DataModuleBDDCommun();
  module.SetModeAccesClient(true);
  Ouvrir("C1", "CLARA");
  TConnexionCollaborateur& connexion = ConnexionCollaborateur();

  // The company itself: what INST_FONCTION offers it.
  const std::pair<const char*, bool> entreprise[] = {{"SAIS", true},  {"TOUV", false}, {"HORS", false},
                                                     {"BLOQ", false}, {"RCHP", true},  {"TRST", true}};
  for (const auto& [fonction, attendu] : entreprise)
    EXPECT_EQ(AutoriserFonctionCabinet("CLARA", fonction, "", "C1"), attendu) << fonction;

  // A collaborator of the firm inside the company's access: his profile decides the year-end assistants and
  // what the company is offered, unless "/ACCES_COLLAB_ZIR" is given.
  connexion.SetAccesCollabComptaEntWeb(true);
  EXPECT_FALSE(AutoriserFonctionCabinet("CLARA", "RCHP", "", "C1"));
  EXPECT_TRUE(AutoriserFonctionCabinet("ALAIN", "RCHP", "", "C1"));
  EXPECT_TRUE(AutoriserFonctionCabinet("CLARA", "SAIS", "", "C1"));
  EXPECT_FALSE(AutoriserFonctionCabinet("CLARA", "TRST", "", "C1"));
  LigneDeCommande({"/ACCES_COLLAB_ZIR", "/UUID=abc"});
  EXPECT_TRUE(AutoriserFonctionCabinet("CLARA", "RCHP", "", "C1"));
  EXPECT_TRUE(AutoriserFonctionCabinet("CLARA", "SAIS", "", "C1"));
  // A remote-service session never restores nor backs up.
  EXPECT_FALSE(AutoriserFonctionCabinet("ALAIN", "TRST", "", "C1"));
  EXPECT_FALSE(AutoriserFonctionCabinet("ALAIN", "TSVG", "", "C1"));

  // Only the company's dossier may be opened.
  connexion.SetCodeDossierAccesClient("D2");
  EXPECT_TRUE(AutoriserAccesDossier("ALAIN", "D2"));
  EXPECT_FALSE(AutoriserAccesDossier("ALAIN", "D1"));
  LigneDeCommande({});
  EXPECT_FALSE(AutoriserAccesDossier("ALAIN", "D2"));  // his profile there is RIEN

  // The company without a firm collaborator, on a dossier whose web copy lists the web user's functions.
  connexion.SetAccesCollabComptaEntWeb(false);
  TMemTable fonctionsWeb;
  fonctionsWeb.FieldDefs().Add("FONC_CODE", ftString, 10);
  fonctionsWeb.Open();
  fonctionsWeb.Append();
  fonctionsWeb.FieldByName("FONC_CODE").SetAsString("SAIS");
  fonctionsWeb.Post();
  DefinirServicesDroits({[] { return true; }, [&fonctionsWeb] { return &fonctionsWeb; }});
  EXPECT_TRUE(AutoriserFonctionCabinet("CLARA", "TRST", "", "C1"));  // no dossier open
  module.EnregDossier().DOS_CODE = "D2";
  EXPECT_TRUE(AutoriserFonctionCabinet("CLARA", "SAIS", "D2", "C1"));
  EXPECT_FALSE(AutoriserFonctionCabinet("CLARA", "TRST", "D2", "C1"));
  DefinirServicesDroits({});
}

TEST(FonctionsAssistantsORI, CatalogueDesAssistants) {
  for (const char* code : {"CXLS", "RCRQ", "RCOMPTAVMP", "RSUB", "RTVA"})
    EXPECT_TRUE(EstFonctionAssistantORI(code)) << code;
  for (const char* code : {"TRST", "", "rcrq", "RCOMPTA"}) EXPECT_FALSE(EstFonctionAssistantORI(code)) << code;
}

}  // namespace
