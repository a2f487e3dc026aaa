// The allocation of a statement's lines on the open dossier: duplicates and lines outside the period ignored,
// the rules tried in order (dossier before firm, the firm's only when asked), their day, amount and account
// tests, the splits of each kind, the VAT split of an account, the learned labels and the markers.
#include <gtest/gtest.h>

#include "accounting/bank/D_KELBank.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

// Runs the bank module against the test databases and compares what it proposes with expected
// text. A test writes rules with Regle and a statement with Releve. Ventiler then reloads the
// rules, allocates the statement and renders the proposed lines as strings, which Comptes can cut
// down to account and nature. The module and its error list are shared between tests, so the
// fixture empties the tables, the two dossier flags and that list before each test. Rules and
// statements must be in place before Ventiler is called, since it reads them at that moment.
const std::string Compte = "00012345678";

// One memo line: code, date, label, debit, credit, complementary text.
std::string Ligne(const std::string& Date, const std::string& Libelle, const std::string& Debit, const std::string& Credit,
                  const std::string& Complement = "", const std::string& Code = "05", const std::string& Piece = "") {
  // The date fills two adjacent fields, and the empty fields keep the amounts at their fixed
  // positions. The complementary text comes last, which lets one test put a semicolon inside it.
  return Code + ";" + Date + ";" + Date + ";" + Libelle + ";" + Piece + ";;;" + Debit + ";" + Credit + ";;" + Complement;
}

// One rule row, declared in the order the tests fill it by aggregate initialisation, so reordering
// members silently changes every rule below. Defaults mean "no test": an empty Lib accepts any
// label, an empty DR either side, days 0 and 0 any day, and an amount of 0 any amount.
struct TRegle {
  int Code;
  std::string Cpt, Lib = "", DR = "";
  int JourMin = 0, JourMax = 0;
  double Mt = 0, Tolerance = 0;
  int RegCode = 0;
  std::string RegParam = "";
};

// Fixture on an open dossier: the constructor builds a small chart of accounts, and the static
// helpers write rules and statements and read back the proposals.
class Ventilation : public TDossierOuvertTest {
protected:
  Ventilation() {
    // Rules live in two databases, the firm's (DB_C_COMPTA) and the dossier's, so both tables are
    // emptied; a rule left in either could take a line from the rule under test.
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    Sql("DELETE FROM KEL_BANQUE_PARAM", "DB_C_COMPTA");
    Sql("DELETE FROM KEL_BANQUE_PARAM");
    Sql("DELETE FROM KEL_BANQUE_LIGNE");
    Sql("DELETE FROM TVA");
    // A rate of 20 with two different VAT accounts lets a test see which side was used: a credit
    // of 120 on 706000 must put its 20 on 445710, the collected one.
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"T20\", 20, \"445660\", \"445710\")");
    // Only 706000 carries a VAT code, so it is the one account here whose amounts are split for
    // VAT.
    const std::pair<const char*, const char*> comptes[] = {{"706000", "T20"}, {"627000", ""}, {"401000", ""}, {"471000", ""},
                                                           {"622000", ""},    {"512000", ""}};
    for (const auto& [code, tva] : comptes)
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE, CPT_COL, CPT_INTRA_COMM, CPT_INTERDIT_SAISIE) VALUES "
                 "(\"%s\", \"Compte %s\", \"%s\", FALSE, FALSE, FALSE)",
                 code, code, tva));
    // Two accounts a rule may name but must not obtain: 411000 is a collective account and 658000
    // is closed to entry.
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_INTERDIT_SAISIE) VALUES (\"411000\", \"Clients\", TRUE, FALSE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_INTERDIT_SAISIE) VALUES (\"658000\", \"Interdit\", FALSE, TRUE)");
    TDataModuleBDDCompta& c = Compta();
    // The rows above were written by plain SQL, so the module's tables are refreshed to see them.
    KELBdd::RafraichirTables({c.TableTVA(), c.TableCOMPTE(), c.TableCOLLECTIF()});
    // Drapeau issues an UPDATE, which would change nothing on an empty PARAMETRE table, so one row
    // must exist first.
    if (Lignes("SELECT COUNT(*) FROM PARAMETRE") == std::vector<std::string>{"0"}) Sql("INSERT INTO PARAMETRE (PAR_AUTO_VENTIL) VALUES (\"\")");
    Drapeau("PAR_AUTO_VENTIL", "");
    Drapeau("PAR_APPRENTISSAGE", "");
    Module().FormIntErreurs().Liste().Vider();
  }
  // The error list belongs to the shared module and outlives the fixture, so it is emptied again
  // for whichever test runs next.
  ~Ventilation() override { Module().FormIntErreurs().Liste().Vider(); }

  static void Drapeau(const std::string& Champ, const std::string& Valeur) {
    Sql("UPDATE PARAMETRE SET " + Champ + " = \"" + Valeur + "\"");
  }
  static TDataModuleKELBank& Module() { return DataModuleKELBank(); }

  // Stores a statement for one fixed bank account, so two statements with different codes count as
  // statements of the same account. An empty Memo gives a statement without lines, enough to be
  // the parent of rows inserted by hand in KEL_BANQUE_LIGNE.
  static void Releve(int Code, const std::vector<std::string>& Memo) {
    std::string texte;
    for (const std::string& l : Memo) texte += l + "\r\n";
    auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                  "INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, "
                                  "KEL_CONTENU, KEL_TRANSFERT) VALUES (:CODE, \"1\", \"D1\", \"30003\", \"01234\", :CPT, :MEMO, 0)",
                                  false);
    q->ParamByName("CODE").SetAsInteger(Code);
    q->ParamByName("CPT").SetAsString(Compte);
    q->ParamByName("MEMO").SetAsString(texte);
    q->ExecSQL();
  }
  // Writes to the dossier's rules unless the alias names the firm's database. The code matters
  // beyond identity, as rules are tried by ascending code.
  static void Regle(const TRegle& R, const std::string& Alias = "DB_D_COMPTA") {
    auto q = KELBdd::CreerRequete(Alias,
                                  "INSERT INTO KEL_BANQUE_PARAM (KEL_PARAM_CODE, KEL_PARAM_CPT, KEL_PARAM_LIB, KEL_PARAM_DR, "
                                  "KEL_PARAM_JOUR_MIN, KEL_PARAM_JOUR_MAX, KEL_PARAM_MT, KEL_PARAM_TOLERANCE, "
                                  "KEL_PARAM_REG_CODE, KEL_PARAM_REG_PARAM, KEL_PARAM_COPIER_LIB) VALUES (:CODE, :CPT, :LIB, :DR, "
                                  ":JMIN, :JMAX, :MT, :TOL, :REG, :PARAM, FALSE)",
                                  false);
    q->ParamByName("CODE").SetAsInteger(R.Code);
    q->ParamByName("CPT").SetAsString(R.Cpt);
    q->ParamByName("LIB").SetAsString(R.Lib);
    q->ParamByName("DR").SetAsString(R.DR);
    q->ParamByName("JMIN").SetAsInteger(R.JourMin);
    q->ParamByName("JMAX").SetAsInteger(R.JourMax);
    q->ParamByName("MT").SetAsFloat(R.Mt);
    q->ParamByName("TOL").SetAsFloat(R.Tolerance);
    q->ParamByName("REG").SetAsInteger(R.RegCode);
    q->ParamByName("PARAM").SetAsString(R.RegParam);
    q->ExecSQL();
  }
  // Each proposed line as order, account, nature (and modified nature), modified label, modified debit/credit.
  static std::vector<std::string> Ventiler(int Code = 1, bool LIgnore = true) {
    // Rules are loaded before the allocation on every call, so a rule or flag changed between two
    // calls in one test takes effect.
    Module().ChargerParametrageKELBank(true);
    Module().KELBanqueVentilation(Code, "", LIgnore);
    std::vector<std::string> lignes;
    // The modified nature is appended only when it differs from the first one, so an untouched
    // line shows a single letter such as O and a changed one shows two, such as OM.
    for (const TLigneVentilee& l : Module().LignesVentilees())
      lignes.push_back(Format("%d.%d|%s|%s%s|%s|%s|%s", l.KEL_LI_LOT, l.KEL_LI_ORDRE, l.KEL_LI_CPT, l.KEL_LI_NAT,
                              l.KEL_LI_NATM == l.KEL_LI_NAT ? "" : l.KEL_LI_NATM, l.KEL_LI_LIBM, MontantMemo(l.KEL_LI_DEBM),
                              MontantMemo(l.KEL_LI_CREM)));
    return lignes;
  }
  // Keeps the second and third fields of a rendered line: "0.1|445710|A|VENTE|0|20" becomes
  // "445710/A", and a line without an account becomes "/O".
  static std::vector<std::string> Comptes(const std::vector<std::string>& Lignes) {
    std::vector<std::string> c;
    for (const std::string& l : Lignes) {
      const size_t a = l.find('|'), b = l.find('|', a + 1), d = l.find('|', b + 1);
      c.push_back(l.substr(a + 1, b - a - 1) + "/" + l.substr(b + 1, d - b - 1));
    }
    return c;
  }
};

TEST_F(Ventilation, DoublonsEtPeriode) {
  // A line already stored for another statement of the same account, and one of this statement.
  Releve(2, {});
  // This row agrees with the first memo line on date, label, complementary text and amounts. The
  // third memo line differs from it by amount alone, 11 against 10, and so is no duplicate.
  Sql("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_LIB, KEL_LI_PIE, KEL_LI_LIBCPLT, "
      "KEL_LI_DAT, KEL_LI_DEB, KEL_LI_CRE, KEL_LI_NAT) VALUES (1, 2, 0, 0, \"VIR A\", \"\", \"C\", DATESERIAL(2024, 3, 1), 0, "
      "10, \"O\")");
  Sql("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_LIB, KEL_LI_PIE, KEL_LI_LIBCPLT, "
      "KEL_LI_DAT, KEL_LI_DEB, KEL_LI_CRE, KEL_LI_NAT) VALUES (2, 1, 0, 0, \"VIR B\", \"\", \"C\", DATESERIAL(2024, 3, 2), 0, "
      "20, \"O\")");
  Releve(1, {Ligne("010324", "VIR A", "0", "10", "C"), Ligne("020324", "VIR B", "0", "20", "C"),
             Ligne("010324", "VIR A", "0", "11", "C"), Ligne("311223", "AVANT", "5", "0"), Ligne("311225", "FIN N+1", "5", "0"),
             // A line whose amount or date does not read costs itself only.
             Ligne("010324", "MAUVAIS", "1,2,3", "0"), Ligne("3X0324", "MAUVAIS", "1", "0"), Ligne("020324", "APRES", "1", "0")});
  // With true, rows already stored for the statement being allocated do not count as duplicates,
  // so VIR B stays O while VIR A, stored for statement 2, becomes I. The end of 2025 is still
  // accepted but the end of 2023 is not.
  EXPECT_EQ(Comptes(Ventiler(1, true)), (std::vector<std::string>{"/I", "/O", "/O", "/I", "/O", "/O", "/O", "/O"}));
  // Messages number the memo lines from 1. The two unreadable lines keep their place in the
  // result, without an account, and the eighth line is still handled.
  EXPECT_EQ(Module().FormIntErreurs().Liste().Lignes(),
            (TStringList{"Ligne 6 : date ou montant incorrect, ligne non ventilée !",
                         "Ligne 7 : date ou montant incorrect, ligne non ventilée !"}));
  // With false, the statement's own stored rows count too, and VIR B turns into I.
  EXPECT_EQ(Comptes(Ventiler(1, false)), (std::vector<std::string>{"/I", "/I", "/O", "/I", "/O", "/O", "/O", "/O"}));
  EXPECT_THROW(Module().KELBanqueVentilation(99, "", true), EGestion);
}

TEST_F(Ventilation, OrdreEtTestsDesRegles) {
  // Inserted before rule 10 on purpose: both match the first line, and 622000 in the result proves
  // that the code decides, not the insertion order.
  Regle({20, "627000", "*FRAIS*"});
  Regle({10, "622000", "*FRAIS*"});
  Regle({5, "658000", "*FRAIS*"});  // forbidden for entry: passed over
  // A first day greater than the last wraps round the end of the month: 25 to 5 takes the 28th and
  // the 3rd but not the 10th.
  Regle({30, "401000", "", "", 25, 5});
  // Debits of 100 give or take 0.5, bounds included: 99.5 and 100.5 pass, 100.51 does not. These
  // lines are dated the 10th so that rule 30, tried earlier, leaves them alone.
  Regle({40, "471000", "", "D", 0, 0, 100, 0.5});
  Regle({1, "512000", "*COMMUN*"}, "DB_C_COMPTA");
  Releve(1, {Ligne("150324", "FRAIS TENUE", "3", "0"), Ligne("280324", "X", "0", "1"), Ligne("030324", "X", "0", "1"),
             Ligne("100324", "X", "0", "1"), Ligne("100324", "Y", "99,5", "0"), Ligne("100324", "Y", "100,5", "0"),
             Ligne("100324", "Y", "100,51", "0"), Ligne("100324", "COMMUN", "1", "0")});
  EXPECT_EQ(Comptes(Ventiler()), (std::vector<std::string>{"622000/O", "401000/O", "401000/O", "/O", "471000/O", "471000/O",
                                                           "/O", "/O"}));
  // The firm's rules only when the dossier asks for them; a dossier rule still comes first.
  Drapeau("PAR_AUTO_VENTIL", "VRAI");
  EXPECT_EQ(Comptes(Ventiler())[7], "512000/O");
  EXPECT_EQ(Comptes(Ventiler())[0], "622000/O");
}

TEST_F(Ventilation, Decoupages) {
  const std::string zone = "Libellé complémentaire";
  // Kind 1: commission after "COM", gross = amount + commission.
  Regle({1, "706000", "REMISE*", "", 0, 0, 0, 0, 1, "COM;BRUT;" + zone + ";Commission [CPT_LIB];627000;"});
  // Kind 2: commission and gross found; applies only when amount = gross - commission.
  Regle({2, "471000", "REM2*", "", 0, 0, 0, 0, 2, "COM;BRUT;" + zone + ";Frais;627000;"});
  // Kind 4: up to five keywords, the rest on the rule's account.
  Regle({3, "471000", "MULTI*", "", 0, 0, 0, 0, 4,
         zone + ";LOYER;EAU£¤;;;;Loyer;Eau;;;;622000;627000;;;;"});
  Releve(1, {Ligne("100324", "REMISE CB", "0", "980", "COM 20,00"), Ligne("100324", "REMISE CB", "0", "980", "COM 50,00"),
             Ligne("100324", "REM2", "0", "970", "BRUT 1000,00 COM 20,00"), Ligne("100324", "MULTI", "0", "600", "LOYER 300 EAU; 200")});
  // A split line keeps order 0 as a head without account or amount, and its parts follow. A plain
  // VAT split instead leaves the net amount on order 0. In the second case, 50 is 5.10 % of the
  // 980 received but 4.85 % of the 1030 gross, so a 5 % limit refuses it only when measured
  // against the 980. REM2 stays whole because 1000 - 20 is 980, not 970. MULTI leaves 600 - 300 -
  // 200 = 100 for the rule's account.
  EXPECT_EQ(Ventiler(), (std::vector<std::string>{
                            // 1000 on the account splits again for its VAT; 20 goes to the commission account.
                            "0.0||OM|REMISE CB|0|0", "0.1|706000|A|REMISE CB|0|833,33", "0.2|445710|A|REMISE CB|0|166,67",
                            "0.3|627000|A|Commission Compte 706000|20|0",
                            // Over 5 %: no split, but the account's VAT.
                            "1.0|706000|OM|REMISE CB|0|816,67", "1.1|445710|A|REMISE CB|0|163,33",
                            "2.0|471000|O|REM2|0|970",
                            "3.0||OM|MULTI|0|0", "3.1|622000|A|Loyer|0|300", "3.2|627000|A|Eau|0|200",
                            "3.3|471000|A|MULTI|0|100"}));
}

TEST_F(Ventilation, TVAApprentissageEtMarqueurs) {
  Drapeau("PAR_APPRENTISSAGE", "VRAI");
  Regle({1, "706000", "VENTE*"});
  Regle({2, "#IGNORER", "IGNORE*"});
  Regle({3, "411000", "CLIENT*"});
  // Two earlier lines with the same key: the later one's account is proposed.
  Releve(5, {});
  // Learning matches on operation code, label and amount: 45.5 finds these rows and 45.6 does not.
  // They carry no date, so the date plays no part in the match.
  Sql("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_LIB, KEL_LI_DEB, KEL_LI_CRE, "
      "KEL_LI_OPE, KEL_LI_CPT, KEL_LI_NAT) VALUES (1, 5, 0, 0, \"PRLV EDF\", 45.5, 0, \"05\", \"622000\", \"O\")");
  Sql("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_LIB, KEL_LI_DEB, KEL_LI_CRE, "
      "KEL_LI_OPE, KEL_LI_CPT, KEL_LI_NAT) VALUES (2, 5, 1, 0, \"PRLV EDF\", 45.5, 0, \"05\", \"627000\", \"O\")");
  Releve(1, {Ligne("100324", "VENTE", "0", "120"), Ligne("100324", "PRLV EDF", "45,5", "0"),
             Ligne("100324", "PRLV EDF", "45,6", "0"), Ligne("100324", "IGNORE", "1", "0"),
             Ligne("100324", "AUTRE", "1", "0", "deja #comptabilise ici"), Ligne("100324", "CLIENT", "0", "1")});
  // A learned account shows nature P, which tells it apart from one given by a rule. The marker
  // #comptabilise works from the middle of the complementary text, with no rule involved.
  EXPECT_EQ(Ventiler(), (std::vector<std::string>{"0.0|706000|OM|VENTE|0|100", "0.1|445710|A|VENTE|0|20",
                                                  "1.0|627000|P|PRLV EDF|45,5|0", "2.0||O|PRLV EDF|45,6|0",
                                                  "3.0||I|IGNORE|1|0", "4.0||I|AUTRE|1|0", "5.0||O|CLIENT|0|1"}));
  // The rule for CLIENT does match, but its collective account is refused: the line stays without
  // an account and one message is recorded.
  EXPECT_EQ(Module().FormIntErreurs().Liste().Lignes(),
            TStringList{"Le compte : \"411000\" est un compte collectif pour ce dossier, affectation de compte non effectuée  !"});
}

}  // namespace
}  // namespace kel
