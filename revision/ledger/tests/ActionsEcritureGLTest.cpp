// The entry actions of the revision ledger on a small dossier, on the stores of each program: the piece and
// invoice numbers of a slip journal's line and of a piece journal's entry, the refusals of the locks, a failure
// midway keeping the lines before it, the exclusion from the VAT control, the counterpart's label and the
// transfer's refusal of lettered lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "revision/ledger/ActionsEcritureGL.h"

namespace kel {
namespace {

// The messages shown, each answered OK.
class TMessagesActions : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    return mrOk;
  }
  std::vector<std::string> Messages;
};

class ActionsEcritureGL : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    for (const char* t : {"JOURNAL", "ECRITURE", "LIGNE_ECRITURE"}) Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"VT\", \"Ventes\", 2, \"P\")");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"BQ\", \"Banque\", 3, \"B\")");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
    // Entry 1 of a piece journal, entry 2 of a slip journal, two lines each; line 11 has a VAT code, 12 none.
    Ecriture(1, "VT", {{11, "C20"}, {12, ""}, {13, "NON_AFFECTE"}});
    Ecriture(2, "BQ", {{21, ""}, {22, ""}});
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Ecriture(int32_t Code, const char* Jnl, const std::vector<std::pair<int32_t, std::string>>& Lignes) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_COL_BLOQUE) VALUES (%d, \"%s\", 2024, 3, \"\")",
               Code, Jnl));
    for (const auto& [le, tva] : Lignes)
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_PIECE, LE_FACTURE, TVA_CODE) "
                 "VALUES (%d, %d, %d, 5, \"411000\", \"P0\", \"F0\", %s)",
                 le, Code, le % 10, tva.empty() && le == 12 ? "NULL" : ("\"" + tva + "\"").c_str()));
  }
  static TLigneGLN Ligne(int32_t LeCode, int32_t EcrCode, const char* Jnl) {
    TLigneGLN l;
    l.LE_CODE = LeCode;
    l.ECR_CODE = EcrCode;
    l.JNL_CODE = Jnl;
    l.ECR_ANNEE = 2024;
    l.ECR_MOIS = 3;
    l.LE_JOUR = 5;
    l.LE_DATE = EncodeDate(2024, 3, 5);
    return l;
  }
  static std::string Colonne(const char* Nom) {
    std::string s;
    for (const std::string& l : LignesRequete(std::string("SELECT LE_CODE, ") + Nom + " FROM LIGNE_ECRITURE ORDER BY LE_CODE"))
      s += (s.empty() ? "" : " ") + l;
    return s;
  }
  std::shared_ptr<TMessagesActions> Reponses = std::make_shared<TMessagesActions>();
};

// A line of a piece journal changes its whole entry, a slip journal's line itself only; the number is cut to
// its column's length and reaches the store as a value.
TEST_P(ActionsEcritureGL, NumeroDePieceEtDeFactureSelonLeJournal) {
  ModifierNumeroLignes(tnPiece, {Ligne(11, 1, "VT")}, "P'12345678901234567");
  ModifierNumeroLignes(tnFacture, {Ligne(21, 2, "BQ")}, "F\"1");
  EXPECT_EQ(Colonne("LE_PIECE"), "11|P'12345678901234 12|P'12345678901234 13|P'12345678901234 21|P0 22|P0");
  EXPECT_EQ(Colonne("LE_FACTURE"), "11|F0 12|F0 13|F0 21|F\"1 22|F0");
  // Sixteen characters with accents are kept whole, a seventeenth goes.
  ModifierNumeroLignes(tnPiece, {Ligne(21, 2, "BQ")}, "Pièce-éèêëàâîïôûX");
  EXPECT_EQ(Colonne("LE_PIECE"), "11|P'12345678901234 12|P'12345678901234 13|P'12345678901234 21|Pièce-éèêëàâîïôû 22|P0");
}

// A missing entry or slip line stops the change there; the lines before it stay changed.
TEST_P(ActionsEcritureGL, LigneManquanteArreteLaModification) {
  EXPECT_THROW(
      {
        try {
          ModifierNumeroLignes(tnPiece, {Ligne(21, 2, "BQ"), Ligne(99, 2, "BQ"), Ligne(22, 2, "BQ")}, "N");
        } catch (const EGestion& e) {
          EXPECT_STREQ(e.what(), "Ligne d'écriture non trouvée !");
          throw;
        }
      },
      EGestion);
  EXPECT_THROW(
      {
        try {
          ModifierNumeroLignes(tnPiece, {Ligne(11, 1, "VT"), Ligne(31, 3, "VT")}, "M");
        } catch (const EGestion& e) {
          EXPECT_STREQ(e.what(), "Ecriture non trouvée !");
          throw;
        }
      },
      EGestion);
  EXPECT_EQ(Colonne("LE_PIECE"), "11|M 12|M 13|M 21|N 22|P0");
}

// The locks refuse with their own message and write nothing.
TEST_P(ActionsEcritureGL, VerrousAvantLaModification) {
  EXPECT_FALSE(ModificationNumeroRefusee(Ligne(11, 1, "VT")));
  EXPECT_TRUE(Reponses->Messages.empty());
  Sql("UPDATE ECRITURE SET ECR_DATE_VAL = " + std::string("'2024-04-01'") + ", ECR_COL_VAL = \"JD\" WHERE ECR_CODE = 1");
  EXPECT_TRUE(ModificationNumeroRefusee(Ligne(11, 1, "VT")));
  Sql("UPDATE ECRITURE SET ECR_COL_BLOQUE = \"PAUL\" WHERE ECR_CODE = 2");
  EXPECT_TRUE(ModificationNumeroRefusee(Ligne(21, 2, "BQ")));
  ASSERT_EQ(Reponses->Messages.size(), 2u);
  EXPECT_EQ(Reponses->Messages[0], "Vous ne pouvez pas modifier ou supprimer cette écriture car elle a été validée par le "
                                   "collaborateur JD !");
}

// Only the lines with a VAT code of their own are taken out of the control.
TEST_P(ActionsEcritureGL, ExclusionDuControleDeTVA) {
  EXPECT_EQ(NbLignesControleTVA(1), 1);
  EXPECT_EQ(NbLignesControleTVA(2), 0);
  EXPECT_EQ(ExclureEcritureControleTVA(1), 1);
  EXPECT_EQ(Colonne("TVA_CODE"), "11|NON_AFFECTE 12| 13|NON_AFFECTE 21| 22|");
  EXPECT_EQ(ExclureEcritureControleTVA(1), 0);
}

TEST(ActionsEcritureGLSansDossier, LibelleCommunEtLignesLettrees) {
  TLigneGLN a, b, c, vide;
  a.LE_LIB = "Loyer";
  b.LE_LIB = "Loyer";
  c.LE_LIB = "Eau";
  c.LE_LET = "AB";
  EXPECT_EQ(LibelleCommun({&a, &vide, &b}), "Loyer");
  EXPECT_EQ(LibelleCommun({&a, &c, &b}), "");
  EXPECT_EQ(LibelleCommun({&vide}), "");
  EXPECT_FALSE(LigneLettreeParmi({&a, &b}));
  EXPECT_TRUE(LigneLettreeParmi({&a, &c}));
}

KEL_INSTANCIER_MAGASINS(ActionsEcritureGL);

}  // namespace
}  // namespace kel
