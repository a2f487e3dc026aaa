// The booklet's coherence controls (see U_Controles.h).
#include "booklet/engine/U_Controles.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_Generation.h"
#include "data/U_KELTable.h"
#include "dossier/TableMemBalArc.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/evaluator/TEvaluateur.h"
#include "reports/LiaisonExcel.h"

namespace kel {

namespace {

void AjouterUneFois(TStringList& Liste, const std::string& Valeur) {
  if (std::find(Liste.begin(), Liste.end(), Valeur) == Liste.end()) Liste.push_back(Valeur);
}

}  // namespace

TTraitementControles::TTraitementControles()
    : FMillesime(MillesimeEtats("2050-1")), EvaluateurExpression(std::make_unique<TEvaluateur>()) {
  // The callback keeps the address of this object, so a copied or moved instance would evaluate
  // against the wrong one; the class forbids copying for that reason. Exceptions thrown by
  // ValeurJeton must pass through the evaluator to reach Executer.
  EvaluateurExpression->SurErreurConversion = [this](const std::string& Valeur) { return ValeurJeton(Valeur); };
}

// Defined here because the header only declares TEvaluateur, and unique_ptr needs the complete
// type to destroy it.
TTraitementControles::~TTraitementControles() = default;

double TTraitementControles::ValeurJeton(const std::string& Jeton) {
  if (!Jeton.empty() && Jeton[0] == '@') return TGenerationES::EvaluerConditionPlaquette(Jeton, FMillesime).EnDouble();
  const size_t ouvert = Jeton.find('['), ferme = Jeton.rfind(']');
  // "A[70]" has its bracket at 1 and reads period 0; "A3[70]" has it at 2 and reads period 3. A
  // longer prefix or a missing bracket is a syntax error, which Executer turns into
  // ESyntaxeControle.
  const bool avecPeriode = ouvert == 2 && std::isdigit(static_cast<unsigned char>(Jeton[1]));
  if (Jeton.empty() || !std::isalpha(static_cast<unsigned char>(Jeton[0])) || ferme == std::string::npos ||
      !(ouvert == 1 || avecPeriode) || ferme < ouvert)
    throw EGestion(Format("Erreur de syntaxe \"%s\" !", Jeton));
  const int32_t periode = avecPeriode ? Jeton[1] - '0' : 0;
  const std::string code = Jeton.substr(ouvert + 1, ferme - ouvert - 1);
  // A null RegroupDejaCalc acts as a run that computed nothing: i stays -1 and the function leaves
  // before the final read.
  const int32_t i = RegroupDejaCalc == nullptr ? -1 : RegroupDejaCalc->IndexOf(code);
  if (i < 0) {
    const size_t degre = code.find("°");
    // "°" takes two bytes in UTF-8, so the digits start at degre + 2. In "X°004" degre is 1, the
    // digits are at 3 to 5 and the size is 6, which just satisfies 1 + 2 + 3 <= 6.
    bool repete = degre != std::string::npos && degre + 2 + 3 <= code.size();
    for (size_t k = 0; repete && k < 3; ++k) repete = std::isdigit(static_cast<unsigned char>(code[degre + 2 + k]));
    if (repete) return 0;
    throw ECodeRegNonTrouve(Format("Regroupement \"%s\" non calculé !", code));
  }
  // Layouts are collected as a side effect of evaluation, once per grouping code. AjouterUneFois
  // is still needed because two groupings may share a layout.
  if (ListeReg.insert(code).second)
    if (auto etats = DictionaryRegroupEtVre.find(code); etats != DictionaryRegroupEtVre.end())
      for (const std::string& etat : etats->second) AjouterUneFois(ListeVre, etat);
  // Only periods 0 to 4 are read. "A7[70]" counts 0, yet its layouts have been collected above.
  return periode < 5 ? RegroupDejaCalc->Lire(i, periode, cdcDebit).EnDouble() : 0;
}

void TTraitementControles::Executer() {
  FNbControles = FNbAnomalies = FNbBloquants = 0;
  FControlesFaux.clear();
  FListeVreAvecControle.clear();
  FDictionaryVreDesControles.clear();
  FDictionaryInfosVre.clear();
  DictionaryRegroupEtVre.clear();
  if (ListeRegroupDesVre != nullptr) {
    for (const std::string& entree : *ListeRegroupDesVre) {
      std::string reste = entree;
      const std::string code = KELChaine::ExtraireEltSyntaxical(reste, ';');
      const std::string etat = KELChaine::ExtraireEltSyntaxical(reste, ';');
      // The entries of one grouping are adjacent as the front end lists them; one that comes back later
      // joins the list it has.
      AjouterUneFois(DictionaryRegroupEtVre[code], etat);
      // emplace keeps the first information: after "70;F1;x" and "71;F1;y", layout F1 has "x".
      FDictionaryInfosVre.emplace(etat, reste);
    }
  }
  TDataModuleBDDPlaq& plaq = DataModuleBDDPlaq();
  TKELTable& perso = *plaq.TableControlePERS();
  TKELTable& standard = *plaq.TableControleVR();
  if (!perso.Active() && !standard.Active()) plaq.OuvrirCommun(false);
  std::set<std::string> persoCodes;
  // The firm's table must come first, since its codes decide which delivered rows are skipped. A
  // code is recorded before evaluation, so a firm's control left out for a missing grouping still
  // replaces the delivered one.
  for (TKELTable* table : {&perso, &standard}) {
    if (!table->Active()) continue;
    for (table->First(); !table->Eof(); table->Next()) {
      const std::string code = table->FieldByName("CON_CODE").AsString();
      if (table == &perso)
        persoCodes.insert(code);
      else if (persoCodes.count(code))
        continue;
      // ValeurJeton fills both lists during Calculer. Without this reset a control would inherit
      // the layouts of the previous one.
      ListeReg.clear();
      ListeVre.clear();
      const std::string expression = KELMemo::Formater(table->FieldByName("CON_EXPR").AsString());
      double resultat = 0;
      try {
        EvaluateurExpression->SetFormule(expression);
        resultat = EvaluateurExpression->Calculer();
      } catch (const ECodeRegNonTrouve&) {
        // This handler must stay before the general one, or a grouping not computed would end the
        // run. The control is left out of all counters.
        continue;
      } catch (const EFinProcessus&) {
        throw;
      } catch (const std::exception&) {
        throw ESyntaxeControle(Format("Erreur de syntaxe dans le contrôle \"%s\" (%s) !", code, expression));
      }
      // Only the exact value 1 is a failure; 2 or 0.5 is counted as a control but not as an
      // anomaly.
      const bool echec = resultat == 1;
      if (echec) {
        if (table->FieldByName("CON_BLOQ").AsBoolean())
          ++FNbBloquants;
        else
          ++FNbAnomalies;
      }
      ++FNbControles;
      if (!(echec || AfficherTousLesCtrls)) continue;
      // The ";" belongs to the comparison: without it "C1" would be taken as listed once "C10;1"
      // is. A code repeated within a table is counted each time but listed once.
      const std::string prefixe = code + ";";
      const bool dejaListe = std::any_of(FControlesFaux.begin(), FControlesFaux.end(),
                                         [&](const std::string& l) { return l.rfind(prefixe, 0) == 0; });
      if (dejaListe) continue;
      FControlesFaux.push_back(prefixe + std::to_string(static_cast<long long>(std::trunc(resultat))));
      FDictionaryVreDesControles[code] = ListeVre;
      for (const std::string& etat : ListeVre) AjouterUneFois(FListeVreAvecControle, etat);
    }
  }
}

}  // namespace kel
