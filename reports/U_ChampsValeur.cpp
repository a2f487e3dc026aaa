/*
 * Gives layout fields their values through Evaluer, and writes values back to the data with
 * MAJDonnees. A merge field's code splits into a column and a key: the key moves the data set to
 * its row, then the column is read or written there. A calculation hands its rule to an evaluator,
 * which calls back for the operands it cannot convert, and this may compute other calculations in
 * turn. The result stays cached in ResultatCalcul until it is invalidated.
 */
#include "reports/U_ChampsValeur.h"

#include "reports/ChampDynamiqueDossier.h"

#include <cmath>

#include "dossier/ChampsDynamiques.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// Moves the data source to the row of the key; a source without the key raises.
void LocaliserCle(TMemTable* Donnees, const std::string& Cle) {
  // Tested here so that the callers can use Donnees right after this call. An empty key leaves the
  // data set on its current row.
  if (!Donnees) throw Exception("Objet d'accès aux données non reconnu");
  if (!Cle.empty() && !Donnees->FindKey({Variant(Cle)})) throw Exception("Clé de fusion non trouvée !");
}

// Writes Valeur into the column of the current row when it differs; a failure cancels the edit, unreported.
void EcrireColonne(TMemTable& Donnees, const std::string& Colonne, const std::string& Valeur) {
  // An unchanged value returns before any edit, so the row is neither opened nor posted for
  // nothing.
  if (Donnees.FieldByName(Colonne).AsString() == Valeur) return;
  try {
    if (Donnees.State() != dsEdit && Donnees.State() != dsInsert) Donnees.Edit();
    Donnees.FieldByName(Colonne).SetAsString(Valeur);
    Donnees.Post();
  } catch (const Exception&) {
    try {
      Donnees.Cancel();
    } catch (const Exception&) {
    }
  }
}

}  // namespace

void TCDyna::Evaluer() {
  if (SurEvaluer) SurEvaluer(*this);
}

// Only the first ";" separates: "MONTANT;2023;A" gives the field "MONTANT" and the key "2023;A".
// Without ";" the whole code is the field and the key is empty.
void SeparerCodeFusion(const std::string& Code, std::string& Champ, std::string& Cle) {
  const size_t p = Code.find(';');
  Champ = utf8::Debut(Code.substr(0, p), 64);
  Cle = p == std::string::npos ? std::string() : utf8::Debut(Code.substr(p + 1), 64);
}

// ---- TCRubrique ----

std::string TCRubrique::ChampDeFusion() const {
  std::string champ, cle;
  SeparerCodeFusion(Code(), champ, cle);
  return champ;
}

std::string TCRubrique::CleDeFusion() const {
  std::string champ, cle;
  SeparerCodeFusion(Code(), champ, cle);
  return cle;
}

// The code is the only storage for both parts, so each setter reads the other part and rebuilds
// the whole. With an empty key no ";" is written.
void TCRubrique::SetChampDeFusion(const std::string& Value) {
  const std::string cle = CleDeFusion();
  SetCode(cle.empty() ? Value : Value + ";" + cle);
}

void TCRubrique::SetCleDeFusion(const std::string& Value) {
  const std::string champ = ChampDeFusion();
  SetCode(Value.empty() ? champ : champ + ";" + Value);
}

void TCRubrique::Fusion() {
  try {
    LocaliserCle(Donnees, CleDeFusion());
    SetEnChaine(Donnees->FieldByName(ChampDeFusion()).AsString());
  } catch (const std::exception& e) {
    KELLog::Signaler(Format("Fusion de la rubrique \"%s\" impossible (%s)", Code(), MessageException(e)));
    Caption = "#CHAMP";
  }
}

void TCRubrique::MAJDonnees() {
  LocaliserCle(Donnees, CleDeFusion());
  EcrireColonne(*Donnees, ChampDeFusion(), EnChaine());
}

void TCRubrique::SetModifie(bool Value) {
  if (Value == FModifie) return;
  FModifie = Value;
  // Setting the flag also marks the band, but clearing it leaves the band marked, as another of
  // its fields may still be modified.
  if (Value && GetBandeMere()) GetBandeMere()->Modifie = true;
  if (CouleurModif != -1) SetColor(Value ? CouleurModif : 0xBFD3AD);
}

void TCRubrique::AnnulerSaisie() {
  int64_t entier = 0;
  // A value that reads as an integer goes back to "0", any other to empty text: "125" gives "0"
  // and "abc" gives "".
  SetEnChaine(TryStrToInt64(EnChaine(), entier) ? "0" : "");
  // Passing through true gets past the early return of SetModifie, so the colour is reset even
  // when the flag was already false. The band ends up marked as modified.
  SetModifie(true);
  SetModifie(false);
}

TCorpsVRE TCRubrique::Copier() const { return TCorpsRubrique{BlocChamp(), TailleChamp}; }

void TCRubrique::Coller(const TCorpsVRE& Corps) {
  const auto* r = std::get_if<TCorpsRubrique>(&Corps);
  // Thrown before anything is assigned, so a body of the wrong type leaves the field as it was.
  if (!r) throw EMoteurImpression(ceFichierEndommage, "Corps d'enregistrement incohérent");
  AppliquerBlocChamp(r->Champ);
  TailleChamp = r->TailleChamp;
}

// ---- TCCalcul ----

TCCalcul::TCCalcul() : FEvaluateur(std::make_unique<TEvaluateur>()) {
  // The callback captures this, which stays valid because the evaluator belongs to the object and
  // is destroyed with it.
  FEvaluateur->SurErreurConversion = [this](const std::string& Operande) { return ResoudreOperande(Operande); };
  FEvaluateur->SetFormule("");
}

// Operand codes inside the rule are put in upper case too, and reach ResoudreOperande in that
// form. The cached result is not touched: a caller that changes the rule must invalidate it.
void TCCalcul::SetRegle(const std::string& Value) { FEvaluateur->SetFormule(AnsiUpperCase(Value)); }

void TCCalcul::SetBandeMere(TCBande* Value) {
  TCChampDynamique::SetBandeMere(Value);
  if (!ListeComposants && Value) ListeComposants = &Value->ComposantsEnfants();
}

double TCCalcul::ResoudreOperande(const std::string& Operande) {
  if (Operande.starts_with("[")) {
    // Drops the first and last characters: "[TOTAL]" looks up "TOTAL".
    const std::string code = Operande.size() >= 2 ? Operande.substr(1, Operande.size() - 2) : std::string();
    if (TCChampDynamique* champ = ListeComposants ? ListeComposants->Champ(code) : nullptr) {
      // An operand that is itself a calculation is brought up to date first, from its cache when
      // it has one, so the order of the fields on the band does not matter.
      if (auto* calcul = dynamic_cast<TCCalcul*>(champ)) calcul->Calculer(false);
      return champ->EnChaine().empty() ? 0 : champ->EnDecimal();
    }
    KELLog::Signaler(Format("Opérande \"%s\" non trouvée dans %s", Operande, Code()));
    // When operands are not mandatory, as in TCCalculDyna, a missing one is logged and counts as
    // 0. This covers bracketed operands only; others go to SurRefNonTrouvee or raise.
    if (OperandeObligatoire) throw EMoteurImpression(ceRubriqueNonTrouvee, Operande);
    return 0;
  }
  if (SurRefNonTrouvee) return SurRefNonTrouvee(Operande);
  KELLog::Signaler(Format("Opérande \"%s\" non trouvée dans %s", Operande, Code()));
  throw EMoteurImpression(ceRubriqueNonTrouvee, Operande);
}

void TCCalcul::Calculer(bool Forcer) {
  if (Forcer) InvaliderResultat();
  // The cache also keeps tcSomme and tcDifference from adding or subtracting the same value again
  // on a second call.
  if (ResultatCalcul != NonCalcule) {
    SetEnDecimal(static_cast<double>(ResultatCalcul) / 10000.0);
  } else if (!Regle().empty()) {
    try {
      const double v = FEvaluateur->Calculer();
      switch (TypeCalcul) {
        case tcSomme: SetEnDecimal(EnDecimal() + v); break;
        case tcDifference: SetEnDecimal(EnDecimal() - v); break;
        default: SetEnDecimal(v); break;
      }
      // Four decimals are kept: 12.34567 is stored as 123457 and read back as 12.3457. The bound
      // stays under the int64_t maximum, so the conversion cannot overflow or produce NonCalcule;
      // a larger result is shown but not cached.
      const long double cache = std::nearbyint(static_cast<long double>(EnDecimal()) * 10000.0L);
      if (std::fabs(cache) < 9.2e18L) ResultatCalcul = static_cast<int64_t>(cache);
    } catch (const EZeroDivide&) {
      SetEnChaine("#DPZ");
    } catch (const Exception&) {
      SetEnChaine("#CALCUL");
    }
  }
  // Called on each path, including a cached result, an empty rule or an error text.
  if (SurCalculer) SurCalculer(*this);
}

TCorpsCalcul TCCalcul::CorpsCalcul() const { return {BlocChamp(), TypeCalcul, Regle()}; }

void TCCalcul::AppliquerCorpsCalcul(const TCorpsCalcul& c) {
  AppliquerBlocChamp(c.Champ);
  // A type beyond the last known value is read as tcAucun, so the switch in Calculer gets a known
  // one.
  TypeCalcul = c.TypeCalcul <= tcDifference ? static_cast<TTypeCalcul>(c.TypeCalcul) : tcAucun;
  SetRegle(c.Regle);
}

TCorpsVRE TCCalcul::Copier() const { return CorpsCalcul(); }

void TCCalcul::Coller(const TCorpsVRE& Corps) {
  const auto* c = std::get_if<TCorpsCalcul>(&Corps);
  if (!c) throw EMoteurImpression(ceFichierEndommage, "Corps d'enregistrement incohérent");
  AppliquerCorpsCalcul(*c);
}

// ---- TCCalculDyna ----

std::string TCCalculDyna::ChampDeReponse() const {
  std::string champ, cle;
  SeparerCodeFusion(Code(), champ, cle);
  return champ;
}

std::string TCCalculDyna::CleDeFusion() const {
  std::string champ, cle;
  SeparerCodeFusion(Code(), champ, cle);
  return cle;
}

void TCCalculDyna::Fusion() {
  // Without this, Calculer(false) would show the result cached for the previous row, since
  // SetRegle does not clear it.
  InvaliderResultat();
  try {
    LocaliserCle(Donnees, CleDeFusion());
    std::string regle = KELMemo::Formater(Donnees->FieldByName(ChampDeFusion).AsString());
    // This marker in the formula column means that the rule is in the answer column, the one
    // MAJDonnees later overwrites with the result.
    if (regle == "#CHAMP_DESTINATION") regle = Donnees->FieldByName(ChampDeReponse()).AsString();
    SetRegle(regle);
  } catch (const std::exception&) {
    // With an empty rule Calculer evaluates nothing, so the "#CHAMP" caption is not replaced by a
    // result of the old formula.
    SetRegle("");
    Caption = "#CHAMP";
  }
}

void TCCalculDyna::MAJDonnees() {
  LocaliserCle(Donnees, CleDeFusion());
  EcrireColonne(*Donnees, ChampDeReponse(), EnChaine());
}

void TCCalculDyna::Evaluer() {
  Fusion();
  Calculer(false);
}

TCorpsVRE TCCalculDyna::Copier() const { return TCorpsCalculDyna{CorpsCalcul(), ChampDeFusion}; }

void TCCalculDyna::Coller(const TCorpsVRE& Corps) {
  const auto* c = std::get_if<TCorpsCalculDyna>(&Corps);
  if (!c) throw EMoteurImpression(ceFichierEndommage, "Corps d'enregistrement incohérent");
  AppliquerCorpsCalcul(c->Calcul);
  ChampDeFusion = c->ChampDeFusion;
}

// ---- TCSysteme ----

void TCSysteme::Evaluer() {
  const std::string& code = Code();
  if (code == "DATE") {
    SetEnChaine(DateToStr(Now()));
  } else if (code == "HEURE") {
    SetEnChaine(FormatDateTime("hh:nn:ss", Now()));
  } else if (code == "PAGE(L)" || code == "PAGE(G)") {
    // Widened before the addition so that the sum cannot overflow 32 bits. On local page 3 with 10
    // pages before, "PAGE(L)" gives 3 and "PAGE(G)" gives 13; zero or less shows nothing.
    const int64_t page = int64_t{NumeroDePageLocal} + (code == "PAGE(G)" ? NbPagesAvant : 0);
    SetEnChaine(page > 0 ? std::to_string(page) : std::string());
  }
}

namespace {

// The report field seen as the dossier fills it.
class TChampDynamiqueEtat : public IChampDynamique {
public:
  // Keeps a reference only, so the adapter must not outlive the field it wraps.
  explicit TChampDynamiqueEtat(TCChampDynamique& Champ) : FChamp(Champ) {}
  std::string Code() const override { return FChamp.Code(); }
  std::string EnChaine() const override { return FChamp.EnChaine(); }
  void SetEnChaine(const std::string& Valeur) override { FChamp.SetEnChaine(Valeur); }
  void SetEnDecimal(double Valeur) override { FChamp.SetEnDecimal(Valeur); }

private:
  TCChampDynamique& FChamp;
};

}  // namespace

void RemplirChampDynamiqueDossier(TCChampDynamique& Champ, const TPeriodes& Periodes, char Monnaie) {
  TChampDynamiqueEtat champ(Champ);
  RemplirChampsDynamiquesDossier(champ, Periodes, Monnaie);
}

}  // namespace kel
