// The dossier backup archive on a real dossier (firm "1", dossier "D1", folder "1D1", Jet files and the
// SQLite store): what it holds and leaves out, the description file and the comment, the password checked by
// Debian's unzip, and a dump that cannot be made leaving no archive and the dossier open.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELZip.h"
#include "foundation/PagesCode.h"
#include "foundation/log/EGestion.h"
#include "data/U_KELGestionBdd.h"
#include "integration/sauvegarde/U_Sauve.h"
#include "ui/TAttente.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

std::string Commande(const std::string& c) {
  std::string sortie;
  if (FILE* f = ::popen((c + " 2>&1").c_str(), "r")) {
    char tampon[4096];
    size_t n;
    while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0) sortie.append(tampon, n);
    ::pclose(f);
  }
  return sortie;
}

class Sauvegarde : public TDossierOuvertTest, public ::testing::WithParamInterface<bool> {
protected:
  Sauvegarde() : TDossierOuvertTest(GetParam()) {}
  ~Sauvegarde() override { DefinirServicesSauvegarde({}); }

  std::string Dossier(const std::string& nom = "") const { return Chemin("dossiers/1D1/" + nom); }
  static std::vector<std::string> Entrees(const std::string& archive, const std::string& mdp = "") {
    TEncryptedZipFile zip(mdp);
    zip.Open(archive, zmRead);
    return zip.FileNames();
  }
  // The archive name of a file of the dossier's folder: its full path less the leading "/".
  std::string NomEntree(const std::string& nom) const { return Dossier(nom).substr(1); }
};

TEST_P(Sauvegarde, ComptaSeuleAvecEtSansMotDePasse) {
  for (const char* nom : {"D_PAIE2024.mdb", "x.ldb", "y.RAN", "z._MDB", "w.SAV1", "Notes.txt", "1D1.svd"})
    Ecrire("dossiers/1D1/" + std::string(nom), "contenu");
  fs::create_directories(Dossier("sous"));
  Ecrire("dossiers/1D1/sous/cache.txt", "non");
  for (const std::string mdp : {"", "Secret1"}) {
    SCOPED_TRACE(mdp);
    Messages.clear();
    TSauve s;
    s.MotDePasse = mdp;
    const std::string archive = Chemin("sv.vrs");
    ASSERT_TRUE(s.SauveDossier(archive, false));
    EXPECT_TRUE(DossierOuvert());
    EXPECT_EQ(Messages, std::vector<std::string>{"Sauvegarde effectuée !"});
    const auto noms = Entrees(archive, mdp);
    std::set<std::string> ensemble(noms.begin(), noms.end());
    EXPECT_EQ(noms.front(), "1D1.SVD");
    for (const char* garde : {"D_COMPTA.MDB", "Notes.txt"}) EXPECT_TRUE(ensemble.count(NomEntree(garde))) << garde;
    for (const char* exclu : {"D_IMMO.MDB", "D_REVISION.MDB", "D_PAIE2024.mdb", "x.ldb", "y.RAN", "z._MDB", "w.SAV1",
                              "1D1.svd", "sous/cache.txt"})
      EXPECT_FALSE(ensemble.count(NomEntree(exclu))) << exclu;
    // Every entry encrypted when there is a password, none otherwise; Info-ZIP's unzip agrees.
    TEncryptedZipFile zip(mdp);
    zip.Open(archive, zmRead);
    for (int i = 0; i < zip.FileCount(); ++i) EXPECT_EQ(zip.FileInfo(i).Flag & 1, mdp.empty() ? 0 : 1);
    zip.Close();
    EXPECT_NE(Commande("unzip -tq " + (mdp.empty() ? "" : "-P " + mdp + " ") + "'" + archive + "'").find("No errors"),
              std::string::npos);
    if (!mdp.empty()) {
      EXPECT_EQ(Commande("unzip -tq -P faux '" + archive + "'").find("No errors"), std::string::npos);
    }
  }
  // The temporary description file is gone, the dossier's own is untouched.
  EXPECT_FALSE(fs::exists(ParametrageCommun().RepTemporaire + "/1D1.SVD"));
}

// The firm's journal of actions holds one row per backup made, and none for a backup whose archive could not be
// written: the dossier is reopened all the same.
TEST_P(Sauvegarde, JournalDesActionsSeulementPourUneSauvegardeFaite) {
  const auto sauvegardes = [] {
    return Lignes("SELECT LAC_CODE_ACTION FROM LOG_ACTION_UTILISATEUR WHERE LAC_CODE_ACTION = 1", "DB_C_COMPTA").size();
  };
  Sql("DELETE FROM LOG_ACTION_UTILISATEUR", "DB_C_COMPTA");
  {
    TSauve s;
    EXPECT_THROW(s.SauveDossier(Chemin("absent/sv.vrs"), false), EGestion);
  }
  EXPECT_TRUE(DossierOuvert());
  EXPECT_EQ(sauvegardes(), 0u);
  TSauve s;
  ASSERT_TRUE(s.SauveDossier(Chemin("sv.vrs"), false));
  EXPECT_EQ(sauvegardes(), 1u);
}

TEST_P(Sauvegarde, FichierDescriptionEtCommentaire) {
  Sql("UPDATE DOSSIER SET DOS_OBS=\"ligne 1\r\nligne 2\", DOS_SIREN=\" 12345678\", DOS_LIBERE_COMPTA=7 "
      "WHERE DOS_CODE=\"D1\"",
      "DB_C_COMMUN");
  TSauve s;
  s.SVAuto = true;
  s.CommentaireSvg = "avant clôture";
  const std::string archive = Chemin("sv.vrs");
  ASSERT_TRUE(s.SauveDossier(archive, false));
  EXPECT_TRUE(Messages.empty());
  TEncryptedZipFile zip;
  zip.Open(archive, zmRead);
  const auto octets = zip.Read(zip.IndexOf("1D1.SVD"));
  const std::string svd = pagescode::DepuisANSI(std::string(octets.begin(), octets.end()));
  EXPECT_NE(svd.find("DOS_CODE=D1\r\n"), std::string::npos);
  EXPECT_NE(svd.find("DOS_OBS=ligne 1??crlf??ligne 2\r\n"), std::string::npos);
  EXPECT_NE(svd.find("DOS_LIBERE_COMPTA=\r\n"), std::string::npos);  // without the server link
  const std::string commentaire = zip.ObtenirCommentaire();
  const auto barre = commentaire.find(" |");
  ASSERT_NE(barre, std::string::npos);
  EXPECT_EQ(commentaire.substr(0, barre), "\"" + ParametrageCommun().RepTemporaire + "/1D1.SVD\" \"" + Dossier("*.*") + "\"");
  const auto fin = commentaire.find(" |", barre + 2);
  const std::string description = commentaire.substr(barre + 2, fin - barre - 2);
  std::vector<std::string> lignes;
  std::stringstream flux(description);
  for (std::string l; std::getline(flux, l);) lignes.push_back(l);
  ASSERT_EQ(lignes.size(), 4u);
  EXPECT_EQ(lignes[0], "Sauvegarde dossier : 1D1\r");
  EXPECT_EQ(lignes[1].rfind("Raison sociale : ", 0), 0u);
  EXPECT_EQ(lignes[2], "Siren : 12345678\r");
  EXPECT_EQ(lignes[3].rfind("Du ", 0), 0u);
  const TParametrageCommun& p = ParametrageCommun();
  EXPECT_EQ(commentaire.substr(fin + 2),
            p.RepCommun + ";" + p.RepCompta + ";" + p.RepEtat + ";" + p.RepPaie + ";avant clôture");
  // SAUVEINFOS holds the row for a restore of an archive without description file.
  EXPECT_EQ(Lignes("SELECT SI_INFOS FROM SAUVEINFOS WHERE SI_CHAMPS=\"DOS_SIREN\""),
            std::vector<std::string>{" 12345678"});
  EXPECT_TRUE(Lignes("SELECT SI_INFOS FROM SAUVEINFOS WHERE SI_CHAMPS=\"DOS_OBS\"").empty());
  // A second backup replaces the rows rather than doubling them.
  ASSERT_TRUE(s.SauveDossier(archive, false));
  EXPECT_EQ(Lignes("SELECT SI_INFOS FROM SAUVEINFOS WHERE SI_CHAMPS=\"DOS_SIREN\"").size(), 1u);
}

// The dump runs behind the wait window; its failure, shown once, leaves no archive and the dossier open.
TEST_P(Sauvegarde, DumpImpossibleSansArchiveEtDossierOuvert) {
  struct TFormAttenteEssai : IFormAttente {
    TFormAttenteEssai(TAttente& A, std::vector<std::string>& V) : Attente(A), Vus(V) {}
    void AppliquerTitre(const std::string& Titre) override { Vus.push_back(Titre); }
    void AppliquerTexte(const std::string& Texte) override { Vus.push_back(Texte); }
    void AppliquerPosition(int) override {}
    void AppliquerValeurMax(int) override {}
    void AppliquerBoutonAnnuler(bool) override {}
    void Rafraichir() override {}
    void ExecuterModal() override { FErreur = Attente.LancerTraitement(&Attente); }
    bool Annule() const override { return false; }
    bool Erreur() const override { return FErreur; }
    TAttente& Attente;
    std::vector<std::string>& Vus;
    bool FErreur = false;
  };
  std::vector<std::string> vus;
  TAttente::DefinirFabrique([&vus](TAttente& A) { return std::make_unique<TFormAttenteEssai>(A, vus); });
  struct TSansFenetre {
    ~TSansFenetre() { TAttente::DefinirFabrique(nullptr); }
  } sansFenetre;
  TServicesSauvegarde services;
  services.DossierExisteSurServeur = [](const std::string&) { return true; };
  DefinirServicesSauvegarde(services);
  TSauve s;
  const std::string archive = Chemin("sv.vrs");
  EXPECT_FALSE(s.SauveDossier(archive, true));
  EXPECT_FALSE(fs::exists(archive));
  EXPECT_TRUE(DossierOuvert());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("La base n'a pas pu être correctement copiée."), std::string::npos);
  EXPECT_EQ(vus, (std::vector<std::string>{"Patientez...", "Sauvegarde en cours..."}));

  // The dump names the schema as the data layer and the restore do, the code's case kept.
  std::string schema;
  services.SauvegarderBaseMariaDB = [&schema](const std::string& Schema, const std::string&) { schema = Schema; };
  DefinirServicesSauvegarde(services);
  Messages.clear();
  EXPECT_TRUE(s.SauveDossier(archive, true));
  EXPECT_EQ(schema, "compta_D1");
  EXPECT_EQ(schema, KELGestionBddSQL::ObtenirNomSchema("D_COMPTA.MDB", "D1"));
  EXPECT_EQ(SchemaComptaDossier("D1"), "compta_D1");
  EXPECT_THROW(SchemaComptaDossier("D1`; DROP"), EGestion);
}

INSTANTIATE_TEST_SUITE_P(Magasins, Sauvegarde, ::testing::Values(false, true),
                         [](const auto& i) { return std::string(i.param ? "SQLite" : "Jet"); });

TEST(NomSauvegarde, Libelles) {
  struct Cas { const char* nom; const char* fichier; const char* attendu; } cas[] = {
      {"avant cloture", "/s/01 ABC.vrs", "/s/01 ABC-avant cloture.vrs"},
      {"", "/s/01 ABC-x.vrs", "/s/01 ABC.vrs"},
      {"  ", "01 ABC.vrs", "01 ABC.vrs"},
      {"bis", "/s/01 ABC-x-y.vrs", "/s/01 ABC-bis.vrs"},
      {"bis", "/s/a.VRS", "/s/a.VRS"}};
  for (const auto& c : cas) EXPECT_EQ(TSauve::ConstruireNomSauvegarde(c.nom, c.fichier), c.attendu) << c.fichier;
}

TEST(MillesimesPaie, CinqDerniersOuAnneeEnCours) {
  TStringList noms;
  for (int a = 2024; a >= 2018; --a) noms.push_back("D_PAIE" + std::to_string(a) + ".mdb");
  EXPECT_EQ(TSauve::MillesimesPaieExclus(noms, 1, "2024"), (TStringList{"D_PAIE2018.mdb", "D_PAIE2019.mdb"}));
  const TStringList exclus = TSauve::MillesimesPaieExclus(noms, 2, "2024");
  EXPECT_EQ(exclus.size(), 6u);
  EXPECT_EQ(std::count(exclus.begin(), exclus.end(), "D_PAIE2024.mdb"), 0);
  EXPECT_TRUE(TSauve::MillesimesPaieExclus(noms, 0, "2024").empty());
}

}  // namespace
