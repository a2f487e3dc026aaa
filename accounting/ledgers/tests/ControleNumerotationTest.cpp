// The piece-number control on a small dossier, on the stores of each program: an entry with two pieces, one piece
// in several entries of one nature (and not across natures), one piece on several slip lines, the numbering
// breaks of sales and purchases in the text order of the pieces, the entries read back in lists, and the print of
// the anomalies journal by journal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/ledgers/ControleNumerotation.h"
#include "accounting/ledgers/tests/TextesEdition.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

TEST(SuccesseurPiece, SuitesDesDeuxOptions) {
  // piece, numeric only, letters back to digits, successor
  for (const auto& [piece, n, l, suite] :
       {std::tuple{"009", false, false, "00A"}, {"009", true, false, "010"}, {"AZ", false, false, "BA"}, {"AZ", false, true, "B0"},
        {"99", false, false, "9A"}, {"99", true, false, "100"}, {" f1 ", false, false, "F2"}, {"Z", false, false, "1A"}, {"A-", false, false, "B0"},
        {"", true, true, ""}})
    EXPECT_EQ(SuccesseurPiece(piece, n, l), suite) << piece << n << l;
  EXPECT_EQ(ConditionNaturesControle(NatureControle(2) | NatureControle(0) | NatureControle(5)), "JOURNAL.JNL_NATURE IN (0, 2, 5)");
  EXPECT_THROW(ConditionNaturesControle(0), EGestion);
}

class ControlePieces : public TDossierOuvertMagasinTest {
protected:
  ControlePieces() : TDossierOuvertMagasinTest({aCompta}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    for (const char* t : {"ECRITURE", "LIGNE_ECRITURE", "JOURNAL"}) Sql(std::string("DELETE FROM ") + t);
    // code, label, nature, mode
    for (const auto& [code, lib, nature, type] : {std::tuple{"VE", "Ventes", 2, "P"}, {"VEN2", "Ventes bis", 2, "P"}, {"AC", "Achats", 1, "P"},
                                                  {"BQ", "Banque", 3, "B"}, {"BQ2", "Banque bis", 3, "B"}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"%s\", \"%s\", %d, \"%s\")", code, lib, nature, type));
    int j;
    DecodeDate(DebutExercice(), Annee, Mois, j);
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  // One entry of a journal with one line per piece, in order.
  void Ecriture(int Code, const std::string& Jnl, const V& Pieces) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, \"%s\", %d, %d, \"E\")", Code, Jnl, Annee, Mois));
    for (size_t i = 0; i < Pieces.size(); ++i)
      Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_PIECE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG) VALUES "
                 "(%d, %d, \"411000\", 2, \"%s\", \"Ligne %d\", %d, 0)",
                 Code, static_cast<int>(i), Pieces[i], Code, 10 * (static_cast<int>(i) + 1)));
  }
  // TMP_ANOMALIES_PIECES in display order: "journal entry piece kind" and "*" for a group's first row.
  static V Redondances() {
    V lu;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                                        "SELECT * FROM TMP_ANOMALIES_PIECES ORDER BY ANO_LE_PIECE, ANO_DATE, ANO_CODE");
    for (q->First(); !q->Eof(); q->Next())
      lu.push_back(q->FieldByName("ANO_JNL").AsString() + " " + q->FieldByName("ANO_ECR_CODE").AsString() + " " +
                   q->FieldByName("ANO_LE_PIECE").AsString() + " " + q->FieldByName("ANO_ERREUR_TYPE").AsString() +
                   (q->FieldByName("ANO_RUPTURE").AsBoolean() ? " *" : ""));
    return lu;
  }
  // TMP_ANOMALIES_PIECES_SEQUENCAGE in detection order: "piece previous".
  static V Ruptures() {
    V lu;
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT * FROM TMP_ANOMALIES_PIECES_SEQUENCAGE ORDER BY ANO_CODE");
    for (q->First(); !q->Eof(); q->Next())
      lu.push_back(q->FieldByName("ANO_LE_PIECE").AsString() + " " + q->FieldByName("ANO_LE_PIECE_AVANT").AsString());
    return lu;
  }
  int Annee = 0, Mois = 0;
  TControlePieces Controle;
  V Messages;
};

KEL_INSTANCIER_MAGASINS(ControlePieces);

TEST_P(ControlePieces, TroisSortesDeRedondances) {
  Ecriture(10, "VE", {"A1", "A2", "A1"});  // two pieces in one entry
  Ecriture(20, "VE", {"F100"});
  Ecriture(30, "VEN2", {"F100"});  // same nature, another journal
  Ecriture(40, "VE", {"F100"});
  Ecriture(50, "AC", {"F100"});  // another nature
  Ecriture(60, "BQ", {"B7", "B7"});
  Ecriture(61, "BQ2", {"B7", "B8"});
  ASSERT_TRUE(Controle.Executer(NatureControle(1) | NatureControle(2) | NatureControle(3)));
  EXPECT_EQ(Controle.CompteurAnomaliePiece, 4);
  EXPECT_EQ(Redondances(), (V{"VE 10 A1 1 *", "VE 10 A1 1", "VE 10 A2 1", "BQ 60 B7 3 *", "BQ 60 B7 3", "BQ2 61 B7 3", "VE 20 F100 2 *",
                              "VEN2 30 F100 2 *", "VE 40 F100 2 *"}));
  EXPECT_EQ(Controle.Journaux(), (V{"VE", "BQ", "BQ2", "VEN2"}));
  // The treasury alone: the slip lines only, and no numbering control.
  ASSERT_TRUE(Controle.Executer(NatureControle(3)));
  EXPECT_EQ(Redondances().size(), 3u);
  EXPECT_TRUE(Ruptures().empty());
  // Nothing in the natures chosen: the tables emptied and the message.
  EXPECT_FALSE(Controle.Executer(NatureControle(4)));
  EXPECT_TRUE(Redondances().empty());
  EXPECT_EQ(Messages, V{"Aucune anomalie trouvée."});
  EXPECT_THROW(Controle.Executer(0), EGestion);
}

TEST_P(ControlePieces, RupturesDeNumerotation) {
  // Sales 009 then 00A follow on across two journals, 00A then 012 breaks; purchases 8 and 10 sort as "10", "8".
  Ecriture(1, "VE", {"009"});
  Ecriture(2, "VEN2", {"00A"});
  Ecriture(4, "VE", {"012"});
  Ecriture(5, "AC", {"10"});
  Ecriture(6, "AC", {"8"});
  Ecriture(7, "AC", {"11"});  // purchases: 10, 11 follow on, then 8
  ASSERT_TRUE(Controle.Executer(NatureControle(1) | NatureControle(2)));
  EXPECT_EQ(Ruptures(), (V{"012 VEN2 - 00A", "8 AC - 11"}));
  EXPECT_EQ(Controle.CompteurAnomaliePiece, 0);
  // Sales alone: the purchases are not followed.
  ASSERT_TRUE(Controle.Executer(NatureControle(2)));
  EXPECT_EQ(Ruptures(), V{"012 VEN2 - 00A"});
}

TEST_P(ControlePieces, EcrituresReluesParListes) {
  // Five entries with two pieces each, read back in lists of two codes: every entry's lines are listed.
  for (int e = 1; e <= 5; ++e) Ecriture(e, "VE", {Format("X%d", e), Format("Y%d", e)});
  Controle.TailleListe = 2;
  ASSERT_TRUE(Controle.Executer(NatureControle(2)));
  EXPECT_EQ(Controle.CompteurAnomaliePiece, 5);
  const V r = Redondances();
  ASSERT_EQ(r.size(), 10u);
  for (int e = 1; e <= 5; ++e) EXPECT_NE(std::find(r.begin(), r.end(), Format("VE %d Y%d 1", e, e)), r.end()) << e;
}

TEST_P(ControlePieces, EditionParJournal) {
  Ecriture(10, "VEN2", {"A1", "A2"});
  Ecriture(11, "VEN2", {"ABCDEFGHIJKLMNOP"});  // a previous reference of 23 characters
  Ecriture(12, "VEN2", {"Z9"});
  Ecriture(20, "AC", {"F1"});
  Ecriture(21, "AC", {"F1"});
  ASSERT_TRUE(Controle.Executer(NatureControle(1) | NatureControle(2)));
  TEditionControlRedondancePiece edition;
  ASSERT_TRUE(edition.AfficherFeuille());
  test::TTextesEdition t;
  TQRPageList pages;
  edition.QuickRep().Preparer(pages, &t);
  ASSERT_EQ(t.Pages.size(), 2u);
  for (size_t p = 0; p < 2; ++p) {
    EXPECT_TRUE(t.Contient(p, "Edition des erreurs de pièce"));
    EXPECT_TRUE(t.Contient(p, "La même pièce est dans plusieurs écritures")) << p;
  }
  EXPECT_TRUE(t.Contient(0, "AC - Achats"));
  EXPECT_TRUE(t.Contient(0, "N° pièce"));
  EXPECT_EQ(t.Apres(0, "Ligne 20", 3), (V{"F1", "10,00", "0,00"}));
  EXPECT_TRUE(t.Contient(1, "VEN2 - Ventes bis"));
  // The redundancy rows come before the break, whose message quotes both pieces in full.
  const auto& p1 = t.Pages[1];
  const auto redondance = std::find(p1.begin(), p1.end(), "A2");
  const auto rupture = std::find(p1.begin(), p1.end(), "Problème de séquence entre la pièce \"Z9\" et \"VEN2 - ABCDEFGHIJKLMNOP\"");
  ASSERT_NE(rupture, p1.end());
  EXPECT_LT(redondance, rupture);
}

}  // namespace
