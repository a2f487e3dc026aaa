// The EDI-TDFC run's file names and references, and, on an opened dossier, the removal of a refused file
// with the log rows of all its messages and the firm's daily counter read back from CABINET_PARAMETRE.
#include "edi/tdfc/EnvoiTDFC.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

TEST(EnvoiTDFC, ReleasesReferencesEtNoms) {
  EXPECT_EQ(NumeroReleaseTDFC(2027), "2701");
  EXPECT_EQ(NumeroReleaseTDFC(2026), "2601");
  const TDateTime jour = EncodeDate(2026, 2, 3);  // day 34
  // The day's first file is "001" whatever the counter of another day holds; the next one "002".
  EXPECT_EQ(ReferenceEmetteurTDFC(true, "AGR42", 0, jour, jour - 1, 9), "AGR426034001");
  EXPECT_EQ(ReferenceEmetteurTDFC(true, "AGR42", 0, jour, jour, 1), "AGR426034002");
  // Through the partner: the last seven digits of the control reference.
  EXPECT_EQ(ReferenceEmetteurTDFC(false, "AGR42", 123456789, jour, jour, 0), "34567896034001");
  EXPECT_EQ(ReferenceEmetteurTDFC(false, "AGR42", 42, jour, 0, 0), "426034001");

  EXPECT_EQ(CheminFichierTDFC("/envois/", "DUPONT", "AGR426034001", "DGI", "2026", {}), "/envois/DUPONT_AGR426034001DGI.ca6");
  // The special sending's mark goes before the extension, not into a folder name holding dots.
  EXPECT_EQ(CheminFichierTDFC("/mes.envois.2026", "DUPONT", "R", "", "2026", {true, false, false}),
            "/mes.envois.2026/DUPONT_RATTESTOG.ca6");
  EXPECT_EQ(CheminFichierTDFC("/e", "D", "R", "OG1", "2025", {false, true, false}), "/e/D_ROG1CRMOGA.ca5");
  EXPECT_EQ(CheminFichierTDFC("/e", "D", "R", "", "2025", {false, false, true}), "/e/D_RECF.ca5");
}

TEST(EnvoiTDFC, SecurisationEtProgrammeChiffresCles) {
  EXPECT_TRUE(FichierASecuriserTDFC(true, "D", "TRUE"));
  EXPECT_FALSE(FichierASecuriserTDFC(true, "O", "TRUE"));
  EXPECT_FALSE(FichierASecuriserTDFC(false, "D", "TRUE"));
  EXPECT_FALSE(FichierASecuriserTDFC(true, "D", "FALSE"));
  EXPECT_FALSE(FichierASecuriserTDFC(true, "", "TRUE"));
  // Each value one argument, so a blank or a quote in a path cannot split or extend the command line.
  EXPECT_EQ(ArgumentsChiffresClesTDFC("/prog/Import", "COL", "-PWD=x y", "srv", "base", "/e/a b\".ca6", "C1"),
            (std::vector<std::string>{"/prog/Import", "-USER=COL", "-PWD=x y", "-SERVEUR=srv", "-BASE=base",
                                      "-FICHIEREDI=/e/a b\".ca6", "-ADR_CODE=C1"}));
}

class EnvoiTDFCDossier : public TDossierOuvertTest {
protected:
  static void Journal(const char* Cle, const char* Dest) {
    Sql(Format("INSERT INTO GEN_EDI_TDFC (CAB_CODE, DOS_CODE, GET_NUM, GET_IDENT_DEST, GET_TYPE_EDI) VALUES ('1', 'D1', %s, "
               "'%s', 'F')",
               KELValSQLJet::Instance().Texte(Cle).c_str(), Dest),
        "DB_C_COMPTA");
  }
  static std::vector<std::string> Cles() {
    return Lignes("SELECT GET_NUM, GET_IDENT_DEST FROM GEN_EDI_TDFC ORDER BY GET_NUM, GET_IDENT_DEST", "DB_C_COMPTA");
  }
  std::string Fichier(const char* Nom) {
    const std::string f = Chemin(Nom);
    std::ofstream(f) << "UNA:+,? '";
    return f;
  }
};

TEST_F(EnvoiTDFCDossier, FichierRetireAvecLesLignesDeTousSesMessages) {
  Sql("DELETE FROM GEN_EDI_TDFC", "DB_C_COMPTA");
  // The file's two messages, the first sent to two recipients; a row of an earlier file stays.
  Journal("MSG1", "DGI");
  Journal("MSG1", "OGA");
  Journal("MSG2", "DGI");
  Journal("AUTRE", "DGI");
  std::vector<std::string> fichiers = {Fichier("f.ca6")};
  // Another index than the file's removes nothing.
  SupprimerFichiersGeneresTDFC(fichiers, {"MSG1", "MSG2"}, 1);
  EXPECT_TRUE(fs::exists(fichiers[0]));
  EXPECT_EQ(Cles().size(), 4u);
  SupprimerFichiersGeneresTDFC(fichiers, {"MSG1", "MSG2"}, -1);
  EXPECT_FALSE(fs::exists(fichiers[0]));
  EXPECT_EQ(Cles(), (std::vector<std::string>{"AUTRE|DGI"}));
  // A key holding a quote stays a value.
  Journal("O'BRIEN", "DGI");
  std::vector<std::string> autre = {Fichier("g.ca6")};
  SupprimerFichiersGeneresTDFC(autre, {"O'BRIEN"}, 0);
  EXPECT_EQ(Cles(), (std::vector<std::string>{"AUTRE|DGI"}));
}

TEST_F(EnvoiTDFCDossier, CompteurDuJour) {
  if (Lignes("SELECT CAB_CODE FROM CABINET_PARAMETRE WHERE CAB_CODE = '1'", "DB_C_COMPTA").empty())
    Sql("INSERT INTO CABINET_PARAMETRE (CAB_CODE) VALUES ('1')", "DB_C_COMPTA");
  const TDateTime jour = EncodeDate(2026, 2, 3);
  Sql(Format("UPDATE CABINET_PARAMETRE SET CAB_NUM_GEN_JOUR = 7, CAB_DATE_CPT = %s WHERE CAB_CODE = '1'",
             KELValSQLJet::Instance().DateHeure(jour - 1).c_str()),
      "DB_C_COMPTA");
  // The counter of another day starts again at 1, then counts on the same day.
  AvancerCompteurJourTDFC("1", jour + 0.5);
  TCompteurJourTDFC c = LireCompteurJourTDFC("1");
  EXPECT_EQ(c.Numero, 1);
  EXPECT_EQ(c.Date, jour);
  EXPECT_EQ(ReferenceEmetteurTDFC(true, "A", 0, jour, c.Date, c.Numero), "A6034002");
  AvancerCompteurJourTDFC("1", jour);
  EXPECT_EQ(LireCompteurJourTDFC("1").Numero, 2);
  EXPECT_EQ(LireCompteurJourTDFC("inconnu").Numero, 0);
}

}  // namespace
}  // namespace kel
