// Payment approvals: the statements are run on a real dossier, once per store kind (the Jet files and the
// SQLite engine over the same files, whose statements date the lines with DATESERIAL over columns), and judged
// by the rows they leave; the batched removal and the plain deletions, whose texts are fixed, are compared as
// texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/BAPBAE.h"
#include "entries/engine/tests/DossierListesTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

TEST(BAPBAERequetes, SuppressionsSimples) {
  EXPECT_EQ(RequeteSuppressionBAPEcheance(12), "DELETE FROM BAP_BAE WHERE ECH_CODE = 12");
  EXPECT_EQ(RequeteSuppressionBAPLigne(7), "DELETE FROM BAP_BAE WHERE LE_CODE = 7");
  EXPECT_EQ(RequeteSuppressionBAPEcheancesLigne(7),
            "DELETE FROM BAP_BAE WHERE ECH_CODE IN (SELECT ECH_CODE FROM ECHEANCE WHERE LE_CODE = 7)");
}

TEST(BAPBAERequetes, SuppressionParLots) {
  TStringList requetes = {"avant"};
  RequetesSuppressionBAPParLots(nullptr, requetes, 2);
  const std::vector<int32_t> vide;
  RequetesSuppressionBAPParLots(&vide, requetes, 2);
  EXPECT_EQ(requetes, TStringList{"avant"});

  const std::vector<int32_t> trois = {4, 15, 9};
  RequetesSuppressionBAPParLots(&trois, requetes, 2);
  EXPECT_EQ(requetes, (TStringList{"avant",
                                   "DELETE FROM BAP_BAE WHERE ECH_CODE IN (SELECT ECH_CODE FROM ECHEANCE WHERE LE_CODE "
                                   "IN (4,15))",
                                   "DELETE FROM BAP_BAE WHERE LE_CODE IN (4,15)",
                                   "DELETE FROM BAP_BAE WHERE ECH_CODE IN (SELECT ECH_CODE FROM ECHEANCE WHERE LE_CODE "
                                   "IN (9))",
                                   "DELETE FROM BAP_BAE WHERE LE_CODE IN (9)"}));

  // 1001 codes by 500: batches of 500, 500 and 1; exactly 500: one batch, no empty last one.
  for (auto [nombre, attendues] : {std::pair{1001, 6u}, std::pair{500, 2u}}) {
    std::vector<int32_t> codes;
    for (int32_t i = 1; i <= nombre; ++i) codes.push_back(i);
    TStringList r;
    RequetesSuppressionBAPParLots(&codes, r, 500);
    ASSERT_EQ(r.size(), attendues) << nombre;
    EXPECT_NE(r[1].find("(1,2,"), std::string::npos);
    EXPECT_NE(r[1].find(",500)"), std::string::npos);
    if (nombre == 1001) {
      EXPECT_EQ(r[5], "DELETE FROM BAP_BAE WHERE LE_CODE IN (1001)");
    }
  }
}

// The store kind: false the Jet files, true SQLite.
class BAPBAE : public TDossierListes, public ::testing::WithParamInterface<bool> {
protected:
  BAPBAE() : TDossierListes(GetParam()) {
    EXPECT_EQ(TKELDataBase::ChercherDataBase("DB_D_COMPTA")->Moteur()->NomMoteur(), GetParam() ? "SQLite" : "Jet");
  }

  // The approvals as "target|validator|date|automatic", target "E<n>" for a due date or "L<n>" for a line.
  static std::vector<std::string> Approbations() {
    std::vector<std::string> r;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT ECH_CODE, LE_CODE, BAP_BAE_VALIDATEUR, BAP_BAE_DATE_VALIDATION, BAP_BAE_AUTOMATIQUE "
                       "FROM BAP_BAE ORDER BY BAP_BAE_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      const int32_t ech = q->FieldByName("ECH_CODE").AsInteger();
      r.push_back((ech > 0 ? "E" + std::to_string(ech) : "L" + std::to_string(q->FieldByName("LE_CODE").AsInteger())) +
                  "|" + q->FieldByName("BAP_BAE_VALIDATEUR").AsString() + "|" +
                  FormatDateTime("dd/mm/yyyy", q->FieldByName("BAP_BAE_DATE_VALIDATION").AsDateTime()) + "|" +
                  q->FieldByName("BAP_BAE_AUTOMATIQUE").AsString());
    }
    return r;
  }
  static int32_t Echeance(int32_t LeCode, int32_t Jour, const std::string& Suite = "0, NULL, NULL") {
    return Inserer(Format("INSERT INTO ECHEANCE (LE_CODE, ECH_DATE, ECH_MONTANT, ECH_VAL_ECR, ECH_REGL_BRIDGE, "
                          "ECH_DATE_REGL_EXTERNE) VALUES (%d, DATESERIAL(2024, 3, %d), 50, %s)",
                          LeCode, Jour, Suite));
  }
};

TEST_P(BAPBAE, AjoutDUneApprobationGardeLeValidateurTelQuel) {
  Sql(RequeteAjoutBAPEcheance(31, "d'A\"b", EncodeDate(2024, 5, 6) + 0.75, true));
  Sql(RequeteAjoutBAPLigne(8, "X", EncodeDate(2024, 1, 2), false));
  EXPECT_EQ(Approbations(), (std::vector<std::string>{"E31|d'A\"b|06/05/2024|1", "L8|X|02/01/2024|0"}));
}

TEST_P(BAPBAE, ApprobationAutomatiqueDesEcheancesOuvertes) {
  Journal("AC", 1);
  const int32_t ecr = Ecriture("AC", 2024, 3);
  const int32_t ligne = Ligne(ecr, "F001", 4);
  const int32_t autre = Ligne(ecr, "F002", 4);
  const int32_t ouverte = Echeance(ligne, 10);
  Echeance(ligne, 11, "3, NULL, NULL");                         // settled by an entry
  Echeance(ligne, 12, "0, 1, NULL");                            // settled through the bank bridge
  Echeance(ligne, 13, "0, 0, DATESERIAL(2024, 3, 20)");         // settled at an external date
  Echeance(ligne, 1);                                           // before the start date
  const int32_t manuelle = Echeance(ligne, 14, "0, 0, NULL");   // approved by hand already
  const int32_t dejaAuto = Echeance(ligne, 15);                 // approved automatically already
  Echeance(autre, 10);                                          // another account
  Sql(RequeteAjoutBAPEcheance(manuelle, "MAIN", EncodeDate(2024, 3, 1), false));
  Sql(RequeteAjoutBAPEcheance(dejaAuto, "AUTO", EncodeDate(2024, 3, 1), true));

  const std::string ajout = RequeteAjoutBAPAutoEcheances("F001", "COL", EncodeDate(2024, 3, 2));
  Sql(ajout);
  Sql(ajout);  // a second run approves nothing twice
  const std::vector<std::string> attendu = {
      Format("E%d|MAIN|01/03/2024|0", manuelle), Format("E%d|AUTO|01/03/2024|1", dejaAuto),
      // dated the line's date
      Format("E%d|COL|04/03/2024|1", ouverte), Format("E%d|COL|04/03/2024|1", manuelle)};
  EXPECT_EQ(Approbations(), attendu);

  Sql(RequeteSuppressionBAPAutoEcheances("F001", EncodeDate(2024, 3, 2)));
  EXPECT_EQ(Approbations(), std::vector<std::string>{Format("E%d|MAIN|01/03/2024|0", manuelle)});
}

TEST_P(BAPBAE, ApprobationAutomatiqueDesLignesOuvertesSansEcheance) {
  Journal("AC", 1);
  Journal("BQ", 3);
  const int32_t ecr = Ecriture("AC", 2024, 3);
  const int32_t ouverte = Ligne(ecr, "F001", 5);
  Ligne(ecr, "F001", 1);  // before the start date
  const int32_t reglee = Ligne(ecr, "F001", 5);
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_VAL_ECR = 9 WHERE LE_CODE = %d", reglee));
  const int32_t pont = Ligne(ecr, "F001", 5);
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_REGL_BRIDGE = 1 WHERE LE_CODE = %d", pont));
  const int32_t externe = Ligne(ecr, "F001", 5);
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_DATE_REGL_EXTERNE = DATESERIAL(2024, 4, 1) WHERE LE_CODE = %d", externe));
  const int32_t avecEcheance = Ligne(ecr, "F001", 5);
  Inserer(Format("INSERT INTO ECHEANCE (LE_CODE, ECH_DATE, ECH_MONTANT) VALUES (%d, DATESERIAL(2024, 4, 1), 10)",
                 avecEcheance));
  Ligne(Ecriture("BQ", 2024, 3), "F001", 5);  // treasury journal
  Ligne(Ecriture("AC", 2024, 4), "F002", 5);  // another account
  const int32_t suivante = Ligne(Ecriture("AC", 2024, 4), "F001", 2);

  const std::string ajout = RequeteAjoutBAPAutoLignes("F001", "COL", EncodeDate(2024, 3, 2));
  Sql(ajout);
  Sql(ajout);
  EXPECT_EQ(Approbations(), (std::vector<std::string>{Format("L%d|COL|05/03/2024|1", ouverte),
                                                      Format("L%d|COL|02/04/2024|1", suivante)}));

  // The removal takes back the automatic approval even of a line that has a due date since, not a manual one.
  Sql(RequeteAjoutBAPLigne(ouverte, "MAIN", EncodeDate(2024, 3, 9), false));
  Inserer(Format("INSERT INTO ECHEANCE (LE_CODE, ECH_DATE, ECH_MONTANT) VALUES (%d, DATESERIAL(2024, 4, 1), 10)",
                 suivante));
  Sql(RequeteSuppressionBAPAutoLignes("F001", EncodeDate(2024, 3, 2)));
  EXPECT_EQ(Approbations(), std::vector<std::string>{Format("L%d|MAIN|09/03/2024|0", ouverte)});
}

TEST_P(BAPBAE, ReglagesDuDossierEtDuTiers) {
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  EXPECT_FALSE(GestionBAPBAEActive());
  KELBdd::EditerEnreg(parametre);
  parametre.FieldByName("PAR_GESTION_BAP_BAE").SetAsBoolean(true);
  KELBdd::ValiderEnreg(parametre);
  EXPECT_TRUE(GestionBAPBAEActive());
  // Unreadable settings: a report line, and the feature is off.
  const TTablesDossier tables = TablesDossier();
  DefinirTablesDossier({});
  EXPECT_FALSE(GestionBAPBAEActive());
  DefinirTablesDossier(tables);
  EXPECT_NE(Rapport().find("Une erreur est survenue lors la lecture du parametre de gestion des BAPs/BAEs."),
            std::string::npos);

  Sql("INSERT INTO TIERS (CPT_CODE, TIER_BAP_BAE_AUTO) VALUES (\"F001\", TRUE)");
  Sql("INSERT INTO TIERS (CPT_CODE, TIER_BAP_BAE_AUTO) VALUES (\"F002\", FALSE)");
  EXPECT_TRUE(TiersBAPBAEAuto("F001"));
  EXPECT_FALSE(TiersBAPBAEAuto("F002"));
  EXPECT_FALSE(TiersBAPBAEAuto("F003"));
  EXPECT_FALSE(TiersBAPBAEAuto("F001\" OR 1=1 OR \""));  // a parameter, never part of the statement

  Sql("DROP TABLE TIERS");
  EXPECT_FALSE(TiersBAPBAEAuto("F001"));
  EXPECT_NE(Rapport().find("Une erreur est survenue lors de la lecture du paramétrage du tiers pour la gestion "
                           "automatique des BAPs/BAEs."),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Magasins, BAPBAE, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "SQLite" : "Jet"; });

}  // namespace
}  // namespace kel
