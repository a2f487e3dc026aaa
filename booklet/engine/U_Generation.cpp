// The booklet's grouping engine (see U_Generation.h).
#include "booklet/engine/U_Generation.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELListes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/evaluator/TEvaluateur.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_FeuilleProgression.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Computes booklet groupings over up to five periods. A run loads the account balance, then takes
// each requested code: a typed extra-accounting value wins for a period, otherwise the formula is
// evaluated, and its tokens come back through ValeurJeton, which sums account ranges or computes
// further groupings by recursion. FRegroupCalc is both the result and the cache of that recursion,
// and FEnCours holds the codes being computed so that a circular reference is reported. When the
// codes are done, an optional second engine adds the budget columns, and the results go to a
// temporary database table or a memory table.
const std::string Degre = "°";
// Upper bound of an account prefix: lower-case "z" sorts after digits and capitals, so "401"
// followed by twelve of them comes after the codes that start with 401, in the character set
// ranges accept.
const std::string DouzeZ(12, 'z');

std::string Remplacer(const std::string& Texte, const std::string& Ancien, const std::string& Nouveau) {
  return StringReplace(Texte, Ancien, Nouveau, rfReplaceAll);
}

int32_t MoisDe(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return m;
}

bool Contient(const std::string& Texte, const std::string& Motif) { return Texte.find(Motif) != std::string::npos; }

// "N" for period 0, "N-<k>" otherwise.
std::string NomPeriode(int32_t P) { return P == 0 ? std::string("N") : "N-" + std::to_string(P); }

// The repeat index: the integer of the three characters after the first "°" (0 when none or not a number).
int32_t Repetition(const std::string& Code) {
  // Skips Degre.size() bytes rather than one, as the sign can take several bytes depending on the
  // source encoding. "AB°012C" gives 12.
  const size_t p = Code.find(Degre);
  if (p == std::string::npos) return 0;
  int32_t n = 0;
  return TryStrToInt(Code.substr(p + Degre.size(), 3), n) ? n : 0;
}

// The extra-accounting row (Code, Mois) of the dossier, the table positioned on it; null when none.
TKELTable* LigneExtraComptable(const std::string& Code, int32_t Mois) {
  // The result is the dossier's shared table, not a copy: the next search moves it, so fields must
  // be read before another lookup.
  TKELTable* table = DataModuleBDDCompta().TableEXTRA_COMPTABLE();
  if (table == nullptr || !table->Active()) return nullptr;
  return table->FindKey({Variant(Code), Variant(Mois)}) ? table : nullptr;
}

// The first extra-accounting row of the code, whatever its month.
TKELTable* PremiereLigneExtraComptable(const std::string& Code) {
  TKELTable* table = DataModuleBDDCompta().TableEXTRA_COMPTABLE();
  if (table == nullptr || !table->Active()) return nullptr;
  return table->FindKey({Variant(Code)}) ? table : nullptr;
}

// An empty text passes, and so do blanks, which CalculerFourchette puts in place of "_" in account
// codes.
bool AlphaNumerique(const std::string& Texte) {
  for (unsigned char c : Texte)
    if (!std::isalnum(c) && c != ' ') return false;
  return true;
}

}  // namespace

// ---- Formula tools -------------------------------------------------------------------------------------------

TFourchetteFormule LireFourchette(const std::string& Texte) {
  // Capital Zs are brought to the lower-case form used as the upper bound, and "°" is dropped
  // because the alphanumeric test below would refuse it. The text «-401zzzzzzzzzzzz,CC» gives
  // Negatif, De "401", A "401zzzzzzzzzzzz" and the sum of credit balances.
  std::string t = Remplacer(Remplacer(Texte, std::string(12, 'Z'), DouzeZ), Degre, "");
  TFourchetteFormule f;
  if (!t.empty() && t[0] == '-') {
    f.Negatif = true;
    t.erase(0, 1);
  }
  std::string selecteur;
  // The selector is cut off before the bounds are read, so it cannot end up in A.
  if (const size_t v = t.find(','); v != std::string::npos) {
    selecteur = t.substr(v + 1);
    t.erase(v);
  }
  if (const size_t dp = t.find(':'); dp != std::string::npos) {
    f.De = t.substr(0, dp);
    f.A = t.substr(dp + 1);
  } else {
    // Without a colon, the filler marks a prefix range: De is what precedes it. With no filler
    // either, De and A are the same code and one account matches.
    const size_t z = t.find(DouzeZ);
    f.De = z == std::string::npos ? t : t.substr(0, z);
    f.A = t;
  }
  // The selector after the comma: none, or one of the six kinds of sums.
  static const std::pair<const char*, TTypeFourchette> Selecteurs[] = {
      {"", tfSolde},           {"CD", tfSoldesDebiteurs}, {"CC", tfSoldesCrediteurs}, {"MD", tfMouvementsDebit},
      {"MC", tfMouvementsCredit}, {"ND", tfNombreDebiteurs}, {"NC", tfNombreCrediteurs}};
  const auto type = std::find_if(std::begin(Selecteurs), std::end(Selecteurs),
                                 [&](const auto& S) { return selecteur == S.first; });
  // The comparison is exact, so "cd" in lower case or with a blank is refused.
  if (type == std::end(Selecteurs))
    throw EGestion(Format("Erreur de syntaxe seul \"CD\", \"CC\", \"MD\", \"MC\", \"ND\", \"NC\" sont autorisés ! \"%s\" !",
                          selecteur));
  f.Type = type->second;
  if (!AlphaNumerique(f.De) || !AlphaNumerique(f.A))
    throw EGestion(Format("Erreur de syntaxe : les valeurs doivent être alpha-numérique (\"%s\"/\"%s\")", f.De, f.A));
  return f;
}

// Balances are debit minus credit, so credit balances stay negative: debit 100 and credit 250 give
// -150 for tfSoldesCrediteurs, whereas tfMouvementsCredit gives 250. An account with equal sides
// counts in neither of the two numbers.
Currency ContributionCompte(int32_t Type, Currency Debit, Currency Credit) {
  switch (Type) {
    case tfSolde: return Debit - Credit;
    case tfSoldesDebiteurs: return Debit > Credit ? Debit - Credit : Currency();
    case tfSoldesCrediteurs: return Credit > Debit ? Debit - Credit : Currency();
    case tfMouvementsDebit: return Debit;
    case tfMouvementsCredit: return Credit;
    case tfNombreDebiteurs: return Debit > Credit ? Currency::DepuisEntier(1) : Currency();
    case tfNombreCrediteurs: return Credit > Debit ? Currency::DepuisEntier(1) : Currency();
    default: throw EGestion("Type de fourchette non gérée !");
  }
}

// Codes come out in formula order, duplicates kept: «R0[A]+R1[B]-R0[A]» gives A, B, A. Callers
// that want them once must filter them, as ExpliquerControle does.
void ListerRegroupementsFormule(const std::string& Formule, TStringList& Liste) {
  Liste.clear();
  std::string f = Formule;
  // Period digits are folded into the bare form so that one search finds both spellings.
  for (int k = 0; k <= 4; ++k) f = Remplacer(f, "R" + std::to_string(k) + "[", "R[");
  for (size_t p = f.find("R["); p != std::string::npos; p = f.find("R[", p)) {
    const size_t fin = f.find(']', p + 2);
    if (fin == std::string::npos) throw EGestion("Erreur de syntaxe !");
    Liste.push_back(f.substr(p + 2, fin - p - 2));
    p = fin + 1;
  }
}

// The letter is dropped and the digit becomes a period name: «R0[ABC]+R1[ABC]» shows as
// «[N;ABC]+[N-1;ABC]». Text outside tokens is copied unchanged.
std::string FormuleAffichee(const std::string& Formule) {
  std::string r;
  for (size_t i = 0; i < Formule.size(); ++i) {
    const char c = Formule[i];
    // The length test comes first, as it protects the reads at i + 1 and i + 2.
    const bool jeton = std::isalpha(static_cast<unsigned char>(c)) && i + 2 < Formule.size() &&
                       std::isdigit(static_cast<unsigned char>(Formule[i + 1])) && Formule[i + 2] == '[';
    if (!jeton) {
      if (c == '[' && Formule.find(']', i) == std::string::npos)
        throw EGestion(Format("Formule incorrecte \"%s\"", Formule));
      r += c;
      continue;
    }
    const size_t fin = Formule.find(']', i + 3);
    if (fin == std::string::npos) throw EGestion(Format("Formule incorrecte \"%s\"", Formule));
    r += "[" + NomPeriode(Formule[i + 1] - '0') + ";" + Formule.substr(i + 3, fin - i - 3) + "]";
    // Leaves i on the closing bracket; the loop's increment then steps past it.
    i = fin;
  }
  return r;
}

// ---- TGeneration ------------------------------------------------------------------------------------------------

TGeneration::TGardeCycle::TGardeCycle(std::set<std::string>& EnCours, const std::string& Code)
    : FEnCours(EnCours), FCode(Code) {
  // When this throws, the guard was not constructed and its destructor does not run. The entry
  // stays in the set, and the outer guard that inserted it removes it.
  if (!FEnCours.insert(Code).second)
    throw EGestion(Format("Référence circulaire : le regroupement \"%s\" dépend de lui-même !", Code));
}

// Runs during an exception too, so a grouping that failed can be tried again without being taken
// for a circular reference.
TGeneration::TGardeCycle::~TGardeCycle() { FEnCours.erase(FCode); }

TGeneration::TGeneration() : FEvaluateur(std::make_unique<TEvaluateur>()) {
  // Closes the recursion: the formula's tokens reach ValeurJeton, which may compute another
  // grouping. The callback holds this, so it is tied to the object's address.
  FEvaluateur->SurErreurConversion = [this](const std::string& Valeur) { return ValeurJeton(Valeur); };
}

TGeneration::~TGeneration() = default;

TPeriodes TGeneration::Periodes() const {
  return FCreationTableBalArc == nullptr ? TPeriodes{} : FCreationTableBalArc->Periodes();
}

// Without a balance builder the value is dropped silently, so FCreationTableBalArc must be set
// first.
void TGeneration::SetPeriodes(const TPeriodes& Valeur) {
  if (FCreationTableBalArc != nullptr) FCreationTableBalArc->SetPeriodes(Valeur);
}

char TGeneration::Monnaie() const { return FCreationTableBalArc == nullptr ? 'N' : FCreationTableBalArc->MonnaieBal; }

void TGeneration::SetMonnaie(char Valeur) {
  if (FCreationTableBalArc != nullptr) FCreationTableBalArc->MonnaieBal = Valeur;
}

// Five is the size of the value arrays. With no balance builder the count is 0, and ValeurJeton
// then returns 0 for grouping and range tokens.
int32_t TGeneration::NbPeriodes() const {
  return FCreationTableBalArc == nullptr ? 0 : std::min(5, FCreationTableBalArc->MaxPeriodes());
}

TKELTable& TGeneration::_TrouverTableRegroupement(const std::string& RegCode) {
  TKELTable* table = DataModuleBDDPlaq().TrouverTableRegroupement(RegCode);
  if (table == nullptr) throw EGestion(Format("Regroupement \"%s\" non trouvé !", RegCode));
  return *table;
}

// SurDemandeFormule has the first say; the grouping tables are read when it is unset or returns
// false. Both sources then go through the same normalisation, so callers receive tokens with a
// period digit and a formula without line breaks. FLibelle is filled from the tables alone and
// stays empty when the callback answers.
void TGeneration::FormuleRegroupement(const std::string& RegCode, std::string& RegStat, std::string& Formule,
                                      bool RetirerValidite) {
  Formule.clear();
  RegStat.clear();
  FLibelle.clear();
  if (!(SurDemandeFormule && SurDemandeFormule(RegCode, Formule, RegStat))) {
    // A callback that returns false may already have written to its output arguments.
    Formule.clear();
    RegStat.clear();
    const int32_t n = Repetition(RegCode);
    TKELTable& table = _TrouverTableRegroupement(RegCode);
    RegStat = table.FieldByName("REG_STAT").AsString();
    Formule = KELMemo::Formater(table.FieldByName("REG_FORMULE").AsString());
    FLibelle = table.FieldByName("REG_LIB").AsString();
    if (n > 0) {
      // The replacements go from the longest mark to the shortest, because a single "#" would eat
      // the others. For repeat 3, "[#]" becomes "3", "##" becomes "°03" and "#" becomes "°003".
      Formule = Remplacer(Formule, "[#]", std::to_string(n));
      const std::string s = Format("°%.3d", n);
      RegStat = Remplacer(RegStat, "#", s);
      // Handled before the general marks because it contains a "#" itself. The label of the
      // matching extra-accounting row takes its place; without such a row it becomes "##", which
      // the next step turns into the repeat number.
      const std::string rang = "R[72CA1#RANG]";
      if (Contient(Formule, rang)) {
        if (TKELTable* ec = PremiereLigneExtraComptable("72CA1" + s + "RANG"))
          Formule = Remplacer(Formule, rang, ec->FieldByName("EC_LIB").AsString());
        Formule = Remplacer(Formule, rang, "##");
      }
      // From 100 on, two digits would lose the hundreds, so the three-digit form is used.
      Formule = Remplacer(Formule, "##", n >= 100 ? s : Degre + s.substr(s.size() - 2));
      Formule = Remplacer(Formule, "#", s);
    } else if (RegCode == "CVAE_COCHE") {
      if (TKELTable* ec = LigneExtraComptable("CVAE_COCHE", 0); ec != nullptr && ec->FieldByName("EC_LIB").AsString() == "X")
        Formule = "1";
    }
  }
  // The one-level option concerns the requested codes; the groupings that their formulas refer to
  // still read their extra-accounting values.
  const bool ignorer = IgnorerExtraComptable ||
                       (IgnorerExtraComptable1Niveau &&
                        std::find(FListeRegroup.begin(), FListeRegroup.end(), RegCode) != FListeRegroup.end());
  // An empty RegStat tells CalculerRegroupement to skip the extra-accounting lookup. Otherwise a
  // grouping without a key of its own uses its code.
  if (ignorer)
    RegStat.clear();
  else if (RegStat.empty())
    RegStat = RegCode;

  Formule = Remplacer(Formule, "\r\n", "");
  // Gives the evaluator a number to read when the grouping has no formula.
  if (Trim(Formule).empty()) Formule = "0";
  // ValeurJeton requires a digit after the letter, and the period shift in CalculerRegroupement
  // searches for that form too.
  for (const char* l : {"C", "D", "F", "R"}) Formule = Remplacer(Formule, std::string(l) + "[", std::string(l) + "0[");
  // «F[401...]» thus becomes «F0[401zzzzzzzzzzzz]», which LireFourchette reads as a prefix.
  Formule = Remplacer(Formule, "...", DouzeZ);
  // The display wants the formula without its validity; CalculerRegroupement asks to keep it,
  // since it tests it for each period. With no closing bracket, the text is cut to its end.
  if (RetirerValidite) {
    if (const size_t p = Formule.find("@VALIDE"); p != std::string::npos) {
      const size_t fin = Formule.find(']', p);
      Formule.erase(p, fin == std::string::npos ? std::string::npos : fin - p + 1);
    }
  }
}

// Starts a run from nothing. FRegroupCalc must be emptied because a code found there is not
// computed again; values put in by MAJRegroupCalc before Executer are therefore lost.
void TGeneration::PreparerExecution() {
  TKELTable* ec = DataModuleBDDCompta().TableEXTRA_COMPTABLE();
  if (ec != nullptr && ec->ModeChargement() != mcComplet) {
    // The loading mode is changed with the table closed, and the table is reopened only if it was
    // open before.
    const bool ouverte = ec->Active();
    if (ouverte) ec->Close();
    ec->SetModeChargement(mcComplet);
    if (ouverte) ec->Open();
  }
  FRegroupCalc.ToutSupprimer();
  FListeErreurs.clear();
  FEnCours.clear();
}

void TGeneration::Executer() {
  PreparerExecution();
  TrtExecuter();
  TerminerExecution();
}

// Gives the value of one formula token: «@...» is a function, F a range of accounts, and R, D and
// C a grouping. D keeps the grouping's value when it is positive and C when it is negative, sign
// included; the other case gives 0. With a value of -150, «C0[X]» is -150 and «D0[X]» is 0.
double TGeneration::ValeurJeton(const std::string& Jeton) {
  if (!Jeton.empty() && Jeton[0] == '@') return CalcFonction(Jeton).EnDouble();
  const char lettre = Jeton.empty() ? '\0' : Jeton[0];
  const size_t ouvert = Jeton.find('['), ferme = Jeton.rfind(']');
  // The minimum length of five refuses an empty code such as «R0[]», and the bracket must directly
  // follow the single period digit.
  const bool correct = (lettre == 'C' || lettre == 'D' || lettre == 'F' || lettre == 'R') && Jeton.size() > 4 &&
                       std::isdigit(static_cast<unsigned char>(Jeton[1])) && ouvert == 2 &&
                       ferme != std::string::npos && ferme > ouvert;
  if (!correct) throw EGestion(Format("Erreur de syntaxe \"%s\" !", Jeton));
  const int32_t periode = Jeton[1] - '0';
  // Formulas shifted for older periods can ask for periods beyond those loaded; these count as 0
  // and are not an error.
  if (periode >= NbPeriodes()) return 0;
  // For «R0[ABC]» the closing bracket is at 6, so three characters are taken from index 3: "ABC".
  const std::string texte = Jeton.substr(3, ferme - 3);
  if (lettre == 'F') {
    const TFourchetteFormule f = LireFourchette(texte);
    return CalculerFourchette(periode, f.De, f.A, f.Negatif, f.Type).EnDouble();
  }
  const Currency v = CalculerRegroupement(periode, texte);
  if (lettre == 'D') return v >= Currency() ? v.EnDouble() : 0;
  if (lettre == 'C') return v <= Currency() ? v.EnDouble() : 0;
  return v.EnDouble();
}

// ---- TGenerationES ------------------------------------------------------------------------------------------------

TGenerationES::TGenerationES(bool AfficherProgression) : FBalArc(std::make_unique<TCreationTableBalArc>()) {
  // A plain pointer to the object FBalArc owns. It has to be set before SetMonnaie, which does
  // nothing while it is null.
  FCreationTableBalArc = FBalArc.get();
  TFourchettes fourchettes;
  FourchettesParDefaut(fourchettes);
  FBalArc->SetFourchettes(fourchettes);
  FBalArc->Cumul4041DC = true;
  FBalArc->UtiliserRadicalAssimile = true;
  SetMonnaie(MonnaieDossier());
  FMillesime = MillesimeEtats("2050-1");
  SetAfficherProgression(AfficherProgression);
}

TGenerationES::~TGenerationES() = default;

// Switching off destroys both windows; switching on creates those that are missing, so repeated
// calls keep the existing ones.
void TGenerationES::SetAfficherProgression(bool Valeur) {
  FAfficherProgression = Valeur;
  FBalArc->GestionSansAttente = !Valeur;
  if (!Valeur) {
    Progression.reset();
    Attente.reset();
    return;
  }
  if (!Progression) {
    Progression = std::make_unique<TFeuilleProgression>();
    Progression->SetTitre("Chargement des regroupements en cours...");
    Progression->SetBoutonAnnuler(true);
    Progression->SurIncrementationValeur = [this](TFeuilleProgression& Feuille) {
      // The window counts from 1 and the list from 0. The bounds test ignores a counter value that
      // has no code in the list.
      const int32_t i = Feuille.Valeur() - 1;
      if (i >= 0 && i < static_cast<int32_t>(FListeRegroup.size())) Etape(FListeRegroup[static_cast<size_t>(i)]);
    };
  }
  if (!Attente) {
    Attente = std::make_unique<TAttente>("AttenteGenerationES");
    Attente->SetTitre("Traitement en cours...");
  }
}

bool TGenerationES::Annuler() const { return Progression != nullptr && Progression->Annuler; }

// Month part of the extra-accounting key: 0 when the period ends in the closing month of its
// financial year, the month number otherwise. With a year closing in December, 31 December gives 0
// and 30 June gives 6. A date outside the known years is compared with the current year's end.
int32_t TGenerationES::MoisExtraComptable(TDateTime Fin) {
  const int32_t i = std::max(0, IndiceExerciceDate(Fin));
  return MoisDe(Fin) == MoisDe(FinExerciceNMoins(i)) ? 0 : MoisDe(Fin);
}

// Conditions give 1 or 0 so that a formula can multiply by them, while the last functions return a
// count or the Millesime itself. The code is trimmed and put in capitals before comparison, and
// errors quote it as it was received.
Currency TGenerationES::EvaluerConditionPlaquette(const std::string& Code, int32_t Millesime) {
  const std::string c = UpperCase(Trim(Code));
  const auto vrai = [](bool b) { return b ? Currency::DepuisEntier(1) : Currency(); };
  // Tested by prefix because it carries arguments; the other functions are compared whole. Both
  // bounds are included: «@VALIDE[2019,2021]» gives 1 for 2021 and 0 for 2022.
  if (c.rfind("@VALIDE", 0) == 0) {
    const size_t ouvert = c.find('['), ferme = c.find(']'), virgule = c.find(',');
    int32_t a = 0, b = 0;
    if (ouvert == std::string::npos || ferme == std::string::npos || virgule == std::string::npos ||
        !(ouvert < virgule && virgule < ferme) || !TryStrToInt(Trim(c.substr(ouvert + 1, virgule - ouvert - 1)), a) ||
        !TryStrToInt(Trim(c.substr(virgule + 1, ferme - virgule - 1)), b))
      throw EGestion(Format("Erreur de syntaxe \"%s\" !", Code));
    return vrai(a <= Millesime && Millesime <= b);
  }
  if (c == "@IS") return vrai(ImpositionDossier() == 'S');
  if (c == "@IR") return vrai(ImpositionDossier() == 'R');
  for (const char* r : {"RN", "RS", "SS"})
    if (c == std::string("@") + r) return vrai(RegimeFiscalDossier() == r);
  const std::string plan = PlanReferenceDossier();
  // A dossier on the "SCI" plan satisfies both @BIC and @SCI.
  if (c == "@BIC") return vrai(plan == "BIC" || plan == "SCI");
  for (const char* p : {"BNC", "ASS", "AES", "AGR", "BNA", "NOT", "SCI", "SCM", "CE"})
    if (c == std::string("@") + p) return vrai(plan == p);
  if (c == "@FILLE") return vrai(EstFilialeIntegree());
  if (c == "@MERE") return vrai(EstMereIntegree());
  if (c == "@IF") return vrai(EstFilialeIntegree() || EstMereIntegree());
  if (c == "@MILLESIMECERFAS") return Currency::DepuisEntier(Millesime);
  // Here and in the next function the dates are the dossier's financial year, not the periods
  // given to the engine.
  if (c == "@NB_MOIS_EX_N") return Currency::DepuisEntier(NbMoisEntre(FinExercice(), DebutExercice()));
  if (c == "@NB_JOURS_EX_N")
    return Currency::DepuisEntier(static_cast<int64_t>(FinExercice()) - static_cast<int64_t>(DebutExercice()) + 1);
  if (c == "@SORTIE") {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT DOS_GRP_SORTIE FROM DOSSIER WHERE (CAB_CODE = " +
                           EntreGuillemetsDoubles(CodeCabinetEnCours()) + ") AND (DOS_CODE = " +
                           EntreGuillemetsDoubles(CodeDossierEnCours()) + ")");
    // A dossier absent from the common database gives 0.
    return vrai(!q->Eof() && q->FieldByName("DOS_GRP_SORTIE").AsBoolean());
  }
  throw EGestion(Format("Fonction \"%s\" non reconnue !", Code));
}

// The first connected database that holds the grouping decides, in the order of the loop, so a row
// in the first hides one in the second. A grouping found in neither is convertible.
bool TGenerationES::RegroupementConvertible(const std::string& RegStat) {
  TDataModuleBDDPlaq& plaq = DataModuleBDDPlaq();
  for (TKELDataBase* base : {&plaq.DatabaseC_PLAQPERS(), &plaq.DatabaseC_PLAQVR()}) {
    if (!base->Connected()) continue;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        *base, "SELECT REG_NON_CONVERT FROM REGROUPEMENT WHERE REG_STAT = " + EntreGuillemetsDoubles(RegStat));
    if (!q->Eof()) return !q->FieldByName("REG_NON_CONVERT").AsBoolean();
  }
  return true;
}

void TGenerationES::EffacerPeriodesModele() {
  TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
  // The three deletions share one transaction, validated after the last. The "*" in the patterns
  // is Jet's wildcard.
  TTransactionEcriture transaction(base);
  for (const char* motif : {"MaskEditPerDeb*", "MaskEditPerFin*", "CheckBoxPeriode*"})
    KELBdd::ExecuterSQL(base, std::string("DELETE * FROM INFOS_MODELE WHERE IM_INFO LIKE \"") + motif + "\"");
  transaction.Valider();
}

Currency TGenerationES::CalcFonction(const std::string& FctCode) {
  return KELFormater::ArrondiMonnetaire(EvaluerConditionPlaquette(FctCode, FMillesime));
}

// Adds up the contributions of the accounts between De and A, both included, for one period. The
// balance rows must be in ascending order of code: the first loop skips to De and the second stops
// at the first code above A.
Currency TGenerationES::CalculerFourchette(int32_t Periode, const std::string& De, const std::string& A, bool Negatif,
                                           int32_t TypeFourchette) {
  if (Periode >= NbPeriodes()) return Currency();
  const TTableMemBalArc& balance = FBalArc->TableMemBalArc();
  Currency somme;
  int32_t i = 0;
  // Underscores are compared as blanks, because the bounds of a range cannot contain an
  // underscore.
  const auto code = [&](int32_t Index) { return Remplacer(balance.Strings(Index), "_", " "); };
  while (i < balance.Count() && code(i) < De) ++i;
  for (; i < balance.Count() && code(i) <= A; ++i) {
    const Currency c = ContributionCompte(TypeFourchette, balance.Lire(i, Periode, cdcDebit), balance.Lire(i, Periode, cdcCredit));
    // The sign is applied to each contribution, counts included, so a negated «ND» subtracts the
    // number of accounts.
    somme += Negatif ? -c : c;
  }
  return somme;
}

// Computes and stores all the periods at once; Periode merely selects the value returned. A second
// request for the same code is answered from FRegroupCalc, which also spares shared sub-groupings
// from being recomputed.
Currency TGenerationES::CalculerRegroupement(int32_t Periode, const std::string& RegCode) {
  const int32_t nb = NbPeriodes();
  if (Periode >= nb) return Currency();
  if (const int32_t i = FRegroupCalc.IndexOf(RegCode); i >= 0) return FRegroupCalc.LireSolde(i, Periode);

  // Placed after the cache test: a finished grouping may be referenced again, whereas one still in
  // progress is a circular reference. For A = «R0[B]» and B = «R0[A]», the second entry into A
  // raises the error.
  TGardeCycle garde(FEnCours, RegCode);
  std::array<Currency, 5> valeurs{};
  std::string stat, f;
  FormuleRegroupement(RegCode, stat, f, false);
  std::string condition;
  // The validity is taken out of the formula and kept apart, because its result changes from one
  // period to the next.
  if (const size_t p = f.find("@VALIDE"); p != std::string::npos) {
    const size_t fin = f.find(']', p);
    condition = f.substr(p, fin == std::string::npos ? std::string::npos : fin - p + 1);
    f.erase(p, condition.size());
  }
  const TPeriodes periodes = Periodes();
  for (int32_t p = 0; p < nb; ++p) {
    // Period p is tested against the Millesime less p: from 2023, «@VALIDE[2022,2023]» holds for p
    // = 0 and 1, and the older periods keep 0.
    if (!condition.empty() && EvaluerConditionPlaquette(condition, FMillesime - p) == Currency()) continue;
    std::string g = f;
    // Shifts the formula back by p years: for p = 1, «R0[A]-R1[A]» becomes «R1[A]-R2[A]». Going
    // down from 4 matters, since going up would turn R0 into R1 and then move it again to R2. The
    // highest result is 8, so the period stays a single digit.
    if (p > 0)
      for (int k = 4; k >= 0; --k)
        for (const char* l : {"C", "D", "F", "R"})
          g = Remplacer(g, l + std::to_string(k) + "[", l + std::to_string(k + p) + "[");
    const TPeriode& periode = periodes[static_cast<size_t>(p)];
    TKELTable* ligne = nullptr;
    if (!stat.empty()) {
      ligne = LigneExtraComptable(stat, MoisExtraComptable(periode.Fin));
      if (ligne == nullptr) stat.clear();
    }
    // Picks the value column from the financial year in which the period ends, with the period's
    // rank as fallback when the date matches no year. A period of the current year that ends after
    // its closing date uses EC_V10.
    int32_t colonne = IndiceExerciceDate(periode.Fin);
    if (colonne < 0) colonne = p;
    if (colonne == 0 && periode.Fin > FinExercice()) colonne = 10;
    TField* champ = ligne == nullptr ? nullptr : ligne->FindField("EC_V" + std::to_string(colonne));
    // A blank field means nothing was typed and leaves the formula in charge; a typed amount
    // replaces it for this period alone.
    if (champ != nullptr && !champ->IsNull() && !Trim(champ->AsString()).empty()) {
      Currency v = champ->AsCurrency();
      const char monnaie = MonnaieExerciceDate(periode.Deb);
      // Converts when the engine has a currency, the period's year was kept in another one and the
      // grouping allows conversion.
      if (Monnaie() != 'N' && monnaie != Monnaie() && RegroupementConvertible(stat))
        v = ConvertirMontantMonnaie(Monnaie(), v);
      valeurs[static_cast<size_t>(p)] = v;
      // Remembers that this period's value was typed; DecrireRegroupement looks for the "N;" entry
      // to decide what to show as the formula.
      AjouterListeRubStat(NomPeriode(p) + ";" + RegCode);
      continue;
    }
    TEvaluateur& evaluateur = Evaluateur();
    evaluateur.SetFormule(g);
    // Calculer can re-enter this method through ValeurJeton for the groupings named in the
    // formula.
    valeurs[static_cast<size_t>(p)] = KELFormater::ArrondiMonnetaire(evaluateur.Calculer());
  }
  // The row is added after the last period, so an error on the way leaves no half-filled grouping
  // in the cache.
  const int32_t i = FRegroupCalc.Ajouter(RegCode);
  for (int32_t p = 0; p < 5; ++p) FRegroupCalc.Ecrire(i, p, valeurs[static_cast<size_t>(p)], cdcDebit);
  return valeurs[static_cast<size_t>(Periode)];
}

// Sets one value from outside: "N-2;ABC" writes period 2 of ABC. CalculerRegroupement then finds
// the code in FRegroupCalc and returns the stored row without evaluating its formula.
void TGenerationES::MAJRegroupCalc(const std::string& RubCode, bool Statistique, Currency Valeur) {
  const size_t pv = RubCode.find(';');
  const std::string periode = pv == std::string::npos ? std::string() : RubCode.substr(0, pv);
  int32_t k = -1;
  if (periode == "N")
    k = 0;
  else if (periode.rfind("N-", 0) == 0 && !TryStrToInt(periode.substr(2), k))
    k = -1;
  if (k < 0 || k > 4 || pv + 1 >= RubCode.size()) throw EGestion(Format("Rubrique \"%s\" incorrecte !", RubCode));
  const int32_t i = FRegroupCalc.Ajouter(RubCode.substr(pv + 1));
  FRegroupCalc.Ecrire(i, k, Valeur, cdcDebit);
  if (Statistique) AjouterListeRubStat(RubCode);
}

// True when the entry is new, false when it was already recorded.
bool TGenerationES::AjouterListeRubStat(const std::string& Code) { return FListeRubStat.insert(Code).second; }

// Isolates one grouping: an ordinary error goes to FListeErreurs with the code, and the run goes
// on. The two stop exceptions are caught first and passed on, otherwise the general handler could
// record them as mere errors.
void TGenerationES::Etape(const std::string& RegCode) {
  KELLog::Ecrire("TGenerationES.SurIncrementationValeurNumRegroup", RegCode);
  try {
    CalculerRegroupement(0, RegCode);
  } catch (const EFinProcessus&) {
    throw;
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    FListeErreurs.push_back(std::string(e.what()) + " [" + LowerCase(RegCode) + "]");
  }
}

void TGenerationES::TrtExecuter() {
  // The balance comes first because ranges sum its rows. When FCalculBalance is false, the rows
  // already present are used.
  if (FCalculBalance) FBalArc->Executer();
  FListeRubStat.clear();
  // std::unique removes adjacent duplicates, hence the sort before it. Both must be done before
  // the progress window starts, as it addresses the list by position.
  std::sort(FListeRegroup.begin(), FListeRegroup.end());
  FListeRegroup.erase(std::unique(FListeRegroup.begin(), FListeRegroup.end()), FListeRegroup.end());
  // This path skips Etape, the budget and the database table.
  if (SansProgression) {
    ExecuterSansProgression();
    return;
  }
  if (FAfficherProgression) {
    Progression->Annuler = false;
    Progression->SetValeurMaxi(static_cast<int>(FListeRegroup.size()));
    Progression->Executer();
    // Cancelling leaves before the budget and the writing, so no result table is produced.
    if (Progression->Annuler) return;
    Attente->SurTraitement = [this](TAttente* Sender) {
      if (Sender != nullptr) Sender->SetTexte("Conversion...");
      // The budget is computed before the table is written because EcrireTableResultat reads its
      // columns from FRegroupCalc.
      if (FBudgetaire) CalculerBudget();
      if (FNomTable.empty()) return;
      if (Sender != nullptr) Sender->SetTexte("Ecriture des données calculées...");
      EcrireTableResultat();
    };
    Attente->Executer();
    return;
  }
  for (const std::string& code : FListeRegroup) Etape(code);
  if (FBudgetaire) CalculerBudget();
  if (!FNomTable.empty()) EcrireTableResultat();
}

void TGenerationES::ExecuterSansProgression() {
  // Errors are not collected here: the first one ends the run and reaches the caller, before the
  // memory table is built.
  for (const std::string& code : FListeRegroup) CalculerRegroupement(0, code);
  EcrireMemTable();
}

// Runs a second engine on budget entries and copies its results into this engine's cdcBudget
// columns. Typed extra-accounting values are ignored, and its errors are added to this engine's
// list.
void TGenerationES::CalculerBudget() {
  TGenerationES budget(FAfficherProgression);
  budget.FBalArc->CollectifsG = FBalArc->CollectifsG;
  budget.FBalArc->Budgetaire = true;
  const TPeriodes p = Periodes();
  const auto plus = [](const TPeriode& P, int Ans) {
    TPeriode r = P;
    for (int i = 0; i < Ans; ++i) r = {DatePlusUnAn(false, r.Deb), DatePlusUnAn(false, r.Fin)};
    return r;
  };
  // The order matches the columns B+2, B+1, B, B-1 and B-2: with a current period in 2023, they
  // are 2025, 2024, 2023, 2022 and 2021.
  budget.SetPeriodes({plus(p[0], 2), plus(p[0], 1), p[0], p[1], p[2]});
  budget.FListeRegroup = FListeRegroup;
  budget.IgnorerExtraComptable = true;
  budget.SurDemandeFormule = SurDemandeFormule;
  budget.FMillesime = FMillesime;
  budget.SetMonnaie(Monnaie());
  budget.Executer();
  FListeErreurs.insert(FListeErreurs.end(), budget.FListeErreurs.begin(), budget.FListeErreurs.end());
  const auto reporter = [](const TTableMemBalArc& Source, TTableMemBalArc& Destination, bool Solde) {
    for (int32_t j = 0; j < Source.Count(); ++j) {
      const int32_t i = Destination.Ajouter(Source.Strings(j));
      // Groupings hold their signed value in debit and are copied as they are; balance accounts
      // have two sides and are reduced to their net balance.
      for (int32_t k = 0; k < 5; ++k)
        Destination.Ecrire(i, k, Solde ? Source.LireSolde(j, k) : Source.Lire(j, k, cdcDebit), cdcBudget);
    }
  };
  reporter(budget.FRegroupCalc, FRegroupCalc, false);
  reporter(budget.FBalArc->TableMemBalArc(), FBalArc->TableMemBalArc(), true);
}

namespace {

// What one row of the results holds.
struct TLigneResultat {
  std::string Code, Formule, Texte, ExtraComptable;
  std::array<Currency, 5> Valeurs{}, Budget{};
};

}  // namespace

// Rebuilds the result table from FRegroupCalc, which includes the sub-groupings met on the way as
// well as the requested codes. LireValeursRegroup reads the same REG_CODE and N to N-4 columns
// back for the controls.
void TGenerationES::EcrireTableResultat() {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  TKELDataBase& temp = commun.DatabaseTEMP();
  KELBdd::DetruireTableTemp("DB_TEMP", FNomTable);
  KELBdd::ExecuterSQL(temp, Format("CREATE TABLE %s (REG_CODE TEXT (32), FORMULE LONGTEXT, TEXTE TEXT (255), "
                                   "EXTRA_COMPTABLE TEXT (32),N DOUBLE, [N-1] DOUBLE, [N-2] DOUBLE, [N-3] DOUBLE, "
                                   "[N-4] DOUBLE, [B+2] DOUBLE, [B+1] DOUBLE, B DOUBLE, [B-1] DOUBLE, [B-2] DOUBLE)",
                                   FNomTable));
  KELBdd::ExecuterSQL(temp, Format("CREATE INDEX PrimaryKey ON %s (REG_CODE) WITH PRIMARY", FNomTable));
  commun.RafraichirDBTemp();
  const KELValSQL& val = KELValSQLJet::Instance();
  TTransactionEcriture bloc(temp);
  const TPeriode n = Periodes()[0];
  for (int32_t i = 0; i < FRegroupCalc.Count(); ++i) {
    const std::string code = FRegroupCalc.Strings(i);
    try {
      // Each row has its own transaction inside the overall one and is validated after its
      // insertion. A failing row is reported with its code and the loop goes on.
      TTransactionEcriture ligne(temp);
      std::string stat, texte, formule;
      DecrireRegroupement(code, n, stat, texte, formule);
      std::string valeurs;
      // Every value brings its leading comma, which is why the statement ends with "%s%s". The
      // order, five periods then five budget columns, must follow the column list below.
      for (int32_t k = 0; k < 5; ++k) valeurs += ", " + KELValSQL::Monnaie(FRegroupCalc.Lire(i, k, cdcDebit));
      for (int32_t k = 0; k < 5; ++k)
        valeurs += ", " + KELValSQL::Monnaie(FBudgetaire ? FRegroupCalc.Lire(i, k, cdcBudget) : Currency());
      KELBdd::ExecuterSQL(temp, Format("INSERT INTO %s (REG_CODE, FORMULE, TEXTE, EXTRA_COMPTABLE, N, [N-1], [N-2], "
                                       "[N-3], [N-4], [B+2], [B+1], B, [B-1], [B-2]) VALUES (%s, %s, %s, %s%s)",
                                       FNomTable, val.Texte(code), val.Texte(formule), val.Texte(texte),
                                       val.Texte(stat), valeurs));
      ligne.Valider();
    } catch (const EFinProcessus&) {
      throw;
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(Format("%s [%s]", std::string(e.what()), code), mtError, mbOKSeul);
    }
  }
  bloc.Valider();
}

// Must run after the computation, since it relies on the entries that CalculerRegroupement left in
// FListeRubStat. It gives the key, the label typed for period N and the formula to show.
void TGenerationES::DecrireRegroupement(const std::string& Code, const TPeriode& N, std::string& Stat,
                                        std::string& Texte, std::string& Formule) {
  std::string f;
  FormuleRegroupement(Code, Stat, f, true);
  Texte.clear();
  if (TKELTable* ec = Stat.empty() ? nullptr : LigneExtraComptable(Stat, MoisExtraComptable(N.Fin)))
    Texte = ec->FieldByName("EC_LIB").AsString();
  if (!Texte.empty()) AjouterListeRubStat("TEXTE;" + Code);
  // When the value of N was typed, the formula did not produce it, so a fixed marker is shown
  // instead.
  Formule = FListeRubStat.count("N;" + Code) ? std::string("#CHAMP_DESTINATION") : FormuleAffichee(f);
}

// Gives the same columns as the database table, but fills in the five periods and leaves the
// budget columns unset.
void TGenerationES::EcrireMemTable() {
  auto table = std::make_unique<TMemTable>();
  table->SetName("KbmMemTableTemp");
  TFieldDefs& d = table->FieldDefs();
  d.Add("REG_CODE", ftString, 32);
  d.Add("FORMULE", ftMemo);
  d.Add("TEXTE", ftString, 255);
  d.Add("EXTRA_COMPTABLE", ftString, 32);
  static const char* const Colonnes[] = {"N", "N-1", "N-2", "N-3", "N-4", "B+2", "B+1", "B", "B-1", "B-2"};
  for (const char* c : Colonnes) d.Add(c, ftFloat);
  table->AddIndex("PrimaryKey", "REG_CODE", ixPrimary | ixUnique);
  table->Open();
  const TPeriode n = Periodes()[0];
  for (int32_t i = 0; i < FRegroupCalc.Count(); ++i) {
    const std::string code = FRegroupCalc.Strings(i);
    try {
      std::string stat, texte, formule;
      DecrireRegroupement(code, n, stat, texte, formule);
      table->Append();
      table->FieldByName("REG_CODE").SetAsString(code);
      table->FieldByName("FORMULE").SetAsString(formule);
      table->FieldByName("TEXTE").SetAsString(texte);
      table->FieldByName("EXTRA_COMPTABLE").SetAsString(stat);
      // The first five names of Colonnes are in period order, so k serves both for the name and
      // for the period.
      for (int32_t k = 0; k < 5; ++k) table->FieldByName(Colonnes[k]).SetAsFloat(FRegroupCalc.Lire(i, k, cdcDebit).EnDouble());
      table->Post();
    } catch (const EFinProcessus&) {
      throw;
    } catch (const std::exception& e) {
      // An error after Append leaves the table in insertion; the pending row is dropped so that
      // the next one starts clean. The message goes to the log, with no dialog.
      if (table->State() == dsInsert) table->Cancel();
      KELLog::Signaler(Format("%s [%s]", std::string(e.what()), code));
    }
  }
  table->SetIndexName("PrimaryKey");
  // Handed over once complete, so an exception that leaves the loop does not replace the previous
  // table.
  FKbmMemTableTemp = std::move(table);
}

// ---- The dossier's own periods -------------------------------------------------------------------------------

void PeriodesDossier(TPeriodes& Periodes) {
  // Resets the five entries first: periods beyond the number of earlier years stay at their
  // default. The current period runs to the revision date and not to the year's end.
  Periodes = TPeriodes{};
  Periodes[0] = {DebutExercice(), DateRevision()};
  const int32_t nb = std::min(4, DataModuleBDDCompta().NbAnneesAnterieures());
  for (int32_t i = 1; i <= nb; ++i) Periodes[static_cast<size_t>(i)] = {DebutExerciceNMoins(i), FinExerciceNMoins(i)};
}

void CalculerRegroupements(const TStringList& Liste) {
  // The old results go before the computation starts. If the user cancels, no table remains, and
  // LireValeursRegroup returns an empty map rather than outdated values.
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_REGROUP");
  TGenerationES generation(true);
  generation.FNomTable = "TMP_REGROUP";
  generation.CreationTableBalArc()->Equilibrer = true;
  TPeriodes periodes;
  PeriodesDossier(periodes);
  generation.SetPeriodes(periodes);
  generation.FListeRegroup = Liste;
  generation.IgnorerExtraComptable = false;
  generation.Executer();
}

}  // namespace kel
