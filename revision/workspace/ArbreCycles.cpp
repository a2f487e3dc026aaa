// The cycles and assistants tree of the revision window (see the header).
#include "revision/workspace/ArbreCycles.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ORIUtilise.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "revision/workspace/SQLEspace.h"
#include "revision/workspace/ValidationCycle.h"
#include "revision/workspace/VisasBalance.h"

namespace kel {

namespace arbre {

// Builds the tree of the revision window: a root for all cycles, then a node per cycle in code
// order, each with its assistants as children. ConstruireArbreCycles leads: it reads the written
// references once and, when idle cycles are hidden, the set of cycles with amounts, then has each
// node's label, image and assistants worked out. The counters are shared and loaded by whichever
// function needs them first. Colonne, used by most of the reads, returns a query's first column
// with null as an empty string.
std::vector<std::string> Colonne(const std::string& Requete) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(espace::AliasDossier, Requete);
  std::vector<std::string> r;
  for (q->First(); !q->Eof(); q->Next()) {
    TField& f = *q->Fields().Fields(0);
    r.push_back(f.IsNull() ? std::string() : f.AsString());
  }
  return r;
}

// The assistant's trace in the dossier: its entries written, for the bank reconciliation a statement line of the
// exercise, for the fees return a return validated during the exercise.
bool ORIUtilise(const TEnregORI& ORI, const std::vector<std::string>& Refs) {
  // An empty reference or a lone "*" names no entry to look for; only then are the two special
  // assistants below considered.
  const std::string& ref = ORI.RefEcr;
  if (!ref.empty() && ref != "*") {
    // Without a final star the reference must match exactly. This search and the next need Refs
    // sorted.
    if (ref.back() != '*') return std::binary_search(Refs.begin(), Refs.end(), ref);
    const std::string debut = ref.substr(0, ref.size() - 1);
    // The first reference not below the prefix is the only one to test: if any starts with it,
    // this one does. With OD1, TV12 and VT, "TV*" lands on TV12 and matches, while "TX*" lands on
    // VT and does not.
    auto it = std::lower_bound(Refs.begin(), Refs.end(), debut);
    return it != Refs.end() && it->compare(0, debut.size(), debut) == 0;
  }
  if (ORI.Code == coRappBanque) {
    const KELValSQL& jet = KELValSQLJet::Instance();
    return !Colonne("SELECT RBQ_DATE FROM RELEVE_BQ WHERE (RBQ_DATE >= " + jet.LaDate(DebutExercice()) +
                    ") AND (RBQ_DATE <= " + jet.LaDate(FinExercice()) + ")")
                .empty();
  }
  if (ORI.Code == coDAS2) {
    // A fees return of the dossier validated during the exercise, its last day included whatever the hour.
    const KELValSQL& jet = KELValSQLJet::Instance();
    // EDIDAS2 is read under another alias than the dossier's, so Colonne does not serve here and
    // the dossier is filtered by its code.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMPTA", "SELECT DOS_CODE FROM EDIDAS2 WHERE (DOS_CODE = " + jet.Texte(CodeDossierEnCours()) +
                           ") AND (EDIDAS2_VAL >= " + jet.LaDate(DebutExercice()) + ") AND (EDIDAS2_VAL < " +
                           jet.LaDate(FinExercice() + 1) + ")");
    return !q->Eof();
  }
  return false;
}

}  // namespace arbre

// Sorts entries by year and month only, the day being ignored. With an exercise ending on 30 June
// 2024, June 2024 is kept in the normal case and July 2024 when the revision is after the end of
// the exercise.
std::vector<std::string> RecupererORIEcrit() {
  int a = 0, m = 0, j = 0;
  DecodeDate(FinExercice(), a, m, j);
  const std::string where = RevisionApresFinExercice()
                                ? Format("WHERE ((ECR_ANNEE > %d) OR (ECR_ANNEE = %d AND ECR_MOIS > %d))", a, a, m)
                                : Format("WHERE ((ECR_ANNEE < %d) OR (ECR_ANNEE = %d AND ECR_MOIS <= %d))", a, a, m);
  std::vector<std::string> refs = arbre::Colonne("SELECT DISTINCT ECR_REF FROM ECRITURE " + where);
  // Sorted here by std::string order, the one ORIUtilise searches with; the order given by a
  // database could differ.
  std::sort(refs.begin(), refs.end());
  return refs;
}

// Debit and credit are tested separately, so a cycle whose amounts cancel out still counts as
// moved. The "*" of the root is always in the set.
std::set<std::string> ChargerCyclesMouvementes() {
  std::set<std::string> r{"*"};
  for (const std::string& c : arbre::Colonne("SELECT DISTINCT CYC_CODE FROM BALANCE WHERE (BAL_DEB_N <> 0) OR "
                                             "(BAL_CRE_N <> 0) OR (BAL_DEB_NP1 <> 0) OR (BAL_CRE_NP1 <> 0)"))
    r.insert(c);
  return r;
}

std::string LibelleCycle(TCompteursCycles& Compteurs, const std::string& Cycle, const std::string& Suffixe) {
  if (!Compteurs.Charge()) Compteurs.Charger();
  const TCompteursCycle& c = Compteurs.Positionner(Cycle);
  const size_t s = IndiceSuffixe(Suffixe);
  int32_t p = 0;
  // Nothing to revise for the chosen exercise, or no account counted at all, is taken as complete.
  if (c.NbNonSup[s] == 0 || (c.NbRev[0] == 0 && c.NbRev[1] == 0 && c.NbNonRev[0] == 0 && c.NbNonRev[1] == 0)) {
    p = 100;
  } else if (c.NbRev[s] + c.NbNonRev[s] != 0) {
    // Integer division rounds down: 1 of 3 gives 33, and 199 of 200 gives 99, so 100 means that
    // all are revised. The test above avoids a division by zero.
    p = c.NbRev[s] * 100 / (c.NbRev[s] + c.NbNonRev[s]);
  }
  std::string libelle = Cycle == "*" ? std::string("Tous") : c.Code + " - " + c.Libelle;
  // The percentage is shown only for work under way. 1 of 250 gives 0 but still shows (0%), while
  // 0 with nothing revised shows none.
  if ((p != 0 && p != 100) || (p == 0 && c.NbRev[s] > 0)) libelle += Format(" (%d%%)", p);
  return libelle;
}

bool CycleAvecNote(const std::string& Cycle, const std::string& Suffixe) {
  if (Cycle == "*") return false;
  const std::string champ = Suffixe.empty() ? "NOTE_CYCLE_N" : "NOTE_CYCLE_NP1";
  const std::vector<std::string> note =
      arbre::Colonne("SELECT " + champ + " FROM NOTES_CYCLE WHERE CYC_CODE = " + espace::Jet(Cycle));
  // The RTF is turned into text first, so a note with only formatting or blanks counts as none, as
  // does a cycle without a row.
  return !note.empty() && !Trim(RTFEnTexte(note[0])).empty();
}

int32_t ImageCycle(TCompteursCycles& Compteurs, const std::string& Cycle, const std::string& Suffixe) {
  if (!Compteurs.Charge()) Compteurs.Charger();
  // CycleAvecNote queries NOTES_CYCLE for each cycle other than "*", so the cost of the images
  // grows with the number of cycles.
  return ImageNoeudCycle(MarquesCycle(Cycle, Suffixe), Compteurs.Positionner(Cycle), Suffixe, CycleAvecNote(Cycle, Suffixe));
}

// Returns false when the assistant is not to be shown. Noeud may have been partly filled by then,
// so it is to be used only on true.
bool NoeudORI(const TEnregORI& ORI, const TOptionsArbreCycles& Options, const std::vector<std::string>& RefsEcrites,
              TNoeudCycle& Noeud) {
  if (!AutoriserFonction(ORI.FctCode)) return false;
  if (Options.MasquerORI && ORIInutilise(ORI.Code)) return false;
  Noeud = TNoeudCycle();
  Noeud.Libelle = ORI.Lib;
  if (ORI.FctCode == "XXXX") {
    Noeud.Libelle = "TEST - " + ORI.Lib;
  } else if (ORI.FctCode == "RGIS" && ImpositionDossier() != 'S') {
    // When the dossier's taxation is not 'S', a single RGIS assistant remains, under another
    // label; the others are left out.
    if (ORI.Lib != "Gestion IS") return false;
    Noeud.Libelle = "Résultat fiscal";
  } else if (ORI.FctCode == "RDPI" && PlanReferenceDossier() != "AGR") {
    return false;
  } else if (ORI.Lib == "Avances et acomptes") {
    // Left out by its label, whatever its function code, unless a branch above was taken first.
    return false;
  }
  Noeud.Etat = ORI.Code;
  Noeud.Image = arbre::ORIUtilise(ORI, RefsEcrites) ? ImageORIUtilise : ImageORINonUtilise;
  return true;
}

std::vector<TNoeudCycle> ConstruireArbreCycles(TCompteursCycles& Compteurs, const TOptionsArbreCycles& Options) {
  if (!Compteurs.Charge()) Compteurs.Charger();
  const std::vector<std::string> refs = RecupererORIEcrit();
  // A set given by the caller saves the query on BALANCE. When idle cycles are not hidden the set
  // stays empty and is not consulted.
  const std::set<std::string> mouvementes =
      !Options.MasquerCyclesNonMouv ? std::set<std::string>()
      : Options.CyclesMouvementes != nullptr ? *Options.CyclesMouvementes
                                             : ChargerCyclesMouvementes();
  const auto ajouterORI = [&](TNoeudCycle& Parent, const std::function<bool(const TEnregORI&)>& Retenir) {
    for (const TEnregORI& ori : TableORI()) {
      TNoeudCycle n;
      // Retenir comes first, so rights and usage are worked out only for the assistants of this
      // node.
      if (Retenir(ori) && NoeudORI(ori, Options, refs, n)) Parent.Enfants.push_back(std::move(n));
    }
  };
  std::vector<TNoeudCycle> arbre;
  TNoeudCycle tous;
  tous.Cycle = "*";
  tous.Libelle = LibelleCycle(Compteurs, "*", Options.Suffixe);
  tous.Image = ImageCycle(Compteurs, "*", Options.Suffixe);
  ajouterORI(tous, [](const TEnregORI& O) { return O.Cycles.empty() || O.Cycles.find('*') != std::string::npos; });
  arbre.push_back(std::move(tous));
  std::vector<std::string> codes;
  // The root is already in the tree and an empty code is dropped, which also keeps code[0] valid
  // below.
  for (const TCompteursCycle& c : Compteurs.Lignes())
    if (c.Code != "*" && !c.Code.empty()) codes.push_back(c.Code);
  std::sort(codes.begin(), codes.end());
  for (const std::string& code : codes) {
    if (Options.MasquerCyclesNonMouv && mouvementes.count(code) == 0) continue;
    TNoeudCycle n;
    n.Cycle = code;
    n.Libelle = LibelleCycle(Compteurs, code, Options.Suffixe);
    n.Image = ImageCycle(Compteurs, code, Options.Suffixe);
    // Only the first letter of the code counts: an assistant with cycles "FG" appears under F and
    // under G, and also under a cycle coded F1.
    ajouterORI(n, [&](const TEnregORI& O) { return O.Cycles.find(code[0]) != std::string::npos; });
    arbre.push_back(std::move(n));
  }
  return arbre;
}

}  // namespace kel
