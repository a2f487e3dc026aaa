// The generic conversions against a real dossier on the SQLite store: the dossier's own answers (piece
// journals read with a literal, exercise start, known accounts), and an entries file converted then
// imported by the interchange importer, twice into the same dossier.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "integration/generique/U_ConversionBalanceGenerique.h"
#include "integration/generique/U_ConversionEcrituresGenerique.h"
#include "integration/generique/U_ConversionsGeneriques.h"
#include "integration/generique/tests/DispositionsGeneriquesTest.h"
#include "integration/interchange/U_ImportationCompta.h"
#include "ui/TListeErreurs.h"

namespace kel {
namespace {

class GeneriqueDossier : public TDossierOuvertTest {
protected:
  GeneriqueDossier() : TDossierOuvertTest(true) {
    DefinirServicesGenerique(TServicesGenerique{});
    Parametre("PAR_LONG_CPT", 6);
  }
  ~GeneriqueDossier() override { DefinirServicesGenerique(TServicesGenerique{}); }
};

TEST_F(GeneriqueDossier, ReponsesDuDossier) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE) VALUES ('BQ', 'Banque', 'P')");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE) VALUES ('AC', 'Achats', 'B')");
  EXPECT_TRUE(EstJournalPiece("BQ"));
  EXPECT_TRUE(EstJournalPiece("BQ  "));
  EXPECT_FALSE(EstJournalPiece("AC"));
  EXPECT_FALSE(EstJournalPiece("ZZ"));
  // A file value stays a value: no quote of it closes the literal.
  EXPECT_FALSE(EstJournalPiece("ZZ\") OR (\"1\" = \"1"));
  EXPECT_FALSE(EstJournalPiece("ZZ') OR ('1' = '1"));
  EXPECT_EQ(ServicesGenerique().DebutExercice(), EncodeDate(2024, 1, 1));
  EXPECT_EQ(ServicesGenerique().MonnaieDossier(), 'E');
  EXPECT_NE(ServicesGenerique().FichierTri().find("D1Temp"), std::string::npos);
}

TEST_F(GeneriqueDossier, ConversionPuisImportDeuxFois) {
  TEnregIntGen g;
  g.INT_TYPE_SEP = "P";
  TEnregIntEcr e = test::DispositionEcrituresSeparee();
  e.IE_TRI = true;
  const std::string source = Chemin("ecritures.csv");
  std::ofstream(source, std::ios::binary) << "AC;05/03/2024;F1;601000;Achat;100,50;0\r\n"
                                             "AC;05/03/2024;F1;401000;Achat;0;100,50\r\n"
                                             "AC;06/03/2024;F2;601000;Autre;1x;0\r\n";
  for (int passe = 1; passe <= 2; ++passe) {
    TStringList messages;
    TListeErreurs erreurs;
    const std::string in = Chemin("1D1in");
    ConvertirEcrituresIN(in, source, g, e, true, true, 6, nullptr, mhRefuser, false, messages, &erreurs);
    EXPECT_EQ(messages.size(), 1u);
    TImportationComptaVelta imp;
    imp.SetFichier(in);
    imp.SetErreurs(&erreurs);
    imp.Executer();
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{std::to_string(passe)}) << passe;
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE CPT_CODE = '601000'"),
              std::vector<std::string>{std::to_string(passe)});
  }
}

// A balance of the year before the exercise, taken over as archived balances: the importer's report counts
// what it stored, although the file holds no entry line.
TEST_F(GeneriqueDossier, BalanceArchiveeCompteeDansLeCompteRendu) {
  TEnregIntGen g;
  g.INT_TYPE_SEP = "P";
  const TEnregIntBal b = test::DispositionBalanceSeparee();
  const std::string source = Chemin("balance.csv");
  std::ofstream(source, std::ios::binary) << "101000;Capital;0;1000\r\n512000;Banque;700;0\r\n215400;Matériel;300;0\r\n";
  const std::string in = Chemin("1D1in");
  TListeErreurs erreurs;
  ConvertirBalanceArchiveeIN(in, source, g, b, EncodeDate(2023, 12, 31), true, 6, nullptr, &erreurs);
  EXPECT_TRUE(erreurs.EstVide());
  TImportationComptaVelta imp;
  imp.SetFichier(in);
  imp.SetErreurs(&erreurs);
  imp.Executer();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ARCHIVAGE WHERE ARC_ANNEE = 2023 AND ARC_MOIS = 12"),
            std::vector<std::string>{"3"});
  const TStringList& compteRendu = erreurs.Lignes();
  EXPECT_EQ(std::count(compteRendu.begin(), compteRendu.end(), "Aucune ligne n'a été traitée"), 0);
  EXPECT_EQ(std::count(compteRendu.begin(), compteRendu.end(), "3 lignes traitées dont : "), 1);
  EXPECT_EQ(std::count(compteRendu.begin(), compteRendu.end(), "    - 3 lignes de balances archivées"), 1);
}

}  // namespace
}  // namespace kel
