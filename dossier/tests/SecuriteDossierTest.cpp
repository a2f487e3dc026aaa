// Dossier password and database security on commons made from the program's structure file and dossier
// databases made from the delivered D_COMPTA.MDB: the password lookups, the question asked at most three
// times (and never without an operator), the guarded opening with its once-per-process memory of typed
// passwords and the Jet password per file, the link of a database to its dossier and the carrying of a
// changed password into a file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/U_KELTable.h"
#include "data/engines/TKELMoteurJet.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/CommunsSecuriteTest.h"
#include "dossier/tests/ValeursTest.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

using namespace kel;

namespace {

std::string Brouille(const std::string& MotDePasse) {
  return BrouillerMotDePasse(MotDePasse, CleMotDePasseDossier, false);
}
using valeurs_test::Texte;

// The first column of the first row of a query on a database file, read on a connection of its own.
std::string LireBrut(const std::string& Fichier, const std::string& Requete) {
  sqlite3* db = nullptr;
  std::string valeur = "<aucune ligne>";
  sqlite3_open_v2(Fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, Requete.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    valeur = t == nullptr ? "<NULL>" : t;
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return valeur;
}

class SecuriteDossier : public TCommunsSecurite {
protected:
  SecuriteDossier() {
    Remplir(
        {"INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_PRENOM, DOS_MORALE, DOS_MDP) VALUES (\"C1\", "
         "\"D1\", \"Martin\", \"Paul\", FALSE, " +
             Texte(Brouille("SECRET")) + ")",
         "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_MORALE) VALUES (\"C1\", \"D2\", \"Libre\", TRUE)",
         "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_MORALE, DOS_MDP) VALUES (\"C2\", \"D1\", \"Autre\", "
         "TRUE, " +
             Texte(Brouille("AUTRE")) + ")"});
    DefinirSaisieMotDePasse([this](const std::string& Titre, const std::string& Invite, std::string& MotDePasse) {
      Questions.push_back(Titre + " | " + Invite);
      if (Reponses.empty() || !Reponses.front()) {
        if (!Reponses.empty()) Reponses.erase(Reponses.begin());
        return false;
      }
      MotDePasse = *Reponses.front();
      Reponses.erase(Reponses.begin());
      return true;
    });
  }
  ~SecuriteDossier() override { DefinirSaisieMotDePasse(nullptr); }

  // A copy of the delivered D_COMPTA.MDB under the dossier folder, named Nom.
  std::string FichierDossier(const std::string& Dossier, const std::string& Nom) {
    const std::string fichier = Chemin("dossiers/" + Dossier + "/" + Nom);
    std::filesystem::create_directories(std::filesystem::path(fichier).parent_path());
    std::filesystem::copy_file(Chemin("prog/Base/D_COMPTA.MDB"), fichier,
                               std::filesystem::copy_options::overwrite_existing);
    return fichier;
  }
  // A dossier database object on the accounting structure.
  std::unique_ptr<TKELDataBase> Base(const std::string& Alias) {
    auto base = std::make_unique<TKELDataBase>();
    base->SetName(Alias);
    base->SetDatabaseName(Alias);
    base->SetNomFichierStruct("DB_D_COMPTA.STRUCT");
    return base;
  }
  static std::string MotDePasseJet(TKELDataBase& Base) {
    auto* jet = dynamic_cast<TKELMoteurJet*>(Base.Moteur());
    return jet == nullptr ? "<pas Jet>" : jet->MotDePasse();
  }

  std::vector<std::optional<std::string>> Reponses;
  std::vector<std::string> Questions;
};

TEST_F(SecuriteDossier, LecturesDuMotDePasseDansLesCommuns) {
  DataModuleBDDCommun().InitialiserCommun();
  EXPECT_TRUE(VerifierMDPDossier("C1", "D1", "  SECRET "));
  EXPECT_FALSE(VerifierMDPDossier("C1", "D1", "secret"));
  EXPECT_FALSE(VerifierMDPDossier("C1", "D2", "SECRET"));
  EXPECT_TRUE(VerifierMDPDossier("C1", "D2", " "));
  EXPECT_EQ(LireMDPDossier("C1", "D1"), Brouille("SECRET"));
  EXPECT_TRUE(DossierAvecMDP("C1", "D1"));
  EXPECT_FALSE(DossierAvecMDP("C1", "D2"));
  EXPECT_EQ(Erreur([] { DossierAvecMDP("C1", "D9"); }), "Dossier \"C1 D9\" non trouvé !");
}

TEST_F(SecuriteDossier, QuestionPoseeAuPlusTroisFois) {
  Ouvrir();
  Reponses = {std::string("faux"), std::string("SECRETS"), std::string("non")};
  EXPECT_FALSE(SaisirMDPDossier("C1", "D1"));
  ASSERT_EQ(Questions.size(), 3u);
  EXPECT_EQ(Questions[0], "Dossier : \"D1\" Martin Paul | Veuillez saisir le mot de passe du dossier");
  EXPECT_EQ(Messages, std::vector<std::string>(3, "Mot de passe incorrect !  3 essais maximum !"));

  // Lower case and blanks around the typed text are accepted.
  Questions.clear();
  Messages.clear();
  Reponses = {std::string("faux"), std::string(" secret ")};
  EXPECT_TRUE(SaisirMDPDossier("C1", "D1"));
  EXPECT_EQ(Questions.size(), 2u);
  EXPECT_EQ(Messages.size(), 1u);

  // A password with an accented letter: its setting keeps capitals of a to z only ("CLé" for "clé"), and the
  // question upper-cases what is typed the same way.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_MDP = " + Texte(Brouille("CLé")) +
                                         " WHERE CAB_CODE = \"C1\" AND DOS_CODE = \"D1\"");
  Messages.clear();
  Reponses = {std::string("clé")};
  EXPECT_TRUE(SaisirMDPDossier("C1", "D1"));
  EXPECT_TRUE(Messages.empty());
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_MDP = " + Texte(Brouille("SECRET")) +
                                         " WHERE CAB_CODE = \"C1\" AND DOS_CODE = \"D1\"");

  // Cancelled: no second question.
  Questions.clear();
  Reponses = {std::nullopt, std::string("SECRET")};
  EXPECT_FALSE(SaisirMDPDossier("C1", "D1"));
  EXPECT_EQ(Questions.size(), 1u);

  // Without an operator the question answers false at once, and a protected dossier is not connected.
  DefinirSaisieMotDePasse(nullptr);
  EXPECT_FALSE(SaisirMDPDossier("C1", "D1"));
  auto base = Base("DB_D_COMPTA");
  EXPECT_FALSE(InitBDDDossier("C2", "D1", base.get(), FichierDossier("C2 D1", "D_COMPTA.MDB"), false));
  EXPECT_FALSE(base->Connected());
  EXPECT_EQ(Questions.size(), 1u);
  EXPECT_EQ(Rapport().find("SECRET"), std::string::npos);
}

TEST_F(SecuriteDossier, OuvertureSansCommuns) {
  auto base = Base("DB_D_COMPTA");
  const std::string fichier = FichierDossier("C1 D1", "D_COMPTA.MDB");
  EXPECT_EQ(Erreur([&] { InitBDDDossier("", "D1", base.get(), fichier, false); }),
            "Erreur \"Sécurité Dossier\" : code cabinet non renseigné !");
  EXPECT_EQ(Erreur([&] { InitBDDDossier("C1", "", base.get(), fichier, false); }),
            "Erreur \"Sécurité Dossier\" : code dossier non renseigné !");
  // The commons module exists (its database has no engine yet): refused unless "/MAJ_AUTONOME".
  DataModuleBDDCommun();
  EXPECT_EQ(Erreur([&] { InitBDDDossier("C1", "D1", base.get(), fichier, false); }),
            "Erreur \"Sécurité Dossier\" : les communs ne sont pas ouverts !");
  LigneDeCommande({"/MAJ_AUTONOME"});
  EXPECT_TRUE(InitBDDDossier("C1", "D1", base.get(), fichier, false));
  EXPECT_TRUE(base->Connected());
  EXPECT_EQ(MotDePasseJet(*base), "");
  EXPECT_TRUE(Questions.empty());
  base->Close();
  // Commons with an engine but not connected: refused even with the switch.
  DataModuleBDDCommun().InitialiserCommun();
  DataModuleBDDCommun().DatabaseC_COMMUN().Close();
  EXPECT_EQ(Erreur([&] { InitBDDDossier("C1", "D1", base.get(), fichier, false); }),
            "Erreur \"Sécurité Dossier\" : les communs ne sont pas ouverts !");
  EXPECT_FALSE(base->Connected());
}

TEST_F(SecuriteDossier, MotDePasseDemandeUneFoisParDossier) {
  Ouvrir();
  auto compta = Base("DB_D_COMPTA");
  EXPECT_EQ(Erreur([&] { InitBDDDossier("C1", "D9", compta.get(), FichierDossier("C1 D9", "D_COMPTA.MDB"), false); }),
            "Dossier \"C1D9\" non trouvé !");

  // Unprotected dossier: nothing asked, no Jet password.
  EXPECT_TRUE(InitBDDDossier("C1", "D2", compta.get(), FichierDossier("C1 D2", "D_COMPTA.MDB"), false));
  EXPECT_EQ(MotDePasseJet(*compta), "");
  compta->Close();

  // Refused: nothing connected.
  Reponses = {std::nullopt};
  EXPECT_FALSE(InitBDDDossier("C1", "D1", compta.get(), FichierDossier("C1 D1", "D_COMPTA.MDB"), false));
  EXPECT_FALSE(compta->Connected());

  Reponses = {std::string("secret")};
  ASSERT_TRUE(InitBDDDossier("C1", "D1", compta.get(), FichierDossier("C1 D1", "D_COMPTA.MDB"), false));
  EXPECT_TRUE(compta->Connected());
  EXPECT_EQ(MotDePasseJet(*compta), "");  // the store keeps no Jet password
  EXPECT_EQ(Questions.size(), 2u);

  // Other databases of the same dossier: not asked again.
  auto paie = Base("DB_D_PAIE");
  EXPECT_TRUE(InitBDDDossier("C1", "D1", paie.get(), FichierDossier("C1 D1", "D_PAIE2024.MDB"), false));
  EXPECT_EQ(MotDePasseJet(*paie), "");
  auto immo = Base("DB_D_IMMO");
  EXPECT_TRUE(InitBDDDossier("C1", "D1", immo.get(), FichierDossier("C1 D1", "D_IMMO.MDB"), false));
  EXPECT_EQ(MotDePasseJet(*immo), "");
  EXPECT_EQ(Questions.size(), 2u);

  // The same dossier code in another firm is asked for separately.
  auto autre = Base("DB_D_COMPTA_C2");
  Reponses = {std::string("autre")};
  EXPECT_TRUE(InitBDDDossier("C2", "D1", autre.get(), FichierDossier("C2 D1", "D_COMPTA.MDB"), false));
  EXPECT_EQ(Questions.size(), 3u);

  // A password changed by another process makes the next opening fail until the process ends.
  Remplir({"UPDATE DOSSIER SET DOS_MDP = " + Texte(Brouille("NOUVEAU")) +
           " WHERE CAB_CODE = \"C1\" AND DOS_CODE = \"D1\""});
  auto encore = Base("DB_D_COMPTA_ENCORE");
  EXPECT_EQ(Erreur([&] { InitBDDDossier("C1", "D1", encore.get(), FichierDossier("C1 D1", "D_REVISION.MDB"), false); }),
            "Erreur \"Sécurité Dossier\" : mot de passe invalide !");
  EXPECT_FALSE(encore->Connected());
  EXPECT_EQ(Questions.size(), 3u);

  // The ledger-query switch alone lets nobody in: the password is asked, and a cancelled question connects
  // nothing.
  LigneDeCommande({"/INTERRO_GL"});
  auto interro = Base("DB_D_COMPTA_INTERRO");
  Remplir({"UPDATE DOSSIER SET DOS_MDP = " + Texte(Brouille("X")) + " WHERE CAB_CODE = \"C1\" AND DOS_CODE = \"D2\""});
  Reponses = {std::nullopt};
  EXPECT_FALSE(InitBDDDossier("C1", "D2", interro.get(), FichierDossier("C1 D2", "D_COMPTA.MDB"), false));
  EXPECT_FALSE(interro->Connected());
  EXPECT_EQ(Questions.size(), 4u);
  EXPECT_EQ(Rapport().find("SECRET"), std::string::npos);
}

TEST_F(SecuriteDossier, LiaisonEtMotDePasseDeLaBase) {
  TDataModuleBDDCommun& module = DataModuleBDDCommun();
  module.InitialiserCommun();
  module.EnregCabinet().CAB_CODE = "C1";
  auto compta = Base("DB_D_COMPTA");
  InitBDD(compta.get(), FichierDossier("C1 D1", "D_COMPTA.MDB"), false);
  KELBdd::ExecuterSQL(*compta, "INSERT INTO PARAMETRE_COMPTA (PAR_MDP) VALUES (" + Texte(Brouille("SECRET")) + ")");
  auto table = KELBdd::CreerTable(*compta, "PARAMETRE_COMPTA", "PrimaryKey");

  EXPECT_TRUE(VerifierLiaisonBaseDossier(*table, "D1"));
  LierBaseAuDossier(*table, "D1");
  EXPECT_EQ(table->FieldByName("PAR_CABDOS").AsString(), Brouille("C1D1"));
  LierBaseAuDossier(*table, "D7");  // already linked: unchanged
  EXPECT_EQ(table->FieldByName("PAR_CABDOS").AsString(), Brouille("C1D1"));
  EXPECT_TRUE(VerifierLiaisonBaseDossier(*table, "D1"));
  EXPECT_TRUE(Messages.empty());
  EXPECT_FALSE(VerifierLiaisonBaseDossier(*table, "D2"));
  EXPECT_EQ(Messages, std::vector<std::string>{"Erreur \"Sécurité Dossier\" : La base de données correspond au dossier "
                                               "C1D1 et ne correspond pas au dossier d’ouverture en cours D2\r\n"
                                               "Le dossier va être fermé !"});

  Messages.clear();
  EXPECT_TRUE(VerifierMDPDossierBDD(*table, "D1"));
  EXPECT_TRUE(VerifierMDPDossierBDD(*table, "D9"));  // reading fails: accepted
  EXPECT_FALSE(VerifierMDPDossierBDD(*table, "D2"));
  EXPECT_EQ(Messages,
            std::vector<std::string>{"Erreur \"Sécurité Dossier\" : le mot de passe saisi n'est pas le mot de "
                                     "passe d'origine ! \r\nLe dossier va être fermé !"});
}

TEST_F(SecuriteDossier, TransfertDuMotDePasseDansUnFichier) {
  ChargerParametrageCommun();
  const std::string fichier = FichierDossier("C1 D1", "D_COMPTA.MDB");
  const std::string lire = "SELECT PAR_MDP FROM PARAMETRE_COMPTA";
  const std::string ancien = Brouille("SECRET"), nouveau = Brouille("NOUVEAU");
  // No parameter row yet: one is inserted.
  EXPECT_TRUE(TransfererMDPDossierDansBDD(fichier, "", ancien));
  EXPECT_EQ(LireBrut(fichier, lire), ancien);
  // A PAR_MDP holding neither password is left alone.
  EXPECT_FALSE(TransfererMDPDossierDansBDD(fichier, Brouille("AUTRE"), nouveau));
  EXPECT_EQ(LireBrut(fichier, lire), ancien);
  EXPECT_TRUE(TransfererMDPDossierDansBDD(fichier, ancien, nouveau));
  EXPECT_EQ(LireBrut(fichier, lire), nouveau);
  EXPECT_TRUE(TransfererMDPDossierDansBDD(fichier, nouveau, ""));
  EXPECT_EQ(LireBrut(fichier, lire), "");

  // A file whose parameter table has no PAR_MDP: the column is added and the row written.
  {
    sqlite3* db = nullptr;
    sqlite3_open(fichier.c_str(), &db);
    sqlite3_exec(db, "ALTER TABLE PARAMETRE_COMPTA DROP COLUMN PAR_MDP", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  ASSERT_EQ(LireBrut(fichier, lire), "<aucune ligne>");
  EXPECT_TRUE(TransfererMDPDossierDansBDD(fichier, Brouille("AUTRE"), nouveau));
  EXPECT_EQ(LireBrut(fichier, lire), nouveau);

  EXPECT_FALSE(TransfererMDPDossierDansBDD(Chemin("dossiers/absent/D_COMPTA.MDB"), ancien, nouveau));
  EXPECT_NO_THROW(ChangerMDPBaseJet(fichier, "", nouveau));
  EXPECT_ANY_THROW(ChangerMDPBaseJet(Chemin("dossiers/absent/D_COMPTA.MDB"), "", nouveau));
}

}  // namespace
