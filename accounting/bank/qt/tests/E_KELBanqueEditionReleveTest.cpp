// The bank statement print on a real dossier, exported to PDF and read back by pdftotext: the memo's lines of a
// statement not transferred ("#" printed "_"), balances in their column without sign, totals leaving out a
// line of both amounts, the difference only when the balances differ; a transferred statement's bank lines,
// and the refusal of a transferred statement of another dossier.
#include <QApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "accounting/bank/qt/E_KELBanqueEditionReleve.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

class EditionReleve : public TDossierOuvertTest {
protected:
  EditionReleve() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    Sql("DELETE FROM KEL_BANQUE_LIGNE");
  }
  ~EditionReleve() override { KelMessageDlg::DefinirDialogue(nullptr); }

  static void Releve(int Code, const std::string& Dossier, const std::string& Memo, int SoldeD, int SoldeF, bool Transfere) {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                  "INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_JNL, "
                                  "KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_CONTENU, KEL_TRANSFERT, KEL_AVANC) VALUES (:CODE, "
                                  "\"1\", :DOS, \"30003\", \"01234\", \"00012345678\", \"BQ\", :PERD, :PERF, :SLDD, :SLDF, :MEMO, "
                                  ":TRANSF, 100)",
                                  false);
    q->ParamByName("CODE").SetAsInteger(Code);
    q->ParamByName("DOS").SetAsString(Dossier);
    q->ParamByName("PERD").SetAsDateTime(EncodeDate(2024, 3, 1));
    q->ParamByName("PERF").SetAsDateTime(EncodeDate(2024, 3, 31));
    q->ParamByName("SLDD").SetAsCurrency(Currency::DepuisEntier(SoldeD));
    q->ParamByName("SLDF").SetAsCurrency(Currency::DepuisEntier(SoldeF));
    q->ParamByName("MEMO").SetAsString(Memo);
    q->ParamByName("TRANSF").SetAsDateTime(Transfere ? EncodeDate(2024, 4, 2) : 0);
    q->ExecSQL();
  }
  std::string Texte(TFormKELBanqueEditionReleve& Edition) {
    const std::string pdf = Chemin("releve.pdf");
    ExporterQuickRepPDF(Edition.Rapport(), pdf);
    return test::TextePDF(pdf);
  }
  // The line of the text that holds the word (empty when none).
  static std::string Ligne(const std::string& Texte, const std::string& Mot) {
    const size_t p = Texte.find(Mot);
    if (p == std::string::npos) return "";
    const size_t debut = Texte.rfind('\n', p) + 1;
    return Texte.substr(debut, Texte.find('\n', p) - debut);
  }
  // Whether the amount of that line stands under receipts (its end past the start of "Recettes" in the titles).
  static bool SousRecettes(const std::string& Texte, const std::string& Mot, const std::string& Montant) {
    const std::string titres = Ligne(Texte, "Recettes"), ligne = Ligne(Texte, Mot);
    const size_t p = ligne.find(Montant);
    EXPECT_NE(p, std::string::npos) << Mot << " " << Montant << "\n" << Texte;
    return p != std::string::npos && p + Montant.size() > titres.find("Recettes");
  }
  static std::string M(int Euros) { return FloatToStrFixe(Euros, 2); }

  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(EditionReleve, ReleveNonTransfereSoldesEtEcart) {
  const std::string memo =
      "05;050324;050324;PRLV #12;;;;30;0;;\r\n05;060324;060324;MIXTE;;;;10;25;;\r\n\r\n05;070324;070324;VIR;;;;0;100;;\r\n";
  // A debit opening balance of 50; the operations bring it to 35, the bank's final balance.
  Releve(1, CodeDossierEnCours(), memo, -50, 35, false);
  TFormKELBanqueEditionReleve f;
  ASSERT_TRUE(f.AfficherFeuille(1, false, true));
  std::string t = Texte(f);
  for (const char* mot : {"Relevé bancaire", "Du 01/03/2024 Au 31/03/2024", "Compte n° 30003 01234 00012345678", "Date", "Opérations",
                          "Dépenses", "Recettes", "PRLV _12", "05/03/2024", "MIXTE", "Solde Final", "Solde Calculé", "Page - "})
    EXPECT_NE(t.find(mot), std::string::npos) << mot << "\n" << t;
  EXPECT_NE(t.find(RepertoireDossierEnCours() + " - " + Trim(NomDossier())), std::string::npos) << t;
  EXPECT_EQ(t.find("#"), std::string::npos);
  EXPECT_EQ(t.find("Ecart"), std::string::npos);
  EXPECT_EQ(t.find("-50"), std::string::npos);
  EXPECT_FALSE(SousRecettes(t, "Solde Initial", M(50)));
  EXPECT_TRUE(SousRecettes(t, "Solde Calculé", M(35)));
  EXPECT_TRUE(SousRecettes(t, "Solde Final", M(35)));
  // The line of both amounts counts in neither total.
  EXPECT_FALSE(SousRecettes(t, "Total", M(30)));
  EXPECT_TRUE(SousRecettes(t, "Total", M(100)));
  EXPECT_EQ(f.TotalD, Currency::DepuisEntier(30));
  EXPECT_EQ(f.SoldeReel, Currency::DepuisEntier(35));

  // The bank says 40: a difference of 5 under receipts.
  Sql("UPDATE KEL_BANQUE SET KEL_SLDF = 40 WHERE KEL_CODE = 1", "DB_C_COMPTA");
  ASSERT_TRUE(f.AfficherFeuille(1, false, false));
  t = Texte(f);
  EXPECT_TRUE(SousRecettes(t, "Ecart", M(5)));
  EXPECT_EQ(t.find(" - " + Trim(NomDossier())), std::string::npos);
  EXPECT_TRUE(Operateur->Messages.empty());
}

TEST_F(EditionReleve, ReleveTransfereLignesDeBanqueOuRefuse) {
  Releve(1, CodeDossierEnCours(), "", 0, 70, true);
  for (const auto& [lot, nat, lib, deb, cre] : std::vector<std::tuple<int, const char*, const char*, int, int>>{
           {0, "O", "FRAIS", 10, 0}, {1, "I", "IGNOREE", 0, 80}, {2, "P", "APPRIS", 0, 0}, {3, "A", "AUTO", 5, 0}, {4, "S", "SAISIE", 7, 0}})
    Sql(Format("INSERT INTO KEL_BANQUE_LIGNE (KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_NAT, KEL_LI_LIB, KEL_LI_DAT, KEL_LI_DEB, "
               "KEL_LI_CRE) VALUES (1, %d, 0, \"%s\", \"%s\", DATESERIAL(2024, 3, %d), %d, %d)",
               lot, nat, lib, 5 + lot, deb, cre));
  TFormKELBanqueEditionReleve f;
  ASSERT_TRUE(f.AfficherFeuille(1, false, false));
  const std::string t = Texte(f);
  for (const char* mot : {"FRAIS", "IGNOREE", "APPRIS"}) EXPECT_NE(t.find(mot), std::string::npos) << mot << "\n" << t;
  for (const char* mot : {"AUTO", "SAISIE", "Ecart"}) EXPECT_EQ(t.find(mot), std::string::npos) << mot << "\n" << t;

  // Another dossier's transferred statement: the warning and nothing to print, preview asked or not.
  Releve(2, "AUTRE", "", 0, 0, true);
  EXPECT_FALSE(f.AfficherFeuille(2, true, false));
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"L' édition d'un relevé transféré n'est disponible que sur le dossier en cours !"});
  // An unknown statement: nothing, and the preview's warning.
  EXPECT_FALSE(f.AfficherFeuille(9, true, false));
  EXPECT_EQ(Operateur->Messages.back(), "Aucune information à éditer");
}

}  // namespace
}  // namespace kel
