// What the grouping windows decide: the detail view of one grouping ("Visualisation du détail du calcul": its
// title, whether its totals mean anything, the variation of two periods, which account a ledger may open) and
// the grouping tree (its node texts, the chosen period, a formula expanded down to account ranges and the
// value of each signed range).
//
// A formula is expanded one token at a time: the first «R[<code>]» (R0[ .. R4[ read as R[) or, without one,
// the text up to the first "]" is replaced by the formula of the grouping it names («EXTRA-<code>» for a
// grouping without formula, an extra-accounting value; nothing for a code no table holds), until only ranges
// are left. A grouping that reaches itself would never end: past 4000 expansions the result is empty and
// LimiteAtteinte set.
//
// Guarantees: reads the booklet tables; writes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TKELTable;
class TEvaluateur;
class TGenerationES;

// The grouping engine's balance flag forced on for one run after the books may have changed (a ledger, an
// entry), put back when the object ends, also on a failure.
class TBalanceForcee {
public:
  explicit TBalanceForcee(TGenerationES& Generation);
  ~TBalanceForcee();
  TBalanceForcee(const TBalanceForcee&) = delete;
  TBalanceForcee& operator=(const TBalanceForcee&) = delete;

private:
  TGenerationES& FGeneration;
  bool FAvant;
};

// ---- Detail view -------------------------------------------------------------------------------------------
// N × 100 / (N-1) - 100 to four decimals; 0 when N-1 is 0.
double PourcentageVariation(double N, double N1);
// The grouping code of a detail entry «<level>;<base>;<code>».
std::string CodeEntreeDetail(const std::string& Entree);
// The title of a grouping: a repeated one («X°003suite») as «X#3suite»; ArbrePossible false for it.
std::string TitreRegroupement(const std::string& Code, bool& ArbrePossible);
// The grouping the tree is opened on: the title trimmed and cut before its first "(".
std::string CodeArbreDepuisTitre(const std::string& Titre);
// A formula that subtracts no term ("-R" or "-F", blanks aside) has meaningful totals.
bool TotauxSignificatifs(const std::string& Formule);

enum class TCompteDetail { Aucun, Temporaire, Inconnu, Compte, Collectif };
// What a ledger request on that account of the detail gives; Message the text to show for the first three.
TCompteDetail CompteDetail(const std::string& Compte, bool TableVide, std::string& Message);

// ---- Grouping tree -------------------------------------------------------------------------------------------
// "N" .. "N-4" give 0 .. 4, anything else -1.
int32_t PeriodeChoisie(const std::string& ExInteractionLue);
// «<label> [<code in lower case>]», and back: the text between the node's last "[" and its last character.
std::string TexteNoeudRegroupement(const std::string& Libelle, const std::string& Code);
std::string CodeNoeudRegroupement(const std::string& Texte);
// The code as a tree lookup reads it: upper case, without "+" and "-".
std::string CodeRechercheRegroupement(const std::string& Code);

struct TRegroupementLu {
  bool Trouve = false;
  std::string Code, Formule;
};
using TLireRegroupement = std::function<TRegroupementLu(const std::string& CodeMajuscule)>;
// A lookup over one grouping table (positioned on the row found).
TLireRegroupement LectureTableRegroupement(TKELTable& Table);

class TDeplieurFormule {
public:
  static constexpr int32_t LimiteDepliages = 4000;
  explicit TDeplieurFormule(TLireRegroupement Lire) : FLire(std::move(Lire)) {}
  // Each step is shown through it ("Traitement du regroupement en cours, dépliage n° <n>").
  std::function<void(const std::string&)> SurEtape;
  int32_t Profondeur = 0;
  bool LimiteAtteinte = false;
  // The formula down to ranges, its line breaks removed; empty past the limit.
  std::string Deplier(const std::string& Formule);

private:
  TLireRegroupement FLire;
};

// The "Détail" tab: blanks removed, one signed range per line.
std::string TexteDetailDeplie(const std::string& Deplie);
// The signed ranges of an expanded formula for a period: «+F<p>[...]» / «-F<p>[...]» ("..." read as twelve "z");
// a range not preceded by a sign is not listed.
TStringList FourchettesSignees(const std::string& Deplie, int32_t Periode);
// The "Valorisation" tab: one line per range, its sign and its value in parentheses (0 when it overflows or
// divides by zero), rounded to the currency.
std::string TexteValorisation(const TStringList& Fourchettes, TEvaluateur& Evaluateur);

}  // namespace kel
