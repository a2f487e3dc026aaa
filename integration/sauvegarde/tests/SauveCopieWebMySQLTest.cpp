// The backup of a published dossier (Jet files) whose web copy "d_d1" is connected on the test run's MariaDB
// server: the entries keyed on the web that the dossier does not hold go into the archive as an interchange
// file, read back from the archive; the file leaves the dossier's folder again and the copy is connected once
// the dossier is reopened. Without such entries, or with the copy closed, the archive holds no such file.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "foundation/KELZip.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_IntVelta.h"
#include "integration/sauvegarde/U_Sauve.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class SauvegardeCopieWeb : public TCopieWebOuverteTest {
protected:
  SauvegardeCopieWeb() {
    // The integration program's backup: its reopening of a published dossier connects the copy.
    DefinirProgrammeSuiteEnCours(TProgrammeSuite::Integration);
    if (!Ouverte) return;
    // Published: the dossier's reopening after the backup connects its copy again.
    Publier(true);
    Web("INSERT INTO JOURNAL (JNL_CODE, JNL_TYPE) VALUES ('VT', 'P')");
  }
  ~SauvegardeCopieWeb() override { DefinirProgrammeSuiteEnCours(TProgrammeSuite::Autre); }
  void Web(const std::string& Requete) { ConnexionBrute("d_d1")->Executer(Requete); }
  static void Publier(bool Publie) {
    Sql(Format("UPDATE DOSSIER SET DOS_PUBLI_WEB = %s WHERE DOS_CODE = 'D1'", Publie ? "TRUE" : "FALSE"), "DB_C_COMMUN");
    KELBdd::RafraichirTables({DataModuleBDDCommun().TableDOSSIER()});
  }

  // An entry of the copy of two lines, the client's with a due date; ECR_CODE_MDB as given (NULL: keyed on the
  // web, as 0 is).
  void EcritureWeb(int32_t EcrCode, const std::string& CodeMdb, int Jour) {
    Web(Format("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_CODE_MDB) VALUES (%d, 2024, 3, "
               "'VT', %s)",
               EcrCode, CodeMdb));
    Web(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_JOUR, LE_PIECE, LE_LIB, CPT_CODE, LE_DEB_PIV, "
               "LE_CRE_PIV) VALUES (%d, %d, %d, 'W%d', 'Vente web', 'C0DUPONT', 120, 0), (%d, %d, %d, 'W%d', "
               "'Vente web', '706000', 0, 120)",
               EcrCode * 10, EcrCode, Jour, EcrCode, EcrCode * 10 + 1, EcrCode, Jour, EcrCode));
    Web(Format("INSERT INTO ECHEANCE (LE_CODE, ECH_DATE) VALUES (%d, '2024-04-30')", EcrCode * 10));
  }

  // The archive of the dossier's accounting; the text of its interchange file of web entries, "" when none.
  std::string Sauvegarder() {
    TSauve s;
    s.SVAuto = true;
    s.AppliASauvegarder = {aCompta};
    const std::string archive = Chemin("sv.vrs");
    EXPECT_TRUE(s.SauveDossier(archive, false)) << (Messages.empty() ? "" : Messages.back());
    EXPECT_TRUE(DossierOuvert());
    TEncryptedZipFile zip;
    zip.Open(archive, zmRead);
    for (const std::string& nom : zip.FileNames())
      if (nom.size() >= 15 && nom.compare(nom.size() - 15, 15, "/SavEcrIVoltain") == 0) {
        EXPECT_EQ(nom, (fs::path(RepDossierCompta()) / "SavEcrIVoltain").string().substr(1));
        const std::vector<uint8_t> octets = zip.Read(zip.IndexOf(nom));
        return std::string(octets.begin(), octets.end());
      }
    return std::string();
  }

  static std::vector<std::string> LignesIN(const std::string& Texte) {
    std::istringstream flux(Texte);
    TLecteurIN lecteur(flux);
    std::vector<std::string> r;
    for (std::string l; lecteur.LireLigne(l);) r.push_back(l);
    return r;
  }
  static std::string Champ(const std::string& Ligne, const char* Nom) {
    std::string v;
    LireChampParNom(Ligne, Nom, StructureLigneIN(lit2), v, true, true);
    return v;
  }
};

TEST_F(SauvegardeCopieWeb, EcrituresSaisiesSurLeWebDansLArchive) {
  EcritureWeb(1, "0", 5);
  EcritureWeb(2, "77", 6);  // the dossier's entry 77: it has it already
  EcritureWeb(3, "NULL", 9);
  const std::vector<std::string> lignes = LignesIN(Sauvegarder());

  // Two entries (journal VT kept in piece mode), their lines in the copy's order, the due date on the client's.
  std::string forme;
  for (const std::string& l : lignes) forme += l.substr(0, 1);
  ASSERT_EQ(forme, "12231223") << forme;
  struct Attendu {
    size_t Ligne;
    const char *Compte, *Sens, *Date, *Echeance, *Piece;
  };
  for (const Attendu& a : {Attendu{1, "C0DUPONT", "0", "240305", "240430", "W1"}, Attendu{2, "G706000", "1", "240305", "", "W1"},
                           Attendu{5, "C0DUPONT", "0", "240309", "240430", "W3"}, Attendu{6, "G706000", "1", "240309", "", "W3"}}) {
    SCOPED_TRACE(a.Ligne);
    EXPECT_EQ(Champ(lignes[a.Ligne], "INT_CPT"), a.Compte);
    EXPECT_EQ(Champ(lignes[a.Ligne], "INT_DC"), a.Sens);
    EXPECT_EQ(lignes[a.Ligne].substr(60, 12), "000000012000");
    EXPECT_EQ(Champ(lignes[a.Ligne], "INT_DAT"), a.Date);
    EXPECT_EQ(Champ(lignes[a.Ligne], "INT_ECH"), a.Echeance);
    EXPECT_EQ(Champ(lignes[a.Ligne], "INT_JAL"), "VT");
    EXPECT_EQ(Champ(lignes[a.Ligne], "INT_PIE3"), a.Piece);
    EXPECT_EQ(Champ(lignes[a.Ligne], "INT_LIB"), "Vente web");
  }
  // Written for the archive only, and the copy connected again with the dossier.
  EXPECT_FALSE(fs::exists(fs::path(RepDossierCompta()) / "SavEcrIVoltain"));
  EXPECT_TRUE(DossierWebConnecte(true));
}

TEST_F(SauvegardeCopieWeb, SansEcritureDuWebOuCopieFermeeAucunFichier) {
  EcritureWeb(2, "77", 6);
  EXPECT_EQ(Sauvegarder(), "");

  EcritureWeb(1, "0", 5);
  Publier(false);
  Compta().FermerDossierMySQL();
  EXPECT_EQ(Sauvegarder(), "");
  EXPECT_FALSE(DossierWebConnecte(true));
}

}  // namespace
}  // namespace kel
