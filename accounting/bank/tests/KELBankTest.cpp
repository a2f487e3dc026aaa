// The store's text rules (the memo line, payment-mode letters, quoted separators, CFONB amounts, account
// categories) and its statements on the open firm's commons: the release of stale holds, the statement and
// bank searches.
#include <gtest/gtest.h>

#include "accounting/bank/D_KELBank.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

TEST(LigneMemoReleve, LectureEtEcriture) {
  // The leading $ is read as the Ajoutee flag and is not part of CodeOpe. The eighth field is the
  // debit (0) and the ninth the credit (125,40).
  const TLigneMemoReleve l = TLigneMemoReleve::Lire("$05;010324;020324;VIR RECU;0001234;1;2;0;125,40;REF9;texte");
  EXPECT_TRUE(l.Ajoutee);
  EXPECT_EQ(l.CodeOpe, "05");
  EXPECT_EQ(l.DateValeur, "020324");
  EXPECT_EQ(l.Libelle, "VIR RECU");
  EXPECT_EQ(l.MontantDebit(), Currency());
  EXPECT_EQ(l.MontantCredit(), StrToCurr("125,40"));
  EXPECT_EQ(l.TexteComplementaire, "texte");
  // The line must come back character for character. MontantMemo pads no decimals (1234,5 below),
  // so 125,40 survives only if the amount is written back as it was read.
  EXPECT_EQ(l.Ecrire(), "$05;010324;020324;VIR RECU;0001234;1;2;0;125,40;REF9;texte");
  // A short line reads its missing fields empty (amounts 0), and is never an error.
  const TLigneMemoReleve c = TLigneMemoReleve::Lire("01;0103");
  EXPECT_FALSE(c.Ajoutee);
  EXPECT_EQ(c.MontantCredit(), Currency());
  EXPECT_EQ(c.Reference, "");
  EXPECT_EQ(MontantMemo(Currency()), "0");
  EXPECT_EQ(MontantMemo(StrToCurr("1234,5")), "1234,5");
  // CRLF and LF both end a line, the blank line between b and c is dropped, and the trailing NUL
  // does not stay attached to the last line.
  EXPECT_EQ(LignesMemo(std::string("a\r\nb\n\r\nc") + '\0'), (TStringList{"a", "b", "c"}));
}

TEST(ModeReglementOperation, Lettres) {
  // The first character alone does not decide: A1 gives P but A7 gives R. Unknown and empty codes
  // fall back to R.
  const std::pair<const char*, char> cas[] = {{"A1", 'P'}, {"B6", 'P'}, {"A7", 'R'}, {"01", 'C'}, {"17", 'C'},
                                              {"04", 'E'}, {"50", 'V'}, {"07", 'T'}, {"25", 'P'}, {"30", 'B'},
                                              {"37", 'L'}, {"44", 'O'}, {"99", 'R'}, {"ZZ", 'R'}, {"", 'R'}};
  for (const auto& [code, lettre] : cas) EXPECT_EQ(ModeReglementOperation(code), lettre) << code;
}

TEST(RetirerCarEntreGuillemets, SeulsLesSeparateursCites) {
  EXPECT_EQ(RetirerCarEntreGuillemets("a;\"b;c\";d", ';', '"', ','), "a;\"b,c\";d");
  // An unbalanced quote protects everything after it.
  EXPECT_EQ(RetirerCarEntreGuillemets("a;\"b;c;d", ';', '"', ','), "a;\"b,c,d");
  EXPECT_EQ(RetirerCarEntreGuillemets("", ';', '"', ','), "");
}

TEST(MontantCFONB, SigneDansLeDernierCaractere) {
  const std::pair<const char*, const char*> cas[] = {
      {"0000000001234{", "123,40"}, {"0000000001234}", "-123,40"}, {"0000000000001A", "0,11"},
      {"0000000000001I", "0,19"},   {"0000000000001J", "-0,11"},   {"0000000000001R", "-0,19"},
      {"-0000000123456", "-1234,56"}, {"00000000000000", "0"},
  };
  for (const auto& [champ, montant] : cas) EXPECT_EQ(LireMontantCFONB(champ), StrToCurr(montant)) << champ;
  EXPECT_THROW(LireMontantCFONB("00000000X1234{"), EConvertError);
  // A blank field is refused instead of being read as a zero amount.
  EXPECT_THROW(LireMontantCFONB("              "), EConvertError);
}

TEST(KELBanqueCategorie, BornesParDefaut) {
  // The test uses a module of its own because it changes the account bounds further down.
  TDataModuleKELBank m;
  const std::pair<const char*, char> cas[] = {{"C", 'C'}, {"Czzzzzzzzzzzz", 'C'}, {"CDUPONT", 'C'}, {"F001", 'F'},
                                              {"D100", 'G'}, {"512000", 'G'}, {"", 'G'}};
  for (const auto& [code, categorie] : cas) EXPECT_EQ(m.KELBanqueCategorie(code), categorie) << code;
  EXPECT_EQ(m.KELBanqueFiltreCollectif("512"), "");
  m.BornesCompte().ColClientsDeb = "411";
  m.BornesCompte().ColClientsFin = "411'9";
  // The filter starts with AND so that it can follow an existing condition, and the quote in 411'9
  // is doubled so that it does not end the SQL literal.
  EXPECT_EQ(m.KELBanqueFiltreCollectif("CDUPONT"), " AND ((CPT_CODE >= '411') AND (CPT_CODE <= '411''9'))");
}

class KELBankStore : public TDossierOuvertTest {
protected:
  KELBankStore() { Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA"); }
  // DateHeure goes into the statement unquoted, so the caller passes an SQL expression: NULL or a
  // literal built by KELValSQL. Cab and Uti are quoted here and must not contain a double quote.
  static void Releve(int Code, const std::string& Cab, const std::string& Uti, const std::string& DateHeure) {
    Sql(Format("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_PERD, KEL_PERF, "
               "KEL_UTI_CODE, KEL_UTI_DATE_HEURE) VALUES (%d, \"%s\", \"D1\", \"30003\", \"01234\", \"00012345678\", "
               "DATESERIAL(2024, 1, 1), DATESERIAL(2024, 1, 31), \"%s\", %s)",
               Code, Cab, Uti, DateHeure),
        "DB_C_COMPTA");
  }
};

TEST_F(KELBankStore, SupprimerAnciensUtilisateurs) {
  const KELValSQL& sql = KELValSQLJet::Instance();
  const TDateTime maintenant = Now();
  // The limit is twelve hours. This hold is one second short of it, which leaves a margin for the
  // time that passes before the release runs. Row 2, at thirteen hours, loses its user, while row
  // 3 has no date and row 4 belongs to cabinet 2, so both keep theirs.
  Releve(1, "1", "PC@douze", sql.DateHeure(maintenant - 12.0 / 24 + 1.0 / 86400));
  Releve(2, "1", "PC@treize", sql.DateHeure(maintenant - 13.0 / 24));
  Releve(3, "1", "PC@sansdate", "NULL");
  Releve(4, "2", "PC@autrecabinet", sql.DateHeure(maintenant - 48.0 / 24));
  DataModuleKELBank().SupprimerAnciensUtilisateurs();
  EXPECT_EQ(Lignes("SELECT KEL_CODE, KEL_UTI_CODE FROM KEL_BANQUE ORDER BY KEL_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{"1|PC@douze", "2|", "3|PC@sansdate", "4|PC@autrecabinet"}));
}

TEST_F(KELBankStore, ExistReleveEtCodeBanque) {
  Releve(5, "1", "", "NULL");
  TDataModuleKELBank& m = DataModuleKELBank();
  // The time parts (0.75 is 18:00) must be ignored when the period is compared. The dates
  // themselves must match exactly: a start on 2 January finds nothing, although it lies inside the
  // statement's month.
  EXPECT_TRUE(m.ExistReleve("1", "D1", "30003", "01234", "00012345678", EncodeDate(2024, 1, 1) + 0.75,
                            EncodeDate(2024, 1, 31) + 0.2));
  EXPECT_FALSE(m.ExistReleve("1", "D1", "30003", "01234", "00012345678", EncodeDate(2024, 1, 2), EncodeDate(2024, 1, 31)));
  EXPECT_FALSE(m.ExistReleve("1", "D2", "30003", "01234", "00012345678", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31)));
  // The statement exists but no BANQUE row carries its bank, branch and account yet. The result is
  // 0 here, just as for the unknown statement 99, so a caller cannot tell the two cases apart.
  EXPECT_EQ(m.RecupererCodeBanque(5), 0);
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_ETAB, BQE_GUICHET, BQE_CPT) VALUES (8, \"1\", \"D1\", "
      "\"30003\", \"01234\", \"00012345678\")",
      "DB_C_COMMUN");
  EXPECT_EQ(m.RecupererCodeBanque(5), 8);
  EXPECT_EQ(m.RecupererCodeBanque(99), 0);
}

}  // namespace
}  // namespace kel
