// The balance order and the earlier-year class totals (see the header).
#include "revision/workspace/TriBalance.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELListes.h"
#include "revision/workspace/SQLEspace.h"

namespace kel {

using espace::AliasDossier;
using espace::Jet;

namespace {

// The flag columns a server sorts the other way round.
bool ColonneDrapeau(const std::string& Champ) {
  static const char* const drapeaux[] = {"NOTE_SUSPENS", "NOTE_SUSPENS_NP1", "NOTE_CPT", "NOTE_CPT_NP1", "NOTE_TIERS",
                                         "SUPERVISE",    "SUPERVISE_NP1",    "REVISE",   "REVISE_NP1",   "NOTE_CPT_NM1"};
  return std::any_of(std::begin(drapeaux), std::end(drapeaux), [&](const char* d) { return Champ == d; });
}

}  // namespace

std::string ClauseOrdreTri(const TTriBalance& Tri, bool Serveur) {
  const bool desc = Tri.Ordre == totDecroissant;
  if (Tri.Champ == "CPT_CODE") {
    // ORDRE_TIERS behaves like a flag: its direction is turned round on a server, while
    // ORDRE_COMPTE follows the requested direction on both.
    if (!desc) return Serveur ? "ORDER BY ORDRE_TIERS DESC, ORDRE_COMPTE " : "ORDER BY ORDRE_TIERS, ORDRE_COMPTE ";
    return Serveur ? "ORDER BY ORDRE_TIERS, ORDRE_COMPTE DESC" : "ORDER BY ORDRE_TIERS DESC, ORDRE_COMPTE DESC";
  }
  std::vector<std::string> parties;
  size_t debut = 0;
  // Two cuts at most, the rest being the last field: "A;B;C" gives A and B here and C below, while
  // a key without ";" is taken whole below.
  while (parties.size() < 2) {
    const size_t p = Tri.Champ.find(';', debut);
    if (p == std::string::npos) break;
    parties.push_back(Tri.Champ.substr(debut, p - debut));
    debut = p + 1;
  }
  parties.push_back(Tri.Champ.substr(debut));
  std::string cle;
  for (const std::string& partie : parties) {
    const bool inverse = Serveur && ColonneDrapeau(partie);
    // A flag on a server swaps the direction, and two swaps cancel out: ascending REVISE becomes
    // "REVISE DESC" there, descending becomes plain "REVISE".
    const char* suffixe = desc != inverse ? " DESC" : "";
    cle += (cle.empty() ? "" : ", ") + partie + suffixe;
  }
  // ORDRE_CLASSE stays first and ascending in both directions, so a click reorders the accounts
  // inside their class and never the classes; equal keys fall back on the fixed account order.
  return Format(Serveur ? "ORDER BY ORDRE_CLASSE, %s, ORDRE_TIERS DESC, ORDRE_COMPTE"
                        : "ORDER BY ORDRE_CLASSE, %s, ORDRE_TIERS, ORDRE_COMPTE",
                cle);
}

void CliquerTitreTri(TTriBalance& Tri, const std::string& Champ) {
  if (Champ != Tri.Champ) {
    Tri.Champ = Champ;
    Tri.Ordre = totCroissant;
  } else {
    Tri.Ordre = Tri.Ordre == totCroissant ? totDecroissant : totCroissant;
  }
}

std::string TitreSansMarqueur(const std::string& Titre) {
  if (!Titre.empty() && (Titre.back() == '>' || Titre.back() == '<')) return Titre.substr(0, Titre.size() - 1);
  return Titre;
}

std::string TitreTri(const std::string& Titre, bool Trie, TOrdreTriBalance Ordre) {
  // The old marker goes first so that markers do not pile up: "Solde>" redrawn descending gives
  // "Solde<".
  const std::string t = TitreSansMarqueur(Titre);
  if (!Trie) return t;
  return t + (Ordre == totDecroissant ? "<" : ">");
}

void ChargerTotauxAnterieurs(TLstTotal& Totaux, const TContexteTotauxAnterieurs& C) {
  // Emptied before the early returns, so that a context without totals does not keep the previous
  // ones.
  Totaux.Effacer();
  if (!C.Totalisation || C.TousCyclesAutreOnglet) return;
  const TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  // Each year takes three slots of montants, which has 12: a fifth year would write past its end.
  const int32_t nb = std::min(compta.NbAnneesAnterieures(), 4);
  if (nb <= 0) return;
  std::vector<TMoisAnneeJour> mois;
  std::string conditions;
  for (int32_t i = 1; i <= nb; ++i) {
    mois.push_back(C.MoisRevision ? compta.LNMoinsRev(i) : compta.LNMoins(i));
    conditions += (i > 1 ? " OR " : "") + Format("((ARC_MOIS = %d) AND (ARC_ANNEE = %d))", mois.back().Mois, mois.back().Annee);
  }
  // The outer parentheses hold the OR list together, since AND binds tighter and would otherwise
  // apply to one month of the list only.
  std::string filtre = " AND (" + conditions + ")";
  if (C.Cycle != "*") filtre += " AND (CYC_CODE = " + Jet(C.Cycle) + ")";
  // One row comes back per account and archive month. The loop below needs the sort on CPT_CODE,
  // because it closes an account as soon as the code changes.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasDossier,
      "SELECT SUM(ARC_DEB_CUM) AS SUM_DEB, SUM(ARC_CRE_CUM) AS SUM_CRE, ARC_ANNEE, ARC_MOIS, ARCHIVAGE.CPT_CODE "
      "FROM (COMPTE INNER JOIN ARCHIVAGE ON COMPTE.CPT_CODE = ARCHIVAGE.CPT_CODE) "
      "INNER JOIN BALANCE ON COMPTE.CPT_CODE = BALANCE.CPT_CODE WHERE COMPTE.CPT_COL = FALSE" +
          filtre + " GROUP BY ARC_ANNEE, ARC_MOIS, ARCHIVAGE.CPT_CODE ORDER BY ARCHIVAGE.CPT_CODE");
  const char dossier = MonnaieDossier();
  const auto convertir = [&](int32_t i, Currency Montant) {
    return MonnaieExercice(i) == dossier ? Montant : ConvertirFrancEuro(dossier, Montant, DebutExercice());
  };
  std::string compte;
  std::array<Currency, 12> montants{};
  // Hands over the account being gathered and zeroes the slots for the next; on the first call the
  // code is still empty and nothing is handed over.
  const auto ajouter = [&] {
    if (!compte.empty()) Totaux.Ajouter(compte, montants);
    montants = {};
  };
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("CPT_CODE").AsString();
    if (code != compte) {
      ajouter();
      compte = code;
    }
    const int32_t annee = q->FieldByName("ARC_ANNEE").AsInteger(), m = q->FieldByName("ARC_MOIS").AsInteger();
    for (int32_t i = 1; i <= nb; ++i) {
      if (mois[i - 1].Mois != m || mois[i - 1].Annee != annee) continue;
      const Currency debit = convertir(i, Currency::DepuisDouble(q->FieldByName("SUM_DEB").AsFloat()));
      const Currency credit = convertir(i, Currency::DepuisDouble(q->FieldByName("SUM_CRE").AsFloat()));
      // Year i starts at slot 3(i-1): the second year back fills 3, 4 and 5 with debit, credit and
      // debit minus credit. A year without a row stays at zero.
      montants[(i - 1) * 3] = debit;
      montants[(i - 1) * 3 + 1] = credit;
      montants[(i - 1) * 3 + 2] = debit - credit;
      break;
    }
  }
  // The last account has no following code to close it and would be lost without this call.
  ajouter();
}

}  // namespace kel
