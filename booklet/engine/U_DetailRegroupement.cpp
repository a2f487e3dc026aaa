// The grouping detail view's and tree's rules (see U_DetailRegroupement.h).
#include "booklet/engine/U_DetailRegroupement.h"

#include <cmath>

#include "booklet/engine/U_Generation.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/evaluator/TEvaluateur.h"

namespace kel {

namespace {

const std::string DegreRepetition = "°";

std::string SansFinsDeLigne(std::string Texte) {
  Texte = StringReplace(Texte, "\r", "", rfReplaceAll);
  return StringReplace(Texte, "\n", "", rfReplaceAll);
}

// Replaces the first occurrence and leaves later ones, so that Deplier counts each expansion as
// one step.
std::string RemplacerPremier(const std::string& Texte, const std::string& Ancien, const std::string& Nouveau) {
  const size_t p = Texte.find(Ancien);
  return p == std::string::npos ? Texte : Texte.substr(0, p) + Nouveau + Texte.substr(p + Ancien.size());
}

bool Existe(TKELTable* Table, const std::string& Code) {
  if (Table == nullptr) return false;
  if (!Table->Active()) Table->Open();
  // An account keyed since the table was read (from the ledger or the entry forms) must be found.
  return Table->FindKey({Variant(Code)}, true);
}

}  // namespace

// The old value is saved before the body sets the flag, so nested objects unwind in order: the
// inner one puts back true, the outer one the value found at the start.
TBalanceForcee::TBalanceForcee(TGenerationES& Generation)
    : FGeneration(Generation), FAvant(Generation.FCalculBalance) {
  Generation.FCalculBalance = true;
}

TBalanceForcee::~TBalanceForcee() { FGeneration.FCalculBalance = FAvant; }

double PourcentageVariation(double N, double N1) {
  if (N1 == 0) return 0;
  return KELFormater::ArrondiDecimal(N * 100.0 / N1 - 100.0, 4);
}

// The two calls are made for what they cut off the front of reste, the level and then the base.
std::string CodeEntreeDetail(const std::string& Entree) {
  std::string reste = Entree;
  KELChaine::ExtraireEltSyntaxical(reste, ';');
  KELChaine::ExtraireEltSyntaxical(reste, ';');
  return reste;
}

std::string TitreRegroupement(const std::string& Code, bool& ArbrePossible) {
  const size_t p = Code.find(DegreRepetition);
  ArbrePossible = p == std::string::npos;
  if (ArbrePossible) return Code;
  // The index's last digit and what follows it: «X°003» is «X#3».
  const size_t suite = p + DegreRepetition.size() + 2;
  return Code.substr(0, p) + "#" + (suite < Code.size() ? Code.substr(suite) : std::string());
}

std::string CodeArbreDepuisTitre(const std::string& Titre) {
  const std::string t = Trim(Titre);
  return Trim(t.substr(0, t.find('(')));
}

// Blanks go first so that "R[A] - F[601]" is seen to hold "-F" and gives false; a minus before a
// plain number, as in "R[A]-5", does not count.
bool TotauxSignificatifs(const std::string& Formule) {
  const std::string f = StringReplace(Formule, " ", "", rfReplaceAll);
  return f.find("-R") == std::string::npos && f.find("-F") == std::string::npos;
}

// The order of the tests decides the answer: the empty table, then the leading 0, which skips the
// lookups, then TableCOMPTE before TableCOLLECTIF, so a code held by both gives Compte.
TCompteDetail CompteDetail(const std::string& Compte, bool TableVide, std::string& Message) {
  Message.clear();
  if (TableVide) {
    Message = "Aucun compte à visualiser !";
    return TCompteDetail::Aucun;
  }
  if (!Compte.empty() && Compte[0] == '0') {
    Message = "Ce compte est créé temporairement : il ne peut pas être détaillé !";
    return TCompteDetail::Temporaire;
  }
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  if (Existe(compta.TableCOMPTE(), Compte)) return TCompteDetail::Compte;
  if (Existe(compta.TableCOLLECTIF(), Compte)) return TCompteDetail::Collectif;
  Message = "Compte \"" + Compte + "\" non trouvé !";
  return TCompteDetail::Inconnu;
}

// The index in the list is the period number, so the order of the names matters; the comparison is
// exact, case and blanks included.
int32_t PeriodeChoisie(const std::string& ExInteractionLue) {
  static const char* const Colonnes[] = {"N", "N-1", "N-2", "N-3", "N-4"};
  for (int32_t i = 0; i < 5; ++i)
    if (ExInteractionLue == Colonnes[i]) return i;
  return -1;
}

std::string TexteNoeudRegroupement(const std::string& Libelle, const std::string& Code) {
  return Libelle + " [" + LowerCase(Code) + "]";
}

// Searching from the end lets the label hold brackets of its own. "Ventes [abc]" has its bracket
// at 7 and a length of 12, so 3 characters are taken from 8. The length test keeps the unsigned
// subtraction from wrapping.
std::string CodeNoeudRegroupement(const std::string& Texte) {
  const size_t p = Texte.rfind('[');
  if (p == std::string::npos || Texte.size() < p + 2) return std::string();
  return Texte.substr(p + 1, Texte.size() - p - 2);
}

std::string CodeRechercheRegroupement(const std::string& Code) {
  std::string c = UpperCase(Code);
  c = StringReplace(c, "+", "", rfReplaceAll);
  return StringReplace(c, "-", "", rfReplaceAll);
}

// The lambda holds Table by reference, so the table must outlive the function returned.
TLireRegroupement LectureTableRegroupement(TKELTable& Table) {
  return [&Table](const std::string& Code) {
    TRegroupementLu r;
    if (!Table.Active()) Table.Open();
    if (!Table.FindKey({Variant(Code)})) return r;
    r.Trouve = true;
    r.Code = Table.FieldByName("REG_CODE").AsString();
    r.Formule = KELMemo::Formater(Table.FieldByName("REG_FORMULE").AsString());
    return r;
  };
}

// Rewrites the text until no "R[" is left and the first bracket, if there is one, follows an F.
// With AB defined as "F[70]", "R1[ab]+F[601]" becomes "R[ab]+F[601]", then "F[70]+F[601]".
// Profondeur is not reset here, so several calls on one object share the limit.
std::string TDeplieurFormule::Deplier(const std::string& Formule) {
  std::string f = Formule;
  for (;;) {
    // Done again on each pass, because the formula just inserted may bring its own R0[ to R4[.
    for (const char* r : {"R0[", "R1[", "R2[", "R3[", "R4["}) f = StringReplace(f, r, "R[", rfReplaceAll);
    const size_t crochet = f.find('[');
    const bool fini = f.find("R[") == std::string::npos &&
                      (crochet == std::string::npos || (crochet > 0 && f[crochet - 1] == 'F'));
    if (fini) return SansFinsDeLigne(f);
    if (Profondeur >= LimiteDepliages) {
      LimiteAtteinte = true;
      return std::string();
    }
    ++Profondeur;
    if (SurEtape) SurEtape(Format("Traitement du regroupement en cours, dépliage n° %d", Profondeur));
    const size_t debutR = f.find("R[");
    std::string jeton;
    if (debutR != std::string::npos) {
      const size_t fin = f.find(']', debutR);
      jeton = fin == std::string::npos ? f.substr(debutR) : f.substr(debutR, fin - debutR + 1);
    } else {
      const size_t fin = f.find(']');
      jeton = fin == std::string::npos ? f : f.substr(0, fin + 1);
    }
    std::string code = jeton;
    if (!code.empty() && code.back() == ']') code.pop_back();
    // When the token has no opening bracket, rfind gives npos and adding 1 wraps to 0, so the
    // whole token is the code.
    code = UpperCase(code.substr(code.rfind('[') + 1));
    const TRegroupementLu lu = FLire(code);
    std::string remplacement;
    if (lu.Trouve) remplacement = lu.Formule.empty() ? "EXTRA-" + lu.Code : lu.Formule;
    f = RemplacerPremier(f, jeton, remplacement);
  }
}

// Lines break only after a closing bracket, so the minus inside "EXTRA-AB" does not start a new
// one.
std::string TexteDetailDeplie(const std::string& Deplie) {
  std::string t = StringReplace(Deplie, " ", "", rfReplaceAll);
  t = StringReplace(t, "]+", "]\r\n+", rfReplaceAll);
  return StringReplace(t, "]-", "]\r\n-", rfReplaceAll);
}

// For period 1, "F[601]-F[609]" becomes "F1[601]-F1[609]" and gives "+F1[601]" and "-F1[609]". An
// empty formula becomes "0", which yields an empty list.
TStringList FourchettesSignees(const std::string& Deplie, int32_t Periode) {
  std::string f = SansFinsDeLigne(Deplie);
  const std::string jeton = "F" + std::to_string(Periode) + "[";
  if (f.empty())
    f = "0";
  else {
    f = StringReplace(f, "F[", jeton, rfReplaceAll);
    f = StringReplace(f, "...", std::string(12, 'z'), rfReplaceAll);
  }
  f = StringReplace(f, " ", "", rfReplaceAll);
  // Without this plus, a leading range would have no sign and the loop would skip it.
  if (f.rfind(jeton, 0) == 0) f = "+" + f;
  TStringList liste;
  for (size_t p = f.find(jeton); p != std::string::npos; p = f.find(jeton, p + 1)) {
    if (p == 0 || (f[p - 1] != '+' && f[p - 1] != '-')) continue;
    const size_t fin = f.find(']', p);
    if (fin == std::string::npos) break;
    liste.push_back(f.substr(p - 1, fin - p + 2));
  }
  return liste;
}

// A value of 150 for "-F0[601]" gives the line "-(150)". Overflow and division by zero are caught
// inside the loop, so the remaining ranges still get their lines.
std::string TexteValorisation(const TStringList& Fourchettes, TEvaluateur& Evaluateur) {
  std::string texte;
  for (const std::string& entree : Fourchettes) {
    double v = 0;
    try {
      // The range alone: the sign stands before the parentheses.
      Evaluateur.SetFormule(entree.substr(1));
      v = KELFormater::ArrondiMonnetaire(Evaluateur.Calculer()).EnDouble();
    } catch (const EZeroDivide&) {
      v = 0;
    } catch (const EOverflow&) {
      v = 0;
    }
    texte += entree.substr(0, 1) + "(" + FloatToStr(v) + ")\r\n";
  }
  return texte;
}

}  // namespace kel
