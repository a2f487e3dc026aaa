// The run of an importer: what happens to the input file after a clean, failed or refused run, how a line
// error and a pass error are reported, line numbers with empty lines, and the progress text. A small
// importer stands in for the real ones: it fails on lines holding "BOUM" and copies its line errors into
// the caller's list, as the accounting importer's report does.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "data/engines/TLiteConnection.h"
#include "integration/interchange/U_Importation.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class TImportationEssai : public TImportation {
public:
  std::vector<std::string> Lues;
  bool Refuser = false;
  bool EchouerAvant = false;
  TStringList Textes;  // progress texts seen

protected:
  void AvantImportation() override {
    if (Refuser) ImportNonAutorise = true;
    if (EchouerAvant) throw EGestion("Journal \"VT\" refusé\r\nvoir le fichier");
  }
  void RecupererLigne(std::string& Ligne) override {
    Textes.push_back(Progression().Texte());
    if (Ligne.find("BOUM") != std::string::npos) throw EConvertError("'BOUM' n'est pas un montant");
    Lues.push_back(Ligne);
  }
  void ApresImportation() override {
    TImportation::ApresImportation();
    if (Erreurs() != nullptr)
      for (const std::string& l : ListeErr) Erreurs()->Ajouter(l);
  }
};

class TImportationDriver : public TEspaceTest {
protected:
  std::string Fichier(const std::string& Contenu, const std::string& Nom = "1D1in") { return Ecrire(Nom, Contenu); }
  static std::string Lignes(int n, int echec = 0) {
    std::string texte;
    for (int i = 1; i <= n; ++i) texte += (i == echec ? "BOUM " : "ligne ") + std::to_string(i) + "\r\n";
    return texte;
  }
  TListeErreurs Erreurs;
};

TEST_F(TImportationDriver, FichierVideOuAbsent) {
  TImportationEssai imp;
  imp.SetErreurs(&Erreurs);
  imp.SetFichier(Fichier(""));
  imp.Executer();
  EXPECT_TRUE(fs::exists(imp.Fichier()));
  EXPECT_TRUE(imp.Lues.empty());

  imp.SetFichier(Chemin("absent"));
  EXPECT_THROW(imp.Executer(), EInOutError);
}

TEST_F(TImportationDriver, UneLigneEnErreurParmiCinqCents) {
  const std::string chemin = Fichier(Lignes(500, 37));
  Ecrire("1D1in.ERR", "ancien");
  TImportationEssai imp;
  imp.SetErreurs(&Erreurs);
  imp.SetFichier(chemin);
  imp.Executer();

  EXPECT_EQ(imp.Lues.size(), 499u);
  ASSERT_EQ(imp.ListeErreurs().size(), 1u);
  EXPECT_EQ(imp.ListeErreurs()[0], "ligne 37: 'BOUM' n'est pas un montant");
  EXPECT_EQ(imp.NombreLignesErreur(), 1);
  EXPECT_EQ(Erreurs.Lignes(), TStringList{"ligne 37: 'BOUM' n'est pas un montant"});
  // The input becomes ".ERR", replacing the older one, and is neither emptied nor deleted.
  EXPECT_FALSE(fs::exists(chemin));
  EXPECT_EQ(Lire(Chemin("1D1in.ERR")), Lignes(500, 37));
  // The trace report holds the line number, the message and the line.
  EXPECT_NE(Rapport().find("ligne 37:'BOUM' n'est pas un montant"), std::string::npos);
  EXPECT_NE(Rapport().find("BOUM 37"), std::string::npos);
}

TEST_F(TImportationDriver, DevenirDuFichierApresUnPassageSansErreur) {
  struct TCas {
    bool RAZ, Effacement;
    bool Existe;
    std::string Contenu;
  };
  for (const TCas& cas : {TCas{true, false, true, ""}, TCas{true, true, false, ""}, TCas{false, false, true, "a\r\n"}}) {
    const std::string chemin = Fichier("a\r\n");
    TImportationEssai imp;
    imp.SetErreurs(&Erreurs);
    imp.SetFichier(chemin);
    imp.SetRAZ(cas.RAZ);
    imp.SetEffacement(cas.Effacement);
    imp.Executer();
    EXPECT_EQ(fs::exists(chemin), cas.Existe) << cas.RAZ << cas.Effacement;
    if (cas.Existe) {
      EXPECT_EQ(Lire(chemin), cas.Contenu);
    }
  }
}

TEST_F(TImportationDriver, LignesVidesCompteesMaisNonTransmises) {
  TImportationEssai imp;
  imp.SetErreurs(&Erreurs);
  imp.SetFichier(Fichier("a\r\n\r\n\nBOUM\r\n"));
  imp.Executer();
  EXPECT_EQ(imp.Lues, std::vector<std::string>{"a"});
  // Physical line numbers: the failing line is the fourth.
  EXPECT_EQ(imp.ListeErreurs(), TStringList{"ligne 4: 'BOUM' n'est pas un montant"});
}

TEST_F(TImportationDriver, ProgressionToutesLesCentLignes) {
  TImportationEssai imp;
  imp.SetFichier(Fichier(Lignes(250)));
  imp.Executer();
  ASSERT_EQ(imp.Textes.size(), 250u);
  EXPECT_EQ(imp.Textes[0], "Ligne n°1 à 99");
  EXPECT_EQ(imp.Textes[98], "Ligne n°1 à 99");
  EXPECT_EQ(imp.Textes[99], "Ligne n°100 à 199");
  EXPECT_EQ(imp.Textes[249], "Ligne n°200 à 299");
  EXPECT_EQ(imp.Progression().ValeurMax(), 250);
}

TEST_F(TImportationDriver, ErreurDuPassageAvantInterromptLImport) {
  const std::string chemin = Fichier(Lignes(3));
  TImportationEssai imp;
  imp.SetErreurs(&Erreurs);
  imp.SetFichier(chemin);
  imp.EchouerAvant = true;
  imp.Executer();
  EXPECT_TRUE(imp.Lues.empty());
  // The closing message, its line break flattened to ";".
  EXPECT_EQ(Erreurs.Lignes(), TStringList{"Import interrompu (ligne 0) : Journal \"VT\" refusé;voir le fichier"});
  EXPECT_TRUE(fs::exists(Chemin("1D1in.ERR")));
}

TEST_F(TImportationDriver, SansListeLesErreursNeSontQueTracees) {
  const std::string chemin = Fichier(Lignes(3, 2));
  TImportationEssai imp;
  imp.SetFichier(chemin);
  imp.Executer();
  EXPECT_EQ(imp.NombreLignesErreur(), 0);
  EXPECT_TRUE(imp.ListeErreurs().empty());
  EXPECT_EQ(imp.Lues.size(), 2u);
  EXPECT_FALSE(fs::exists(Chemin("1D1in.ERR")));
  EXPECT_EQ(Lire(chemin), "");
  EXPECT_NE(Rapport().find("ligne 2:'BOUM' n'est pas un montant"), std::string::npos);
}

TEST_F(TImportationDriver, ImportRefuseLaisseLeFichier) {
  const std::string chemin = Fichier(Lignes(3));
  TImportationEssai imp;
  imp.SetErreurs(&Erreurs);
  imp.SetFichier(chemin);
  imp.Refuser = true;
  imp.Executer();
  EXPECT_TRUE(imp.Lues.empty());
  EXPECT_EQ(Lire(chemin), Lignes(3));
}

TEST_F(TImportationDriver, LireChampInconnuDonneUnTexteVide) {
  TImportationEssai imp;
  std::string v = "x";
  imp.LireChamp("7VT  Ventes", "INJ_NUM", "COMPTA_ENREG_TYPE_7", true, v);
  EXPECT_EQ(v, "VT");
  imp.LireChamp("7VT  Ventes", "INCONNU", "COMPTA_ENREG_TYPE_7", true, v);
  EXPECT_EQ(v, "");
  v = "x";
  imp.LireChamp("7VT  Ventes", "INJ_NUM", "COMPTA_ENREG_TYPE_Z", true, v);
  EXPECT_EQ(v, "");
}

// SQLite's "database schema has changed" (a statement whose base another connection changed the tables of, the
// error a run meets when a restore brings the dossier's base to the program's structure meanwhile) is told in words a
// person acts on; any other message stays as it is.
class TMessageErreurImport : public TEspaceTest {};

TEST_F(TMessageErreurImport, StructureChangeeParUnAutreTraitement) {
  const std::string base = Chemin("schema.db");
  sqlite3* a = nullptr;
  sqlite3* b = nullptr;
  ASSERT_EQ(sqlite3_open(base.c_str(), &a), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(a, "CREATE TABLE T (X INTEGER); INSERT INTO T VALUES (1)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_stmt* requete = nullptr;
  // The older form of preparation, which hands the change to its caller instead of preparing the statement again.
  ASSERT_EQ(sqlite3_prepare(a, "SELECT X FROM T", -1, &requete, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_open(base.c_str(), &b), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(b, "ALTER TABLE T ADD COLUMN Y INTEGER", nullptr, nullptr, nullptr), SQLITE_OK);
  // The older form gives the error's own code once reset.
  sqlite3_step(requete);
  const int code = sqlite3_reset(requete);
  const std::string texte = sqlite3_errmsg(a);
  sqlite3_finalize(requete);
  sqlite3_close(b);
  sqlite3_close(a);
  ASSERT_EQ(code & 0xff, SQLITE_SCHEMA) << texte;
  try {
    LeverErreurSQLite(texte, code);
  } catch (const std::exception& e) {
    EXPECT_EQ(MessageErreurImport(e),
              "Erreur SQLite : la structure de la base a changé pendant le traitement (une restauration ou une mise à "
              "jour de la base du dossier est en cours dans un autre traitement) ; relancez l'import une fois celle-ci "
              "terminée");
  }
  EXPECT_EQ(MessageErreurImport(EGestion("Le code journal ne peut être une chaîne vide !")),
            "Le code journal ne peut être une chaîne vide !");
}

}  // namespace
}  // namespace kel
