// The reference-data and VAT steps of the dossier "1 D1", each run through a one-line update script on its
// accounting base, with the commons holding the dossier's row and the firm's accounting settings.
#include <gtest/gtest.h>

#include <string>

#include "data/migration/tests/OutilsMiseAJourTest.h"

using namespace kel;

namespace {

// Fixture for the dossier whose settings come from the default constructor of
// TEspaceDossierCompta. Each test seeds rows, runs a step by its class name through LancerCompta,
// then compares the rows left behind.
class EtapesTVA : public TEspaceDossierCompta {
protected:
  // Serves writes as well as reads, since SQLFichier accepts several statements at once. Rows come
  // back joined by "|", which is why the expected texts below are single strings.
  std::string Lire(const std::string& Sql) { return SQLFichier(Compta, Sql); }
};

// Same dossier under the "ADT" regime, which changes the CA12 boxes chosen and is the value
// TMajCerfaTVADosReg writes into returns without a regime.
class EtapesTVARegimeADT : public TEspaceDossierCompta {
protected:
  EtapesTVARegimeADT() : TEspaceDossierCompta("BIC", "ADT") {}
};

// The account is 457 padded with zeros to the dossier's length, or to the firm's when the dossier
// has 0 or NULL: dossier 0 with firm 6 gives 457000. A length of 3 or less leaves 457 whole, and a
// dossier length of 3 still wins over the firm's 6.
TEST_F(EtapesTVA, CompteDesAssociesSelonLaLongueurDesComptes) {
  const struct {
    const char* Dossier;
    const char* Cabinet;  // nullptr: no firm row
    const char* Compte;
  } cas[] = {{"8", "6", "45700000"}, {"0", "6", "457000"}, {"NULL", "7", "4570000"}, {"0", "0", "457"},
             {"0", nullptr, "457"},  {"3", "6", "457"},     {"2", nullptr, "457"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.Dossier) + "/" + (c.Cabinet ? c.Cabinet : "-"));
    // Cleared on each turn, otherwise a case without a firm row would inherit the length left by
    // the case before it.
    SQLFichier(CommunCompta, "DELETE FROM CABINET_PARAMETRE");
    if (c.Cabinet) SQLFichier(CommunCompta, std::string("INSERT INTO CABINET_PARAMETRE (CAB_CODE, CAB_LONG_CPT) VALUES ('1', ") + c.Cabinet + ")");
    // The dossier's settings are in PARAMETRE_COMPTA, where the settings window writes them; the older
    // PARAMETRE beside it holds a length of its own that must not be taken.
    SQLFichier(Compta, std::string("DELETE FROM PARAMETRE_COMPTA; INSERT INTO PARAMETRE_COMPTA (PAR_LONG_CPT) VALUES (") +
                           c.Dossier + "); DELETE FROM PARAMETRE; INSERT INTO PARAMETRE (PAR_LONG_CPT) VALUES (5);"
                           "DELETE FROM ASSOCIE; INSERT INTO ASSOCIE (ASS_NUM_CPT) VALUES (NULL), (''), ('455100')");
    LancerCompta("TMajCptAssocie");
    EXPECT_EQ(Erreurs(), "");
    // The NULL and the empty account are both filled, while 455100 stays although it is not a 457
    // account.
    EXPECT_EQ(Lire("SELECT ASS_NUM_CPT FROM ASSOCIE ORDER BY ASS_CODE"), std::string(c.Compte) + "|" + c.Compte + "|455100");
  }
  // Another firm's settings are not the dossier's.
  SQLFichier(CommunCompta, "DELETE FROM CABINET_PARAMETRE; INSERT INTO CABINET_PARAMETRE (CAB_CODE, CAB_LONG_CPT) VALUES ('2', 6)");
  // The settings row of the last case is still there, so it is updated to 0 to force the fallback
  // to the firm. Taking the row of firm 2 would give 457000.
  SQLFichier(Compta, "UPDATE PARAMETRE_COMPTA SET PAR_LONG_CPT = 0; INSERT INTO ASSOCIE (ASS_NUM_CPT) VALUES (NULL)");
  LancerCompta("TMajCptAssocie");
  EXPECT_EQ(Lire("SELECT ASS_NUM_CPT FROM ASSOCIE ORDER BY ASS_CODE DESC LIMIT 1"), "457");
}

TEST_F(EtapesTVA, RegroupementsUnitesEtAnalytique) {
  // PARAMETRE carries the opposite switches of PARAMETRE_COMPTA, so reading the wrong table would
  // turn 601 to N and 706 to O. ' G1 ' and 'G1' must end as one grouping, and G2 already has a
  // label of its own.
  Lire("INSERT INTO COMPTE (CPT_CODE, CPT_REGROUP_EC, CPT_ANA) VALUES ('601', ' G1 ', NULL), ('706', 'G1', ''), "
       "('411', 'G2', NULL), ('9000', '', NULL), ('C100', NULL, ''), ('622', 'G2', 'N'), ('401', NULL, 'O');"
       "INSERT INTO REGROUPEMENT (REG_CODE, REG_LIBELLE) VALUES ('G2', 'Le mien');"
       "INSERT INTO PARAMETRE_COMPTA (PAR_ANA6, PAR_ANA7, PAR_ANA12345) VALUES (1, 0, 0);"
       "INSERT INTO PARAMETRE (PAR_ANA6, PAR_ANA7, PAR_ANA12345) VALUES (0, 1, 1);"
       "INSERT INTO LIGNE_ECRITURE (UN_CODE) VALUES ('kg'), (NULL), (''), ('kg'), ('L')");
  LancerCompta("TMajRegroup");
  LancerCompta("TMajUnite");
  LancerCompta("TMajAnaCpt");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(Lire("SELECT REG_CODE || ':' || REG_LIBELLE FROM REGROUPEMENT ORDER BY REG_CODE"), "G1:Regroupement G1|G2:Le mien");
  // The code is put in capitals and the label in small letters; the two 'kg' lines make one unit,
  // the NULL and empty ones none.
  EXPECT_EQ(Lire("SELECT UN_CODE || ':' || UN_LIB || ':' || UN_DEC || ':' || UN_MINQTE || ':' || UN_MAXQTE || ':' || "
                 "UN_MINPRIXUNI || ':' || UN_MAXPRIXUNI FROM UNITE ORDER BY UN_CODE"),
            "KG:kg:0:0.0:999999.0:0.0:999999.0|L:l:0:0.0:999999.0:0.0:999999.0");
  // Only blank flags are filled: 601 takes O from PAR_ANA6, and accounts that no switch turns on
  // take N. 622 keeps its N although PAR_ANA6 is 1, and 401 keeps its O although PAR_ANA12345 is
  // 0.
  EXPECT_EQ(Lire("SELECT CPT_CODE || ':' || CPT_ANA FROM COMPTE ORDER BY CPT_CODE"),
            "401:O|411:N|601:O|622:N|706:N|9000:N|C100:N");
  // Second run: the groupings are there; a unit already there is refused and the runner reports it.
  LancerCompta("TMajRegroup");
  EXPECT_EQ(Erreurs(), "");
  LancerCompta("TMajUnite");
  EXPECT_NE(Erreurs(), "");
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM UNITE"), "2");
}

// Rate and present box together decide the new box: 08 becomes 13 at 19.6 but stays 08 at 20, and
// 9B becomes 13 at 7 but stays at 19.6.
TEST_F(EtapesTVA, CasesDesCodesTVA2014) {
  Lire("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA3_COL, TVA_CA12_COL, TVA_CPT_COLLECTEE) VALUES "
       "('A', 19.6, '08', '05', ''), ('B', 19.6, '9B', '05', NULL), ('C', 7, '9B', '6B', '44571'), "
       "('D', 20, '08', '05', ''), ('E', 10, '01', '6B', ''), ('F', 5.5, '04', '04', '44572')");
  LancerCompta("TMajCodeTVA2014");
  EXPECT_EQ(Lire("SELECT TVA_CODE || TVA_CA3_COL || '/' || TVA_CA12_COL FROM TVA ORDER BY TVA_CODE"),
            "A13/05|B9B/05|C13/6B|D08/5A|E01/6C|F04/04");
  // These two are added after the first step so that only the second one meets them. G at 20 goes
  // from 01/01 to 08/5A and H at 10 to 9B/6C, while the six earlier codes must come through
  // unchanged.
  Lire("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA3_COL, TVA_CA12_COL, TVA_CPT_COLLECTEE) VALUES "
       "('G', 20, '01', '01', '44571'), ('H', 10, '01', '01', '44571')");
  LancerCompta("TMajCodeTVA201403");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(Lire("SELECT TVA_CODE || TVA_CA3_COL || '/' || TVA_CA12_COL FROM TVA ORDER BY TVA_CODE"),
            "A13/05|B9B/05|C13/6B|D08/5A|E01/6C|F04/04|G08/5A|H9B/6C");
}

// Box 04 is the old box of the 5.5 code and the new one of the 20 code. Moving codes by box alone
// could carry A on from 04 to 5C, so the rate has to count. D at 10 keeps 6B here, where the other
// regime makes it 6C.
TEST_F(EtapesTVARegimeADT, CasesCA12DuRegimeADT) {
  SQLFichier(Compta, "INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA12_COL, TVA_CPT_COLLECTEE) VALUES "
                     "('A', 20, '05', ''), ('B', 10, '5B', ''), ('C', 5.5, '04', ''), ('D', 10, '6B', '')");
  LancerCompta("TMajCodeTVA2014");
  EXPECT_EQ(SQLFichier(Compta, "SELECT TVA_CODE || TVA_CA12_COL FROM TVA ORDER BY TVA_CODE"), "A04|B5A|C5C|D6B");
  SQLFichier(Compta, "INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA12_COL, TVA_CPT_COLLECTEE) VALUES "
                     "('E', 20, '01', '4457'), ('F', 10, '01', '4457'), ('G', 5.5, '01', '4457')");
  LancerCompta("TMajCodeTVA201403");
  EXPECT_EQ(SQLFichier(Compta, "SELECT TVA_CODE || TVA_CA12_COL FROM TVA ORDER BY TVA_CODE"), "A04|B5A|C5C|D6B|E04|F5A|G5C");
  SQLFichier(Compta, "INSERT INTO CERFA_TVA (CT_DOS_REG) VALUES (NULL), (''), ('RN')");
  LancerCompta("TMajCerfaTVADosReg");
  EXPECT_EQ(Erreurs(), "");
  // Returns with a NULL or empty regime take the dossier's; the one already marked RN keeps it.
  EXPECT_EQ(SQLFichier(Compta, "SELECT CT_DOS_REG FROM CERFA_TVA ORDER BY CT_CODE"), "ADT|ADT|RN");
}

TEST_F(EtapesTVA, ColonneExoOGBIC03) {
  Lire("INSERT INTO TVA (TVA_CODE, TVA_COL_OGBIC03) VALUES ('A', '[6] Exo'), ('B', '[6] Autre'), ('C', NULL)");
  LancerCompta("TMajColOGCodeTVAExo");
  // IFNULL is needed because joining text to a NULL gives NULL in SQL, which would hide that C was
  // left alone.
  EXPECT_EQ(Lire("SELECT TVA_CODE || ':' || IFNULL(TVA_COL_OGBIC03, '-') FROM TVA ORDER BY TVA_CODE"),
            "A:[8] Exo|B:[6] Autre|C:-");
}

TEST_F(EtapesTVA, CasesCA3De2022Et2023) {
  Lire("INSERT INTO TVA (TVA_CODE, TVA_CA3_COL) VALUES ('A', '8A'), ('B', '9C'), ('C', '37'), ('D', '43'), "
       "('E', '35'), ('F', '45'), ('G', '08');"
       "INSERT INTO COMPTE (CPT_CODE, CPT_CA3) VALUES ('1', '01'), ('2', '2D'), ('3', '5A'), ('4', '7B'), ('5', '01'), ('6', 'ZZ')");
  // The second pass must change nothing, which holds as long as no new box is also an old one to
  // be replaced. Results are read after both steps, so the test does not tell which of the two
  // moved a given box.
  for (int passage = 0; passage < 2; ++passage) {
    LancerCompta("TMajTVA2022Ca3");
    LancerCompta("TMajTVA2023Ca3");
    EXPECT_EQ(Erreurs(), "");
    EXPECT_EQ(Lire("SELECT TVA_CODE || TVA_CA3_COL FROM TVA ORDER BY TVA_CODE"), "AP1|BP2|C13|D13|ET7|FT1|G08");
    // Each item is the account code followed by its box: "5A1" is account 5 moved from 01 to A1,
    // not box 5A. The unknown box ZZ is left as it was.
    EXPECT_EQ(Lire("SELECT CPT_CODE || CPT_CA3 FROM COMPTE ORDER BY CPT_CODE"), "1A1|2B1|3E3|4F8|5A1|6ZZ");
  }
}

// The day is read from the dossier's accounting base but stored in the DOSSIER row of the commons,
// hence the separate reader. Only 19 to 24 are accepted: 18 and 25 just outside leave the field
// NULL.
TEST_F(EtapesTVA, JourEcheanceDuDernierFormulaire) {
  const auto jour = [&] { return SQLFichier(Commun, "SELECT IFNULL(DOS_JOUR_ECHEANCE_TVA, 'nul') FROM DOSSIER"); };
  const struct {
    const char* Texte;
    const char* Attendu;
  } cas[] = {{"18", "nul"}, {"25", "nul"}, {" 15", "nul"}, {"", "nul"}, {"19", "19"}, {"24", "24"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Texte);
    SQLFichier(Commun, "UPDATE DOSSIER SET DOS_JOUR_ECHEANCE_TVA = NULL");
    Lire(std::string("DELETE FROM LIGNE_CERFA_TVA; INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TEXTE) VALUES "
                     "(1, 'JOUR', '16'), (3, 'AUTRE', '20'), (2, 'JOUR', '") + c.Texte + "')");
    LancerCompta("TMajJourEcheanceTVA");
    EXPECT_EQ(jour(), c.Attendu);
  }
  // A day already set is kept; a base without any stored return changes nothing.
  Lire("UPDATE LIGNE_CERFA_TVA SET LCT_TEXTE = '15' WHERE CT_CODE = 2");
  LancerCompta("TMajJourEcheanceTVA");
  // The 24 was stored by the last case of the loop.
  EXPECT_EQ(jour(), "24");
  Lire("DELETE FROM LIGNE_CERFA_TVA");
  SQLFichier(Commun, "UPDATE DOSSIER SET DOS_JOUR_ECHEANCE_TVA = NULL");
  LancerCompta("TMajJourEcheanceTVA");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(jour(), "nul");
}

}  // namespace
