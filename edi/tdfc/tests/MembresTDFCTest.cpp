// A group member typed by hand in the head's dossier: its zone lines, its identity and saved values, the
// computed fields of each state qualified by their own state, the "2257_ETA" texts replaced, a double quote
// kept, a country label made a code, and a saved value that no zone maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/tests/GenerationTDFCTest.h"

namespace kel {
namespace {

using MembresTDFC = TRunTDFCTest;

TEST_F(MembresTDFC, ValeursDuMembreSaisi) {
  Layout("22571", {{"TOT", "[N;R1]*2"}});
  Layout("22572", {{"TOT", "[N;R1]+[SOUS]"}, {"SOUS", "5"}});
  Zones(2025, {{"22571", "AB1", "R1", "N", ""},
               {"22571", "AC", "2257_ETA1", "TEXTE", "FTX"},
               {"22571", "AD", "", "DATE_FIN_N", "DTM"},
               {"22571", "AE", "", "TOT", ""},
               {"22571", "AF", "PAYS", "TEXTE", "NAD;3207"},
               {"22572", "AC", "2257_ETA1", "TEXTE", "FTX"},
               {"22572", "AE", "", "TOT", ""}});
  Sql("INSERT INTO LISTE_SOCIETE_MEMBRE (DOS_CODE, DOS_RS, DOS_SIREN, DOS_NIC, LSM_DEB_EX, LSM_FIN_EX) VALUES "
      "('$$$$', 'MEMBRE', '123456782', '00010', DATESERIAL(2024, 1, 1), DATESERIAL(2024, 12, 31))");
  const std::string code = Lignes("SELECT LSM_CODE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_RS = 'MEMBRE'").at(0);
  for (const char* v : {"'R1', 100, ''", "'2257_ETA1', 0, 'Société \"A\"'", "'PAYS', 0, 'PAYS MEMBRE'",
                        "'HORS', 7, 'libre'"})
    Sql("INSERT INTO DETAIL_SOC_MEMBRE (LSM_CODE, REG_CODE, DSM_VALEUR, DSM_LIBELLE) VALUES (" + code + ", " + v + ")");
  Sql("INSERT INTO edi_pays (EDI_CODE, EDI_LIB) VALUES ('ZM', 'PAYS MEMBRE')", "DB_C_COMMUN");

  G.RemplirValeursMembre(std::stoi(code), "22571;22572");
  std::vector<std::string> cles;
  for (const auto& [cle, z] : G.ListeRegGen) cles.push_back(cle);
  EXPECT_EQ(cles, (std::vector<std::string>{"2257;00;1;AB;R1", "2257;00;;AC;2257_ETA1", "2257;00;;AD;", "2257;00;;AE;",
                                            "2257;00;;AF;PAYS", "2257;00;;AC;2257_ETA1", "2257;00;;AE;"}));
  EXPECT_EQ(Lignes("SELECT REG_CODE, N, TEXTE, FORMULE FROM TMP_EDI_TDFC ORDER BY REG_CODE", "DB_TEMP"),
            (std::vector<std::string>{"2257_ETA1|0|Société \"A\"|", "DATE_FIN_N|0|31/12/2024|", "HORS|7|libre|",
                                      "PAYS|0|ZM|", "R1|100||", "çç22571ùTOT|200||", "çç22572ùSOUS|5||",
                                      "çç22572ùTOT|105||"}));
  EXPECT_TRUE(G.ListeErreursEDI.empty());
}

TEST_F(MembresTDFC, TexteDeEtatRemplaceEtPaysInconnu) {
  Layout("22571", {});
  Layout("22572", {});
  Zones(2025, {{"22571", "AC", "2257_ETA1", "TEXTE", "FTX"},
               {"22571", "AF", "PAYS", "TEXTE", "NAD;3207"},
               {"22571", "AG", "AUTRE", "TEXTE", "FTX"},
               {"22572", "AC", "2257_ETA1", "N", ""},
               {"22572", "AG", "AUTRE", "N", ""}});
  Sql("INSERT INTO LISTE_SOCIETE_MEMBRE (DOS_CODE, DOS_RS) VALUES ('$$$$', 'MEMBRE2')");
  const std::string code = Lignes("SELECT LSM_CODE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_RS = 'MEMBRE2'").at(0);
  for (const char* v : {"'2257_ETA1', 3, 'premier'", "'PAYS', 0, 'NULLE PART'", "'AUTRE', 4, 'texte'"})
    Sql("INSERT INTO DETAIL_SOC_MEMBRE (LSM_CODE, REG_CODE, DSM_VALEUR, DSM_LIBELLE) VALUES (" + code + ", " + v + ")");
  G.RemplirValeursMembre(std::stoi(code), "22571;22572");
  // The second state reads the same codes as numbers: a "2257_ETA" key takes the new (empty) text, any other
  // key keeps its first values.
  EXPECT_EQ(Lignes("SELECT REG_CODE, N, TEXTE FROM TMP_EDI_TDFC ORDER BY REG_CODE", "DB_TEMP"),
            (std::vector<std::string>{"2257_ETA1|0|", "AUTRE|0|texte", "PAYS|0|"}));
  ASSERT_EQ(G.ListeErreursEDI.size(), 1u);
  EXPECT_EQ(G.ListeErreursEDI[0]->LibelleErreur1,
            "La valeur \"NULLE PART\" saisie ne fait pas partie de la liste fournie (edi_pays) !");
  EXPECT_EQ(G.ListeErreursEDI[0]->Etat, "état saisie");
}

}  // namespace
}  // namespace kel
