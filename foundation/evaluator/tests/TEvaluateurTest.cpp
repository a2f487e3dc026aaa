// The formula language as tables of formulas and their values or errors: operators, priorities,
// functions, variables, inline and statement conditionals, jumps, comments, the host events, the limits
// that keep bad input from crashing or hanging, and the operator words' translation.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/evaluator/TEvaluateur.h"
#include "foundation/evaluator/TUtilEvaluateur.h"
#include "foundation/log/U_KELLog.h"

using namespace kel;

namespace {

// An evaluator with the variables the tables use: A = 2, B = 3, X = 5.
struct Evaluateur : TEvaluateur {
  Evaluateur() { Variables() = {"A=2", "B=3", "X=5"}; }
  // Variables survive from one Run to the next on the same object, so a test either builds on
  // earlier runs or creates a new evaluator for each case.
  double Run(const std::string& formule, const std::string& variableAffect = std::string()) {
    SetFormule(formule);
    return Calculer(variableAffect);
  }
  // Compares the whole line exactly, so it checks the case of the stored name as well as the text
  // of the value.
  bool Possede(const std::string& ligne) const {
    for (const std::string& l : Variables())
      if (l == ligne) return true;
    return false;
  }
  // Returns the stored text rather than a number, so tests can check its decimals. The "=" added
  // to the name keeps "A" from matching a line such as "AB=1". The search respects case, so a name
  // stored by ":=" must be asked for in upper case. "(absente)" is how tests prove that a
  // statement did not run.
  std::string Valeur(const std::string& nom) const {
    for (const std::string& l : Variables())
      if (l.rfind(nom + "=", 0) == 0) return l.substr(nom.size() + 1);
    return "(absente)";
  }
};

struct CasValeur {
  const char* formule;
  double attendu;
};

// The message is the complete expected text, usually the failing statement, a CRLF and then the
// cause.
struct CasErreur {
  const char* formule;
  const char* classe;
  std::string message;
};

// Takes the base class by reference so that a test can install host events before the check.
void VerifierErreur(TEvaluateur& e, const CasErreur& c) {
  SCOPED_TRACE(c.formule);
  e.SetFormule(c.formule);
  try {
    e.Calculer();
    ADD_FAILURE() << "aucune erreur";
  } catch (const Exception& ex) {
    // The catch accepts the whole family of exceptions, so the class name is compared to tell, for
    // example, EZeroDivide from its parent EMathError.
    EXPECT_EQ(ex.ClassName(), c.classe);
    EXPECT_EQ(ex.Message(), c.message);
  }
}

}  // namespace

// Operators of equal priority run from left to right: "2^3^2" is 8^2 = 64, not 2^9. That also
// explains "A=2@ETB=3": A=2 gives 1, 1@ET3 gives 1, and 1=3 gives 0, which is why the case before
// it needs parentheses.
TEST(TEvaluateur, OperateursEtPriorites) {
  // Integer division drops the fraction towards zero and the remainder takes the sign of the
  // dividend: -7@DIV2 is -3 and -7@MOD2 is -1, while 7@MOD-2 is 1. "(1/3)*3" gives 0.999999
  // because the group is already cut to 0.333333 when it is multiplied.
  const CasValeur cas[] = {
      {"2+3*4", 14},      {"10-2-3", 5},     {"2^3^2", 64},       {"2*-3", -6},       {"5--3", 8},
      {"2-(3-5)", 4},     {"1/3", 0.333333}, {"2/3", 0.666667},   {"10/4", 2.5},      {"2*3^2", 36},
      {"-2*3", -6},       {"2+-3", -1},      {"2^-1", 0.5},       {"2 + 3 * 4", 14},  {"=2+2", 4},
      {"1,5+1", 2.5},     {"1E3+1", 1001},   {"(1/3)*3", 0.999999},
      // X - (1>0): a comparison binds tighter than "-".
      {"X-1>0", 4},       {"(X-1)>0", 1},
      {"2>=2", 1},        {"2<=1", 0},       {"2<>3", 1},         {"2=2", 1},         {"1<2", 1},
      {"2>1", 1},
      // Logical operators work on the integer bits: 2 @OU 0 is 2, not 1.
      {"1@ET1", 1},       {"1@ET0", 0},      {"2@OU0", 0},        {"1@OU0", 1},       {"3@XOU2", 1},
      {"3@XOU1", 0},      {"1@xou0", 1},     {"(A=2)@ET(B=3)", 1}, {"A=2@ETB=3", 0},
      {"7@DIV2", 3},      {"-7@MOD2", -1},   {"7@MOD-2", 1},      {"-7@DIV2", -3},    {"6@DIV3", 2},
      // @MIN is a floor and @MAX a ceiling.
      {"5@MIN10", 10},    {"5@MAX3", 3},     {"5@MIN3", 5},       {"5@MAX10", 5},
      {"@NON(0)", 1},     {"@NON(2)", 1},    {"@NON(1)", 0},      {"@NON(1=2)", 1},
      {"@ABS(0-3)", 3},   {"@ABS(-3)", 3},   {"@ARR(2,5)", 3},    {"@ARR(-2,5)", -3}, {"@ARR(2,4)", 2},
      {"@TRONQ(-2,7)", -2}, {"@ARM(1,005)", 1.01}, {"@ART(1,23456)", 1.2346}, {"@ARE(2,1)", 3},
      {"@ARE(2)", 2},     {"@AR3(1,2345)", 1.235}, {"@LN(1)", 0}, {"@LN(2)", 0.693147},
      {"1+@ABS(0-2)*3", 7}, {"@ABS(@ABS(0-2)-5)", 3},
      {"2^(1+1)*2", 8},   {"((((1+1))))", 2}, {"0", 0},          {"", 0},
      {"2*@SI1 3>1 @ALORS1 5 @FSI1", 10},  {"2*@SI1 3<1 @ALORS1 5 @FSI1", 0},
      {"1+@SI0 A=2 @ALORS0 4 @FSI", 5},
  };
  for (const CasValeur& c : cas) {
    Evaluateur e;
    // The tolerance absorbs binary noise only; it is far smaller than the sixth decimal, so an
    // unrounded 1/3 would fail against 0.333333.
    EXPECT_NEAR(e.Run(c.formule), c.attendu, 1e-9) << c.formule;
  }
}

TEST(TEvaluateur, ChaqueGroupeEstArrondiASixDecimales) {
  Evaluateur e;
  EXPECT_DOUBLE_EQ(e.Run("X := 1/3"), 0.333333);
  EXPECT_EQ(e.Valeur("X"), "0,333333000000000");
  // 0,0000004 is less than half of the sixth decimal, so the group becomes 0 before it is stored.
  EXPECT_DOUBLE_EQ(e.Run("Y := 0,0000004+0"), 0);
  EXPECT_EQ(e.Valeur("Y"), "0,000000000000000");
  EXPECT_DOUBLE_EQ(e.Run("Z := 0-0,0000004"), 0);
  // The text shows what the numeric check cannot: a tiny negative result is stored without a minus
  // sign, whereas -0 and 0 compare equal as doubles.
  EXPECT_EQ(e.Valeur("Z"), "0,000000000000000");
  e.Run("G := 123456789012,5*10");
  EXPECT_EQ(e.Valeur("G"), "1234567890125,000000000000000");
  e.Run("H := 1E20*10");
  // A value this large is stored in exponent form, not with fifteen decimals like those above.
  EXPECT_EQ(e.Valeur("H"), "1E21");
}

// Messages quote the failing statement alone, so "X := 1" is absent from the last case. Some show
// the text as the parser holds it: "5+" comes back with a trailing space, "@ABS" as its one-byte
// code, and an unnumbered "@SI" as "@SI0". An unresolved operand is quoted with its sign, as in
// "+FOO".
TEST(TEvaluateur, Erreurs) {
  const CasErreur cas[] = {
      {"5/0", "EZeroDivide", "5/0\r\nDivision par zéro !"},
      {"5@DIV0", "EZeroDivide", "5@DIV0\r\nDivision entière par zéro !"},
      {"5@MOD0", "EZeroDivide", "5@MOD0\r\nModulo par zéro !"},
      {"7,5@DIV2", "EMathError", "7,5@DIV2\r\nDision entière impossible avec des décimals !"},
      {"7@DIV0,5", "EMathError", "7@DIV0,5\r\nDision entière impossible avec des décimals !"},
      {"7,5@MOD2", "EMathError", "7,5@MOD2\r\nModulo impossible avec des décimals !"},
      {"3000000000@DIV2", "ERangeError", "3000000000@DIV2\r\nErreur de vérification d'étendue !"},
      {"(0-8)^0,5", "EMathError", "(0-8)^0,5\r\nPuissance interdite !"},
      {"10^400", "EOverflow", "10^400\r\nOpération entrainant un calcul d'infini !"},
      {"@LN(0)", "EOverflow", "@LN(0)\r\nOpération entrainant un calcul d'infini !"},
      {"1E300@ET1", "EInvalidOp", "1E300@ET1\r\nOpération en virgule flottante incorrecte !"},
      // The logarithm of a negative number has no value: an error, never a "NAN" handed on as a reference.
      {"@LN(0-1)+1", "EInvalidOp", "@LN(0-1)+1\r\nOpération en virgule flottante incorrecte !"},
      {"FOO+1", "EConvertError", "FOO+1\r\nEvaluation de \"+FOO\" impossible"},
      {"2*-FOO", "EConvertError", "2*-FOO\r\nEvaluation de \"-FOO\" impossible"},
      {"1.5", "EConvertError", "1.5\r\nEvaluation de \"+1.5\" impossible"},
      // The argument of a function must be in parentheses.
      {"@ABS X", "EInvalidArgument", "@ABS X \r\nErreur de syntaxe \"\x0E\" !"},
      {"5+", "EInvalidArgument", "5+ \r\nErreur de syntaxe \"+\" !"},
      {"2*", "EInvalidArgument", "2* \r\nErreur de syntaxe \"*\" !"},
      {"2+@@FIN", "EConvertError", "2+@@FIN\r\nErreur de syntaxe (+@@FIN) !"},
      // Unbalanced parentheses.
      {"(1+2", "EConvertError", "(1+2\r\nEvaluation de \"+(1\" impossible"},
      {"1+2)", "EConvertError", "1+2)\r\nErreur de syntaxe ()) !"},
      {")(", "EConvertError", ")(\r\nErreur de syntaxe ()) !"},
      {"()", "EConvertError", "()\r\nEvaluation de \"+\" impossible"},
      {"2*@SI1 A>1 5 @FSI1", "EInvalidOp", "2*@SI1 A>1 5 @FSI1\r\nStructure @SI1 @ALORS1 @FSI1 incorrecte !"},
      {"X := @SI A>1 @FSI", "EInvalidOp", "@SI0 A>1\r\nStructure @SI0 @ALORS0 @FSI0 incorrecte !"},
      {"@VAS @@NULLEPART", "EInvalidOp", "@VAS @@NULLEPART\r\nEtiquette \"@@NULLEPART\" non trouvée !"},
      // A jump never goes back: the label before it is not found.
      {"@@DEBUT\r\nY := 1;\r\n@VAS @@DEBUT", "EInvalidOp", "@VAS @@DEBUT\r\nEtiquette \"@@DEBUT\" non trouvée !"},
      {"X := @SI A>1 @ALORS @@SUITE @FSI;\r\n@@SUITE\r\nY := 1", "EInvalidOp",
       "X := @SI A>1 @ALORS @@SUITE @FSI\r\nImpossible d'assigner une variable (\"X\") lorsqu'il y a une "
       "utilisation d'étiquette !"},
      {"X := 1;\r\nY := 4/0", "EZeroDivide", "Y := 4/0\r\nDivision par zéro !"},
  };
  for (const CasErreur& c : cas) {
    // A new evaluator for each case, since assignments made before a failure stay stored and would
    // change the variables of the next one.
    Evaluateur e;
    VerifierErreur(e, c);
  }
}

TEST(TEvaluateur, ErreurDeSyntaxeSignaleeDansLeRapport) {
  // The process number in the folder name keeps test processes running at the same time from
  // sharing a report.
  const std::filesystem::path dossier =
      std::filesystem::temp_directory_path() / ("kel_evaluateur_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  // Stops the test here on failure, as nothing after it has a meaning without a report file.
  ASSERT_TRUE(KELLog::CreerFichierLog(dossier.string(), "rapport.rpt"));
  Evaluateur e;
  EXPECT_THROW(e.Run("5+"), EInvalidArgument);
  // Must come before the file is opened, as the check below reads the report back from disk.
  KELLog::Finaliser();
  std::ifstream f(dossier / "rapport.rpt", std::ios::binary);
  std::stringstream contenu;
  contenu << f.rdbuf();
  EXPECT_NE(contenu.str().find("TEvaluateur.RetirerEltStx : Erreur de syntaxe \"+\" = 5+ (\"5+\")"),
            std::string::npos)
      << contenu.str();
  f.close();
  std::filesystem::remove_all(dossier);
}

TEST(TEvaluateur, ErreursSansDivisionParZero) {
  Evaluateur e;
  e.SetIgnorerDivParZero(true);
  EXPECT_EQ(e.Run("5/0"), 0);
  // Only the quotient becomes 0; the rest of the expression still counts, giving 1+0.
  EXPECT_EQ(e.Run("1+5@DIV0"), 1);
  EXPECT_EQ(e.Run("5@MOD0"), 0);
  // The child evaluator of a conditional does not inherit the option.
  EXPECT_THROW(e.Run("Y := @SI 1>0 @ALORS 5/0 @FSI"), EZeroDivide);
}

TEST(TEvaluateur, VariablesGardeesDUnCalculALAutre) {
  Evaluateur e;
  // The value of the script is that of its last statement, 2*3.
  EXPECT_EQ(e.Run("A := 2; B := A*3"), 6);
  // The line "A=2" from the constructor now has the stored format, which shows that the assignment
  // replaced it.
  EXPECT_EQ(e.Valeur("A"), "2,000000000000000");
  EXPECT_EQ(e.Valeur("B"), "6,000000000000000");
  // Gives 6+1, so the lower-case name finds the B just stored and not the initial 3.
  EXPECT_EQ(e.Run("b+1"), 7);
  // Names are upper-cased on assignment and found without regard to case.
  e.Variables().push_back("taux=0,5");
  EXPECT_EQ(e.Run("nouveau := TAUX*4"), 2);
  EXPECT_TRUE(e.Possede("NOUVEAU=2,000000000000000"));
  // After an error the variables stored before it stay.
  EXPECT_THROW(e.Run("P := 1; Q := 1/0"), EZeroDivide);
  EXPECT_EQ(e.Valeur("P"), "1,000000000000000");
  EXPECT_EQ(e.Valeur("Q"), "(absente)");
}

TEST(TEvaluateur, SautsEtArret) {
  Evaluateur e;
  EXPECT_EQ(e.Run("@VAS @@FIN; Y := 1;\r\n@@FIN\r\nZ := 2"), 2);
  EXPECT_EQ(e.Valeur("Y"), "(absente)");
  EXPECT_EQ(e.Valeur("Z"), "2,000000000000000");
  // The full list is compared with debug off, so a resumption message is recorded even without the
  // trace.
  EXPECT_EQ(e.ListeMessages(), TStringList{"Reprise sur l'étiquette \"@@FIN\""});

  // A stop keeps the value of the last statement evaluated, here 4.
  EXPECT_EQ(e.Run("W := 4;\r\n@@STOP;\r\nV := 5"), 4);
  EXPECT_TRUE(e.TraitementStopper());
  EXPECT_EQ(e.Valeur("V"), "(absente)");
  EXPECT_EQ(e.Run("W := 4"), 4);
  // The flag belongs to one run: the same evaluator reported a stop two runs earlier.
  EXPECT_FALSE(e.TraitementStopper());

  // A label written alone on its line in the middle of the script, then a stop after the jump.
  EXPECT_EQ(e.Run("@VAS @@L1;\r\nV := 1;\r\n@@L1\r\n@@STOP\r\nV := 2"), 0);
  EXPECT_TRUE(e.TraitementStopper());
  EXPECT_EQ(e.Valeur("V"), "(absente)");
}

TEST(TEvaluateur, Conditionnelles) {
  struct Cas {
    const char* a;
    const char* b;
    const char* formule;
    double attendu;
  };
  // An inner conditional carries a number so that its "@FSI1" cannot close the outer one. With A=1
  // and no "@SINON" the value is 0. In the nested rows, A=2 and B=0 pass the outer test and fail
  // the inner one, giving 2, while A=0 goes straight to the outer "@SINON", giving 3.
  const Cas cas[] = {
      {"2", "0", "X := @SI A>1 @ALORS 5 @SINON 6 @FSI", 5},
      {"1", "0", "X := @SI A>1 @ALORS 5 @SINON 6 @FSI", 6},
      {"2", "0", "X := @SI(A>1)@ALORS(5)@SINON(6)@FSI", 5},
      {"1", "0", "X := @SI\r\nA>1 @ALORS\r\n5 @SINON\r\n6 @FSI", 6},
      {"2", "0", "X := @SI A>1 @ALORS 5 @FSI", 5},
      {"1", "0", "X := @SI A>1 @ALORS 5 @FSI", 0},
      {"2", "2", "X := @SI A>1 @ALORS @SI1 B>1 @ALORS1 1 @SINON1 2 @FSI1 @SINON 3 @FSI", 1},
      {"2", "0", "X := @SI A>1 @ALORS @SI1 B>1 @ALORS1 1 @SINON1 2 @FSI1 @SINON 3 @FSI", 2},
      {"0", "2", "X := @SI A>1 @ALORS @SI1 B>1 @ALORS1 1 @SINON1 2 @FSI1 @SINON 3 @FSI", 3},
      {"2", "0", "X := @SI (A>1)@ET(B=0) @ALORS A*10 @SINON 0 @FSI", 20},
  };
  for (const Cas& c : cas) {
    Evaluateur e;
    // Replaces the whole list, so the X=5 of the constructor is gone and an expected value cannot
    // come from it.
    e.Variables() = {std::string("A=") + c.a, std::string("B=") + c.b};
    EXPECT_EQ(e.Run(c.formule), c.attendu) << c.formule << " A=" << c.a << " B=" << c.b;
  }

  // A branch that names a label of the main script jumps there.
  for (const char* a : {"2", "1"}) {
    Evaluateur e;
    e.Variables() = {std::string("A=") + a};
    // With A=2 the jump passes over "Y := 1"; with A=1 the condition is false, there is no other
    // branch, and the script goes on to the next statement.
    e.Run("@SI A>1 @ALORS @@SUITE @FSI;\r\nY := 1;\r\n@@SUITE\r\nZ := 2");
    EXPECT_EQ(e.Valeur("Y"), a[0] == '2' ? "(absente)" : "1,000000000000000");
    EXPECT_EQ(e.Valeur("Z"), "2,000000000000000");
  }
  // And "@@STOP" in a branch stops the main script.
  Evaluateur e;
  // Relies on the A=2 set by the constructor to make the condition true.
  e.Run("@SI A>1 @ALORS @@STOP @FSI;\r\nY := 1");
  EXPECT_TRUE(e.TraitementStopper());
  EXPECT_EQ(e.Valeur("Y"), "(absente)");
}

TEST(TEvaluateur, CommentairesEtReferencesEntreCrochets) {
  Evaluateur e;
  std::vector<std::string> vus;
  e.SurErreurConversion = [&](const std::string& valeur) {
    vus.push_back(valeur);
    return 10.0;
  };
  // The ";" inside the comment does not end it; the comment runs to the end of the line, otherwise
  // Y would become 9.
  EXPECT_EQ(e.Run("// commentaire; Y := 9\r\nY := 1"), 1);
  EXPECT_EQ(e.Run("{ bloc\r\n Y := 9; }\r\nY := 2"), 2);
  // A block left open swallows the rest of the script, so the value stays that of the statement
  // before it.
  EXPECT_EQ(e.Run("Y := 3;\r\n{ ouvert\r\n Y := 9;"), 3);
  EXPECT_EQ(e.Run("[401;409]*2"), 20);
  // Signs and spaces between brackets belong to the reference: the sum is 10+10-1, with two calls
  // to the host.
  EXPECT_EQ(e.Run("[401-409]+[5 1]-1"), 19);
  EXPECT_EQ(e.Run("\"a(b) [c]\"+1"), 11);
  // One call for each reference, in order of appearance. The host gets the quoted literal with its
  // brackets restored but without its space, while "[5 1]" keeps its own.
  EXPECT_EQ(vus, (std::vector<std::string>{"[401;409]", "[401-409]", "[5 1]", "\"a(b)[c]\""}));
  Evaluateur parDefaut;
  // No script is set here, so this runs the "0" an evaluator holds at creation.
  EXPECT_EQ(parDefaut.Calculer(), 0);
}

TEST(TEvaluateur, Evenements) {
  Evaluateur e;
  std::vector<std::string> appels;
  e.SurErreurConversion = [&](const std::string& v) {
    appels.push_back("1:" + v);
    return 1.0;
  };
  e.SurErreurConversionEval = [&](TEvaluateur&, const std::string& v) {
    appels.push_back("2:" + v);
    return 2.0;
  };
  e.SurErreurConversionEvalAffectation = [&](TEvaluateur&, const std::string& v, const std::string& var) {
    appels.push_back("3:" + v + ":" + var);
    return 3.0;
  };
  e.SurAffectationVariable = [&](const std::string& var, double& valeur) {
    appels.push_back("aff:" + var);
    valeur *= 2;
    // Returns false on purpose: the value must be stored all the same, as the result of this event
    // is not used.
    return false;
  };
  // Each handler replaces the previous result; the target is that of ":=", else the host's.
  EXPECT_EQ(e.Run("REF+1", "CIBLE"), 4);
  // The handler's change reaches both the stored value and the result.
  EXPECT_EQ(e.Run("Y := REF", "CIBLE"), 6);
  EXPECT_EQ(e.Valeur("Y"), "6,000000000000000");
  EXPECT_EQ(appels, (std::vector<std::string>{"1:REF", "2:REF", "3:REF:CIBLE", "1:REF", "2:REF", "3:REF:Y",
                                              "aff:Y"}));
}

TEST(TEvaluateur, LogarithmeNegatifJamaisDonneALHote) {
  Evaluateur e;
  std::vector<std::string> vus;
  e.SurErreurConversion = [&](const std::string& valeur) {
    vus.push_back(valeur);
    // A harmless 0 is returned so that, if the failed logarithm were passed on as an operand, the
    // formula would succeed and the test would notice.
    return 0.0;
  };
  EXPECT_THROW(e.Run("Y := @LN(0-2)+[Z]"), EInvalidOp);
  // "[Z]" is not asked for either: the group fails before the outer sum reads its operands.
  EXPECT_TRUE(vus.empty());
  EXPECT_EQ(e.Valeur("Y"), "(absente)");
}

TEST(TEvaluateur, RefusDeLHoteGardeSaClasse) {
  Evaluateur e;
  e.SurErreurConversion = [](const std::string&) -> double { throw EZeroDivide("Division par zéro !"); };
  // Here the host's own message comes first, followed by the statement and the operand, and the
  // class raised by the host is preserved.
  VerifierErreur(e, {"[Z]+1", "EZeroDivide", "Division par zéro !\r\n[Z]+1\r\nEvaluation de \"[Z]\" impossible"});
}

TEST(TEvaluateur, SousFormulesDeLHote) {
  // The host evaluates each reference with an evaluator of its own.
  Evaluateur e;
  e.SurErreurConversionEval = [](TEvaluateur&, const std::string& valeur) {
    TEvaluateur sous;
    sous.SetFormule(valeur == "[Z1]" ? "[Z2]*2" : "21");
    sous.SurErreurConversionEval = [](TEvaluateur&, const std::string&) { return 21.0; };
    return sous.Calculer();
  };
  // "[Z1]" becomes "[Z2]*2" in the sub-evaluator, whose own handler gives 21 for "[Z2]", hence 42.
  EXPECT_EQ(e.Run("[Z1]+0"), 42);

  // References that refer to each other in a circle end with an error, not with a stack overflow.
  Evaluateur cycle;
  // The handler captures itself by reference to install itself at each level, so this variable
  // must outlive the run that uses it.
  std::function<double(TEvaluateur&, const std::string&)> gestionnaire = [&](TEvaluateur&, const std::string&) {
    TEvaluateur sous;
    sous.SetFormule("[BOUCLE]+1");
    sous.SurErreurConversionEval = gestionnaire;
    return sous.Calculer();
  };
  cycle.SurErreurConversionEval = gestionnaire;
  try {
    cycle.Run("[BOUCLE]");
    ADD_FAILURE() << "aucune erreur";
  } catch (const EInvalidOp& ex) {
    // Only the start of the message is compared; the 64 in it is MaxImbrication and must follow
    // that constant.
    EXPECT_EQ(ex.Message().rfind("Imbrication des calculs trop profonde (plus de 64 niveaux) !", 0), 0u)
        << ex.Message();
  }
  // The counter is back to zero afterwards.
  EXPECT_EQ(cycle.Run("1+1"), 2);
}

TEST(TEvaluateur, TraceDeDebogage) {
  Evaluateur e;
  e.SetDebug(true);
  e.Run("Y := A+1;\r\n@SI A>1 @ALORS @@FIN @FSI;\r\nY := 0;\r\n@@FIN\r\n");
  // The complete list is compared, so the order and the line breaks inside entries count. "Y := 0"
  // leaves no entry because the jump passes over it.
  EXPECT_EQ(e.ListeMessages(), (TStringList{
                                   "\r\n* Y := A+1",
                                   "A = 2",
                                   "Résultat : Y := 3",
                                   "\r\n* @SI A>1 @ALORS @@FIN @FSI",
                                   "A = 2\r\n",
                                   "Résultat : Déplacement vers l'étiquette \"@@FIN\"",
                                   "Reprise sur l'étiquette \"@@FIN\"",
                               }));
  e.Run("@SI A>5 @ALORS 1 @SINON 0 @FSI");
  // Only the last entry is checked; A is 2, so A>5 fails.
  EXPECT_EQ(e.ListeMessages().back(), "Résultat : La condition n'est pas vérifiée");
}

TEST(TEvaluateur, EntreesExtremes) {
  Evaluateur e;
  // Deep nesting costs no stack.
  EXPECT_EQ(e.Run(std::string(5000, '(') + "1" + std::string(5000, ')')), 1);
  // Each side left unbalanced must end in an ordinary error, even at this depth.
  EXPECT_THROW(e.Run(std::string(5000, '(') + "1"), EConvertError);
  EXPECT_THROW(e.Run("1" + std::string(5000, ')')), EConvertError);
  // The longest expression and the longest script allowed, and one character more.
  std::string somme = "1";
  while (somme.size() + 2 <= TEvaluateur::LongueurMaxExpression) somme += "+1";
  // The length grows by 2 from 1, so it stays odd and stops at 19999, which holds 10000 ones. One
  // more "+1" makes the 20001 characters quoted below.
  EXPECT_EQ(e.Run(somme), 10000);
  try {
    e.Run(somme + "+1");
    ADD_FAILURE() << "aucune erreur";
  } catch (const EInvalidOp& ex) {
    EXPECT_EQ(ex.Message(), somme + "+1\r\nExpression trop longue (20001 caractères, 20000 au plus) !");
  }
  std::string script;
  while (script.size() + 8 <= TEvaluateur::LongueurMaxFormule) script += "Y := 1;\n";
  // Each statement takes 8 characters with its line break, so 25000 of them fill the limit of
  // 200000 exactly.
  EXPECT_EQ(e.Run(script), 1);
  // "é" takes two bytes in UTF-8 but adds one to the count, which shows that the limit is in
  // characters. The temporary string lives until the call returns, so the pointer taken from it
  // stays valid.
  VerifierErreur(e, {(script + "é").c_str(), "EInvalidOp", "Formule trop longue (200001 caractères, 200000 au plus) !"});
}

TEST(TUtilEvaluateur, FonctionsDeTexte) {
  EXPECT_TRUE(TUtilEvaluateur::CommencePar("@SI A", "@SI"));
  EXPECT_FALSE(TUtilEvaluateur::CommencePar("@S", "@SI"));
  EXPECT_FALSE(TUtilEvaluateur::CommencePar("@si", "@SI"));
  // "é" has two pairs and the first wins, giving "e" and not "x"; "à" has none and is copied.
  EXPECT_EQ(TUtilEvaluateur::Remplacer("àbé£", {{U'é', U'e'}, {U'£', U';'}, {U'é', U'x'}}), "àbe;");
  // The literal is split because "b" and "c" are hexadecimal digits and would otherwise be read as
  // part of the escape. The invalid byte must come out unchanged.
  EXPECT_EQ(TUtilEvaluateur::Remplacer("a\xFF" "b", U'b', U'c'), "a\xFF" "c");
  // "@XOU" before "@OU"; quoted literals keep their case and mask their brackets.
  EXPECT_EQ(TUtilEvaluateur::RemplacerOperateursArobase("a@xou b@ou c>=d<>e\"x(y)[z]@ET\"@min"),
            "A\x01 B| C\x03" "D\x05" "E\"x\x14y\x15#22z#23@ET\"\x07");
  EXPECT_EQ(TUtilEvaluateur::RemplacerOperateursArobase("\"ouvert"), "\"ouvert\"");
  EXPECT_EQ(TableOperateurs.size(), 19u);
  // Ties the table to the character class: a code missing from EstCarOperateur would not be
  // recognised as an operator.
  for (const TEnregConvert& op : TableOperateurs) EXPECT_TRUE(EstCarOperateur(op.Court)) << op.Long;
  EXPECT_FALSE(EstCarOperateurPrioritaire('+'));
  EXPECT_TRUE(EstCarOperateurPrioritaire(CodeOp::Div));
  EXPECT_TRUE(EstCarFonction(CodeOp::Abs));
  EXPECT_FALSE(EstCarFonction(CodeOp::Min));
  // 0x13 lies in the gap between the operator ranges, just after the last code before it, 0x12.
  EXPECT_FALSE(EstCarOperateur('\x13'));
}
