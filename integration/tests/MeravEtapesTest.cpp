// The steps of the batch run on a real installation (firm "1", dossier "D1" on file commons, the commons
// open as the main block opens them): the one-file dispatch, the preparation of a recovery, the copy of the
// remaining source files, the accounting interchange step and the clearing of the accounting data, the fixed-asset
// and generic steps on refused files and on imports killed part-way (in a child process, stopped by a double of the
// import's wait window) with the run after them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/engines/TKELMoteurJet.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/tests/InstallationTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELRegistre.h"
#include "foundation/log/EGestion.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "integration/U_ImportationImmo.h"
#include "integration/U_Merav.h"
#include "integration/U_RapportTraitement.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_IntVelta.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "ui/TAttente.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

TEST(EtapeFichierUnique, LeNomEtLExtensionChoisissentLEtape) {
  struct Cas {
    const char* Nom;
    const char* Extension;
    TEtapeFichier Etape;
  };
  const Cas cas[] = {
      {"INTDOS.TXT", ".TXT", TEtapeFichier::TiersINTDOS},
      {"intdos.txt", ".txt", TEtapeFichier::InterfaceGenerique},  // only the exact name is the third parties file
      {"1D1in", "", TEtapeFichier::FichierIN},
      {"1D1IN", "", TEtapeFichier::FichierIN},
      {"1D1im", "", TEtapeFichier::FichierIM},
      {"1D1.in", ".in", TEtapeFichier::Aucune},  // an extension is not the interchange file
      {"n", "", TEtapeFichier::Aucune},
      {"1D1", "", TEtapeFichier::Aucune},
      {"factures.trs", ".trs", TEtapeFichier::FichierTRS},
      {"balance.CSV", ".CSV", TEtapeFichier::InterfaceGenerique},
      {"ecritures.Txt", ".Txt", TEtapeFichier::InterfaceGenerique},
      {"sauvegarde.vrs", ".vrs", TEtapeFichier::Sauvegarde},
      {"archive.zip", ".zip", TEtapeFichier::Aucune},
  };
  for (const Cas& c : cas) EXPECT_EQ(EtapeFichierUnique(c.Nom, c.Extension), c.Etape) << c.Nom;
}

const TAppli Applis = {aCompta, aImmo, aORI};

class MeravEtapesTest : public TEspaceTest {
protected:
  MeravEtapesTest() {
    InstallerCabinetEtDossier([this](const std::string& r) { return Chemin(r); },
                              [this](const std::string& r, const std::string& c) { return Ecrire(r, c); });
    fs::create_directories(Chemin("in"));
    // The run's state lives for the process: each case starts from a fresh one, as a run does.
    EtatTraitement() = TEtatTraitement{};
    TEtatTraitement& e = EtatTraitement();
    e.CodeCabinet = "1";
    e.CodeDossier = "D1";
    e.RepertoireSource = Chemin("in");
    DataModuleBDDCommun().SetModeSilencieux(true);
    DataModuleBDDCommun().InitialiserCommun();
    OuvrirCommun("1", "", Applis);
    Session = std::make_unique<TSessionRapport>(Chemin("rapport.log"));
  }
  ~MeravEtapesTest() override {
    Session.reset();
    try {
      FermerDossierEtCommun(Applis, false);
    } catch (...) {
    }
  }

  // The report's texts after its three header lines, without their time stamps.
  std::vector<std::string> Lignes() const {
    std::ifstream f(Chemin("rapport.log"), std::ios::binary);
    std::vector<std::string> lignes;
    for (std::string l; std::getline(f, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      lignes.push_back(l.size() > 21 ? l.substr(21) : std::string());
    }
    return std::vector<std::string>(lignes.begin() + std::min<size_t>(3, lignes.size()), lignes.end());
  }

  std::string EcrireIN(const std::string& Relatif, const std::vector<std::string>& Enregs) {
    const std::string chemin = Chemin(Relatif);
    TEcrivainIN ecrivain(chemin, false);
    for (const std::string& l : Enregs) ecrivain.EcrireLigne(l);
    ecrivain.Fermer();
    return chemin;
  }
  static std::string Compte(const std::string& Code, const std::string& Nom) {
    TLigneIN ligne(lit4);
    ligne.ValoriserChamp("INP_CPT", Code);
    ligne.ValoriserChamp("INP_NOM", Nom);
    return ligne.ValeurLigne();
  }
  static std::string Valeur(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    const std::vector<std::string> lignes = LignesRequete(Requete, Alias);
    return lignes.empty() ? std::string() : lignes.front();
  }

  std::unique_ptr<TSessionRapport> Session;
};

TEST_F(MeravEtapesTest, RienARecupererNOuvreRien) {
  Ecrire("in/autre.txt", "x");
  EXPECT_FALSE(PreparerRecuperation());
  EXPECT_EQ(Lignes(), std::vector<std::string>{"Récupération impossible, aucun fichier IN ou IM ou Immo.txt trouvé !"});
  EXPECT_FALSE(DossierOuvert());
  EXPECT_FALSE(fs::exists(Chemin("dossiers/1D1")));
}

TEST_F(MeravEtapesTest, UnNouveauDossierRecoitSaLigne) {
  EtatTraitement().CodeDossier = "D2";
  CreerDossierSiAbsent();
  CreerDossierSiAbsent();
  EXPECT_EQ(Lignes(), std::vector<std::string>{"Création du dossier D2 pour le cabinet 1"});
  EXPECT_EQ(Valeur("SELECT DOS_MON_EX0 FROM DOSSIER WHERE CAB_CODE = '1' AND DOS_CODE = 'D2'", "DB_C_COMMUN"), "E");
}

TEST_F(MeravEtapesTest, LaPreparationFaitLeRepertoireDuDossierEtLOuvre) {
  // The dossiers' root of the settings, several levels of which are still missing.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistreGlobale() + "\\Repertoires", "WinLedra", Chemin("racine/a/b"));
  EXPECT_EQ(CheminDossier(), Chemin("racine/a/b/1D1"));
  Ecrire("in/1d1immo.TXT", "");
  EXPECT_TRUE(PreparerRecuperation());
  EXPECT_TRUE(fs::is_directory(Chemin("racine/a/b/1D1")));
  EXPECT_TRUE(DossierOuvert());
  EXPECT_TRUE(Lignes().empty());
}

TEST_F(MeravEtapesTest, SansReglageLesDossiersSontSousLeRepertoireDeLaConfiguration) {
  // A fresh machine has no "WinLedra" value: the dossier never lands at the root of the file system.
  EXPECT_EQ(CheminDossier(), Chemin("dossiers") + "/1D1");
}

TEST_F(MeravEtapesTest, LaCopieNePrendQueLesFichiersDuDossier) {
  for (const char* nom : {"1D1im", "1D1IMMO.txt", "1D1IN.log", "1D1Ix.MDB", "1D1i.ldb", "autre.txt", "1D2in", "1D1in"})
    Ecrire(std::string("in/") + nom, nom);
  fs::create_directories(Chemin("dossiers/1D1"));
  Ecrire("dossiers/1D1/1D1IM", "ancien");  // the same name in another case is overwritten, not doubled
  CopierFichiersDossier();
  std::vector<std::string> copies;
  for (const auto& entree : fs::directory_iterator(Chemin("dossiers/1D1"))) copies.push_back(entree.path().filename());
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, (std::vector<std::string>{"1D1IM", "1D1IMMO.txt", "1D1in"}));
  EXPECT_EQ(Lire(Chemin("dossiers/1D1/1D1IM")), "1D1im");
  const std::vector<std::string> lignes = Lignes();
  ASSERT_EQ(lignes.size(), 4u);
  EXPECT_EQ(lignes[0], "Copie des fichiers du répertoire " + Chemin("in"));
  EXPECT_EQ(lignes[1], "    - Fichier 1D1im dans le répertoire " + Chemin("dossiers") + "/1D1/");
}

TEST_F(MeravEtapesTest, LeIMPorteLesLignesDeLImportateurAuRapport) {
  const std::string fichier = EcrireIN("in/1D1in", {Compte("G401000", "Fournisseurs")});
  ASSERT_TRUE(PreparerRecuperation());
  ASSERT_TRUE(DossierOuvert());
  EtatTraitement().ErreurTraitement = false;
  RecupererFichierIN();
  const std::vector<std::string> lignes = Lignes();
  ASSERT_GE(lignes.size(), 2u);
  EXPECT_EQ(lignes[0], "Récupération du IN (fichier " + fichier + ")");
  // Even a clean import leaves its summary, which the step carries with the error prefix.
  ASSERT_EQ(lignes.size() - 1, EtatTraitement().Erreurs.Lignes().size());
  for (size_t i = 1; i < lignes.size(); ++i) EXPECT_EQ(lignes[i], "* ERREUR    - " + EtatTraitement().Erreurs.Lignes()[i - 1]);
  EXPECT_NE(std::find(lignes.begin(), lignes.end(), "* ERREUR    - Compte rendu d'importation"), lignes.end());
  EXPECT_TRUE(EtatTraitement().ErreurTraitement);
  EXPECT_FALSE(EtatTraitement().EchecTraitement);
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM COMPTE WHERE CPT_LIB = 'Fournisseurs'"), "1");
}

// The fixed-asset and third parties importers keep their failed lines in their own list, and the recipients
// import adds its refusals to the shared one: each step writes its own with the error prefix, once.
TEST_F(MeravEtapesTest, LesLignesEnEchecDesAutresFichiersVontAuRapport) {
  const std::string im = Ecrire("in/1D1im", "1X1" + std::string(97, ' ') + "\r\n");
  const std::string tiers = Ecrire("in/INTDOS.txt", "1;D1;Sans compte\r\n");
  const std::string destinataires = Ecrire("in/INTDEST.txt", "DG1;Direction;;;;;;;;DGI\r\n");
  ASSERT_TRUE(PreparerRecuperation());
  RecupererFichierIM();
  RecupererTiersINTDOS();
  RecupererDestinataires();
  const std::vector<std::string> lignes = Lignes();
  // Each step ends with its counts.
  ASSERT_EQ(lignes.size(), 10u) << ::testing::PrintToString(lignes);
  EXPECT_EQ(lignes[0], "Récupération du IM (fichier " + im + ").");
  EXPECT_EQ(lignes[1].rfind("* ERREUR    - ligne 1: ", 0), 0u) << lignes[1];
  // A fixed-asset file with a refused line is not imported: its refusal ends the step, the run did not do its job.
  EXPECT_EQ(lignes[2], "* ERREUR    - " + TImportationImmoVelta::MessageRefus(1));
  EXPECT_EQ(lignes[3], "Récupération des informations Tiers (fichier " + tiers + ").");
  EXPECT_EQ(lignes[4], "* ERREUR    - ligne 1: Il n'y a pas de N° de compte renseigné pour : 1D1 Sans compte");
  EXPECT_EQ(lignes[5], "Compte rendu : 1 ligne(s) lue(s).");
  EXPECT_EQ(lignes[6], "Tiers : 0 ajouté(s), 0 complété(s).");
  EXPECT_EQ(lignes[7], "Récupération des informations des destinataires (fichier " + destinataires + ").");
  EXPECT_EQ(lignes[8], "* ERREUR    - Destinataire \"DG1\" de type \"DGI\" ignoré");
  EXPECT_EQ(lignes[9], "Compte rendu : 1 ligne(s) lue(s) ; 0 destinataire(s) ajouté(s).");
  EXPECT_TRUE(EtatTraitement().ErreurTraitement);
  EXPECT_TRUE(EtatTraitement().EchecTraitement);
}

// The fixed-asset file replaces the register: the step says what the dossier held and holds now, so that a file
// cut after its parameters shows by the assets it removed; a run killed in the import leaves the register as it
// was, and the next run on the dossier says that the import was interrupted.
class MeravEtapesIMTest : public MeravEtapesTest {
protected:
  static std::string Actif(const std::string& Numero, const std::string& Compte) {
    std::string l(574, ' ');
    const auto mettre = [&l](size_t Position, const std::string& Valeur) { l.replace(Position - 1, Valeur.size(), Valeur); };
    mettre(1, "1");
    mettre(2, Numero);
    mettre(8, Compte);
    mettre(20, "MAT ");
    mettre(24, "BOUL");
    for (const auto& [position, valeur] : std::vector<std::pair<size_t, std::string>>{
             {80, "20240101"}, {88, "20240101"}, {96, "000001000,00"}, {109, "0"}, {125, "L"}, {126, "1000"},
             {139, "05"}, {141, "20"}, {145, "0"}, {171, "L"}, {172, "0"}, {185, "05"}, {187, "20"}, {191, "0"},
             {225, "0"}, {274, "E"}})
      mettre(position, valeur);
    for (int g = 0; g < 5; ++g) mettre(275 + 44 * g, "00000000");
    return l;
  }
  // The sample's shape: the dossier record, the parameters, labels, assets.
  std::vector<std::string> Fichier(int Actifs) const {
    TLigneIN dossier(lit6);
    dossier.ValoriserChamp("IND_NUM", "D1");
    dossier.ValoriserChamp("IND_DOS_CODE", "D1");
    dossier.ValoriserChamp("IND_CAB", "1");
    dossier.ValoriserChamp("IND_DEX", DebutExercice());
    dossier.ValoriserChamp("IND_FEX", FinExercice());
    std::vector<std::string> l = {dossier.ValeurLigne(), "2OD    681110      681120               675100      675200",
                                  "50MAT Matériel", "51BOULFournil"};
    for (int i = 0; i < Actifs; ++i) l.push_back(Actif(Format("A%05d", i), i < 2 ? "215400" : Format("2%05d", i)));
    return l;
  }
  std::string Immo(const std::string& Requete) { return Valeur(Requete, "DB_D_IMMO"); }
};

TEST_F(MeravEtapesIMTest, LeCompteRenduDitCeQuiEstRemplace) {
  const std::string fichier = EcrireIN("in/1D1im", Fichier(3));
  ASSERT_TRUE(PreparerRecuperation());
  RecupererFichierIM();
  ASSERT_EQ(Immo("SELECT COUNT(*) FROM IMMOBILISATIONS"), "3");
  // Cut after its first two lines: imported (nothing in it is refused), and the report says what went.
  std::vector<std::string> coupe = Fichier(0);
  coupe.resize(2);
  EcrireIN("in/1D1im", coupe);
  RecupererFichierIM();
  const std::vector<std::string> lignes = Lignes();
  ASSERT_EQ(lignes.size(), 5u) << ::testing::PrintToString(lignes);
  EXPECT_EQ(lignes[0], "Récupération du IM (fichier " + fichier + ").");
  EXPECT_EQ(lignes[1], "Compte rendu : 7 ligne(s) lue(s) ; les immobilisations du dossier sont remplacées par celles du "
                       "fichier : 3 immobilisation(s) (0 avant), 0 cession(s) (0 avant), 2 regroupement(s) (0 avant), 2 "
                       "section(s) (0 avant), 0 année(s) de plans manuels (0 avant), paramètres remplacés ; 6 compte(s) "
                       "et 0 journal(aux) créé(s).");
  EXPECT_EQ(lignes[3], "Compte rendu : 2 ligne(s) lue(s) ; les immobilisations du dossier sont remplacées par celles du "
                       "fichier : 0 immobilisation(s) (3 avant), 0 cession(s) (0 avant), 1 regroupement(s) (2 avant), 1 "
                       "section(s) (2 avant), 0 année(s) de plans manuels (0 avant), paramètres remplacés ; 0 compte(s) "
                       "et 0 journal(aux) créé(s).");
  EXPECT_EQ(lignes[4], "AVERTISSEMENT - Le fichier ne contient aucune immobilisation : les 3 immobilisation(s) du dossier "
                       "sont supprimées.");
  EXPECT_FALSE(EtatTraitement().EchecTraitement);
  EXPECT_FALSE(fs::exists(Chemin("dossiers/1D1/.~kelimport-immo-en-cours")));
}

// The import's wait window stops the process once the records have begun (a double of the window, which a run
// with windows has): the child process is killed part-way, as by a user or the system, with no timing.
class TFormeAttenteFatale : public IFormAttente {
public:
  TFormeAttenteFatale(TAttente& Proprietaire, int32_t Fatale) : FProprietaire(Proprietaire), FFatale(Fatale) {}
  void AppliquerTitre(const std::string& Titre) override { FTitre = Titre; }
  // The progress of the importer's line loop ("Ligne n°%d à %d" under its title; its pass before the lines has a
  // title of its own, the conversion's progress is "Ligne N° %d").
  void AppliquerTexte(const std::string& Texte) override {
    int ligne = 0;
    if (FTitre == "Interface en cours..." && std::sscanf(Texte.c_str(), "Ligne n°%d", &ligne) == 1 && ligne >= FFatale)
      ::_exit(9);
  }
  void AppliquerPosition(int) override {}
  void AppliquerValeurMax(int) override {}
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override { FErreur = FProprietaire.LancerTraitement(&FProprietaire); }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FProprietaire;
  const int32_t FFatale;  // the line of the file at which the process ends
  std::string FTitre;
  bool FErreur = false;
};

// Runs Etape as a run of its own does, in a child process whose import stops the process once its progress reaches
// line Fatale; its exit code. The dossier and the commons are closed around it, so that the child opens its own
// connections as a run does, and opened again after it, as the next run opens them.
template <class F>
int ExecuterTue(F&& Etape, int32_t Fatale) {
  FermerDossierEtCommun(Applis, false);
  std::cout.flush();
  const pid_t pid = ::fork();
  if (pid == 0) {
    TAttente::DefinirFabrique([Fatale](TAttente& A) { return std::make_unique<TFormeAttenteFatale>(A, Fatale); });
    OuvrirCommun("1", "", Applis);
    if (PreparerRecuperation()) Etape();
    ::_exit(0);
  }
  int etat = 0;
  const bool attendu = pid > 0 && ::waitpid(pid, &etat, 0) == pid;
  OuvrirCommun("1", "", Applis);
  PreparerRecuperation();
  if (!attendu) return -1;
  return WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
}

TEST_F(MeravEtapesIMTest, UnImportTueLaisseLeRegistreEtLeTraitementSuivantLeDit) {
  EcrireIN("in/1D1im", Fichier(2));
  ASSERT_TRUE(PreparerRecuperation());
  RecupererFichierIM();
  ASSERT_EQ(Immo("SELECT COUNT(*) FROM IMMOBILISATIONS"), "2");
  const std::string avant = Valeur("SELECT COUNT(*) FROM COMPTE");
  const std::string fichier = EcrireIN("in/1D1im", Fichier(400));
  const size_t debut = Lignes().size();
  // The next run's preparation (ExecuterTue) reports the record the killed one left.
  ASSERT_EQ(ExecuterTue([] { RecupererFichierIM(); }, 200), 9) << "l'import n'a pas été arrêté";
  ASSERT_TRUE(DossierOuvert());
  EXPECT_EQ(Immo("SELECT COUNT(*) FROM IMMOBILISATIONS"), "2");
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM COMPTE"), avant);
  const std::vector<std::string> lignes = Lignes();
  ASSERT_GT(lignes.size(), debut);
  ASSERT_FALSE(lignes.empty());
  EXPECT_EQ(lignes.back().rfind("AVERTISSEMENT - L'import des immobilisations du fichier \"" + fichier + "\" commencé le ",
                                0),
            0u)
      << lignes.back();
  EXPECT_NE(lignes.back().find(" a été interrompu : il n'a rien laissé dans le dossier, dont les immobilisations restent "
                               "telles qu'avant lui."),
            std::string::npos)
      << lignes.back();
  EXPECT_FALSE(fs::exists(Chemin("dossiers/1D1/.~kelimport-immo-en-cours")));
}

// A balance of the previous accountant through a generic interface: imported whole or not at all. Random bytes
// after its heading, a cut last line or a line the import refuses leave no account, archived balance or balance
// row, and the run did not do its job.
TEST_F(MeravEtapesTest, UneBalanceGeneriqueRefuseeNeLaisseRien) {
  Ecrire("in/1d1in", "");
  ASSERT_TRUE(PreparerRecuperation());
  int a = 0, m = 0, j = 0;
  DecodeDate(DebutExercice(), a, m, j);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO INTERFACE (INT_CODE, INT_LIB, IB_CODE, IE_CODE, INT_TYPE_SEP, "
                                     "INT_FORMAT_WIN) VALUES ('BAL', 'Balance', 1, 0, 'P', True)");
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO INTERFACE_BALANCE (IB_CODE, IB_ENTETE, IB_CPT_POS, IB_INT_POS, "
                                            "IB_DEB_N_POS, IB_CRE_N_POS, IB_DATE_IMPORT) VALUES (1, 1, 1, 2, 3, 4, "
                                            "DateSerial(%d, 12, 31))",
                                            a - 1));
  const std::string entete = "Compte;Intitule;Debit;Credit\r\n";
  const std::string lignes = "101000;Capital;0,00;1500,00\r\n512000;Banque;1000,00;0,00\r\n411000;Clients;500,00;0,00\r\n";
  std::string octets;
  uint32_t graine = 7;
  for (int i = 0; i < 3000; ++i) {
    graine = graine * 1103515245u + 12345u;
    octets += static_cast<char>((graine >> 16) & 0xFF);
  }
  const auto etat = [&] {
    return Valeur("SELECT COUNT(*) FROM COMPTE") + "|" + Valeur("SELECT COUNT(*) FROM ARCHIVAGE") + "|" +
           Valeur("SELECT COUNT(*) FROM BALANCE");
  };
  const std::string avant = etat();
  struct TCas {
    const char* Nom;
    std::string Contenu;
    std::string Ligne;  // a report line the refusal gives
  };
  const TCas cas[] = {
      {"octets aléatoires", entete + octets, ""},
      {"dernière ligne coupée", entete + lignes.substr(0, lignes.size() - 12), std::string("* ERREUR    - Ligne N°3   ") +
                                                                               "La ligne est incomplète : le fichier "
                                                                               "semble coupé dans sa dernière ligne, "
                                                                               "elle n'est pas reprise."},
      {"compte aux caractères refusés par l'import", entete + lignes + "60É100;Achats;0,00;0,00\r\n",
       "* ERREUR    - La balance n'est pas importée : l'import en a refusé des lignes, rien n'en est gardé dans le "
       "dossier."},
  };
  TEtatTraitement& e = EtatTraitement();
  e.ExtensionFichier = ".csv";
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    e.FichierATraiter = Ecrire("in/balance.csv", c.Contenu);
    e.ErreurTraitement = e.EchecTraitement = false;
    e.Erreurs.Vider();
    RecupererInterfaceGenerique();
    EXPECT_TRUE(e.EchecTraitement);
    EXPECT_EQ(etat(), avant);
    const std::vector<std::string> rapport = Lignes();
    if (!c.Ligne.empty())
      EXPECT_EQ(std::count(rapport.begin(), rapport.end(), c.Ligne), 1) << ::testing::PrintToString(rapport);
  }
  // The whole balance is taken.
  e.FichierATraiter = Ecrire("in/balance.csv", entete + lignes);
  e.ErreurTraitement = e.EchecTraitement = false;
  e.Erreurs.Vider();
  RecupererInterfaceGenerique();
  EXPECT_FALSE(e.EchecTraitement) << ::testing::PrintToString(Lignes());
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ARCHIVAGE"), "3");

  // A store that cannot undo (no transaction to offer, as the remote service): the report says what stays.
  auto* jet = dynamic_cast<TKELMoteurJet*>(DataModuleBDDCompta().DatabaseD_COMPTA().Moteur());
  ASSERT_NE(jet, nullptr);
  jet->SetConserverConnexion(false);
  e.FichierATraiter = Ecrire("in/balance.csv", entete + "60É100;Achats;0,00;0,00\r\n");
  e.ErreurTraitement = e.EchecTraitement = false;
  e.Erreurs.Vider();
  RecupererInterfaceGenerique();
  jet->SetConserverConnexion(true);
  EXPECT_TRUE(e.EchecTraitement);
  const std::vector<std::string> rapport = Lignes();
  EXPECT_NE(std::find(rapport.begin(), rapport.end(),
                      "* ERREUR    - La balance n'est pas importée en entier : l'import en a refusé des lignes ; la base "
                      "de ce dossier ne permettant pas d'annuler l'import, les autres lignes sont dans le dossier."),
            rapport.end())
      << ::testing::PrintToString(rapport);
}

// A generic entries file whose import is killed part-way: the whole entries stored stay; the next run on the file
// says what they are, removes them and imports the file whole, so that none is there twice. When the file changed
// since, its entries cannot be told apart: the file is not imported.
TEST_F(MeravEtapesTest, UneInterfaceGeneriqueTueeNEstPasImporteeEnDouble) {
  Ecrire("in/1d1in", "");
  ASSERT_TRUE(PreparerRecuperation());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO INTERFACE (INT_CODE, INT_LIB, IB_CODE, IE_CODE, INT_TYPE_SEP) VALUES "
                                     "('ECR', 'Ecritures', 0, 1, 'P')");
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      "INSERT INTO INTERFACE_ECRITURE (IE_CODE, IE_JNL_POS, IE_ANNEE_POS, IE_FORMAT_DATE, IE_PIECE_POS, "
                      "IE_CPT_POS, IE_INT_POS, IE_DEB_POS, IE_CRE_POS, IE_TRI, IE_RUPTURE_PIECE, IE_RUPTURE_SOLD_ZERO) "
                      "VALUES (1, 1, 2, 'JJ/MM/AAAA', 3, 4, 5, 6, 7, True, True, True)");
  int a = 0, m = 0, j = 0;
  DecodeDate(DebutExercice(), a, m, j);
  const std::string date = Format("%.2d/%.2d/%d", j, m, a);
  std::string contenu;
  for (int i = 1; i <= 1000; ++i)
    contenu += Format("VT;%s;P%04d;411000;Vente;12,00;0\r\nVT;%s;P%04d;706000;Vente;0;12,00\r\n", date, i, date, i);
  TEtatTraitement& e = EtatTraitement();
  const auto nouveauTraitement = [&e] {
    // The end of the run before.
    TerminerEtapesRecuperation();
    e.ErreurTraitement = e.EchecTraitement = false;
    e.Erreurs.Vider();
    e.ImportInterrompuDuFichier = {};
  };
  e.TypeMethode = "F";
  e.ExtensionFichier = ".csv";
  e.FichierATraiter = Ecrire("in/ventes.csv", contenu);
  // One entry of the dossier before, which stays.
  e.FichierATraiter = Ecrire("in/avant.csv", Format("VT;%s;P0000;411000;Avant;5,00;0\r\nVT;%s;P0000;706000;Avant;0;5,00\r\n", date, date));
  RecupererInterfaceGenerique();
  ASSERT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), "1");
  e.FichierATraiter = Chemin("in/ventes.csv");

  const auto tuer = [&] {
    nouveauTraitement();
    EXPECT_EQ(ExecuterTue([] { RecupererInterfaceGenerique(); }, 1500), 9) << ::testing::PrintToString(Lignes());
    return std::stoi(Valeur("SELECT COUNT(*) FROM ECRITURE")) - 1;
  };
  const int laissees = tuer();
  ASSERT_GT(laissees, 0);
  ASSERT_LT(laissees, 1000);
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::to_string(2 * (laissees + 1)));

  // A run on the file that stops before importing it (no interface any more) leaves the entries told for the next.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE INTERFACE SET INT_CODE = 'ECR', IE_CODE = 0");
  nouveauTraitement();
  SignalerImportInterrompu();
  RecupererInterfaceGenerique();
  EXPECT_TRUE(e.EchecTraitement);
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), std::to_string(laissees + 1));
  EXPECT_EQ(Valeur("SELECT SR_ECRITURES FROM SUIVI_RECUPERATION WHERE SR_ETAPE = 'IMPORT'"), std::to_string(laissees));
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE INTERFACE SET IE_CODE = 1");

  // The next run on the same file.
  nouveauTraitement();
  size_t debutRapport = Lignes().size();
  SignalerImportInterrompu();
  RecupererInterfaceGenerique();
  std::vector<std::string> lignes = Lignes();
  lignes.erase(lignes.begin(), lignes.begin() + static_cast<std::ptrdiff_t>(debutRapport));
  // After the step's line, what the dossier holds of the interrupted import, counted there.
  ASSERT_GE(lignes.size(), 2u);
  const std::string debut = "AVERTISSEMENT - L'import du fichier \"" + e.FichierATraiter + "\" commencé le ";
  EXPECT_EQ(lignes[1].rfind(debut, 0), 0u) << lignes[1];
  EXPECT_NE(lignes[1].find(Format(" a été interrompu : il a laissé %d écriture(s) (%d lignes d'écritures) dans le "
                                  "dossier \"D1\". Ce traitement importe à nouveau ce fichier : ces écritures en sont d'abord "
                                  "supprimées.",
                                  laissees, 2 * laissees)),
            std::string::npos)
      << lignes[1];
  EXPECT_NE(std::find(lignes.begin(), lignes.end(),
                      Format("Suppression des %d écriture(s) laissées par l'import interrompu du fichier, qui est importé "
                             "à nouveau en entier.",
                             laissees)),
            lignes.end())
      << ::testing::PrintToString(lignes);
  EXPECT_FALSE(e.EchecTraitement) << ::testing::PrintToString(lignes);
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), "1001");
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM LIGNE_ECRITURE"), "2002");
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE WHERE ECR_CODE IN (SELECT ECR_CODE FROM LIGNE_ECRITURE WHERE "
                   "LE_LIB = 'Avant')"),
            "1");
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM SUIVI_RECUPERATION WHERE SR_ETAPE = 'IMPORT'"), "0");

  // Killed again, then the file changed before the next run: nothing removed, nothing imported.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM LIGNE_ECRITURE WHERE LE_LIB = 'Vente'");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM ECRITURE WHERE ECR_CODE NOT IN (SELECT ECR_CODE FROM LIGNE_ECRITURE)");
  const int encore = tuer();
  ASSERT_GT(encore, 0);
  Ecrire("in/ventes.csv", contenu + Format("VT;%s;P9999;411000;Vente;1,00;0\r\nVT;%s;P9999;706000;Vente;0;1,00\r\n", date, date));
  nouveauTraitement();
  debutRapport = Lignes().size();
  SignalerImportInterrompu();
  RecupererInterfaceGenerique();
  lignes = Lignes();
  lignes.erase(lignes.begin(), lignes.begin() + static_cast<std::ptrdiff_t>(debutRapport));
  EXPECT_NE(std::find(lignes.begin(), lignes.end(),
                      "* ERREUR    - Le fichier n'est pas importé : le fichier ou les écritures du dossier ont changé "
                      "depuis l'import interrompu de ce fichier, dont les écritures ne peuvent plus être distinguées "
                      "des autres ; elles y seraient en double. Pour l'importer, effacez d'abord les données "
                      "comptables du dossier (récupération du répertoire avec /RAZCOMPTA=O) ou restaurez une "
                      "sauvegarde du dossier faite avant l'import interrompu."),
            lignes.end())
      << ::testing::PrintToString(lignes);
  EXPECT_TRUE(e.EchecTraitement);
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), std::to_string(encore + 1));
}

// The record an IM import killed on a store without transactions leaves: the next run says that the register is
// replaced in part only.
TEST_F(MeravEtapesIMTest, UnImportTueSansTransactionLeDit) {
  fs::create_directories(Chemin("dossiers/1D1"));
  Ecrire("dossiers/1D1/.~kelimport-immo-en-cours", "Fichier=/in/1D1im\nDebut=02/01/2025 10:00:00\nAnnulable=0\n"
                                                  "Ecritures=0000000000;Lignes=0000000000;Ligne=0000000000\n");
  SignalerImportInterrompu();
  EXPECT_EQ(Lignes(), std::vector<std::string>{
                          "AVERTISSEMENT - L'import des immobilisations du fichier \"/in/1D1im\" commencé le "
                          "02/01/2025 10:00:00 a été interrompu : la base de ce dossier ne permettant pas de l'annuler, "
                          "les immobilisations du dossier n'en sont remplacées qu'en partie ; importez à nouveau ce "
                          "fichier."});
  EXPECT_FALSE(fs::exists(Chemin("dossiers/1D1/.~kelimport-immo-en-cours")));
}

// The record of an IM import a run was killed making, before it wrote the file's name: no line naming no file.
TEST_F(MeravEtapesIMTest, UnSuiviSansEnteteNeDitRien) {
  fs::create_directories(Chemin("dossiers/1D1"));
  Ecrire("dossiers/1D1/.~kelimport-immo-en-cours", "");
  SignalerImportInterrompu();
  EXPECT_EQ(Lignes(), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(Chemin("dossiers/1D1/.~kelimport-immo-en-cours")));
}

TEST_F(MeravEtapesTest, LaRemiseAZeroGardeLesComptes40Et41) {
  EcrireIN("in/1D1in", {Compte("G401000", "Fournisseurs"), Compte("G40", "Quarante"), Compte("G41", "Quarante et un")});
  ASSERT_TRUE(PreparerRecuperation());
  RecupererFichierIN();
  ASSERT_EQ(Valeur("SELECT COUNT(*) FROM COMPTE WHERE CPT_LIB = 'Fournisseurs'"), "1");
  FermerDossierGeneral(Applis, false);
  // A D_COMPTA.mdb of the source folder replaces the dossier's file, whatever the letter case of either name.
  fs::copy_file(Chemin("dossiers/1D1/D_COMPTA.MDB"), Chemin("in/D_COMPTA.mdb"));
  TEtatTraitement& e = EtatTraitement();
  e.RazCompta = true;
  e.Erreurs.Vider();
  ViderDonneesDossier();
  ASSERT_TRUE(DossierOuvert());
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM COMPTE"), "2");
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE IN ('40', '41')"), "2");
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), "0");
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM BALANCE"), "0");
  EXPECT_FALSE(fs::exists(Chemin("dossiers/1D1/D_Compta.mdb")));
  const std::vector<std::string> lignes = Lignes();
  EXPECT_NE(std::find(lignes.begin(), lignes.end(),
                      "Copie du D_Compta.mdb du répertoire " + Chemin("in") + " dans le répertoire " +
                          Chemin("dossiers") + "/1D1."),
            lignes.end());
}

// A generic file imported whole by a run stopped before its end (its note in the dossier's base stays): the next run
// of that file does not import it again, and says so; once a run has ended, the file is imported again.
TEST_F(MeravEtapesTest, UneInterfaceGeneriqueImporteeParUnTraitementTueNEstPasImporteeDeuxFois) {
  Ecrire("in/1d1in", "");
  ASSERT_TRUE(PreparerRecuperation());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO INTERFACE (INT_CODE, INT_LIB, IB_CODE, IE_CODE, INT_TYPE_SEP) VALUES "
                                     "('ECR', 'Ecritures', 0, 1, 'P')");
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      "INSERT INTO INTERFACE_ECRITURE (IE_CODE, IE_JNL_POS, IE_ANNEE_POS, IE_FORMAT_DATE, IE_PIECE_POS, "
                      "IE_CPT_POS, IE_INT_POS, IE_DEB_POS, IE_CRE_POS, IE_TRI) VALUES (1, 1, 2, 'JJ/MM/AAAA', 3, 4, 5, 6, "
                      "7, True)");
  int a = 0, m = 0, j = 0;
  DecodeDate(DebutExercice(), a, m, j);
  const std::string date = Format("%.2d/%.2d/%d", j, m, a);
  TEtatTraitement& e = EtatTraitement();
  e.TypeMethode = "F";
  e.ExtensionFichier = ".csv";
  e.FichierATraiter = Ecrire("in/ecritures.csv", "AC;" + date + ";F1;601000;Achat;100,50;0\r\nAC;" + date +
                                                     ";F1;401000;Achat;0;100,50\r\n");
  const auto executer = [&] {
    e.ErreurTraitement = e.EchecTraitement = false;
    e.Erreurs.Vider();
    RecupererInterfaceGenerique();
    EXPECT_FALSE(e.EchecTraitement) << ::testing::PrintToString(Lignes());
  };
  executer();
  ASSERT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), "1");
  // Stopped there: the next run.
  const size_t debut = Lignes().size();
  executer();
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), "1");
  const std::vector<std::string> lignes = Lignes();
  ASSERT_GT(lignes.size(), debut);
  EXPECT_NE(lignes.back().find("a été interrompu après avoir importé en entier le fichier \"" + e.FichierATraiter +
                               "\" dans le dossier \"D1\" : ce fichier n'est pas importé à nouveau"),
            std::string::npos)
      << lignes.back();
  // That run ended: a run after it imports the file again.
  TerminerEtapesRecuperation();
  executer();
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), "2");
  TerminerEtapesRecuperation();
}

// Without an operator the generic interface window does its work on its defaults: the import question
// answered Yes, nothing erased, the conversion errors reported and the import going on without their lines.
TEST_F(MeravEtapesTest, UneInterfaceGeneriqueSansOperateurImporteSurSesDefauts) {
  Ecrire("in/1d1in", "");
  ASSERT_TRUE(PreparerRecuperation());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO INTERFACE (INT_CODE, INT_LIB, IB_CODE, IE_CODE, INT_TYPE_SEP) VALUES "
                                     "('ECR', 'Ecritures', 0, 1, 'P')");
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      "INSERT INTO INTERFACE_ECRITURE (IE_CODE, IE_JNL_POS, IE_ANNEE_POS, IE_FORMAT_DATE, IE_PIECE_POS, "
                      "IE_CPT_POS, IE_INT_POS, IE_DEB_POS, IE_CRE_POS, IE_TRI) VALUES (1, 1, 2, 'JJ/MM/AAAA', 3, 4, 5, 6, "
                      "7, True)");
  int a = 0, m = 0, j = 0;
  DecodeDate(DebutExercice(), a, m, j);
  const std::string date = Format("%.2d/%.2d/%d", j, m, a);
  TEtatTraitement& e = EtatTraitement();
  e.ExtensionFichier = ".csv";
  const auto executer = [&] {
    e.FichierATraiter = Ecrire("in/ecritures.csv", "AC;" + date + ";F1;601000;Achat;100,50;0\r\n" + "AC;" + date +
                                                       ";F1;401000;Achat;0;100,50\r\n" + "AC;" + date +
                                                       ";F2;601000;Autre;1x;0\r\n");
    e.ErreurTraitement = e.EchecTraitement = false;
    e.Erreurs.Vider();
    RecupererInterfaceGenerique();
    // The run's end.
    TerminerEtapesRecuperation();
  };
  executer();
  const std::vector<std::string> lignes = Lignes();
  ASSERT_GE(lignes.size(), 7u) << ::testing::PrintToString(lignes);
  EXPECT_EQ(lignes[0], "Récupération du .csv (fichier " + e.FichierATraiter + ").");
  // The question's lines (its lone CR line breaks kept), then the answer taken.
  EXPECT_EQ(std::vector<std::string>(lignes.begin() + 1, lignes.begin() + 5),
            (std::vector<std::string>{"ATTENTION, avant cette opération", "Il est conseillé de sauvegarder le dossier ! ",
                                      "Etes-vous sûr de vouloir continuer ?", "Réponse sans opérateur : Oui"}));
  EXPECT_EQ(lignes[5], "Effacement des données : \"Ne pas effacer\" (exercice en cours), \"Ne pas effacer\" (exercices "
                       "antérieurs)");
  EXPECT_NE(std::find(lignes.begin(), lignes.end(), "* ERREUR    - Lignes suivantes ignorées à cause des erreurs rencontrées :"),
            lignes.end());
  EXPECT_TRUE(e.ErreurTraitement);  // a refused line
  EXPECT_FALSE(e.EchecTraitement);
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), "1");
  // A second file into the dossier that holds the first one's entry: added beside it.
  executer();
  EXPECT_FALSE(e.EchecTraitement);
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), "2");

  // A definitive edition on the exercise: the erase window's warning is answered No, nothing is converted.
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE PARAMETRE_COMPTA SET PAR_ED_DEF = DateSerial(%d, %d, %d)", a, m, j));
  DataModuleBDDCompta().MAJParametres();
  executer();
  EXPECT_TRUE(e.EchecTraitement);
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), "2");
  const std::vector<std::string> apres = Lignes();
  EXPECT_NE(std::find(apres.begin(), apres.end(),
                      std::string("AVERTISSEMENT - ") + "Attention une date d'édition définitive est présente sur "
                      "l'exercice sélectionné. Désirez-vous tout de même poursuivre le traitement ? "),
            apres.end());
}

// The entries of a generic file that do not balance: the report names each by the line of the user's file where
// it starts (not the line of the file converted from it, where each entry opens with a line of its own) and its
// balancing amount in the money format.
TEST_F(MeravEtapesTest, UneEcritureGeneriqueReequilibreeNommeeParSaLigne) {
  Ecrire("in/1d1in", "");
  ASSERT_TRUE(PreparerRecuperation());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO INTERFACE (INT_CODE, INT_LIB, IB_CODE, IE_CODE, INT_TYPE_SEP) VALUES "
                                     "('ECR', 'Ecritures', 0, 1, 'P')");
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      "INSERT INTO INTERFACE_ECRITURE (IE_CODE, IE_JNL_POS, IE_ANNEE_POS, IE_FORMAT_DATE, IE_PIECE_POS, "
                      "IE_CPT_POS, IE_INT_POS, IE_DEB_POS, IE_CRE_POS, IE_TRI, IE_RUPTURE_PIECE) VALUES (1, 1, 2, "
                      "'JJ/MM/AAAA', 3, 4, 5, 6, 7, False, False)");
  int a = 0, m = 0, j = 0;
  DecodeDate(DebutExercice(), a, m, j);
  const std::string date = Format("%.2d/%.2d/%d", j, m, a);
  TEtatTraitement& e = EtatTraitement();
  e.ExtensionFichier = ".csv";
  e.FichierATraiter = Ecrire("in/ecritures.csv", "AC;" + date + ";F1;601000;Achat;1000,00;0\r\nAC;" + date +
                                                     ";F1;401000;Achat;0;0\r\nBQ;" + date +
                                                     ";F2;627000;Autre;721,90;0\r\nBQ;" + date + ";F2;512000;Autre;0;0\r\n");
  RecupererInterfaceGenerique();
  const std::vector<std::string> lignes = Lignes();
  const std::string periode = Format("%02d/%04d", m, a);
  for (const std::string& attendu :
       {"* ERREUR    -     - écriture du journal AC de " + periode + " (ligne 1) : 1 000,00 au crédit du compte 471",
        "* ERREUR    -     - écriture du journal BQ de " + periode + " (ligne 3) : 721,90 au crédit du compte 471"})
    EXPECT_NE(std::find(lignes.begin(), lignes.end(), attendu), lignes.end()) << attendu << "\n"
                                                                              << ::testing::PrintToString(lignes);
}

// The account-control print after the import becomes report lines: the accounts outside the dossier's
// reference chart.
TEST_F(MeravEtapesTest, LeControleDesComptesApresUneInterfaceGeneriqueVaAuRapport) {
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET PR_CODE = 'BIC' WHERE CAB_CODE = '1' AND DOS_CODE = 'D1'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO RACINE_REFERENCE (RR_CODE, PR_CODE, RR_RAC) VALUES ('R1', 'BIC', '4')");
  Ecrire("in/1d1in", "");
  ASSERT_TRUE(PreparerRecuperation());
  DataModuleBDDCommun().ChargerKbmMemTableRACINE_REFERENCE();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO INTERFACE (INT_CODE, INT_LIB, IB_CODE, IE_CODE, INT_TYPE_SEP) VALUES "
                                     "('ECR', 'Ecritures', 0, 1, 'P')");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO INTERFACE_ECRITURE (IE_CODE, IE_JNL_POS, IE_ANNEE_POS, IE_FORMAT_DATE, "
                                     "IE_CPT_POS, IE_INT_POS, IE_DEB_POS, IE_CRE_POS) VALUES (1, 1, 2, 'JJ/MM/AAAA', 3, "
                                     "4, 5, 6)");
  int a = 0, m = 0, j = 0;
  DecodeDate(DebutExercice(), a, m, j);
  const std::string date = Format("%.2d/%.2d/%d", j, m, a);
  TEtatTraitement& e = EtatTraitement();
  e.ExtensionFichier = ".txt";
  e.FichierATraiter = Ecrire("in/ecritures.txt", "AC;" + date + ";601000;Achat;10;0\r\nAC;" + date +
                                                     ";401000;Achat;0;10\r\n");
  RecupererInterfaceGenerique();
  const std::vector<std::string> lignes = Lignes();
  const auto titre = std::find_if(lignes.begin(), lignes.end(),
                                  [](const std::string& l) { return l.rfind("Contrôles des comptes (", 0) == 0; });
  ASSERT_NE(titre, lignes.end()) << ::testing::PrintToString(lignes);
  ASSERT_NE(titre + 1, lignes.end());
  EXPECT_EQ((titre + 1)->rfind("AVERTISSEMENT - 601000 ", 0), 0u) << *(titre + 1);
  EXPECT_FALSE(e.EchecTraitement);
}

// The interface's own payment texts translate the payment column into the modes stored on the lines; with an
// interface without a list, whatever the interface run before it had, the lines take the import's default.
TEST_F(MeravEtapesTest, LesReglementsDUneInterfaceGeneriqueSuiventSaListe) {
  Ecrire("in/1d1in", "");
  ASSERT_TRUE(PreparerRecuperation());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO INTERFACE (INT_CODE, INT_LIB, IB_CODE, IE_CODE, INT_TYPE_SEP) VALUES "
                                     "('ECR', 'Ecritures', 0, 1, 'P')");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO INTERFACE_ECRITURE (IE_CODE, IE_JNL_POS, IE_ANNEE_POS, IE_FORMAT_DATE, "
                                     "IE_CPT_POS, IE_INT_POS, IE_DEB_POS, IE_CRE_POS, IE_RGLT_POS, IE_RGLT_TYPES) VALUES "
                                     "(1, 1, 2, 'JJ/MM/AAAA', 3, 4, 5, 6, 7, 'VIR;CHQ')");
  int a = 0, m = 0, j = 0;
  DecodeDate(DebutExercice(), a, m, j);
  const std::string date = Format("%.2d/%.2d/%d", j, m, a);
  TEtatTraitement& e = EtatTraitement();
  e.ExtensionFichier = ".txt";
  const auto executer = [&] {
    e.FichierATraiter = Ecrire("in/ecritures.txt", "AC;" + date + ";601000;Achat;10;0;chq\r\nAC;" + date +
                                                       ";401000;Achat;0;10;VIR\r\n");
    RecupererInterfaceGenerique();
    TerminerEtapesRecuperation();
    EXPECT_FALSE(e.EchecTraitement);
  };
  executer();
  EXPECT_EQ(Valeur("SELECT LE_REGL FROM LIGNE_ECRITURE WHERE CPT_CODE = '601000'"), "X");
  EXPECT_EQ(Valeur("SELECT LE_REGL FROM LIGNE_ECRITURE WHERE CPT_CODE = '401000'"), "R");

  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE * FROM LIGNE_ECRITURE");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE INTERFACE_ECRITURE SET IE_RGLT_TYPES = NULL");
  executer();
  // Without a list no text is known: every line takes the import's default mode.
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_REGL = 'R'"), "2");
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM LIGNE_ECRITURE"), "2");
}

// With no interface to run, the window closes by Cancel: the file was not integrated.
TEST_F(MeravEtapesTest, SansInterfaceGeneriqueLeFichierNEstPasIntegre) {
  Ecrire("in/1d1in", "");
  ASSERT_TRUE(PreparerRecuperation());
  TEtatTraitement& e = EtatTraitement();
  e.FichierATraiter = Ecrire("in/ecritures.Txt", "x");
  e.ExtensionFichier = ".Txt";
  RecupererInterfaceGenerique();
  EXPECT_TRUE(e.EchecTraitement);
  EXPECT_EQ(Lignes().back(), "Vous devez d'abord paramétrer une interface avant d'effectuer cette opération");
}

// Without an operator the invoicing window runs on its stored settings: a file with blocking errors is refused
// (the run fails) and kept as ".TRS_ERR"; a good one is imported and deleted.
TEST_F(MeravEtapesTest, ExportDeFacturationSansOperateur) {
  Ecrire("in/1d1in", "");
  ASSERT_TRUE(PreparerRecuperation());
  TEtatTraitement& e = EtatTraitement();
  const auto ligne = [](const std::string& Date, const std::string& Compte, char DC) {
    std::string l(200, ' ');
    l.replace(0, 2, "VT");
    l.replace(13, Compte.size(), Compte);
    l[23] = DC;
    l.replace(24, 15, "000000000010000");
    l.replace(90, 8, Date);
    l.replace(108, 2, "F1");
    return l + "\r\n";
  };
  e.FichierATraiter = Ecrire("in/factures.trs", ligne("20241315", "706000", 'C'));
  e.ExtensionFichier = ".trs";
  RecupererFichierTRS();
  EXPECT_TRUE(e.ErreurTraitement);
  EXPECT_TRUE(e.EchecTraitement);
  std::vector<std::string> lignes = Lignes();
  ASSERT_GE(lignes.size(), 3u);
  EXPECT_EQ(lignes[lignes.size() - 3], "Fenêtre \"FormImportLUMO\" sans opérateur : \"&Ok\" sur les réglages enregistrés.");
  EXPECT_NE(lignes[lignes.size() - 2].find("Attention le fichier est erroné, il ne sera pas importé."), std::string::npos);
  EXPECT_EQ(lignes.back(), "* ERREUR    - Ligne 1 : Date d'écriture non valide.");
  EXPECT_TRUE(fs::exists(Chemin("in/factures.TRS_ERR")));

  e.ErreurTraitement = e.EchecTraitement = false;
  e.FichierATraiter = Ecrire("in/bonnes.trs", ligne("20240315", "411000", 'D') + ligne("20240315", "706000", 'C'));
  RecupererFichierTRS();
  EXPECT_FALSE(e.EchecTraitement);
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), "1");
  EXPECT_FALSE(fs::exists(e.FichierATraiter));
  lignes = Lignes();
  EXPECT_NE(std::find(lignes.begin(), lignes.end(), "* ERREUR    - Compte rendu d'importation"), lignes.end());
}

// Without an operator the restore window runs on its defaults: a file that is no archive is an error line.
TEST_F(MeravEtapesTest, UneSauvegardeIllisibleEstUneErreur) {
  TEtatTraitement& e = EtatTraitement();
  e.FichierATraiter = Ecrire("in/sauvegarde.vrs", "x");
  e.ExtensionFichier = ".vrs";
  e.ErreurTraitement = e.EchecTraitement = false;
  RestaurerSauvegarde();
  EXPECT_TRUE(e.ErreurTraitement);
  EXPECT_TRUE(e.EchecTraitement);
  EXPECT_EQ(Lignes().back(), "* ERREUR    - Restauration du dossier impossible : Le fichier \"" + e.FichierATraiter +
                                 "\" n'est pas une archive !");
}

// The deposit basket of a test component: what the filing asks of it.
class TDepotClassement : public KELQuibClientCOM::KELiVarko {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override {
    Appels.push_back("Connect");
    return true;
  }
  bool SetCodeDossier(const std::string& Code) override {
    Appels.push_back("SetCodeDossier " + Code);
    return true;
  }
  bool reserveDocument(const std::string& Doc) override {
    Appels.push_back("reserve " + Doc);
    if (ReservationRefusee) throw Exception("Document déjà réservé");
    return true;
  }
  bool libereDocument(const std::string& Doc) override {
    Appels.push_back("libere " + Doc);
    return true;
  }
  std::string transfertDocumentEnGed(const std::string& Doc, const std::string& Noeud, const std::string&,
                                     const std::string& Date, const std::string& Nom) override {
    Appels.push_back("transfert " + Doc + " " + Noeud + " " + Date + " " + Nom);
    return Reponse;
  }
  std::vector<std::string> Appels;
  bool ReservationRefusee = false;
  std::string Reponse = "55";
};

TEST_F(MeravEtapesTest, ClassementDuDocumentSource) {
  TEtatTraitement& e = EtatTraitement();
  e.TypeMethode = "I";
  e.IdDocument = 812;
  e.NomDocument = "facture.pdf";
  e.DateDocument = EncodeDate(2024, 3, 14);
  const size_t debut = Lignes().size();
  ClasserDocumentSource();  // no "CSAI" filing plan: nothing to file, no line
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_ID) VALUES ('CSAI', 7)");
  e.ErreurTraitement = true;
  ClasserDocumentSource();  // the import met errors: no filing
  e.ErreurTraitement = false;
  e.TypeMethode = "i";
  ClasserDocumentSource();
  EXPECT_EQ(Lignes().size(), debut);
  EXPECT_FALSE(e.EchecTraitement);

  // Without the client component the filing that was due is an error of the run.
  e.TypeMethode = "I";
  ClasserDocumentSource();
  EXPECT_EQ(Lignes().back(),
            "* ERREUR    - Le document source 812 n'a pas été classé : aucun composant client sur ce poste.");
  EXPECT_TRUE(e.EchecTraitement);

  struct Cas {
    const char* Nom;
    bool ReservationRefusee;
    const char* Reponse;
    std::vector<std::string> Appels;
    const char* Ligne;  // nullptr: none
  };
  const std::string transfert = "transfert 812 7 20240314 facture.pdf";
  const Cas cas[] = {
      {"classé", false, "55", {"Connect", "SetCodeDossier D1", "reserve 812", transfert}, nullptr},
      {"réservation refusée", true, "56",
       {"Connect", "SetCodeDossier D1", "reserve 812", "libere 812", transfert}, nullptr},
      {"réponse 0", false, "0",
       {"Connect", "SetCodeDossier D1", "reserve 812", transfert, "libere 812"},
       "* ERREUR    - Le document source 812 n'a pas été classé : le dépôt n'a pas donné d'identifiant de document "
       "(réponse 0)."},
      {"réponse illisible", false, "refus",
       {"Connect", "SetCodeDossier D1", "reserve 812", transfert},
       "* ERREUR    - Le document source 812 n'a pas été classé : le dépôt n'a pas donné d'identifiant de document "
       "(réponse -1)."},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    test::TComposantQuibTest composant;
    auto depot = std::make_shared<TDepotClassement>();
    depot->ReservationRefusee = c.ReservationRefusee;
    depot->Reponse = c.Reponse;
    composant.Servir(&test::TFabriqueQuibTest::IVarko, std::shared_ptr<KELQuibClientCOM::KELiVarko>(depot));
    e.EchecTraitement = false;
    const size_t avant = Lignes().size();
    ClasserDocumentSource();
    EXPECT_EQ(depot->Appels, c.Appels);
    EXPECT_EQ(e.EchecTraitement, c.Ligne != nullptr);
    if (c.Ligne != nullptr) {
      EXPECT_EQ(Lignes().back(), c.Ligne);
    } else {
      EXPECT_EQ(Lignes().size(), avant);
    }
  }
}

// The ASCII fixed-asset step's counts: the lines read, then what was added and written over.
std::string CompteRenduASCII(int Lignes, int Ajoutees, int Remplacees) {
  return Format("Compte rendu : %d ligne(s) lue(s) ; %d immobilisation(s) ajoutée(s), %d remplacée(s) ; 0 cession(s) "
                "ajoutée(s) ; 0 emprunt(s) ajouté(s), 0 remplacé(s) ; 0 contrat(s) de crédit-bail ou de location "
                "financière ajouté(s), 0 remplacé(s).",
                Lignes, Ajoutees, Remplacees);
}

// The ASCII fixed-asset step: a file read wholly leaves the run's flags alone, its counts say what it added and
// what it wrote over (the same file again). A file with a refused line (a value its column refuses, a line cut by
// a stray CR) is refused whole: each refused line, then the refusal, nothing of the file in the dossier, and the
// run did not do its job.
TEST_F(MeravEtapesTest, ImmobilisationsASCII) {
  TEtatTraitement& e = EtatTraitement();
  Ecrire("in/1D1IMMO.txt", "02;A1;2154;;;;;;;Tour;;;15/03/2024;1000\r\n");
  ASSERT_TRUE(PreparerRecuperation());
  RecupererImmoASCII();
  ASSERT_GE(Lignes().size(), 2u);
  EXPECT_EQ(Lignes()[Lignes().size() - 2],
            "Récupération du fichier immobilisations ASCII (fichier " + Chemin("in/1D1IMMO.txt") + ").");
  EXPECT_EQ(Lignes().back(), CompteRenduASCII(1, 1, 0));
  EXPECT_FALSE(e.ErreurTraitement);
  EXPECT_FALSE(e.EchecTraitement);
  EXPECT_EQ(Valeur("SELECT IM_LIB FROM IMMOBILISATIONS", "DB_D_IMMO"), "Tour");
  RecupererImmoASCII();
  EXPECT_EQ(Lignes().back(), CompteRenduASCII(1, 0, 1));
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM IMMOBILISATIONS", "DB_D_IMMO"), "1");

  const std::string refus = "* ERREUR    - Le fichier n'est pas importé : 1 ligne(s) refusée(s) ; les immobilisations, les "
                            "emprunts et les contrats du dossier restent tels qu'avant l'import.";
  struct TCas {
    std::string Fichier, Ligne;
  };
  const std::vector<TCas> cas = {
      {"02;A2;2154;;;;;;;Tour;;;15/03/2024;1000\r\n02;A3;2154;;;;;;;Roue;;;15/03/2024;mille\r\n",
       "* ERREUR    - Ligne 2 : 'mille' n'est pas une valeur en virgule flottante correcte"},
      {"02;A2;2154;;;;;;;Tour;;;15/03/2024;1000\r\n02;A3;2154;;;;;;;Ro\rue;;;15/03/2024;1000\r\n"
       "02;A4;2154;;;;;;;Roue;;;15/03/2024;1000\r\n",
       std::string("* ERREUR    - Ligne 2 : ") + MessageCRIsole},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Ligne);
    e.ErreurTraitement = e.EchecTraitement = false;
    Ecrire("in/1D1IMMO.txt", c.Fichier);
    RecupererImmoASCII();
    ASSERT_GE(Lignes().size(), 2u);
    EXPECT_EQ(Lignes()[Lignes().size() - 2], c.Ligne);
    EXPECT_EQ(Lignes().back(), refus);
    EXPECT_TRUE(e.ErreurTraitement);
    EXPECT_TRUE(e.EchecTraitement);
    EXPECT_EQ(LignesRequete("SELECT IM_NUM FROM IMMOBILISATIONS ORDER BY IM_NUM", "DB_D_IMMO"),
              std::vector<std::string>{"A1"});
  }
}

}  // namespace
}  // namespace kel
