// The dynamic fields of the dossier's documents on an open dossier (firm "1", dossier "D1", exercise 2024 in
// euros): the catalogue, the values without database, the exercise lengths, the dossier's record of the
// commons (registration numbers, regimes, address), the firm's values and the lookups that keep "#REF".
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dossier/ChampsDynamiques.h"
#include "dossier/context/Monnaies.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

// The periods are computed once per test, from the dossier the base fixture has opened, and passed
// again to each fill. A test that changes the dossier afterwards does not refresh them.
class ChampsDynamiques : public TDossierOuvertTest {
protected:
  ChampsDynamiques() { RemplirPeriodesExercices(Periodes); }

  // Builds a new field from the code at each call, so no text is left over from an earlier lookup,
  // and returns what the fill put in it. Monnaie is the bookkeeping currency, euros unless a test
  // asks for francs.
  std::string Valeur(const std::string& Code, char Monnaie = 'E') {
    TChampDynamiqueTexte champ(Code);
    RemplirChampsDynamiquesDossier(champ, Periodes, Monnaie);
    return champ.EnChaine();
  }
  // Writes the DOSSIER row in the commons file only; the record in memory (EnregDossier) is left
  // as it was. The values the tests then read back therefore come from the table.
  static void FicheDossier(const std::string& Affectations) {
    Sql("UPDATE DOSSIER SET " + Affectations + " WHERE CAB_CODE = \"1\" AND DOS_CODE = \"D1\"", "DB_C_COMMUN");
  }

  TPeriodes Periodes;
};

// The set drops duplicates, so equal sizes prove that no code comes twice. The fixed positions pin
// the order too: a code inserted before APE1 would shift ranks 115 and 121.
TEST(CatalogueChampsDynamiques, CentTrenteHuitCodesUniquesDansLOrdre) {
  const auto& codes = CodesChampsDynamiques();
  std::set<std::string> uniques;
  for (const TEnregCodeLibelle& c : codes) uniques.insert(c.Code);
  EXPECT_EQ(uniques.size(), codes.size());
  EXPECT_STREQ(codes.front().Code, "NEANT");
  EXPECT_STREQ(codes.front().Libelle, "Code technique EDI-TDFC");
  EXPECT_STREQ(codes[115].Code, "APE1");
  EXPECT_STREQ(codes[121].Code, "SIRET10");
  EXPECT_STREQ(codes.back().Code, "ROF");
  EXPECT_STREQ(codes.back().Libelle, "Numéro TVAI");
}

TEST_F(ChampsDynamiques, ValeursSansBase) {
  EXPECT_EQ(Valeur("NEANT"), "");
  EXPECT_EQ(Valeur("INCONNU"), "#REF");
  EXPECT_EQ(Valeur("neant"), "#REF");  // codes are compared exactly
  EXPECT_EQ(Valeur("TENUE_FRANCS", 'F'), "X");
  EXPECT_EQ(Valeur("TENUE_EUROS", 'F'), "");
  EXPECT_EQ(Valeur("TAUX_CONV", 'F'), "6,55957");
  // The conversion currency is the other one: francs for a dossier in euros, and the reverse.
  EXPECT_EQ(Valeur("MONNAIE_CONV", 'F'), LibelleMonnaie('E'));
  EXPECT_EQ(Valeur("MONNAIE_CONV", 'E'), LibelleMonnaie('F'));
  EXPECT_EQ(Valeur("CODE_DOSSIER"), "1D1");
  EXPECT_EQ(Valeur("CODE_NOM_DOSSIER"), " 1D1 - " + NomDossier());
  EXPECT_EQ(Valeur("DATE_DEX_N"), "01/01/2024");
  EXPECT_EQ(Valeur("DATE_DEB_FIN_EDITION"), "Du 01/01/2024 au 31/12/2024");
  EXPECT_EQ(Valeur("NB_MOIS_EX_N"), "12");
  // 2024 has 366 calendar days; 360 is twelve months of 30 days.
  EXPECT_EQ(Valeur("NB_JOUR_N"), "360");
}

TEST_F(ChampsDynamiques, ExercicesAbsentsEtDureeDeLExercice) {
  // No earlier exercise: the dates are empty, never the zero date, and the lengths 0.
  EXPECT_EQ(Valeur("DATE_DEX_N3"), "");
  EXPECT_EQ(Valeur("DATE_FEX_N5"), "");
  EXPECT_EQ(Valeur("DATE_DEB_N2"), "");
  EXPECT_EQ(Valeur("NB_MOIS_EX_N2"), "0");
  EXPECT_EQ(Valeur("NB_JOUR_N4"), "0");

  // The _12 dates are filled for an exercise of twelve months and the _PAS_12 dates for another
  // length, so one pair is empty whenever the other is filled.
  EXPECT_EQ(Valeur("DATE_DEB_N_12"), "01/01/2024");
  EXPECT_EQ(Valeur("DATE_FIN_N_12"), "31/12/2024");
  EXPECT_EQ(Valeur("DATE_DEB_N_PAS_12"), "");
  // From 01/01/2024 to 30/06/2025 makes 18 months. The new end is seen at once although Periodes
  // is not filled again.
  DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = StrToDate("30/06/2025");
  EXPECT_EQ(Valeur("DATE_DEB_N_12"), "");
  EXPECT_EQ(Valeur("DATE_FIN_N_12"), "");
  EXPECT_EQ(Valeur("DATE_DEB_N_PAS_12"), "01/01/2024");
  EXPECT_EQ(Valeur("DATE_FIN_N_PAS_12"), "30/06/2025");
  EXPECT_EQ(Valeur("NB_MOIS_EX_N"), "18");
}

TEST_F(ChampsDynamiques, FicheDuDossier) {
  FicheDossier("DOS_SIREN = \"123456789\", DOS_NIC = \"00012\", DOS_FRP = \"1234567890123AB\", DOS_REG = \"NI\", "
               "DOS_REG_FISC = \"SS\", DOS_NAF = \"6920Z\", DOS_CEE = \"45\", DOS_NUM_VOIE = \"12\", "
               "DOS_NAT_VOIE = \"rue Haute\", DOS_POSTAL = \"75001\", DOS_BUREAU = \"PARIS\", DOS_ASSOCIE = \"M. Dupont\"");
  // SIRET is the 9 digits of DOS_SIREN followed by the 5 of DOS_NIC, and a number after a code
  // picks one character, counted from 1: SIRET14 is the final "2". A rank of 0, past the end or
  // not a number gives an empty text, not "#REF". FRP is cut into 7, 6 and 2 characters.
  const std::vector<std::pair<const char*, const char*>> cas = {
      {"SIRET", "12345678900012"}, {"SIRET1", "1"},  {"SIRET14", "2"},     {"SIRET15", ""},
      {"SIRETX", ""},              {"SIRET0", ""},   {"APE", "6920Z"},     {"APE5", "Z"},
      {"APE6", ""},                {"FRP_REC", "1234567"}, {"FRP_NUM_DOS", "890123"}, {"FRP_CLE", "AB"},
      {"REG_CA3", ""},             {"REG_CA12", ""}, {"REG_RS", "X"},      {"REG_SS", "X"},
      {"REG_RN", ""},              {"CEE2", "5"},    {"TVA_INTRACOM", "FR45123456789"},
      {"ADRESSE_1", "12 rue Haute"}, {"ADRESSE_4", "75001 PARIS"}, {"CAB_EXPERT", "M. Dupont"},
      {"STATUT", ""},
  };
  for (const auto& [code, attendu] : cas) EXPECT_EQ(Valeur(code), attendu) << code;

  FicheDossier("DOS_REG = \"\", DOS_ASSOCIE = \"\"");
  EXPECT_EQ(Valeur("REG_CA3"), "");
  EXPECT_EQ(Valeur("REG_CA12"), "");
  // With DOS_ASSOCIE emptied, the expert's name falls back on the firm's record.
  DataModuleBDDCommun().EnregCabinet().CAB_EXPERT = "Mme Expert";
  EXPECT_EQ(Valeur("CAB_EXPERT"), "Mme Expert");
  FicheDossier("DOS_REG = \"ST\"");
  // The regime boxes hold "1", where REG_RS and REG_SS hold "X"; "NI" and an empty regime left
  // both boxes empty.
  EXPECT_EQ(Valeur("REG_CA12"), "1");
  FicheDossier("DOS_REG = \"M\"");
  EXPECT_EQ(Valeur("REG_CA3"), "1");
}

TEST_F(ChampsDynamiques, RechercheSansLigneGardeREF) {
  EXPECT_EQ(Valeur("OGA_NUM_AGREMENT"), "#REF");
  Parametre("PAR_ID_OGA", 7);
  // The parameter is set, but no DESTINATAIRE row has the code 7 yet: a failed lookup still leaves
  // "#REF".
  EXPECT_EQ(Valeur("OGA_NUM_AGREMENT"), "#REF");
  Sql("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_TYPE, DEST_AGR_OGA) VALUES (\"7\", \"OGA\", \"AGR-1\")", "DB_C_COMPTA");
  EXPECT_EQ(Valeur("OGA_NUM_AGREMENT"), "AGR-1");
  // The row now exists without a date, so the value is empty: "#REF" stands for a missing row, not
  // for an empty column.
  EXPECT_EQ(Valeur("OGA_DATE"), "");
  Sql("INSERT INTO ROF (ROF_TYP, ROF_VALEUR) VALUES (\"TVA\", \"TVAI-9\")");
  EXPECT_EQ(Valeur("ROF"), "TVAI-9");
}

TEST_F(ChampsDynamiques, ValeursDuCabinet) {
  TEnregCabinet& cab = DataModuleBDDCommun().EnregCabinet();
  cab.CAB_SIREN = "987654321";
  cab.CAB_NIC = "00034";
  cab.CAB_POSTAL = "69000";
  cab.CAB_BUREAU = "LYON";
  EXPECT_EQ(Valeur("CAB_SIRET"), "98765432100034");
  EXPECT_EQ(Valeur("CAB_L5"), "69000 LYON");
  EXPECT_EQ(Valeur("CAB_NOM"), RaisonSocialeCabinet());
  // In client access mode CAB_NOM is blank, while CAB_L1 keeps the firm's name.
  DataModuleBDDCommun().SetModeAccesClient(true);
  EXPECT_EQ(Valeur("CAB_NOM"), "");
  EXPECT_EQ(Valeur("CAB_L1"), RaisonSocialeCabinet());
  // The mode belongs to the shared commons module, so it is put back. EXPECT does not stop the
  // test, so a wrong value above still reaches this line.
  DataModuleBDDCommun().SetModeAccesClient(false);
}

}  // namespace
}  // namespace kel
