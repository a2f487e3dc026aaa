// The evaluator works on the formula's text, as its users write and read it: operator words become
// one-character codes, parentheses are inserted to give "*", "/", "^", comparisons, logical operators and
// functions their priority over "+" and "-", and each innermost group is replaced by its value written
// back as text, until one number is left. Scripts are cut at ";" and run top to bottom; a jump searches its
// label only in the text not yet run, so no script can loop.
//
// Nothing here recurses on the formula's shape (the groups are resolved with a stack of open parentheses),
// so deep nesting costs no stack; the only nesting is through host events and conditionals, which a
// per-thread counter bounds.
#include "foundation/evaluator/TEvaluateur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELFormater.h"
#include "foundation/Utf8.h"
#include "foundation/evaluator/TUtilEvaluateur.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

const std::string CRLF = "\r\n";

thread_local int ImbricationEnCours = 0;

// Counts the Calculer calls running on this thread, so that a host whose events evaluate formulas that
// refer to each other in a circle ends with an error instead of exhausting the stack.
class GardeImbrication {
public:
  GardeImbrication() {
    if (ImbricationEnCours >= TEvaluateur::MaxImbrication)
      throw EInvalidOp(Format("Imbrication des calculs trop profonde (plus de %d niveaux) !",
                              TEvaluateur::MaxImbrication));
    ++ImbricationEnCours;
  }
  ~GardeImbrication() { --ImbricationEnCours; }
  GardeImbrication(const GardeImbrication&) = delete;
  GardeImbrication& operator=(const GardeImbrication&) = delete;
};


bool Commence(std::string_view s, std::string_view prefixe) { return s.substr(0, prefixe.size()) == prefixe; }

std::string_view SansBlancsDebut(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
  return s.substr(i);
}

bool Contient(const std::string& s, const std::string& motif) { return s.find(motif) != std::string::npos; }

std::string RemplacerTout(const std::string& s, const std::string& ancien, const std::string& nouveau) {
  return StringReplace(s, ancien, nouveau, rfReplaceAll);
}

size_t CompterOccurrences(const std::string& s, const std::string& motif) {
  size_t n = 0;
  for (size_t p = s.find(motif); p != std::string::npos; p = s.find(motif, p + motif.size())) ++n;
  return n;
}


// ---- The variables: "NAME=value" lines, names compared without regard to case ---------------------

int IndexNom(const TStringList& liste, const std::string& nom) {
  const std::string cle = AnsiUpperCase(nom);
  for (size_t i = 0; i < liste.size(); ++i) {
    const size_t egal = liste[i].find('=');
    if (egal == std::string::npos || egal != nom.size()) continue;
    if (AnsiUpperCase(std::string_view(liste[i]).substr(0, egal)) == cle) return static_cast<int>(i);
  }
  return -1;
}

std::string ValeurNom(const TStringList& liste, const std::string& nom) {
  const int i = IndexNom(liste, nom);
  return i < 0 ? std::string() : liste[static_cast<size_t>(i)].substr(nom.size() + 1);
}

void DefinirValeurNom(TStringList& liste, const std::string& nom, const std::string& valeur) {
  const int i = IndexNom(liste, nom);
  if (i < 0)
    liste.push_back(nom + "=" + valeur);
  else
    liste[static_cast<size_t>(i)] = nom + "=" + valeur;
}

// ---- Integer views of reals for the logical and integer operators ----------------------------------

int64_t Tronc64(double x, const std::string& ligne) {
  if (!(x >= -9223372036854775808.0 && x < 9223372036854775808.0))
    throw EInvalidOp(ligne + CRLF + "Opération en virgule flottante incorrecte !");
  return static_cast<int64_t>(x);
}

int32_t Tronc32(double x, const std::string& ligne) {
  if (!(x > -2147483649.0 && x < 2147483648.0)) throw ERangeError(ligne + CRLF + "Erreur de vérification d'étendue !");
  return static_cast<int32_t>(x);
}

}  // namespace

TEvaluateur::TEvaluateur() = default;

bool TEvaluateur::ConversionAssignee() const {
  return SurErreurConversion || SurErreurConversionEval || SurErreurConversionEvalAffectation;
}

// ---- Scripts ---------------------------------------------------------------------------------------

double TEvaluateur::Calculer(const std::string& VariableAffect) {
  GardeImbrication garde;
  double resultat = 0;
  FTraitementStopper = false;
  FRetourAllerA.clear();
  AllerA.clear();
  FListeMessages.clear();
  const size_t longueur = utf8::Longueur(FFormule);
  if (longueur > LongueurMaxFormule)
    throw EInvalidOp(Format("Formule trop longue (%d caractères, %d au plus) !", static_cast<int>(longueur),
                            static_cast<int>(LongueurMaxFormule)));

  // A ";" inside a bracketed reference ("[401;409]") must not cut the statement.
  std::string texte;
  {
    const std::string_view source = SansBlancsDebut(FFormule);
    texte.reserve(source.size());
    bool crochet = false;
    for (char c : source) {
      if (c == '[') crochet = true;
      else if (c == ']') crochet = false;
      if (c == ';' && crochet)
        texte += "£";
      else
        texte += c;
    }
  }

  std::string_view reste = texte;
  while (!reste.empty()) {
    std::string instruction;
    const std::string_view debut = SansBlancsDebut(reste);
    if ((Commence(debut, "//") || Commence(debut, "@@") || Commence(reste, "{")) && !Commence(reste, "@@STOP")) {
      // A comment or a label line.
      const size_t finLigne = reste.find(CRLF);
      if (finLigne == std::string_view::npos) {
        reste = {};
      } else if (Commence(reste, "{")) {
        // A brace comment may span lines; one left open runs to the end of the script.
        const size_t fin = reste.find('}');
        reste = fin == std::string_view::npos ? std::string_view() : reste.substr(std::min(fin + 2, reste.size()));
      } else {
        reste.remove_prefix(finLigne + 2);
      }
    } else {
      const size_t pointVirgule = reste.find(';');
      instruction = Trim(reste.substr(0, pointVirgule));
      reste = pointVirgule == std::string_view::npos ? std::string_view() : reste.substr(pointVirgule + 1);
    }
    LigneEnCours = instruction;
    reste = SansBlancsDebut(reste);
    if (instruction.empty() || instruction == CRLF) continue;

    if (TUtilEvaluateur::CommencePar(instruction, "@@STOP")) {
      FTraitementStopper = true;
      if (FAppelDepuisCondition) FRetourAllerA = "@@STOP";
      break;
    }
    instruction = RemplacerTout(instruction, "£", ";");
    std::string var;
    const size_t affectation = instruction.find(":=");
    if (affectation != std::string::npos) {
      var = UpperCase(Trim(instruction.substr(0, affectation)));
      instruction = Trim(instruction.substr(affectation + 2));
    }
    if (FDebug && !FAppelDepuisCondition) FListeMessages.push_back(CRLF + "* " + LigneEnCours);

    if (TUtilEvaluateur::CommencePar(instruction, "@SI") && !FAppelDepuisCondition) {
      resultat = EvaluerSi(instruction, AllerA, var);
    } else if (TUtilEvaluateur::CommencePar(instruction, "@VAS")) {
      const size_t blanc = instruction.find(' ');
      AllerA = blanc == std::string::npos ? instruction : instruction.substr(blanc + 1);
    } else {
      resultat = Evaluer(instruction, var.empty() ? VariableAffect : var);
    }

    if (FDebug && !FAppelDepuisCondition) {
      if (!TUtilEvaluateur::CommencePar(LigneEnCours, "@SI"))
        FListeMessages.push_back("Résultat : " + var + " := " + FloatToStr(resultat));
      else if (!AllerA.empty())
        FListeMessages.push_back(Format("Résultat : Déplacement vers l'étiquette \"%s\"", AllerA));
      else if (resultat != 0)
        FListeMessages.push_back("Résultat : La condition est vérifiée");
      else
        FListeMessages.push_back("Résultat : La condition n'est pas vérifiée");
    }

    if (!AllerA.empty()) {
      if (AllerA == "@@STOP") {
        FTraitementStopper = true;
        if (FAppelDepuisCondition) FRetourAllerA = "@@STOP";
        break;
      }
      if (!var.empty())
        throw EInvalidOp(LigneEnCours + CRLF +
                         Format("Impossible d'assigner une variable (\"%s\") lorsqu'il y a une utilisation "
                                "d'étiquette !",
                                var));
      // Only the text not yet run is searched: a jump never goes back.
      const std::string formes[] = {CRLF + AllerA + CRLF, CRLF + AllerA, AllerA + CRLF};
      bool trouve = false;
      for (const std::string& forme : formes) {
        const size_t p = reste.find(forme);
        if (p == std::string_view::npos) continue;
        reste = reste.substr(p + forme.size());
        if (!FAppelDepuisCondition)
          FListeMessages.push_back(Format("Reprise sur l'étiquette \"%s\"", Trim(forme)));
        trouve = true;
        break;
      }
      if (!trouve) {
        if (FAppelDepuisCondition) {
          // The label belongs to the parent's script.
          FRetourAllerA = AllerA;
          break;
        }
        throw EInvalidOp(LigneEnCours + CRLF + Format("Etiquette \"%s\" non trouvée !", AllerA));
      }
      AllerA.clear();
    } else if (!var.empty()) {
      if (SurAffectationVariable) SurAffectationVariable(var, resultat);
      Stocker(var, resultat);
    }
  }
  return resultat;
}

void TEvaluateur::Stocker(const std::string& Var, double Valeur) {
  DefinirValeurNom(FVariables, Var, FloatToStrFixe(Valeur, 15));
}

// A statement-level conditional becomes a small script of inline conditions, jumps and labels, run by a
// child evaluator; a jump to a label the child does not hold is handed back to this script.
double TEvaluateur::EvaluerSi(const std::string& Instruction, std::string& AllerAEnRetour, const std::string& Var) {
  std::string s = Instruction;
  if (Contient(s, "@@") && !Contient(s, "@VAS")) s = RemplacerTout(s, "@@", "@VAS @@");
  for (const char* motCle : {"@SI", "@ALORS", "@SINON"}) {
    const std::string m = motCle;
    s = RemplacerTout(s, m + " ", m + "0 ");
    s = RemplacerTout(s, m + "(", m + "0(");
    s = RemplacerTout(s, m + CRLF, m + "0 ");
  }
  for (char chiffre = '0'; chiffre <= '9'; ++chiffre)
    s = RemplacerTout(s, std::string("@FSI") + chiffre, std::string("£FSI") + chiffre);
  s = RemplacerTout(s, "@FSI", "@FSI0");
  s = RemplacerTout(s, "£FSI", "@FSI");

  for (int i = 0; i <= 9; ++i) {
    const std::string n = std::to_string(i);
    s = RemplacerTout(s, "@FSI" + n, ";\r\n££_F" + n);
    const size_t nbSinon = CompterOccurrences(s, "@SINON" + n);
    s = RemplacerTout(s, "@SINON" + n, ";\r\n@VAS @@_F" + n + ";\r\n@@_S" + n + "\r\n");
    // The marker keeps the inserted keyword out of this pass's own replacement.
    s = RemplacerTout(s, "@ALORS" + n,
                      "£ALORS" + n + " @@_A" + n + " @FSI" + n + ";\r\n@VAS @@_" + (nbSinon > 0 ? "S" : "F") + n +
                          ";\r\n@@_A" + n + "\r\n");
    s = RemplacerTout(s, "£ALORS", "@ALORS");
  }
  s = RemplacerTout(s, "££_F", "@@_F");

  TEvaluateur enfant;
  enfant.SurErreurConversion = SurErreurConversion;
  enfant.SurErreurConversionEval = SurErreurConversionEval;
  enfant.SurErreurConversionEvalAffectation = SurErreurConversionEvalAffectation;
  enfant.SurAffectationVariable = SurAffectationVariable;
  enfant.FVariables = FVariables;
  enfant.FDebug = FDebug;
  enfant.FFormule = s;
  enfant.FAppelDepuisCondition = true;
  const double resultat = enfant.Calculer(Var);
  if (FDebug && !enfant.FListeMessages.empty()) {
    std::string texte;
    for (const std::string& ligne : enfant.FListeMessages) texte += ligne + CRLF;
    FListeMessages.push_back(texte);
  }
  AllerAEnRetour = enfant.FRetourAllerA;
  return resultat;
}

// ---- Expressions -----------------------------------------------------------------------------------

double TEvaluateur::Evaluer(const std::string& Texte, const std::string& Variable) {
  FormuleTraduite = TraduireFormule(Texte);
  if (FormuleTraduite.empty() || FormuleTraduite == "0") return 0;
  const size_t longueur = utf8::Longueur(FormuleTraduite);
  if (longueur > LongueurMaxExpression)
    throw EInvalidOp(LigneEnCours + CRLF +
                     Format("Expression trop longue (%d caractères, %d au plus) !", static_cast<int>(longueur),
                            static_cast<int>(LongueurMaxExpression)));
  return StrToFloat(EvaluerParentheses(AjouterPriorites(FormuleTraduite), Variable));
}

std::string TEvaluateur::TraduireFormule(const std::string& Texte) {
  std::string s = TUtilEvaluateur::RemplacerOperateursArobase(Trim(Texte));
  if (!s.empty() && s[0] == '=') s.erase(0, 1);
  s = RemplacerTout(s, CRLF, " ");
  std::erase(s, '\0');

  // Inline conditionals: "@SIn c @ALORSn v @FSIn" is the product (c)*(v).
  if (Contient(s, "@SI") || Contient(s, "@ALORS") || Contient(s, "@FSI")) {
    for (int n = 9; n >= 0; --n) {
      const std::string si = "@SI" + std::to_string(n), alors = "@ALORS" + std::to_string(n),
                        fsi = "@FSI" + std::to_string(n);
      if (!Contient(s, si)) continue;
      if (n == 0 && !Contient(s, "@FSI0")) {
        s = RemplacerTout(s, "@FSI", "£¤");
        s = RemplacerTout(s, "£¤", "@FSI0");
      }
      const size_t nbSi = CompterOccurrences(s, si), nbAlors = CompterOccurrences(s, alors),
                   nbFsi = CompterOccurrences(s, fsi);
      s = RemplacerTout(s, fsi, ")");
      s = RemplacerTout(s, si, "(");
      s = RemplacerTout(s, alors, ")*(");
      if (nbSi == 0 || nbAlors == 0 || nbFsi == 0)
        throw EInvalidOp(LigneEnCours + CRLF + Format("Structure @SI%d @ALORS%d @FSI%d incorrecte !", n, n, n));
    }
  }

  std::string r;
  r.reserve(s.size());
  int profondeur = 0;
  for (char c : s) {
    if (c == '[') ++profondeur;
    else if (c == ']') --profondeur;
    if (c != ' ' || profondeur > 0) r += c;
  }
  return r;
}

namespace {

// From j rightwards: the first character at depth 0 that stops the operand, an unmatched ")", or the end.
template <typename Arret>
size_t FinADroite(const std::string& t, size_t j, Arret arret) {
  for (int profondeur = 0; j < t.size(); ++j) {
    const char d = t[j];
    if (d == '(') {
      ++profondeur;
    } else if (d == ')') {
      if (profondeur == 0) break;
      --profondeur;
    } else if (profondeur == 0 && arret(d)) {
      break;
    }
  }
  return j;
}

// From i leftwards: the position just after the nearest "+" or "-" at depth 0 or unmatched "(", else 0.
size_t DebutAGauche(const std::string& t, size_t i) {
  for (int profondeur = 0; i > 0; --i) {
    const char d = t[i - 1];
    if (d == ')') {
      ++profondeur;
    } else if (d == '(') {
      if (profondeur == 0) break;
      --profondeur;
    } else if (profondeur == 0 && (d == '+' || d == '-')) {
      break;
    }
  }
  return i;
}

bool EstPlusOuMoins(char c) { return c == '+' || c == '-'; }
bool EstAutreQueParenthese(char) { return true; }

}  // namespace

// Two priority levels: every operator other than "+" and "-" is put in parentheses with its neighbours,
// so that the strictly left-to-right reading of a group applies it first.
std::string TEvaluateur::AjouterPriorites(std::string t) {
  const char MoinsMasque = '\x13';
  {
    int profondeur = 0;
    for (char& c : t) {
      if (c == '[') ++profondeur;
      else if (c == ']') --profondeur;
      else if (c == '-' && profondeur > 0) c = MoinsMasque;
    }
  }

  // A minus right after an operator is a sign: "2*-3" becomes "2*(-3)".
  bool guillemets = false;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '"') guillemets = !guillemets;
    if (guillemets || c != '-' || i == 0 || !EstCarOperateur(t[i - 1])) continue;
    t.insert(FinADroite(t, i + 1, EstCarOperateur), 1, ')');
    t.insert(i, 1, '(');
    ++i;
  }

  guillemets = false;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '"') guillemets = !guillemets;
    if (guillemets || !EstCarOperateurPrioritaire(c)) continue;
    if (EstCarFonction(c)) {
      // The argument is the parenthesised group that follows: "@ABS(X)".
      t.insert(FinADroite(t, i + 1, EstAutreQueParenthese), 1, ')');
      t.insert(i, 1, '(');
    } else {
      const size_t gauche = DebutAGauche(t, i);
      t.insert(FinADroite(t, i + 1, EstPlusOuMoins), 1, ')');
      t.insert(gauche, 1, '(');
    }
    ++i;
  }

  for (char& c : t)
    if (c == MoinsMasque) c = '-';
  return t;
}

// Each group, innermost first and left to right, is replaced by its value; a group holding a label
// ("(@@_A0)") only loses its parentheses, so that the label reaches the operator before it.
std::string TEvaluateur::EvaluerParentheses(const std::string& t, const std::string& Variable) {
  std::string texte;
  texte.reserve(t.size());
  std::vector<size_t> ouvertes;
  for (char c : t) {
    if (c == '(') {
      ouvertes.push_back(texte.size());
      texte += c;
    } else if (c == ')') {
      if (ouvertes.empty()) throw EConvertError(Format("%s\r\nErreur de syntaxe (%s) !", LigneEnCours, ")"));
      const size_t ouverte = ouvertes.back();
      ouvertes.pop_back();
      std::string groupe = texte.substr(ouverte + 1);
      texte.resize(ouverte);
      texte += Commence(groupe, "@@") ? groupe : EvaluerExpressionSimple(groupe, Variable);
    } else {
      texte += c;
    }
  }
  return EvaluerExpressionSimple(texte, Variable);
}

std::string TEvaluateur::RetirerEltStx(const std::string& t, size_t& debut) {
  size_t i = debut;
  if (i < t.size() && EstCarOperateur(t[i])) {
    if (t.size() - i < 2) {
      const std::string element = t.substr(i);
      KELLog::Signaler("TEvaluateur.RetirerEltStx : " + Format("Erreur de syntaxe \"%s\" = %s (\"%s\")", element,
                                                               FormuleTraduite, LigneEnCours));
      throw EInvalidArgument(Format("%s \r\nErreur de syntaxe \"%s\" !", LigneEnCours, element));
    }
    i += t[i + 1] == '-' ? 2 : 1;
  }
  for (int profondeur = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '[')
      ++profondeur;
    else if (c == ']')
      --profondeur;
    else if (profondeur == 0 && EstCarOperateur(c))
      break;
  }
  std::string element = t.substr(debut, i - debut);
  debut = i;
  return element;
}

std::string TEvaluateur::EvaluerExpressionSimple(const std::string& t, const std::string& Variable) {
  double a = 0;
  size_t debut = 0;
  do {
    std::string element = RetirerEltStx(t, debut);
    // A label after an operator: the jump happens when the condition before it holds.
    const size_t second = utf8::Decalage(element, 1);
    if (element.compare(second, 2, "@@") == 0) {
      if (element[0] != '*') throw EConvertError(Format("%s\r\nErreur de syntaxe (%s) !", LigneEnCours, element));
      if (a == 1) AllerA = utf8::Debut(std::string_view(element).substr(1), 255);
      continue;
    }
    element = RemplacerTout(element, "--", "+");
    if (element.empty() || !EstCarOperateur(element[0])) element.insert(0, 1, '+');
    bool negatif = false;
    if (element.size() > 1 && element[1] == '-') {
      element.erase(1, 1);
      negatif = true;
    }
    double b = ValeurOperande(element, element.substr(1), Variable);
    if (negatif) b = -b;
    a = Appliquer(element[0], a, b);
  } while (debut < t.size());
  std::string r = FloatToStrFixe(a, 6);
  if (Contient(r, "INF")) throw EOverflow(LigneEnCours + CRLF + "Opération entrainant un calcul d'infini !");
  return r;
}

double TEvaluateur::ValeurOperande(const std::string& Element, const std::string& Operande,
                                   const std::string& Variable) {
  double b = 0;
  if (TryStrToFloat(Operande, b)) return b;
  const std::string valeurVariable = ValeurNom(FVariables, Operande);
  if (!valeurVariable.empty()) {
    b = StrToFloat(valeurVariable);
    if (FDebug) FListeMessages.push_back(Operande + " = " + FloatToStr(b));
    return b;
  }
  if (!ConversionAssignee())
    throw EConvertError(Format("%s\r\nEvaluation de \"%s\" impossible", LigneEnCours, Element));

  // The host sees the operand as written, its masked literal brackets restored.
  std::string valeur = TUtilEvaluateur::Remplacer(Operande, {{U'\x14', U'('}, {U'\x15', U')'}});
  valeur = RemplacerTout(RemplacerTout(valeur, "#22", "["), "#23", "]");
  // The handlers may run other evaluations, this one included: nothing of this object is held across them.
  const std::string ligne = LigneEnCours;
  try {
    if (SurErreurConversion) b = SurErreurConversion(valeur);
    if (SurErreurConversionEval) b = SurErreurConversionEval(*this, valeur);
    if (SurErreurConversionEvalAffectation) b = SurErreurConversionEvalAffectation(*this, valeur, Variable);
  } catch (Exception& e) {
    // The host's refusal goes on with the evaluator's context appended, keeping its class so that callers
    // still tell a division by zero from other failures.
    e.DefinirMessage(e.Message() + CRLF + Format("%s\r\nEvaluation de \"%s\" impossible", ligne, valeur));
    throw;
  }
  if (FDebug) FListeMessages.push_back(Operande + " = " + FloatToStr(b));
  return b;
}

double TEvaluateur::Appliquer(char Op, double A, double B) {
  switch (Op) {
    case '+': return A + B;
    case '-': return A - B;
    case '*': return A * B;
    case '/':
      if (B == 0) {
        if (FIgnorerDivParZero) return 0;
        throw EZeroDivide(LigneEnCours + CRLF + "Division par zéro !");
      }
      return A / B;
    case '^': {
      const double r = std::pow(A, B);
      if (std::isnan(r)) throw EMathError(LigneEnCours + CRLF + "Puissance interdite !");
      return r;
    }
    case CodeOp::Div:
    case CodeOp::Mod: {
      const bool div = Op == CodeOp::Div;
      if (B == 0) {
        if (FIgnorerDivParZero) return 0;
        throw EZeroDivide(LigneEnCours + CRLF + (div ? "Division entière par zéro !" : "Modulo par zéro !"));
      }
      const int32_t a = Tronc32(A, LigneEnCours), b = Tronc32(B, LigneEnCours);
      if (a != A || b != B)
        throw EMathError(LigneEnCours + CRLF +
                         (div ? "Dision entière impossible avec des décimals !"
                              : "Modulo impossible avec des décimals !"));
      // In 64 bits: the smallest integer divided by -1 has a quotient beyond 32 bits.
      return div ? static_cast<double>(int64_t{a} / b) : static_cast<double>(int64_t{a} % b);
    }
    case '=': return A == B ? 1 : 0;
    case CodeOp::Different: return A != B ? 1 : 0;
    case '<': return A < B ? 1 : 0;
    case '>': return A > B ? 1 : 0;
    case CodeOp::SupEgal: return A >= B ? 1 : 0;
    case CodeOp::InfEgal: return A <= B ? 1 : 0;
    case '&': return (Tronc64(A, LigneEnCours) & Tronc64(B, LigneEnCours)) == 1 ? 1 : 0;
    case '|': return (Tronc64(A, LigneEnCours) | Tronc64(B, LigneEnCours)) == 1 ? 1 : 0;
    case CodeOp::XOu: return (Tronc64(A, LigneEnCours) ^ Tronc64(B, LigneEnCours)) == 1 ? 1 : 0;
    case CodeOp::Non: return B == 1 ? 0 : 1;
    case CodeOp::Ln:
      // A negative number has no logarithm: its "NAN" would otherwise go on as an operand and reach the
      // host as a reference. Zero gives -INF, refused as an infinite result.
      if (B < 0) throw EInvalidOp(LigneEnCours + CRLF + "Opération en virgule flottante incorrecte !");
      return std::log(B);
    case CodeOp::Min: return A < B ? B : A;
    case CodeOp::Max: return A > B ? B : A;
    case CodeOp::Abs: return std::fabs(B);
    case CodeOp::Arr: return static_cast<double>(KELFormater::Arrondi(B));
    case CodeOp::Tronq: return std::trunc(B);
    case CodeOp::Arm: return KELFormater::ArrondiMonnetaire(B).EnDouble();
    case CodeOp::Art: return KELFormater::ArrondiDecimal(B, 4);
    case CodeOp::Are: return static_cast<double>(KELFormater::ArrondiSuperieur(B));
    case CodeOp::Ar3: return KELFormater::ArrondiDecimal(B, 3);
    default:
      // Every operator code is handled above; an element starts with one of them or with the added "+".
      return A + B;
  }
}

}  // namespace kel
