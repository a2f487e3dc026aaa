// The link frame: the factory without a component, in company access and on a failing bridge; the trace
// file; the singletons; the error display; the records; the connection and dossier links.
#include <gtest/gtest.h>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/GardeReglagesRegionauxTest.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/log/EGestion.h"
#include "platformlink/tests/OutilsQuibTest.h"

namespace kel {
namespace {

using test::TConnexionFausse;
using test::TLiaisonQuibTest;
using test::TLiaisonQuibCommunsTest;
using test::Traces;
namespace KQ = KELQuibClientCOM;

// The returned pointer and the one served share a single object, so a case can go on reading the
// recorded calls and changing the double's flags after a link has been made on it.
std::shared_ptr<TConnexionFausse> ServirConnexion(test::TComposantQuibTest& Quib) {
  auto c = std::make_shared<TConnexionFausse>();
  Quib.Servir(&test::TFabriqueQuibTest::Connexion, std::shared_ptr<KQ::KELConnexion>(c));
  return c;
}

// Servir() gives a connection that records its calls and BacASable() a bridge that throws. A case
// that calls neither runs without a component, which is a different outcome: null instead of a
// reported error.
class Fabrique : public TLiaisonQuibTest {
protected:
  std::shared_ptr<TConnexionFausse> Servir() { return ServirConnexion(Quib); }
  // The bridge fails as the platform's does when the component runs in a sandbox.
  void BacASable() {
    Quib.Fabrique->Connexion = []() -> std::shared_ptr<KQ::KELConnexion> {
      throw Exception("Chargement refusé (sandbox)");
    };
  }
};

TEST_F(Fabrique, SansComposantNilEtMessageSeulementEnSilencieux) {
  // The attempt is traced even though null comes back, and the count of the configuration message
  // stays at 0. The creation below, with true, takes it to 1.
  EXPECT_EQ(CreerDialogueQuibClient<TIConnexion>(false), nullptr);
  EXPECT_NE(Traces().find("Dialogue avec Praxova \"TIConnexion\""), std::string::npos);
  EXPECT_EQ(Compter(Rapport(), "Configuration incorrecte"), 0u);
  EXPECT_EQ(CreerDialogueQuibClient<TRecupKELGed>(true), nullptr);
  EXPECT_EQ(Compter(Rapport(), "Configuration incorrecte : impossible de dialoguer avec Praxova ! "
                               "Vérifiez que Praxova est bien à jour puis redémarrez l'application."),
            1u);
}

TEST_F(Fabrique, AccesEntrepriseRefuseToutAppel) {
  // A working component is served first, so the refusal can come from the access mode alone and
  // not from a missing component.
  Servir();
  DataModuleBDDCommun().SetModeAccesClient(true);
  try {
    CreerDialogueQuibClient<TIConnexion>(false);
    // Reached when the call returns without raising. An exception of another type is not caught
    // below and fails the case as well.
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Erreur : l'appel à la DLL COM est impossible dans l'utilisation de i-Volta !");
  }
}

// One settings key is filled step by step. Absent, it raises an error; with Libelle alone, or
// Libelle and DocoraServeur, the result is null; once DocoraBase is there too, the bridge's
// failure is reported.
TEST_F(Fabrique, PontEnBacASableSignaleUneSeuleFois) {
  BacASable();
  // "/CONFIG:2" is why the key read is Repertoires2; the command-line case below runs without it
  // and uses Repertoires.
  const char* argv[] = {"programme", "/CONFIG:2"};
  KELParametre::Construire(2, argv);
  // The installation's settings key is required.
  try {
    CreerDialogueQuibClient<TIConnexion>(false);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Impossible de lire la clé de registre \"Software\\VELTA-ROMIS\\Global\\Repertoires2\" !");
  }

  // Configured neither in the key nor on the line: nil, nothing said.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Repertoires2", "Libelle", "Env 2");
  EXPECT_EQ(CreerDialogueQuibClient<TIConnexion>(false), nullptr);
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Repertoires2", "DocoraServeur", "srv");
  EXPECT_EQ(CreerDialogueQuibClient<TIConnexion>(false), nullptr);

  // Configured: the communication error once, then nil.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Repertoires2", "DocoraBase", "base");
  try {
    CreerDialogueQuibClient<TIConnexion>(false);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    // The bridge's own text follows the general message after a line break, so the cause reaches
    // the user.
    EXPECT_STREQ(e.what(), "Erreur lors de communication avec Praxova, la liaison ne peut pas être établie !\r\n"
                           "Chargement refusé (sandbox)");
  }
  // From here the flag reads true, and the same call gives null in place of a second exception.
  EXPECT_TRUE(TDialogueQuibClient::ErreurLiaisonSignalee());
  EXPECT_EQ(CreerDialogueQuibClient<TIConnexion>(false), nullptr);
}

TEST_F(Fabrique, PontEnBacASableConfigureParLaLigneDeCommande) {
  BacASable();
  // The server and the base come from the command line here, but the key itself must still exist;
  // writing Libelle creates it.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Repertoires", "Libelle", "Env");
  const char* argv[] = {"programme", "/SERVER=srv", "/BASE=base"};
  KELParametre::Construire(3, argv);
  // When this runs in the same process as the case above, it relies on the reported flag having
  // been cleared in between: otherwise null would come back and nothing would be raised.
  EXPECT_THROW(CreerDialogueQuibClient<TIConnexion>(false), EGestion);
  EXPECT_EQ(CreerDialogueQuibClient<TIConnexion>(false), nullptr);
}

TEST_F(Fabrique, FichierDeTracesViderPuisAjouter) {
  auto connexion = Servir();
  KELLog::Activer();
  const std::string fichier = KELChemin::GetCheminTempUtilisateur() + "/KELQuibClientCOM.rpt";
  { auto a = CreerDialogueQuibClient<TIConnexion>(false); }
  { auto b = CreerDialogueQuibClient<TIConnexion>(false); }
  // Both links are already destroyed, so the list also holds their disconnection calls. That is
  // why the first entry and a count are checked rather than the whole list.
  ASSERT_GE(connexion->Appels.size(), 2u);
  // The first link asks for an emptied trace file and the second for appending, so the second does
  // not wipe what the first wrote.
  EXPECT_EQ(connexion->Appels.front(), "setLog " + fichier + " vider");
  EXPECT_EQ(std::count(connexion->Appels.begin(), connexion->Appels.end(), "setLog " + fichier + " ajouter"), 1);

  // The document store assigns none; a refused file makes the creation fail.
  struct TGed : KQ::KELGed {
    int Traces = 0;
    // Counts the calls while accepting the file, so a count of 0 proves that the store link did
    // not ask, although the log is on.
    bool setLog(const std::string&, bool) override { return ++Traces, true; }
  };
  auto ged = std::make_shared<TGed>();
  Quib.Servir(&test::TFabriqueQuibTest::Ged, std::shared_ptr<KQ::KELGed>(ged));
  EXPECT_NE(CreerDialogueQuibClient<TRecupKELGed>(false), nullptr);
  EXPECT_EQ(ged->Traces, 0);
  connexion->TraceAcceptee = false;
  EXPECT_EQ(CreerDialogueQuibClient<TIConnexion>(false), nullptr);
  KELLog::Desactiver();
}

TEST_F(Fabrique, DestructionDeconnecteEtPurge) {
  auto connexion = Servir();
  // The link is destroyed at once. The exact list below shows that creating it recorded nothing
  // and that destruction disconnects and purges in this order.
  CreerDialogueQuibClient<TIConnexion>(false).reset();
  EXPECT_EQ(connexion->Appels,
            (std::vector<std::string>{"Deconnect", "SupprimerConnexionsEnAttente", "SupprimerConnexionQuibEnAttente",
                                      "DeconnectMaintenance", "SupprimerConnexionSystemeEnAttente"}));
}

TEST_F(TLiaisonQuibCommunsTest, ConnexionParLesReglagesEnregistres) {
  auto connexion = ServirConnexion(Quib);
  ParametrageCommun().QuibClientSQLServeur = "quib.local:3307";
  ParametrageCommun().QuibClientSQLBase = "quib_client";
  auto lien = CreerDialogueQuibClient<TIConnexion>(false);
  ASSERT_NE(lien, nullptr);
  connexion->Nomade = true;
  EXPECT_TRUE(lien->Connecter());
  // The run of blanks is part of the expected text: the server and the base are the values that
  // the settings fill in.
  EXPECT_EQ(connexion->Appels.back(), "Connect   quib.local:3307 quib_client");
  EXPECT_TRUE(lien->BaseQuibClientNomade());
  EXPECT_EQ(Compter(Rapport(), "TIConnexionBaseBase:QuibClientNomade=OUI"), 1u);
  EXPECT_TRUE(lien->MySqlAccessible());
  EXPECT_EQ(connexion->Appels.back(), "isMySQLAccessible quib.local:3307");
}

// The links read the dossier layer's settings through what its start-up (step 30) installs, and nothing once the
// step has ended: the connection settings, and company access refusing every link.
TEST_F(TLiaisonQuibCommunsTest, LeDemarrageDeLaGestionDonneSesReglagesAuxLiens) {
  // The start-up sets the process's application mode and regional settings.
  const test::TGardeReglagesRegionaux garde;
  auto connexion = ServirConnexion(Quib);
  // With the step ended, the values given next stay in ParametrageCommun() but do not reach the
  // link, so the call goes out with an empty server.
  TerminerUtilsGestion();
  ParametrageCommun().QuibClientSQLServeur = "quib.local:3307";
  ParametrageCommun().QuibClientSQLBase = "quib_client";
  auto lien = CreerDialogueQuibClient<TIConnexion>(false);
  ASSERT_NE(lien, nullptr);
  lien->MySqlAccessible();
  EXPECT_EQ(connexion->Appels.back(), "isMySQLAccessible ");
  EXPECT_EQ(ParametresConnexionQuib().Serveur, "");

  // The start-up's set-up empties the settings of the start-up configuration: they are given again after it.
  DemarrerUtilsGestion();
  ParametrageCommun().QuibClientSQLServeur = "quib.local:3307";
  ParametrageCommun().QuibClientSQLBase = "quib_client";
  // The link is the one created before the start-up, so it reads the settings when it is called
  // and not when it is built.
  EXPECT_TRUE(lien->MySqlAccessible());
  EXPECT_EQ(connexion->Appels.back(), "isMySQLAccessible quib.local:3307");
  EXPECT_EQ(ParametresConnexionQuib().Base, "quib_client");
  DataModuleBDDCommun().SetModeAccesClient(true);
  EXPECT_THROW(CreerDialogueQuibClient<TIConnexion>(false), EGestion);
  // The mode goes back to false before the step ends, so the last creation shows that a link can
  // be made without the start-up's settings.
  DataModuleBDDCommun().SetModeAccesClient(false);
  TerminerUtilsGestion();
  EXPECT_NE(CreerDialogueQuibClient<TIConnexion>(false), nullptr);
}

TEST_F(Fabrique, SingletonsDeLaPaie) {
  // No payroll component can be made yet, so this raises; the failed attempt must not prevent the
  // creation that follows.
  EXPECT_THROW(TQuibClientKELPaie::GetInstance(), EKELException);
  Quib.Fabrique->QuibPaie = [] { return std::make_shared<KQ::QuibKELPaie>(); };
  TQuibClientKELPaie* premier = &TQuibClientKELPaie::GetInstance();
  // The two accessors are compared while the object lives. After LibererInstance() the pointer
  // would dangle, which is why it is not read again.
  EXPECT_EQ(&InstanceQuibClientKELPaie(), premier);
  TQuibClientKELPaie::LibererInstance();
  TQuibClientKELPaie& second = TQuibClientKELPaie::GetInstance();
  // A new object: the released one's dossier selection is not carried over.
  EXPECT_EQ(second.CodeAdresse(), "");
  // The instance outlives the case unless it is released here.
  TQuibClientKELPaie::LibererInstance();
}

TEST_F(Fabrique, ErreurAvanceeVersLAfficheurInstalle) {
  auto connexion = Servir();
  connexion->Erreur = "court";
  connexion->ErreurComplete = "complet";
  auto lien = CreerDialogueQuibClient<TIConnexion>(false);
  std::string vu;
  // The displayer receives the base message, the short error and the complete one, in that order.
  // It writes into a local variable by reference, so it has to be removed before the case ends.
  DefinirAfficheurErreurQuib([&](const std::string& b, const std::string& c, const std::string& d) {
    vu = b + "|" + c + "|" + d;
  });
  lien->AfficherErreurAvance("Liaison impossible");
  DefinirAfficheurErreurQuib(nullptr);
  EXPECT_EQ(vu, "Liaison impossible|court|complet");
  // Without a window: the message box, the detail after the base message.
  lien->AfficherErreurAvance("Liaison impossible");
  // The box shows the complete error and leaves the short one out.
  EXPECT_EQ(Messages, std::vector<std::string>{"Liaison impossible\r\ncomplet"});
}

// ---- Records ---------------------------------------------------------------------------------------------------

TEST(EnregistrementsQuib, ConversionDuDossierGardeLesChampsQuiNeViennentPasDuComposant) {
  KQ::Dossier d;
  d.Code = "A1";
  d.Nif = "NIF du composant";
  d.Societe = std::make_shared<KQ::Societe>();
  TypeIDossier r;
  // Both sides hold a different Nif, so the record keeping "garde" proves that the conversion does
  // not copy this field.
  r.Nif = "garde";
  // Filled beforehand to show that a dossier without banks empties the list instead of leaving the
  // old entries.
  r.Banques.resize(3);
  ConvertirDossier(d, r);
  EXPECT_EQ(r.Code, "A1");
  EXPECT_EQ(r.Nif, "garde");
  EXPECT_TRUE(r.Banques.empty());
  // The company is shared and not copied: both pointers lead to one object.
  EXPECT_EQ(r.Societe, d.Societe);

  auto b = std::make_shared<KQ::Banque>();
  b->IBAN = "FR76";
  // 1234567890123 is above 2147483647, so a 32-bit field anywhere on the way would change the
  // value.
  b->RelationId = 1234567890123LL;
  d.Banques = {b};
  ConvertirDossier(d, r);
  ASSERT_EQ(r.Banques.size(), 1u);
  EXPECT_EQ(r.Banques[0].IBAN, "FR76");
  EXPECT_EQ(r.Banques[0].RelationId, 1234567890123LL);

  TKELDocument doc;
  doc.DocNom = "x";
  // A null document resets the record, so the "x" of an earlier reading does not survive.
  ConvertirDocument(nullptr, doc);
  EXPECT_EQ(doc.DocNom, "");
}

// ---- Connection link -------------------------------------------------------------------------------------------

class LiaisonConnexion : public Fabrique {
protected:
  // Members are built in the order of their declaration, so the component is served before the
  // link is created on it. Destruction runs the other way: the link disconnects while the
  // component is still held.
  LiaisonConnexion() : Composant(Servir()), Lien(CreerDialogueQuibClient<TIConnexion>(false)) {}
  std::shared_ptr<TConnexionFausse> Composant;
  std::unique_ptr<TIConnexion> Lien;
};

TEST_F(LiaisonConnexion, CodeProduitVerifieAvantToutAppel) {
  ASSERT_NE(Lien, nullptr);
  // Creating the link may already have recorded calls. Clearing the list lets its emptiness prove
  // that a refused code does not reach the component.
  Composant->Appels.clear();
  // 0 and 13 are the values just outside the range and -1 covers a negative code; 12, the highest
  // code accepted, goes through below.
  for (int32_t produit : {0, 13, -1}) {
    try {
      Lien->RecupererDossierProduction("D1", produit);
      ADD_FAILURE() << produit;
    } catch (const ERangeError& e) {
      EXPECT_STREQ(e.what(), "Code produit incorrect !");
    }
  }
  EXPECT_TRUE(Composant->Appels.empty());
  // This null comes with a recorded call, so it is the component's answer and not a refusal.
  EXPECT_EQ(Lien->RecupererDossierProduction("D1", 12), nullptr);
  EXPECT_EQ(Composant->Appels.front(), "getDossierProduction D1 12");
}

TEST_F(LiaisonConnexion, ListesDeTextes) {
  struct TConnexionListes : TConnexionFausse {
    // Giving the key back makes the expected list show which keys are asked for; a plural request
    // would end in "s".
    std::string RecupererTerminologie(const std::string& Cle, bool Pluriel) override {
      return Cle + (Pluriel ? "s" : "");
    }
    int32_t RecupererListeSocieteAutorisesCollab(const std::string&) override { return 2; }
    std::shared_ptr<KQ::Societe> RecupererCabinietAurorise(int32_t i) override {
      auto s = std::make_shared<KQ::Societe>();
      s->Code = "C" + std::to_string(i);
      s->Nom = "Cabinet " + std::to_string(i);
      return s;
    }
  };
  auto c = std::make_shared<TConnexionListes>();
  // Served after the fixture's own double, so the case needs a new link in place of Lien.
  Quib.Servir(&test::TFabriqueQuibTest::Connexion, std::shared_ptr<KQ::KELConnexion>(c));
  auto lien = CreerDialogueQuibClient<TIConnexion>(false);
  TStringList l{"ancienne"};
  lien->RecupererTerminologieCollaborateur(l);
  EXPECT_EQ(l, (TStringList{"Aucune sélection", "COLLAB_N1", "COLLAB_N2", "COLLAB_N3", "COLLAB_N4"}));
  // The double would announce two firms, so the single fixed line shows that an empty collaborator
  // code adds none of them.
  lien->RecupererCabinetsRattacherCollaborateur("", l);
  EXPECT_EQ(l, TStringList{"Tous les cabinets rattachés"});
  lien->RecupererCabinetsRattacherCollaborateur("COL", l);
  EXPECT_EQ(l, (TStringList{"Tous les cabinets rattachés", "C0-Cabinet 0", "C1-Cabinet 1"}));
  // Old entries are put in first, to tell an emptied list from one left untouched.
  TStringList codes{"x"}, noms{"y"};
  lien->RecupererListeSocieteAutorisesCollab("", noms, codes);
  EXPECT_TRUE(noms.empty() && codes.empty());
  lien->RecupererListeSocieteAutorisesCollab("COL", noms, codes);
  EXPECT_EQ(codes, (TStringList{"C0", "C1"}));
  // Level 0: the list is left as it was, without asking the component.
  l = {"garde"};
  lien->RecupererCollaborateursParSocGIEtNiveau(0, "SOC", l);
  EXPECT_EQ(l, TStringList{"garde"});
}

// A list the component gives element by element: a place whose element it does not give stays empty, and a
// negative count is an empty list.
TEST_F(LiaisonConnexion, ListeDesActivitesAvecUnElementAbsent) {
  struct TConnexionActivites : TConnexionFausse {
    int32_t Nb = 3;
    int32_t NbListeActivites() override { return Nb; }
    std::shared_ptr<KQ::Activite> RecupererActivite(int32_t i) override {
      // Index 1 is the gap. The array keeps three places, so element 2 is still found at index 2
      // instead of moving down.
      if (i == 1) return nullptr;
      auto a = std::make_shared<KQ::Activite>();
      a->Code = "A" + std::to_string(i);
      a->Libelle = "Activité " + std::to_string(i);
      return a;
    }
  };
  auto c = std::make_shared<TConnexionActivites>();
  Quib.Servir(&test::TFabriqueQuibTest::Connexion, std::shared_ptr<KQ::KELConnexion>(c));
  auto lien = CreerDialogueQuibClient<TIConnexion>(false);
  const TArrayOfActivite activites = lien->RecupererListeActivites();
  ASSERT_EQ(activites.size(), 3u);
  EXPECT_EQ(activites[0].Code + "|" + activites[0].Libelle, "A0|Activité 0");
  EXPECT_EQ(activites[1].Code + "|" + activites[1].Libelle, "|");
  EXPECT_EQ(activites[2].Code, "A2");
  // Changed after the link was made: the count is asked again at the next call.
  c->Nb = -1;
  EXPECT_TRUE(lien->RecupererListeActivites().empty());
}

TEST_F(LiaisonConnexion, DossiersDuPortefeuilleEtDossierUnique) {
  struct TConnexionPortefeuille : TConnexionFausse {
    int32_t getNbDossiersPortefeuilleProductionCollaborateur(const std::string&, const std::string&,
                                                             int32_t) override {
      return 2;
    }
    std::shared_ptr<KQ::Dossier> getPortefeuilleProductionAvecParcours(int32_t i) override {
      auto d = std::make_shared<KQ::Dossier>();
      d->Code = i == 0 ? "Q1" : "Q2";
      d->CodeCompta = i == 0 ? "0001" : "";
      d->NumeroCompte = i == 0 ? "411A" : "411B";
      d->Societe = std::make_shared<KQ::Societe>();
      d->Societe->Code = "S";
      d->Societe->Nom = "Soc";
      return d;
    }
  };
  auto c = std::make_shared<TConnexionPortefeuille>();
  Quib.Servir(&test::TFabriqueQuibTest::Connexion, std::shared_ptr<KQ::KELConnexion>(c));
  auto lien = CreerDialogueQuibClient<TIConnexion>(false);
  TStringList dossiers, comptes;
  lien->RecupererListeDossierCollaborateurQuibClientSQL(1, "COL", "CAB", dossiers, false, "", nullptr);
  EXPECT_EQ(dossiers, (TStringList{"0001", "Q2"}));  // the accounting code, else the code
  // Emptied by hand, so the case does not rely on the call replacing the content.
  dossiers.clear();
  // With true the account numbers take the place of the codes, and the optional list joins
  // account, firm code and name: "411A", then "S-Soc". The call above passes null for that list,
  // so it may be left out.
  lien->RecupererListeDossierCollaborateurQuibClientSQL(1, "COL", "CAB", dossiers, true, "", &comptes);
  EXPECT_EQ(dossiers, (TStringList{"411A", "411B"}));
  EXPECT_EQ(comptes, (TStringList{"411AS-Soc", "411BS-Soc"}));

  // A single dossier: its identity, options and company; an unknown one gives an empty record.
  auto d = std::make_shared<KQ::Dossier>();
  d->Code = "A1";
  d->Nom = "Nom";
  d->optionIpraxova = std::make_shared<KQ::StringArray>(KQ::StringArray{"OPT"});
  d->Societe = std::make_shared<KQ::Societe>();
  d->Prescripteur = std::make_shared<KQ::Dossier>();
  c->Dossiers["A1"] = d;
  TypeIDossier r = lien->GetDossier("A1");
  EXPECT_EQ(r.Code + "|" + r.Nom, "A1|Nom");
  ASSERT_NE(r.OptionIPraxova, nullptr);
  EXPECT_EQ(*r.OptionIPraxova, std::vector<std::string>{"OPT"});
  EXPECT_EQ(r.Societe, d->Societe);
  // The component's dossier has a Prescripteur, yet the record's stays null: it is not carried
  // over.
  EXPECT_EQ(r.Prescripteur, nullptr);
  EXPECT_EQ(lien->GetDossier("inconnu").Code, "");
}

// ---- Dossier link ----------------------------------------------------------------------------------------------

class TDossierCorrespondants : public KQ::Dossier {
public:
  // Keeps the value received, so that the case can check that the link asks for 1.
  int32_t getNbCorrespondant(int32_t Casquette) override {
    Casquettes.push_back(Casquette);
    return static_cast<int32_t>(Dirigeants.size());
  }
  std::shared_ptr<KQ::Correpondant> getCorrespondantPosition(int32_t i) override {
    // at() raises on a position outside the list instead of reading past its end.
    return Dirigeants.at(static_cast<size_t>(i));
  }
  std::shared_ptr<KQ::Correpondant> getcorrespondant(const std::string&) override { return nullptr; }
  std::shared_ptr<KQ::Correpondant> getcorrespondantCivilite(const std::string&, const std::string&,
                                                             const std::string&, const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<KQ::Exercice> RecupererExerciceParCode(const std::string&) override {
    // Raising, rather than returning null, covers an error inside the component.
    throw Exception("exercice inconnu");
  }
  std::vector<std::shared_ptr<KQ::Correpondant>> Dirigeants;
  std::vector<int32_t> Casquettes;
};

TEST(LiaisonDossier, DirigeantCorrespondantsAbsentsEtExercice) {
  auto d = std::make_shared<TDossierCorrespondants>();
  TLiaisonDossier lien(d);
  EXPECT_EQ(lien.RecupererDirigeant(), "");
  EXPECT_EQ(d->Casquettes, std::vector<int32_t>{1});
  const struct {
    const char* Nom;
    const char* Prenom;
    const char* Attendu;
  } cas[] = {{"Martin", "Paul", "Martin Paul"}, {"Martin", "", "Martin"}, {" Martin ", " ", "Martin"}};
  // Names are trimmed before being joined, and a blank first name adds no separator: " Martin "
  // with " " gives "Martin".
  for (const auto& c : cas) {
    auto p = std::make_shared<KQ::Correpondant>();
    p->Nom = c.Nom;
    p->Prenom = c.Prenom;
    d->Dirigeants = {p};
    EXPECT_EQ(lien.RecupererDirigeant(), c.Attendu) << c.Nom << "|" << c.Prenom;
  }
  // The two lookups mark an absent person differently, "-1" here and "0" below, so one test does
  // not fit both.
  EXPECT_EQ(lien.RecupererCorrespondant("99").Id, "-1");
  EXPECT_EQ(lien.RecupererCorrespondantCivilite("Inconnu", "X", "", "19700101").Id, "0");
  // The component's exception does not come out of the link: the exercise is returned with empty
  // dates.
  const TKELExercice exercice = lien.RecupererExerciceParCode("2024");
  EXPECT_EQ(exercice.DateDebut + exercice.DateFin, "");
}

TEST(LiaisonDossier, LiberationDuRecordSelonLaLiaison) {
  auto d = std::make_shared<KQ::Dossier>();
  d->Societe = std::make_shared<KQ::Societe>();
  // Observes the company without keeping it alive, so expired() tells when the last owner has let
  // go.
  std::weak_ptr<KQ::Societe> societe = d->Societe;
  TLiaisonDossier lien(d);
  TypeIDossier r = lien.ConvertirIKELDossierEnTypeIDossier(*d);
  r.OptionIPraxova = std::make_shared<std::vector<std::string>>();
  TLiaisonDossierBase::LibererTypeIDossier(r);
  EXPECT_EQ(r.Societe, nullptr);
  EXPECT_EQ(r.OptionIPraxova, nullptr);
  EXPECT_FALSE(societe.expired());  // still the component dossier's

  // The connection link's record owns its company alone once the component dossier is gone.
  r = lien.ConvertirIKELDossierEnTypeIDossier(*d);
  d->Societe.reset();
  EXPECT_FALSE(societe.expired());
  TIConnexionBase::LibererTypeIDossier(r);
  EXPECT_TRUE(societe.expired());
}

}  // namespace
}  // namespace kel
