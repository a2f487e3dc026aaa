/*
 * Works out what a selection of ledger lines allows in lettering, then hands the chosen action to
 * the TLettrage engine. AnalyserSelectionLettrage reduces the rows to letter codes, rounded sums
 * and a partial flag, and MenuLettrage turns that result into menu entries. The codes listed by
 * CodesDepuisLigne let LigneDeRetour find a row again once the lines have changed. Only
 * LettrerLignesCompte reaches the engine; the other functions compute from their arguments and
 * keep no state.
 */
#include "revision/ledger/LettrageGrandLivre.h"

#include <algorithm>

#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"

namespace kel {

namespace {

Currency SoldeLigne(const TLigneGLN& l) { return KELFormater::ArrondiMonnetaire(l.LE_DEB_PIV - l.LE_CRE_PIV); }

Currency Absolu(Currency c) { return c < Currency() ? -c : c; }

bool EstSimulation(const TLigneGLN& l) { return l.ECR_REF == "SIMU_REP" || l.ECR_REF == "SIMU_EXT"; }

}  // namespace

TAnalyseLettrage AnalyserSelectionLettrage(const std::vector<TLigneGLN>& Lignes, const std::vector<int>& Selection,
                                           int Courante) {
  TAnalyseLettrage a;
  const auto valide = [&Lignes](int r) { return r >= 0 && r < static_cast<int>(Lignes.size()); };
  const auto ajouter = [&a](const std::string& Code, Currency Montant) {
    const auto i = std::find(a.LstLetGroupe.begin(), a.LstLetGroupe.end(), Code);
    if (i == a.LstLetGroupe.end()) {
      a.LstLetGroupe.push_back(Code);
      a.LstLetSolde.push_back(Montant);
    } else {
      Currency& s = a.LstLetSolde[static_cast<size_t>(i - a.LstLetGroupe.begin())];
      // Rounded after each addition, because MenuLettrage compares these sums with exactly zero.
      s = KELFormater::ArrondiMonnetaire(s + Montant);
    }
  };
  std::string reference;
  if (Selection.size() > 1) {
    bool premier = true;
    for (int r : Selection) {
      if (!valide(r)) continue;
      const TLigneGLN& l = Lignes[static_cast<size_t>(r)];
      const std::string code = Trim(l.LE_LET);
      if (code.empty()) {
        ++a.NbSelNonLet;
        continue;
      }
      // The first lettered line sets the reference code and the partial flag. A different code
      // later clears the flag for good, since nothing in the loop sets it again.
      if (premier) {
        reference = code;
        a.UnSeulLettrageEtPartiel = l.LE_LET_PARTIEL;
        premier = false;
      } else if (code != reference) {
        a.UnSeulLettrageEtPartiel = false;
      }
      ajouter(code, SoldeLigne(l));
    }
  } else {
    const int r = Selection.size() == 1 ? Selection[0] : Courante;
    if (valide(r)) {
      const TLigneGLN& l = Lignes[static_cast<size_t>(r)];
      const std::string code = Trim(l.LE_LET);
      if (code.empty()) a.NbSelNonLet = 1;
      else {
        reference = code;
        ajouter(code, SoldeLigne(l));
        a.UnSeulLettrageEtPartiel = l.LE_LET_PARTIEL;
      }
    }
  }
  if (a.UnSeulLettrageEtPartiel) a.CodeLetPartielEnCours = reference;
  return a;
}

TMenuLettrage MenuLettrage(const TAnalyseLettrage& Analyse, size_t NbSelection, Currency SoldeSelection, Currency Seuil,
                           bool PartielAutorise, const TLigneGLN* Courante) {
  TMenuLettrage m;
  if (NbSelection > 1) {
    if (!Analyse.LstLetGroupe.empty()) {
      // Each code must balance by itself: two codes at +10 and -10 total zero, yet count as
      // unbalanced.
      const bool desequilibre =
          Analyse.NbSelNonLet > 0 || SoldeSelection != Currency() ||
          std::any_of(Analyse.LstLetSolde.begin(), Analyse.LstLetSolde.end(), [](Currency s) { return s != Currency(); });
      if (!desequilibre) m.DelettrerSelec = true;
      else if (PartielAutorise && Analyse.UnSeulLettrageEtPartiel) {
        // With the single partial group, lettered lines alone can leave it, while unlettered lines
        // in the selection can join it.
        if (Analyse.NbSelNonLet == 0) {
          m.DelettrerPartielSelec = true;
          m.TitreDelettrerPartiel = "Délettrer partiellement les lignes sélectionnées";
        } else {
          m.LettrerPartielSelec = true;
        }
      }
    } else if (!(Seuil < Absolu(SoldeSelection)) || SoldeSelection == Currency()) {
      m.LettrerSelec = true;
    } else if (PartielAutorise) {
      m.LettrerPartielSelec = true;
    }
    return m;
  }
  if (Courante != nullptr && !Trim(Courante->LE_LET).empty()) {
    m.DelettrerGroupe = true;
    m.TitreDelettrerGroupe = "Délettrer le groupe " + Trim(Courante->LE_LET);
    if (PartielAutorise && Courante->LE_LET_PARTIEL) {
      m.DelettrerPartielSelec = true;
      m.TitreDelettrerPartiel = "Délettrer partiellement la ligne sélectionnée";
    }
  }
  return m;
}

TDictionnaireLeCodeDateLet LignesJusquaLigne(const std::vector<TLigneGLN>& Lignes, size_t Ligne) {
  TDictionnaireLeCodeDateLet d;
  // A Ligne past the end takes the whole grid instead of reading out of bounds.
  for (size_t i = 0; i <= Ligne && i < Lignes.size(); ++i) {
    const TLigneGLN& l = Lignes[i];
    if (!Trim(l.LE_LET).empty() || EstSimulation(l)) continue;
    d[l.LE_CODE] = l.LE_DATE.value_or(0);
  }
  return d;
}

std::vector<int32_t> CodesDepuisLigne(const std::vector<TLigneGLN>& Lignes, int Ligne) {
  std::vector<int32_t> codes;
  // Clamped before the cast: -1 would become a huge size_t and give an empty list, whereas here it
  // gives all the lines.
  for (size_t i = static_cast<size_t>(std::max(Ligne, 0)); i < Lignes.size(); ++i) codes.push_back(Lignes[i].LE_CODE);
  return codes;
}

int LigneDeRetour(const std::vector<TLigneGLN>& Lignes, const std::vector<int32_t>& Codes) {
  if (Lignes.empty()) return -1;
  // The order of Codes decides, not that of the grid: for codes 7, 9, 4 with 7 gone and a grid
  // holding 4 then 9, the row of 9 is returned.
  for (int32_t code : Codes)
    for (size_t i = 0; i < Lignes.size(); ++i)
      if (Lignes[i].LE_CODE == code) return static_cast<int>(i);
  return 0;
}

bool ContrepartieEquilibree(Currency SoldeSelection, Currency DebitContrepartie, Currency CreditContrepartie) {
  // A balance of 120 needs a credit of 120, and one of -80 a debit of 80. Zero falls on the debit
  // side.
  return Absolu(SoldeSelection) == (Currency() < SoldeSelection ? CreditContrepartie : DebitContrepartie);
}

Currency SommeRechercheLignes(const std::vector<TLigneGLN>& Lignes, const std::vector<int>& Selection, int Courante,
                              bool MonnaieOrg) {
  const auto valide = [&Lignes](int r) { return r >= 0 && r < static_cast<int>(Lignes.size()); };
  std::vector<int> rangs = Selection.size() > 1 ? Selection : std::vector<int>{Courante};
  Currency debit, credit;
  for (int r : rangs)
    if (valide(r)) {
      const TLigneGLN& l = Lignes[static_cast<size_t>(r)];
      debit += MonnaieOrg ? l.LE_DEB_ORG : l.LE_DEB_PIV;
      credit += MonnaieOrg ? l.LE_CRE_ORG : l.LE_CRE_PIV;
    }
  return Absolu(KELFormater::ArrondiMonnetaire(debit - credit));
}

void LettrerLignesCompte(char Action, const std::string& Compte, const TDictionnaireLeCodeDateLet& Lignes,
                         const std::string& CodePartiel) {
  // Tested before the engine is built, so an unknown action never creates a TLettrage, and the
  // default case below receives only 'D' and 'E'.
  if (Action != 'S' && Action != 'P' && Action != 'D' && Action != 'E') return;
  TLettrage lettrage(Compte, Currency(), -1, 0);
  switch (Action) {
    case 'S': lettrage.LettrerLignes(Lignes, Currency()); break;
    case 'P': lettrage.LettrerLignesPartiel(Lignes, CodePartiel); break;
    default: lettrage.DelettrerLignes(Lignes); break;
  }
}

}  // namespace kel
