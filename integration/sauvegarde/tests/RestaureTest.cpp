// The restore engine on real dossiers (firm "1", dossier "D1" on Jet files and on the SQLite store): a backup
// restored under another code and again over a dossier that holds data, the checks that refuse a restore,
// archives exchanged with Debian's zip, and archives that must write nothing (an entry aimed outside the
// firm's folders, a wrong password, a damaged entry).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationTest.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "foundation/KELZip.h"
#include "foundation/tests/ZipAbimeTest.h"
#include "foundation/log/U_KELException.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/memtable/Fields.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "structures/U_BaseLivree.h"
#include <algorithm>
#include "integration/sauvegarde/U_Restaure.h"
#include "integration/sauvegarde/U_RestaureReserves.h"
#include "integration/sauvegarde/U_Sauve.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

int LancerCommandeRestaure(const std::string& c) { return std::system((c + " >/dev/null 2>&1").c_str()); }

std::string LireFichierRestaure(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class Restauration : public TDossierOuvertTest, public ::testing::WithParamInterface<bool> {
protected:
  Restauration() : TDossierOuvertTest(GetParam()) {}
  ~Restauration() override {
    DefinirServicesSauvegarde({});
    DefinirServicesRestauration({});
  }

  std::string Sauver(const std::string& mdp = "") {
    TSauve s;
    s.SVAuto = true;
    s.MotDePasse = mdp;
    const std::string archive = Chemin("D1.vrs");
    EXPECT_TRUE(s.SauveDossier(archive, false));
    return archive;
  }
  // A restore of the archive into the receiving dossier folder, as the window sets it up.
  std::unique_ptr<TRestaure> Restaure(const std::string& archive, const std::string& recepteur,
                                      const std::string& mdp = "") {
    auto r = std::make_unique<TRestaure>();
    r->InfosFicZIP(archive);
    r->NumDosRecep = recepteur;
    r->MotDePasse = mdp;
    r->AppliARestaurer = {aCompta};
    return r;
  }
  static std::string Valeur(const std::string& sql, const std::string& alias = "DB_C_COMMUN") {
    const auto l = Lignes(sql, alias);
    return l.empty() ? std::string("<aucune>") : l[0];
  }
};

TEST_P(Restauration, SousUnAutreCodePuisParDessus) {
  Sql("UPDATE DOSSIER SET DOS_SIREN=\"552100554\", STA_CODE=\"12211\", DOS_OBS=\"a\r\nb\" WHERE DOS_CODE=\"D1\"",
      "DB_C_COMMUN");
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_CPT) VALUES (1, \"1\", \"D1\", \"Banque A\", \"11111\")",
      "DB_C_COMMUN");
  const std::string codeA = Valeur("SELECT BQE_CODE FROM BANQUE WHERE BQE_CPT=\"11111\"");
  Sql("INSERT INTO ECHEANCE (ECH_BQE_DOSSIER, ECH_REGL) VALUES (" + codeA + ", \"A\")");
  Sql("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_PERD, KEL_PERF, "
      "KEL_CONTENU) VALUES (1, \"1\", \"D1\", \"30003\", \"01234\", \"00012345678\", DATESERIAL(2024, 1, 1), "
      "DATESERIAL(2024, 1, 31), \"l1\r\nl2\")",
      "DB_C_COMPTA");
  for (const char* jour : {"3", "4"})
    Sql(std::string("INSERT INTO LOG_ACTION_UTILISATEUR (CAB_CODE, DOS_CODE, COL_CODE, LAC_DATE, LAC_CODE_ACTION) "
                    "VALUES (\"1\", \"D1\", \"ADMIN\", DATESERIAL(2024, 2, ") + jour + "), \"0\")",
        "DB_C_COMPTA");
  Ecrire("dossiers/1D1/Quillo.sdc", "documents numérisés");
  const std::string archive = Sauver();

  auto r = Restaure(archive, "1D2");
  EXPECT_EQ(r->NumDos, "1D1");
  EXPECT_NE(r->Comment.find("Sauvegarde dossier : 1D1\r\nRaison sociale : "), std::string::npos);
  EXPECT_NE(r->Comment.find(" comprenant "), std::string::npos);
  EXPECT_TRUE(r->D_ComptaPresentDansVRS());
  EXPECT_FALSE(r->D_ImmoPresentDansVRS());
  EXPECT_FALSE(r->FlagMDP);
  ASSERT_TRUE(r->RestDossier());
  EXPECT_FALSE(r->ErreurRestauration);
  EXPECT_EQ(CodeDossierEnCours(), "D2");
  EXPECT_TRUE(fs::exists(Chemin("dossiers/1D2/D_COMPTA.MDB")));
  EXPECT_FALSE(fs::exists(Chemin("dossiers/1D2/1D1.SVD")));
  EXPECT_FALSE(fs::exists(ParametrageCommun().RepTemporaire + "/1D1.SVD"));
  // The scanned documents are kept under their current name, no scanning tool being there to import them.
  EXPECT_TRUE(fs::exists(Chemin("dossiers/1D2/Quillo.zip")));
  EXPECT_EQ(Valeur("SELECT DOS_SIREN FROM DOSSIER WHERE DOS_CODE=\"D2\""), "552100554");
  EXPECT_EQ(Valeur("SELECT STA_CODE FROM DOSSIER WHERE DOS_CODE=\"D2\""), "5499");  // older status converted
  EXPECT_EQ(Valeur("SELECT DOS_OBS FROM DOSSIER WHERE DOS_CODE=\"D2\""), "a\r\nb");
  // The bank was created for D2 and the due date follows its new code.
  const std::string codeB = Valeur("SELECT BQE_CODE FROM BANQUE WHERE DOS_CODE=\"D2\"");
  EXPECT_NE(codeB, codeA);
  EXPECT_EQ(Valeur("SELECT ECH_BQE_DOSSIER FROM ECHEANCE", "DB_D_COMPTA"), codeB);

  // The statement and the user actions (the backup's own among them) now belong to D2 as well.
  EXPECT_EQ(Lignes("SELECT KEL_CODE, KEL_CONTENU FROM KEL_BANQUE WHERE DOS_CODE=\"D2\"", "DB_C_COMPTA"),
            std::vector<std::string>{"2|l1\r\nl2"});
  const auto actions = [] {
    return Lignes("SELECT LAC_CODE_ACTION FROM LOG_ACTION_UTILISATEUR WHERE DOS_CODE=\"D2\"", "DB_C_COMPTA").size();
  };
  const size_t avant = actions();
  EXPECT_EQ(avant, 3u);  // the two of the archive and the restore's own

  // Again over D2, which now holds data: the same bank keeps its code, nothing is doubled.
  Sql("INSERT INTO ECHEANCE (ECH_BQE_DOSSIER, ECH_REGL) VALUES (999, \"B\")");
  auto r2 = Restaure(archive, "1D2");
  r2->RTAuto = true;
  ASSERT_TRUE(r2->RestDossier());
  EXPECT_EQ(Lignes("SELECT ECH_BQE_DOSSIER FROM ECHEANCE", "DB_D_COMPTA"), std::vector<std::string>{codeB});
  EXPECT_EQ(Lignes("SELECT BQE_CODE FROM BANQUE WHERE DOS_CODE=\"D2\"", "DB_C_COMMUN").size(), 1u);
  EXPECT_EQ(Lignes("SELECT KEL_CODE FROM KEL_BANQUE WHERE DOS_CODE=\"D2\"", "DB_C_COMPTA"), std::vector<std::string>{"2"});
  EXPECT_EQ(actions(), avant + 1);  // the restore's own action only
}

// The payroll bases of the receiving dossier: their bank references follow the bank's code in the receiving
// firm (a swap among them as well); a header too large for its column is dropped with a notice.
TEST_P(Restauration, BasesDePaieEtEnteteTropVolumineuse) {
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_CPT) VALUES (1, \"1\", \"D1\", \"Banque A\", \"11111\")",
      "DB_C_COMMUN");
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_CPT) VALUES (2, \"1\", \"D1\", \"Banque B\", \"22222\")",
      "DB_C_COMMUN");
  Sql("UPDATE DOSSIER SET DOS_ENTETE=\"" + std::string(1000001, 'x') + "\", DOS_OBS=\"court\" WHERE DOS_CODE=\"D1\"",
      "DB_C_COMMUN");
  const std::string archive = Sauver();
  // The receiving dossier holds the same banks under swapped codes (the emitting one's are gone).
  Sql("DELETE FROM BANQUE WHERE DOS_CODE=\"D1\"", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_SIREN) VALUES (\"1\", \"D2\", \"" +
          Valeur("SELECT DOS_SIREN FROM DOSSIER WHERE DOS_CODE=\"D1\"") + "\")",
      "DB_C_COMMUN");
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_CPT) VALUES (2, \"1\", \"D2\", \"Banque A\", \"11111\")",
      "DB_C_COMMUN");
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_CPT) VALUES (1, \"1\", \"D2\", \"Banque B\", \"22222\")",
      "DB_C_COMMUN");
  // The firm's payroll folder in the workspace, the payroll structure in its Base folder.
  struct TRepPaie {
    std::string Avant = ParametrageCommun().RepPaie;
    ~TRepPaie() { ParametrageCommun().RepPaie = Avant; }
  } repPaieAvant;
  ParametrageCommun().RepPaie = Chemin("paie");
  const fs::path structure = RepertoireStructuresSources() / "DB_D_PAIE.STRUCT";
  fs::copy_file(structure, RepertoireBase() + "/DB_D_PAIE.STRUCT", fs::copy_options::skip_existing);
  const std::string repPaie = Chemin("paie/1D2");
  fs::create_directories(repPaie);
  const std::string base = repPaie + "/D_PAIE2024.MDB";
  CreerBaseDepuisStructureCopie(structure.string(), base);
  {
    auto b = KELBdd::CreerConnexion(base, "DB_PAIE_ESSAI", true, "", RepertoireBase(), "DB_D_PAIE.STRUCT");
    KELBdd::ExecuterSQL(*b, "INSERT INTO BORDEREAUX (BDX_CODE, BQE_CODE) VALUES (\"BA\", 1)");
    KELBdd::ExecuterSQL(*b, "INSERT INTO BORDEREAUX (BDX_CODE, BQE_CODE) VALUES (\"BB\", 2)");
    KELBdd::ExecuterSQL(*b, "INSERT INTO BORDEREAUX (BDX_CODE, BQE_CODE) VALUES (\"BC\", 7)");
  }
  auto r = Restaure(archive, "1D2");
  r->AppliARestaurer = {aCompta, aPaie};
  Messages.clear();
  ASSERT_TRUE(r->RestDossier());
  EXPECT_EQ(Valeur("SELECT DOS_ENTETE FROM DOSSIER WHERE DOS_CODE=\"D2\""), "");
  EXPECT_EQ(Valeur("SELECT DOS_OBS FROM DOSSIER WHERE DOS_CODE=\"D2\""), "court");
  EXPECT_EQ(std::count(Messages.begin(), Messages.end(), "L'entête du dossier a été supprimée car trop volumineuse."), 1);
  auto b = KELBdd::CreerConnexion(base, "DB_PAIE_ESSAI", true, "", RepertoireBase(), "DB_D_PAIE.STRUCT");
  std::vector<std::string> bordereaux;
  for (auto q = KELBdd::CreerRequete(*b, "SELECT BDX_CODE, BQE_CODE FROM BORDEREAUX ORDER BY BDX_CODE"); !q->Eof();
       q->Next())
    bordereaux.push_back(q->Fields()[0]->AsString() + ":" + q->Fields()[1]->AsString());
  EXPECT_EQ(bordereaux, (std::vector<std::string>{"BA:2", "BB:1", "BC:7"}));
}

// Without a payroll folder the payroll paths would name folders at the root of the disk ("/1D2/D_DSN.mdb" to be
// deleted): the restore of the payroll is refused before anything is closed, deleted or written.
TEST_P(Restauration, SansRepertoireDePaieLaPaieEstRefusee) {
  const std::string archive = Sauver();
  struct TRepPaie {
    std::string Avant = ParametrageCommun().RepPaie;
    ~TRepPaie() { ParametrageCommun().RepPaie = Avant; }
  } repPaieAvant;
  const std::string message = "Le répertoire des dossiers de paie n'est pas renseigné dans la configuration !";
  for (const char* vide : {"", "  "}) {
    ParametrageCommun().RepPaie = vide;
    auto r = Restaure(archive, "1D2");
    r->AppliARestaurer = {aCompta, aPaie};
    try {
      r->RestDossier();
      ADD_FAILURE() << "restauration faite";
    } catch (const EGestion& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
    EXPECT_TRUE(r->ErreurRestauration);
    EXPECT_EQ(Valeur("SELECT DOS_CODE FROM DOSSIER WHERE DOS_CODE=\"D2\""), "<aucune>");
    EXPECT_FALSE(fs::exists(Chemin("dossiers/1D2")));
    EXPECT_EQ(CodeDossierEnCours(), "D1");
    try {
      RepDossierPaie("1", "D1");
      ADD_FAILURE();
    } catch (const EGestion& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  // The accounting alone needs no payroll folder.
  auto compta = Restaure(archive, "1D2");
  ASSERT_TRUE(compta->RestDossier());
  EXPECT_EQ(CodeDossierEnCours(), "D2");
}

// The anomalies the backing up met travel in the archive: the window's Cancel stops after the extraction
// (no record rewritten, no dossier open), its Continue goes on; without window the message box asks, which a
// run without operator does not answer OK: the anomalies are reported and the restore stops there.
TEST_P(Restauration, AnomaliesDeLaSauvegarde) {
  const std::string archive = Sauver();
  Ecrire("dossiers/1D1/ErreursSauvegarde.rpt", "ligne 1\r\nligne 2\r\n");
  ASSERT_EQ(LancerCommandeRestaure("cd / && zip -q " + archive + " " +
                                   Chemin("dossiers/1D1/ErreursSauvegarde.rpt").substr(1)),
            0);
  fs::remove(Chemin("dossiers/1D1/ErreursSauvegarde.rpt"));
  std::vector<std::string> vues;
  const auto fenetre = [&vues](bool Continuer) {
    return [&vues, Continuer](const std::string& Titre, const TStringList& Lignes) {
      vues = Lignes;
      vues.insert(vues.begin(), Titre);
      return Continuer;
    };
  };
  auto annulee = Restaure(archive, "1D2");
  annulee->ContinuerMalgreAnomalies = fenetre(false);
  EXPECT_FALSE(annulee->RestDossier());
  EXPECT_FALSE(annulee->ErreurRestauration);
  EXPECT_EQ(vues, (std::vector<std::string>{"Anomalies existantes dans le fichier de sauvegarde", "ligne 1", "ligne 2"}));
  EXPECT_EQ(Valeur("SELECT DOS_CODE FROM DOSSIER WHERE DOS_CODE=\"D2\""), "<aucune>");
  EXPECT_FALSE(DossierOuvert());

  vues.clear();
  auto continuee = Restaure(archive, "1D2");
  continuee->ContinuerMalgreAnomalies = fenetre(true);
  ASSERT_TRUE(continuee->RestDossier());
  EXPECT_EQ(vues.size(), 3u);
  EXPECT_EQ(CodeDossierEnCours(), "D2");

  Messages.clear();
  auto sansFenetre = Restaure(archive, "1D3");
  EXPECT_FALSE(sansFenetre->RestDossier());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Anomalies existantes dans le fichier de sauvegarde\r\nligne 1\r\nligne 2\r\n");
  EXPECT_EQ(Valeur("SELECT DOS_CODE FROM DOSSIER WHERE DOS_CODE=\"D3\""), "<aucune>");
}

TEST_P(Restauration, QuestionsEtRefus) {
  const std::string archive = Sauver();
  // Over the existing dossier: the question is written and, unanswered, the restore goes on; an operator's
  // "no" stops it.
  Messages.clear();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  struct TDialogueNon : IDialogueStandard {
    int Executer(const std::string& m, TMsgDlgType, TMsgDlgButtons, int) override {
      Vus.push_back(m);
      return mrNo;
    }
    std::vector<std::string> Vus;
  };
  auto non = std::make_shared<TDialogueNon>();
  KelMessageDlg::DefinirDialogue(non);
  auto refusee = Restaure(archive, "1D1");
  EXPECT_FALSE(refusee->RestDossier());
  KelMessageDlg::DefinirDialogue(nullptr);
  KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
  ASSERT_EQ(non->Vus.size(), 1u);
  EXPECT_NE(non->Vus[0].find("est déjà présent, la restauration va écraser"), std::string::npos);
  EXPECT_FALSE(refusee->ErreurRestauration);
  auto r = Restaure(archive, "1D1");
  EXPECT_TRUE(r->RestDossier());
  ASSERT_FALSE(Messages.empty());
  EXPECT_NE(Messages[0].find("est déjà présent, la restauration va écraser"), std::string::npos);
  EXPECT_EQ(CodeDossierEnCours(), "D1");
  // A dossier of another SIREN (an empty one too) is refused.
  Sql("UPDATE DOSSIER SET DOS_SIREN=\"\" WHERE DOS_CODE=\"D1\"", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_SIREN) VALUES (\"1\", \"D3\", \"\")", "DB_C_COMMUN");
  TSauve s;
  s.SVAuto = true;
  Sql("UPDATE DOSSIER SET DOS_SIREN=\"552100554\" WHERE DOS_CODE=\"D1\"", "DB_C_COMMUN");
  ASSERT_TRUE(s.SauveDossier(archive, false));
  auto r3 = Restaure(archive, "1D3");
  Messages.clear();
  EXPECT_FALSE(r3->RestDossier());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("le SIREN de la sauvegarde n'est pas identique"), std::string::npos);
  EXPECT_FALSE(fs::exists(Chemin("dossiers/1D3")));
}

TEST_P(Restauration, MotDePasseSaisiPuisEnMajuscules) {
  const std::string archive = Sauver("SECRET");
  auto mauvais = Restaure(archive, "1D2", "autre");
  EXPECT_TRUE(mauvais->FlagMDP);
  EXPECT_THROW(mauvais->RestDossier(), EGestion);
  EXPECT_TRUE(mauvais->ErreurRestauration);
  EXPECT_FALSE(fs::exists(Chemin("dossiers/1D2/D_COMPTA.MDB")));
  auto bon = Restaure(archive, "1D2", "secret");
  EXPECT_TRUE(bon->RestDossier());
  EXPECT_TRUE(fs::exists(Chemin("dossiers/1D2/D_COMPTA.MDB")));
}

TEST_P(Restauration, ArchiveDeDebianAvecEtSansMotDePasse) {
  FermerDossierGeneral({aCompta}, false);
  const std::string rep = Chemin("dossiers/1D1");
  for (const std::string mdp : {"", "Kel2024"}) {
    SCOPED_TRACE(mdp);
    const std::string archive = Chemin("debian.vrs");
    fs::remove(archive);
    ASSERT_EQ(LancerCommandeRestaure("cd / && zip -q " + (mdp.empty() ? "" : "-P " + mdp + " ") + "'" + archive + "' '" +
                                     rep.substr(1) + "/D_COMPTA.MDB'"),
              0);
    TRestaure r;
    r.InfosFicZIP(archive);
    r.NumDos = "1D1";
    r.NumDosRecep = "1D4";
    r.MotDePasse = mdp;
    r.AppliARestaurer = {aCompta};
    r.InfosFicZIP(archive);  // no comment: the current environment's folders
    r.LanceUnZIP();
    EXPECT_EQ(LireFichierRestaure(Chemin("dossiers/1D4/D_COMPTA.MDB")), LireFichierRestaure(rep + "/D_COMPTA.MDB"));
    fs::remove(Chemin("dossiers/1D4/D_COMPTA.MDB"));
  }
  // And the other way: Debian's unzip reads our encrypted archive.
  OuvrirDossierGeneral("D1", {aCompta}, false, false, true, true, true);
  const std::string archive = Sauver("Kel2024");
  fs::create_directories(Chemin("unzip"));
  EXPECT_EQ(LancerCommandeRestaure("unzip -q -P Kel2024 '" + archive + "' -d '" + Chemin("unzip") + "'"), 0);
  EXPECT_TRUE(fs::exists(Chemin("unzip/1D1.SVD")));
}

TEST_P(Restauration, RienNEstEcritHorsDesRepertoiresNiSurErreur) {
  FermerDossierGeneral({aCompta}, false);
  const std::string avant = LireFichierRestaure(Chemin("dossiers/1D1/D_COMPTA.MDB"));
  Ecrire("source/D_COMPTA.MDB", "remplacé");
  Ecrire("source/evil.sh", "#!/bin/sh");
  const std::string dossier = Chemin("dossiers/1D1").substr(1);
  struct Cas { const char* nom; std::string entree; } cas[] = {
      {"hors des repertoires", "tmp/evil.sh"},
      {"remontee", dossier + "/../../../evil.sh"},
      {"antislash", dossier + "\\..\\..\\..\\evil.sh"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string archive = Chemin("slip.vrs");
    {
      TEncryptedZipFile zip;
      zip.Open(archive, zmWrite);
      zip.Add(Chemin("source/D_COMPTA.MDB"), dossier + "/D_COMPTA.MDB");
      zip.Add(Chemin("source/evil.sh"), c.entree);
      zip.Close();
    }
    TRestaure r;
    r.CheminRest = archive;
    r.NumDos = "1D1";
    r.AppliARestaurer = {aCompta};
    r.InfosFicZIP(archive);
    try {
      r.LanceUnZIP();
      ADD_FAILURE() << "restauration acceptée";
    } catch (const EGestion& e) {
      EXPECT_NE(std::string(e.what()).find("hors des répertoires de l'environnement"), std::string::npos) << e.what();
    }
    EXPECT_EQ(LireFichierRestaure(Chemin("dossiers/1D1/D_COMPTA.MDB")), avant);
    EXPECT_FALSE(fs::exists(Chemin("evil.sh")));
    EXPECT_FALSE(fs::exists("/tmp/evil.sh") && LireFichierRestaure("/tmp/evil.sh") == "#!/bin/sh");
  }
  // A damaged entry after a good one: nothing is put in place, no private folder is left.
  const std::string archive = Chemin("abime.vrs");
  {
    TEncryptedZipFile zip;
    zip.Open(archive, zmWrite);
    zip.Add(Chemin("source/D_COMPTA.MDB"), dossier + "/D_COMPTA.MDB");
    Ecrire("source/gros.bin", std::string(200000, 'x') + std::string(200000, 'y'));
    zip.Add(Chemin("source/gros.bin"), dossier + "/gros.bin", zcStored);
    zip.Close();
  }
  {
    std::fstream f(archive, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(fs::file_size(archive) / 2));
    f.write("ABIME", 5);
  }
  TRestaure r;
  r.NumDos = "1D1";
  r.AppliARestaurer = {aCompta};
  r.InfosFicZIP(archive);
  EXPECT_ANY_THROW(r.LanceUnZIP());
  EXPECT_EQ(LireFichierRestaure(Chemin("dossiers/1D1/D_COMPTA.MDB")), avant);
  EXPECT_FALSE(fs::exists(Chemin("dossiers/1D1/gros.bin")));
  for (const auto& e : fs::directory_iterator(Chemin("dossiers/1D1")))
    EXPECT_NE(e.path().filename().string().rfind(".~kelrestaure", 0), 0u) << e.path();
}

// A file that can be neither linked nor copied whole into the private folder (the copy stops half-way, the disk
// full) stops the restore before any file is replaced: the file kept before it is not replaced either, no part
// of the copy is put back over the base, and no private folder is left.
TEST_P(Restauration, FichierImpossibleAGarderArreteAvantToutRemplacement) {
  FermerDossierGeneral({aCompta}, false);
  const std::string base = Chemin("dossiers/1D1/D_COMPTA.MDB");
  const std::string avant = LireFichierRestaure(base);
  Ecrire("dossiers/1D1/A.txt", "ancien A");
  Ecrire("source/A.txt", "nouveau A");
  Ecrire("source/D_COMPTA.MDB", "nouvelle base");
  const std::string dossier = Chemin("dossiers/1D1").substr(1);
  const std::string archive = Chemin("pleine.vrs");
  {
    TEncryptedZipFile zip;
    zip.Open(archive, zmWrite);
    zip.Add(Chemin("source/A.txt"), dossier + "/A.txt");
    zip.Add(Chemin("source/D_COMPTA.MDB"), dossier + "/D_COMPTA.MDB");
    zip.Close();
  }
  std::vector<std::string> vuAuMomentDeLaBase;
  DefinirConservationFichierRestaure([&](const fs::path& Fichier, const fs::path& Copie, std::error_code& Erreur) {
    if (Fichier.filename() != "D_COMPTA.MDB") {
      fs::create_hard_link(Fichier, Copie, Erreur);
      return;
    }
    vuAuMomentDeLaBase.push_back(LireFichierRestaure(Chemin("dossiers/1D1/A.txt")));
    const std::string octets = LireFichierRestaure(Fichier.string());
    std::ofstream(Copie, std::ios::binary) << octets.substr(0, octets.size() / 2);
    Erreur = std::make_error_code(std::errc::no_space_on_device);
  });
  struct TFin {
    ~TFin() { DefinirConservationFichierRestaure(nullptr); }
  } fin;
  TRestaure r;
  r.NumDos = "1D1";
  r.AppliARestaurer = {aCompta};
  r.InfosFicZIP(archive);
  try {
    r.LanceUnZIP();
    ADD_FAILURE() << "restauration acceptée";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Impossible de conserver le fichier \"" + base + "\" avant de le remplacer : ", 0),
              0u)
        << e.what();
  }
  EXPECT_EQ(vuAuMomentDeLaBase, std::vector<std::string>{"ancien A"});
  EXPECT_TRUE(LireFichierRestaure(base) == avant);
  EXPECT_EQ(LireFichierRestaure(Chemin("dossiers/1D1/A.txt")), "ancien A");
  for (const auto& e : fs::directory_iterator(Chemin("dossiers/1D1")))
    EXPECT_NE(e.path().filename().string().rfind(".~kelrestaure", 0), 0u) << e.path();
}

// The dossier as a restore found it: the bytes of its accounting base, its DOSSIER row, its former anomaly
// report, and no private folder of a restore left in its folder.
struct TEtatDossier {
  std::string Base, Ligne, Rapport;
  std::vector<std::string> Fichiers;
  bool operator==(const TEtatDossier&) const = default;
};

// A damaged archive (a byte of the accounting base's deflated data set to 0, its stream ending early) is refused
// while it is read, before anything is replaced: the dossier stays exactly as it was.
TEST_P(Restauration, ArchiveEndommageeLaisseLeDossierTelQuIlEtait) {
  const std::string archive = Sauver();
  ASSERT_TRUE(AbimerEntreeZip(archive, "/D_COMPTA.MDB"));
  Sql("UPDATE DOSSIER SET DOS_OBS=\"avant\" WHERE DOS_CODE=\"D1\"", "DB_C_COMMUN");
  Ecrire("dossiers/1D1/ErreursSauvegarde.rpt", "anomalie d'une sauvegarde précédente\r\n");
  FermerDossierGeneral({aCompta}, false);
  const auto etat = [this] {
    TEtatDossier e{LireFichierRestaure(Chemin("dossiers/1D1/D_COMPTA.MDB")),
                   Valeur("SELECT DOS_OBS & \"|\" & DOS_SIREN FROM DOSSIER WHERE DOS_CODE=\"D1\""),
                   LireFichierRestaure(Chemin("dossiers/1D1/ErreursSauvegarde.rpt")), {}};
    for (const auto& f : fs::directory_iterator(Chemin("dossiers/1D1"))) e.Fichiers.push_back(f.path().filename());
    std::sort(e.Fichiers.begin(), e.Fichiers.end());
    return e;
  };
  const TEtatDossier avant = etat();
  auto r = Restaure(archive, "1D1");
  try {
    r->RestDossier();
    ADD_FAILURE() << "archive abîmée restaurée";
  } catch (const EGestion& e) {
    EXPECT_NE(std::string(e.what()).find("de l'archive \"" + archive + "\" est endommagée !"), std::string::npos)
        << e.what();
    EXPECT_EQ(std::string(e.what()).rfind("L'entrée \"", 0), 0u) << e.what();
  }
  EXPECT_TRUE(r->ErreurRestauration);
  EXPECT_FALSE(DossierOuvert());
  EXPECT_TRUE(etat() == avant);
}

// The first opening of the restored bases brings them to the program's structure. An update that fails fails
// the restore and puts the dossier's files and row back; one that works leaves every base at its version.
TEST_P(Restauration, BasesRestaureesMisesALaStructureDuProgramme) {
  const auto version = [] { return Valeur("SELECT MAX(VER_NUM) FROM VERSION", "DB_D_COMPTA"); };
  const std::string attendue = version();
  ASSERT_GT(std::stoi(attendue), 1);
  const std::string ancienne = std::to_string(std::stoi(attendue) - 1);
  Sql("UPDATE VERSION SET VER_NUM = " + ancienne);
  const std::string archive = Sauver();
  Sql("UPDATE VERSION SET VER_NUM = " + attendue);
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB) VALUES (\"ZZ\", \"Après la sauvegarde\")");
  Sql("UPDATE DOSSIER SET DOS_OBS=\"avant\" WHERE DOS_CODE=\"D1\"", "DB_C_COMMUN");
  FermerDossierGeneral({aCompta}, false);
  const std::string base = LireFichierRestaure(Chemin("dossiers/1D1/D_COMPTA.MDB"));

  std::vector<std::string> passages;
  bool echec = true;
  DefinirMiseAJourBaseInitBDD([&](const TParametresMiseAJourBase& P) {
    passages.push_back(P.Base + " " + std::to_string(P.CurrVer));
    if (P.CurrVer >= std::stoi(attendue)) return;
    P.LibererBase();
    if (echec) throw EGestion("Échec de la mise à jour de test");
    ExecuterSurFichier(P.RepBase + "/" + P.Base + ".MDB", "UPDATE VERSION SET VER_NUM = " + attendue);
  });
  struct TFin {
    ~TFin() { DefinirMiseAJourBaseInitBDD(nullptr); }
  } fin;

  auto r = Restaure(archive, "1D1");
  Messages.clear();
  EXPECT_THROW(r->RestDossier(), EGestion);
  // The opening says why it failed, and the restore that it could not open the dossier.
  EXPECT_TRUE(std::any_of(Messages.begin(), Messages.end(), [](const std::string& m) {
    return m.find("Échec de la mise à jour de test") != std::string::npos;
  })) << ::testing::PrintToString(Messages);
  EXPECT_EQ(passages, std::vector<std::string>{"D_COMPTA " + ancienne});
  EXPECT_TRUE(r->ErreurRestauration);
  EXPECT_FALSE(DossierOuvert());
  EXPECT_TRUE(LireFichierRestaure(Chemin("dossiers/1D1/D_COMPTA.MDB")) == base);
  EXPECT_EQ(Valeur("SELECT DOS_OBS FROM DOSSIER WHERE DOS_CODE=\"D1\""), "avant");
  for (const auto& f : fs::directory_iterator(Chemin("dossiers/1D1")))
    EXPECT_NE(f.path().filename().string().rfind(".~kelrestaure", 0), 0u) << f.path();

  echec = false;
  passages.clear();
  auto r2 = Restaure(archive, "1D1");
  ASSERT_TRUE(r2->RestDossier());
  EXPECT_EQ(passages.front(), "D_COMPTA " + ancienne);
  EXPECT_EQ(version(), attendue);
  EXPECT_EQ(Lignes("SELECT JNL_CODE FROM JOURNAL WHERE JNL_CODE = \"ZZ\""), std::vector<std::string>{});
}

// What a restore rewrites in the commons for the receiving dossier (its row, its banks, its bank statements,
// its user actions, the restore's own among them) is written back when the restore fails after: over the
// dossier, whose bank, statement and actions changed since the backup, and under a code new to the firm.
TEST_P(Restauration, EchecApresLesCommunsLesLaisseTelsQuIls) {
  Sql("UPDATE DOSSIER SET DOS_OBS=\"archive\" WHERE DOS_CODE=\"D1\"", "DB_C_COMMUN");
  for (const char* banque : {"(1, \"1\", \"D1\", \"Banque A\", \"11111\")", "(2, \"1\", \"D1\", \"Banque B\", \"22222\")"})
    Sql(std::string("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_CPT) VALUES ") + banque,
        "DB_C_COMMUN");
  Sql("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_PERD, KEL_PERF, "
      "KEL_CONTENU) VALUES (1, \"1\", \"D1\", \"30003\", \"01234\", \"00012345678\", DATESERIAL(2024, 1, 1), "
      "DATESERIAL(2024, 1, 31), \"archive\")",
      "DB_C_COMPTA");
  const auto action = [](const char* Jour) {
    Sql(std::string("INSERT INTO LOG_ACTION_UTILISATEUR (CAB_CODE, DOS_CODE, COL_CODE, LAC_DATE, LAC_CODE_ACTION) "
                    "VALUES (\"1\", \"D1\", \"ADMIN\", DATESERIAL(2024, 2, ") + Jour + "), \"0\")",
        "DB_C_COMPTA");
  };
  action("3");
  const auto version = [] { return Valeur("SELECT MAX(VER_NUM) FROM VERSION", "DB_D_COMPTA"); };
  const std::string attendue = version();
  Sql("UPDATE VERSION SET VER_NUM = " + std::to_string(std::stoi(attendue) - 1));
  const std::string archive = Sauver();
  Sql("UPDATE VERSION SET VER_NUM = " + attendue);
  // Since the backup: the row and a bank renamed, a bank gone, the statement rewritten, another action.
  Sql("UPDATE DOSSIER SET DOS_OBS=\"après\" WHERE DOS_CODE=\"D1\"", "DB_C_COMMUN");
  Sql("UPDATE BANQUE SET BQE_LIB=\"Banque A après\" WHERE BQE_CODE=1", "DB_C_COMMUN");
  Sql("DELETE FROM BANQUE WHERE BQE_CODE=2", "DB_C_COMMUN");
  Sql("UPDATE KEL_BANQUE SET KEL_CONTENU=\"après\" WHERE KEL_CODE=1", "DB_C_COMPTA");
  Sql("DELETE FROM LOG_ACTION_UTILISATEUR", "DB_C_COMPTA");
  action("5");
  FermerDossierGeneral({aCompta}, false);

  DefinirMiseAJourBaseInitBDD([&](const TParametresMiseAJourBase& P) {
    if (P.CurrVer >= std::stoi(attendue)) return;
    P.LibererBase();
    throw EGestion("Échec de la mise à jour de test");
  });
  struct TFin {
    ~TFin() { DefinirMiseAJourBaseInitBDD(nullptr); }
  } fin;
  for (const char* dossier : {"D1", "D2"}) {
    SCOPED_TRACE(dossier);
    const std::string filtre = std::string(" WHERE (CAB_CODE=\"1\") AND (DOS_CODE=\"") + dossier + "\")";
    const auto communs = [&] {
      std::vector<std::string> c;
      for (const auto& [sql, alias] : std::vector<std::pair<std::string, std::string>>{
               {"SELECT DOS_OBS FROM DOSSIER" + filtre, "DB_C_COMMUN"},
               {"SELECT BQE_CODE, BQE_LIB, BQE_CPT FROM BANQUE" + filtre + " ORDER BY BQE_CODE", "DB_C_COMMUN"},
               {"SELECT KEL_CODE, KEL_CONTENU FROM KEL_BANQUE" + filtre + " ORDER BY KEL_CODE", "DB_C_COMPTA"},
               {"SELECT LAC_CODE, LAC_DATE, LAC_CODE_ACTION FROM LOG_ACTION_UTILISATEUR" + filtre + " ORDER BY LAC_CODE",
                "DB_C_COMPTA"}})
        for (const std::string& l : Lignes(sql, alias)) c.push_back(l);
      return c;
    };
    const std::vector<std::string> avant = communs();
    auto r = Restaure(archive, std::string("1") + dossier);
    r->RTAuto = true;
    EXPECT_THROW(r->RestDossier(), EGestion);
    EXPECT_TRUE(r->ErreurRestauration);
    EXPECT_FALSE(DossierOuvert());
    EXPECT_EQ(communs(), avant);
  }
  EXPECT_EQ(Lignes("SELECT DOS_CODE FROM DOSSIER WHERE DOS_CODE=\"D2\"", "DB_C_COMMUN"), std::vector<std::string>{});
}

// A restore killed while it reads the archive leaves its private folder beside the dossier's files, untouched;
// one killed while it puts its files in place leaves them half replaced. The next restore (or the batch run on
// the dossier) finds them: the first removed, the second undone and removed; a restore still running (its lock
// held) keeps its own.
TEST_P(Restauration, RestaurationTueeNettoyeeParLaSuivante) {
  const std::string archive = Sauver();
  FermerDossierGeneral({aCompta}, false);
  const std::string dossier = Chemin("dossiers/1D1");
  const std::string base = LireFichierRestaure(dossier + "/D_COMPTA.MDB");
  const auto reserves = [&] {
    std::vector<std::string> r;
    for (const auto& f : fs::directory_iterator(dossier))
      if (f.path().filename().string().rfind(".~kelrestaure-", 0) == 0) r.push_back(f.path().filename());
    std::sort(r.begin(), r.end());
    return r;
  };

  // Killed by a signal while it reads the accounting base.
  const pid_t fils = fork();
  ASSERT_GE(fils, 0);
  if (fils == 0) {
    TRestaure r;
    r.InfosFicZIP(archive);
    r.AppliARestaurer = {aCompta};
    r.SurProgressionZipFile = [](const std::string& Nom, const TZipHeader&, uint64_t Position) {
      if (Position > 0 && Nom.ends_with("D_COMPTA.MDB")) ::kill(::getpid(), SIGKILL);
    };
    try {
      r.LanceUnZIP();
    } catch (...) {
    }
    _exit(0);
  }
  int statut = 0;
  ASSERT_EQ(waitpid(fils, &statut, 0), fils);
  ASSERT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGKILL) << statut;
  ASSERT_EQ(reserves(), std::vector<std::string>{".~kelrestaure-" + std::to_string(fils)});

  // Another one killed while it put its files in place: the accounting base replaced, a new file added.
  const std::string moitie = dossier + "/.~kelrestaure-999999999";
  Ecrire("dossiers/1D1/.~kelrestaure-999999999/anciens/D_COMPTA.MDB", base);
  Ecrire("dossiers/1D1/.~kelrestaure-999999999/.ajoutes", "nouveau.txt\n");
  Ecrire("dossiers/1D1/.~kelrestaure-999999999/.remplacement-en-cours", "1");
  Ecrire("dossiers/1D1/.~kelrestaure-999999999/.verrou", "");
  Ecrire("dossiers/1D1/D_COMPTA.MDB", "à moitié restauré");
  Ecrire("dossiers/1D1/nouveau.txt", "ajouté par la restauration tuée");
  // And one that still runs.
  Ecrire("dossiers/1D1/.~kelrestaure-1/.verrou", "");
  const int verrou = ::open((dossier + "/.~kelrestaure-1/.verrou").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(::flock(verrou, LOCK_EX), 0);

  TRestaure::NettoyerRestaurationsAbandonnees(dossier);
  EXPECT_EQ(reserves(), std::vector<std::string>{".~kelrestaure-1"});
  EXPECT_TRUE(LireFichierRestaure(dossier + "/D_COMPTA.MDB") == base);
  EXPECT_FALSE(fs::exists(dossier + "/nouveau.txt"));
  ::close(verrou);

  // Once it has ended without cleaning, the next restore removes it too, then leaves no folder of its own.
  auto r = Restaure(archive, "1D1");
  ASSERT_TRUE(r->RestDossier());
  EXPECT_EQ(reserves(), std::vector<std::string>{});
}

// A dossier whose base was left with rows only in its log (a program killed before the log was played into it),
// restored over and the restore failing after its files are in place: the base comes back with its log, so that
// those rows are still there; the restored base never met that log.
TEST_P(Restauration, BaseRemiseAvecSonJournalApresUnEchec) {
  const std::string archive = Sauver();
  FermerDossierGeneral({aCompta}, false);
  const std::string base = Chemin("dossiers/1D1/D_COMPTA.MDB");
  {
    // The state of a program killed with its connection open: the base and its log copied as they stand.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(base.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; "
                           "INSERT INTO ECHEANCE (ECH_BQE_DOSSIER) VALUES (77);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    ASSERT_TRUE(fs::exists(base + "-wal"));
    fs::copy_file(base, Chemin("tuee.MDB"));
    fs::copy_file(base + "-wal", Chemin("tuee.MDB-wal"));
    sqlite3_close(db);
    fs::copy_file(Chemin("tuee.MDB"), base, fs::copy_options::overwrite_existing);
    fs::copy_file(Chemin("tuee.MDB-wal"), base + "-wal", fs::copy_options::overwrite_existing);
  }

  TServicesRestauration services;
  services.SupprimerLienGED = [](const TAppli&) { throw EGestion("échec voulu"); };
  DefinirServicesRestauration(services);
  auto r = Restaure(archive, "1D1");
  r->RestaurerLiensGED = false;
  r->RTAuto = true;  // no question, so nothing opens the dossier's base before its files are replaced
  EXPECT_THROW(r->RestDossier(), EGestion);
  DefinirServicesRestauration({});
  if (DossierOuvert()) FermerDossierGeneral({aCompta}, false);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(base.c_str(), &db), SQLITE_OK);
  const auto valeur = [&](const char* Sql) {
    sqlite3_stmt* q = nullptr;
    std::string v = "<erreur>";
    if (sqlite3_prepare_v2(db, Sql, -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
      v = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    sqlite3_finalize(q);
    return v;
  };
  EXPECT_EQ(valeur("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(valeur("SELECT COUNT(*) FROM ECHEANCE WHERE ECH_BQE_DOSSIER = 77"), "1");
  sqlite3_close(db);
}

// A restore killed while it brought the restored base to the program's structure, over a dossier whose kept base
// turns out damaged, empty (which the store would open as a new base) or no base it can open: the restored base's
// log and safety copy go, the kept base comes back, and, as it does not pass, the private folder stays and the
// cleaning says so with the base's name; once the dossier's base is whole again, the next cleaning checks it and
// removes the folder.
TEST_P(Restauration, BaseGardeeEndommageeGardeLeDossierPrive) {
  Sauver();
  FermerDossierGeneral({aCompta}, false);
  const std::string dossier = Chemin("dossiers/1D1");
  const std::string base = LireFichierRestaure(dossier + "/D_COMPTA.MDB");
  ASSERT_GT(base.size(), 4u * 4096);
  std::string abimee = base;
  std::fill(abimee.begin() + 4096, abimee.begin() + 4 * 4096, '\xAB');
  struct TCas {
    std::string Nom, Gardee, Verdict;
  };
  const std::vector<TCas> cas = {
      {"endommagée", abimee, "remise en place est endommagée : "},
      {"vide", "", "remise en place est endommagée : le fichier est vide"},
      {"pas une base", "ceci n'est pas une base", "remise en place ne peut pas être ouverte : "},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    const std::string reserve = "dossiers/1D1/.~kelrestaure-999999999/";
    Ecrire(reserve + "anciens/D_COMPTA.MDB", c.Gardee);
    Ecrire(reserve + ".remplacement-en-cours", "1");
    Ecrire(reserve + ".verrou", "");
    Ecrire("dossiers/1D1/D_COMPTA.MDB", "restauré, en cours de mise à jour");
    Ecrire("dossiers/1D1/D_COMPTA.MDB-wal", "journal de la base restaurée");
    Ecrire("dossiers/1D1/D_COMPTA.SAVMAJ", "copie de la base restaurée");

    try {
      TRestaure::NettoyerRestaurationsAbandonnees(dossier);
      ADD_FAILURE() << "la base gardée est passée";
    } catch (const EGestion& e) {
      EXPECT_NE(e.Message().find("La restauration interrompue du dossier \"" + dossier + "\" n'a pas pu être défaite : La "
                                 "base \"" + dossier + "/D_COMPTA.MDB\" " + c.Verdict),
                std::string::npos)
          << e.Message();
    }
    EXPECT_TRUE(fs::exists(Chemin(reserve + ".remis")));
    EXPECT_TRUE(LireFichierRestaure(dossier + "/D_COMPTA.MDB") == c.Gardee);
    EXPECT_FALSE(fs::exists(dossier + "/D_COMPTA.MDB-wal"));
    EXPECT_FALSE(fs::exists(dossier + "/D_COMPTA.SAVMAJ"));

    Ecrire("dossiers/1D1/D_COMPTA.MDB", base);
    EXPECT_TRUE(TRestaure::NettoyerRestaurationsAbandonnees(dossier));
    EXPECT_FALSE(fs::exists(Chemin(reserve)));
    EXPECT_TRUE(LireFichierRestaure(dossier + "/D_COMPTA.MDB") == base);
  }
}

// A restore killed after its files are in place and its commons row rewritten, before its end: the next run's
// cleaning puts back the dossier's files and its row as they were before the restore.
TEST_P(Restauration, RestaurationTueeAvantSaFinDefaiteAvecSaFiche) {
  Sql("UPDATE DOSSIER SET DOS_OBS=\"sauvegardée\" WHERE DOS_CODE=\"D1\"", "DB_C_COMMUN");
  const std::string archive = Sauver();
  Sql("UPDATE DOSSIER SET DOS_OBS=\"après la sauvegarde\" WHERE DOS_CODE=\"D1\"", "DB_C_COMMUN");
  Sql("INSERT INTO ECHEANCE (ECH_BQE_DOSSIER) VALUES (3)");
  FermerDossierGeneral({aCompta}, false);
  const std::string dossier = Chemin("dossiers/1D1");
  const std::string base = LireFichierRestaure(dossier + "/D_COMPTA.MDB");
  const auto reserves = [&] {
    std::vector<std::string> r;
    for (const auto& f : fs::directory_iterator(dossier))
      if (f.path().filename().string().rfind(".~kelrestaure-", 0) == 0) r.push_back(f.path().filename());
    return r;
  };

  // Undone by the cleaning alone, then by a next restore that fails in its turn: the rows it writes back are
  // the dossier's own, not the killed restore's.
  for (const bool parUneRestauration : {false, true}) {
  SCOPED_TRACE(parUneRestauration);
  // Killed once the row is rewritten and the bases opened, as it removes the document links.
  const pid_t fils = fork();
  ASSERT_GE(fils, 0);
  if (fils == 0) {
    TServicesRestauration services;
    services.SupprimerLienGED = [](const TAppli&) { ::kill(::getpid(), SIGKILL); };
    DefinirServicesRestauration(services);
    auto r = Restaure(archive, "1D1");
    r->RestaurerLiensGED = false;
    try {
      r->RestDossier();
    } catch (...) {
    }
    _exit(0);
  }
  int statut = 0;
  ASSERT_EQ(waitpid(fils, &statut, 0), fils);
  ASSERT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGKILL) << statut;
  ASSERT_EQ(Valeur("SELECT DOS_OBS FROM DOSSIER WHERE DOS_CODE=\"D1\""), "sauvegardée");
  ASSERT_FALSE(LireFichierRestaure(dossier + "/D_COMPTA.MDB") == base);

  if (parUneRestauration) {
    TServicesRestauration services;
    services.SupprimerLienGED = [](const TAppli&) { throw EGestion("échec voulu"); };
    DefinirServicesRestauration(services);
    auto r = Restaure(archive, "1D1");
    r->RestaurerLiensGED = false;
    EXPECT_THROW(r->RestDossier(), EGestion);
    DefinirServicesRestauration({});
    if (DossierOuvert()) FermerDossierGeneral({aCompta}, false);
  } else {
    TRestaure::NettoyerRestaurationsAbandonnees(dossier);
  }
  EXPECT_EQ(reserves(), std::vector<std::string>{});
  EXPECT_EQ(Valeur("SELECT DOS_OBS FROM DOSSIER WHERE DOS_CODE=\"D1\""), "après la sauvegarde");
  if (!parUneRestauration) {
    EXPECT_TRUE(LireFichierRestaure(dossier + "/D_COMPTA.MDB") == base);
  } else {
    // The failed restore opened the dossier's base again: its rows are the ones it had, the one added after
    // the backup included.
    std::unique_ptr<TKELDataBase> d = KELBdd::CreerConnexion(dossier + "/D_COMPTA.MDB", "DB_VERIF_RESTAURATION", true,
                                                             "", RepertoireBase(), "DB_D_COMPTA.STRUCT");
    auto q = KELBdd::CreerRequete(*d, "SELECT COUNT(*) FROM ECHEANCE WHERE ECH_BQE_DOSSIER = 3");
    EXPECT_EQ(q->Fields()[0]->AsString(), "1");
  }
  }
}

// An older archive without description file: the row comes from the SAUVEINFOS rows of its accounting base.
TEST_P(Restauration, SansFichierDeDescription) {
  Sql("UPDATE DOSSIER SET DOS_SIREN=\"552100554\", DOS_OBS=\"note\" WHERE DOS_CODE=\"D1\"", "DB_C_COMMUN");
  Sauver();  // fills SAUVEINFOS in the dossier's base
  FermerDossierGeneral({aCompta}, false);
  const std::string archive = Chemin("ancienne.vrs");
  ASSERT_EQ(LancerCommandeRestaure("cd / && zip -q '" + archive + "' '" + Chemin("dossiers/1D1/D_COMPTA.MDB").substr(1) + "'"), 0);
  TRestaure r;
  r.NumDos = "1D1";
  r.InfosFicZIP(archive);
  EXPECT_TRUE(r.NomFichierSVD.empty());
  r.NumDosRecep = "1D5";
  r.AppliARestaurer = {aCompta};
  ASSERT_TRUE(r.RestDossier());
  EXPECT_EQ(CodeDossierEnCours(), "D5");
  EXPECT_EQ(Valeur("SELECT DOS_SIREN FROM DOSSIER WHERE DOS_CODE=\"D5\""), "552100554");
  EXPECT_EQ(Valeur("SELECT DOS_OBS FROM DOSSIER WHERE DOS_CODE=\"D5\""), "");  // not kept in SAUVEINFOS
}

INSTANTIATE_TEST_SUITE_P(Magasins, Restauration, ::testing::Values(false, true),
                         [](const auto& i) { return std::string(i.param ? "SQLite" : "Jet"); });

// Identifier pairs are one simultaneous substitution.
class Renumerotation : public TDossierOuvertTest {};

// The description of an archive whose comment names fewer than the four folders: the others are empty, and the
// reading goes on (it once stepped past the end of the comment).
TEST_F(Renumerotation, CommentaireAvecMoinsDeQuatreRepertoires) {
  const std::string fichier = Ecrire("a/1D1.SVD", "#KELB#");
  const std::string archive = Chemin("court.vrs");
  ASSERT_TRUE(KELZip::ArchiverFichier(archive, fichier, false, "*.* |Sauvegarde du dossier |/cabinet/commun"));
  TRestaure r;
  r.InfosFicZIP(archive);
  EXPECT_EQ(r.CISCommun, "/cabinet/commun/");
  EXPECT_EQ(r.CISCompta, "/1D1/");
  EXPECT_EQ(r.CISEtat, "/");
  EXPECT_EQ(r.CommentaireSvg, "");
  EXPECT_EQ(r.NumDos, "1D1");
}

TEST_F(Renumerotation, PairesSimultanees) {
  for (int v : {1, 2, 5, 7, 8}) Sql("INSERT INTO ECHEANCE (ECH_BQE_DOSSIER) VALUES (" + std::to_string(v) + ")");
  TRestaure::RenumeroterColonne("DB_D_COMPTA", "ECHEANCE", "ECH_BQE_DOSSIER", {"2;1", "1;2", "7;5", "9;7", "8;8"});
  EXPECT_EQ(Lignes("SELECT ECH_BQE_DOSSIER FROM ECHEANCE ORDER BY ECH_CODE"),
            (std::vector<std::string>{"2", "1", "7", "9", "8"}));
}

TEST_F(Renumerotation, DocumentsGEDEnUneSubstitution) {
  for (const char* ged : {"GED;1", "GED;2", "Facture 5", "GED;7", "GED;15"})
    Sql(std::string("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_GED) VALUES (2024, 1, \"HA\", \"") + ged + "\")");
  for (int v : {1, 2, 5, 7, 15}) Sql("INSERT INTO DOCUMENT_COMPTE (DAA_ID) VALUES (" + std::to_string(v) + ")");
  TRestaure::RenumeroterDocumentsGED({{1, 2}, {2, 1}, {5, 7}, {7, 9}});
  EXPECT_EQ(Lignes("SELECT ECR_GED FROM ECRITURE ORDER BY ECR_CODE"),
            (std::vector<std::string>{"GED;2", "GED;1", "GED;7", "GED;9", "GED;15"}));
  EXPECT_EQ(Lignes("SELECT DAA_ID FROM DOCUMENT_COMPTE ORDER BY DAA_ID"),
            (std::vector<std::string>{"1", "2", "7", "9", "15"}));
}

TEST_F(Renumerotation, DocumentsDuRepertoireDansLaGED) {
  for (const char* ged : {"GED;5", "GED;7"})
    Sql(std::string("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_GED) VALUES (2024, 1, \"HA\", \"") + ged + "\")");
  for (const char* nom : {"5_facture.pdf", "7_releve.pdf", "x_sans_numero.pdf", "3_deja.pdf.LUE", "D1.vrs"})
    Ecrire(std::string("ged/") + nom, "document");
  TRestaure r;
  // The document store's driver: without a company chosen for the dossier nothing is filed nor renumbered;
  // without its component nothing is filed, no reference is rewritten and no document is marked, so a
  // resumed transfer takes them all again.
  ASSERT_TRUE(DataModuleBDDCompta().CodeSocieteQuib.empty());
  EXPECT_THROW(r.RecupererDocumentsGED(Chemin("ged"), "Racine\\Dossiers", 12, false), EAbort);
  EXPECT_EQ(Lignes("SELECT ECR_GED FROM ECRITURE ORDER BY ECR_CODE"), (std::vector<std::string>{"GED;5", "GED;7"}));
  struct TSansSociete {
    ~TSansSociete() { DataModuleBDDCompta().CodeSocieteQuib.clear(); }
  } sansSociete;
  DataModuleBDDCompta().CodeSocieteQuib = "SOC1";
  Messages.clear();
  r.RecupererDocumentsGED(Chemin("ged"), "Racine\\Dossiers", 12, false);
  EXPECT_FALSE(fs::exists(Chemin("ged/5_facture.pdf.LUE")));
  EXPECT_NE(std::find(Messages.begin(), Messages.end(), "3 document(s) n'ont pas pu être archivé(s) dans la GED."),
            Messages.end());
  EXPECT_EQ(Lignes("SELECT ECR_GED FROM ECRITURE ORDER BY ECR_CODE"), (std::vector<std::string>{"GED;5", "GED;7"}));
  TServicesRestauration services;
  TStringList recus;
  services.ArchiverMultiDocuments = [&](const TStringList& Documents, int32_t Id, const std::string&, bool) {
    EXPECT_EQ(Id, 12);
    recus = Documents;
    return std::vector<int64_t>{70, -1, 90};
  };
  DefinirServicesRestauration(services);
  Messages.clear();
  r.RecupererDocumentsGED(Chemin("ged"), "Racine\\Dossiers", 12, false);
  DefinirServicesRestauration({});
  EXPECT_EQ(recus, (TStringList{Chemin("ged/5_facture.pdf"), Chemin("ged/7_releve.pdf"), Chemin("ged/x_sans_numero.pdf")}));
  EXPECT_TRUE(fs::exists(Chemin("ged/5_facture.pdf.LUE")));
  EXPECT_TRUE(fs::exists(Chemin("ged/7_releve.pdf")));  // not filed: taken again by a resumed transfer
  EXPECT_EQ(Messages, std::vector<std::string>{"2 document(s) n'ont pas pu être archivé(s) dans la GED."});
  EXPECT_EQ(Lignes("SELECT ECR_GED FROM ECRITURE ORDER BY ECR_CODE"), (std::vector<std::string>{"GED;70", "GED;-1"}));
}

}  // namespace
