// The store documents of the revision cycles (see the header).
#include "revision/workspace/DocumentsGed.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "revision/workspace/DocumentsCycle.h"
#include "revision/workspace/SQLEspace.h"

namespace kel {

namespace {

// The accounting product of the component's production settings.
constexpr int32_t ProduitCompta = 1;

// Gathers the store documents that concern the revision cycles and links them to those cycles.
// PlansGedAutorises gives the plan nodes open to the dossier, LirePlans keeps the matching plan
// rows, and ChargerDocumentsGed turns each document into one line per cycle of its node.
// DocumentGedRetenu and TrierDocumentsGed then work on those lines in memory, without the store.
// The two Basculer functions look for an existing row with LienDocumentGedCycle and leave the
// writing to the functions of DocumentsCycle.
int32_t Entier(const std::string& Texte, int32_t Defaut) {
  int32_t v = Defaut;
  return TryStrToInt(Trim(Texte), v) ? v : Defaut;
}

// Merges the rows by ARBOGED_ID, in order of first appearance. Rows (12, "A") and (12, "B") give
// one plan 12 whose Cycles is "AB". A node missing from Autorises is dropped, so an empty list
// yields no plan at all.
std::vector<TPlanCycleGed> LirePlans(const std::string& Requete, const std::vector<int32_t>& Autorises, bool AvecCycles) {
  std::vector<TPlanCycleGed> r;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", Requete); !q->Eof(); q->Next()) {
    if (q->FieldByName("ARBOGED_ID").IsNull()) continue;
    const int32_t id = q->FieldByName("ARBOGED_ID").AsInteger();
    if (std::find(Autorises.begin(), Autorises.end(), id) == Autorises.end()) continue;
    auto p = std::find_if(r.begin(), r.end(), [id](const TPlanCycleGed& P) { return P.Id == id; });
    if (p == r.end()) {
      r.push_back({id, q->FieldByName("ARBOGED_CH").IsNull() ? std::string() : q->FieldByName("ARBOGED_CH").AsString(), ""});
      p = r.end() - 1;
    }
    // The query of ListerPlansCycle does not select CYC_CODE, so the field must not be read
    // without AvecCycles.
    if (!AvecCycles) continue;
    const std::string c = Trim(q->FieldByName("CYC_CODE").IsNull() ? std::string() : q->FieldByName("CYC_CODE").AsString());
    // Codes are joined without a separator and later read back one character at a time, which
    // supposes one-character codes; the search avoids adding one twice.
    if (!c.empty() && p->Cycles.find(c) == std::string::npos) p->Cycles += c;
  }
  return r;
}

}  // namespace

// Ranks: 0 for no exercise, 1 for one starting after the current one, 2 + i for N-i (N gives 2,
// N-1 gives 3), -1 for none of these.
int32_t RangExerciceDocument(const std::string& ExoCode, TDateTime Debut, TDateTime Fin) {
  if (Trim(ExoCode).empty()) return 0;
  if (Debut > FinExercice()) return 1;
  for (int32_t i = 0; i <= 9; ++i) {
    const TDateTime d = DebutExerciceNMoins(i), f = FinExerciceNMoins(i);
    // A zero date marks an exercise the dossier does not have; the older ones are still tried.
    if (d == 0 || f == 0) continue;
    // The document's exercise must lie wholly inside the dossier's: one that straddles two of them
    // ends as -1.
    if (Debut >= d && Fin <= f) return 2 + i;
  }
  return -1;
}

std::string CouleurRangExercice(int32_t Rang) {
  switch (Rang) {
    case 0: return "VERT_VR";
    case 1: return "JAUNE_VR";
    case 2: return std::string();
    case -1: return "ROUGE_VR";
    // Ranks 3 to 11 are N-1 to N-9, the last that RangExerciceDocument can give (2 + 9).
    default: return Rang >= 3 && Rang <= 11 ? "Grise_VR" : "ROUGE_VR";
  }
}

std::vector<int32_t> PlansGedAutorises() {
  std::vector<int32_t> r;
  std::unique_ptr<TRecupKELGed> lien = CreerDialogueQuibClient<TRecupKELGed>(true);
  // Each step needs the one before it, and the first failure returns an empty list, with which the
  // plan queries keep nothing.
  if (!lien || !lien->Connecter() || !lien->DefinirCodeDossier(IdentifiantDossierGED())) return r;
  for (int32_t n : lien->RecupererPlanDeClassementDossier())
    if (std::find(r.begin(), r.end(), n) == r.end()) r.push_back(n);
  return r;
}

std::vector<TPlanCycleGed> ChargerPlansCycles(const std::vector<int32_t>& Autorises) {
  return LirePlans("SELECT ARBOGED_ID, ARBOGED_CH, CYC_CODE FROM PLAN_CLASSEMENT_CYCLE ORDER BY ARBOGED_CH, CYC_CODE", Autorises,
                   true);
}

std::vector<TPlanCycleGed> ListerPlansCycle(const std::string& Cycle, const std::vector<int32_t>& Autorises) {
  // "*" and an empty cycle both mean every cycle. A node attached to several cycles has several
  // rows, hence the DISTINCT.
  const std::string ou = Cycle == "*" || Cycle.empty() ? std::string() : "WHERE CYC_CODE = " + espace::Jet(Cycle) + " ";
  return LirePlans("SELECT DISTINCT ARBOGED_ID, ARBOGED_CH FROM PLAN_CLASSEMENT_CYCLE " + ou + "ORDER BY ARBOGED_CH", Autorises,
                   false);
}

bool ChargerDocumentsGed(std::vector<TDocumentGed>& Documents, const std::function<void(int32_t, int32_t)>& Progression) {
  const std::vector<TPlanCycleGed> plans = ChargerPlansCycles(PlansGedAutorises());
  std::unique_ptr<TIConnexion> connexion = CreerDialogueQuibClient<TIConnexion>(true);
  if (!connexion || !connexion->MySqlAccessible() || !connexion->Connecter()) return false;
  std::shared_ptr<KELQuibClientCOM::Dossier> dossier = connexion->RecupererDossierProduction(CodeDossierEnCours(), ProduitCompta);
  if (!dossier) return false;
  TLiaisonDossier liaison(dossier);
  std::unique_ptr<TRecupKELGed> ged = CreerDialogueQuibClient<TRecupKELGed>(true);
  if (!ged || !ged->Connecter() || !ged->DefinirCodeDossier(IdentifiantDossierGED())) return false;
  ged->ViderListeArbo();
  for (const TPlanCycleGed& p : plans) ged->AjouterArbo(std::to_string(p.Id));
  const int32_t n = ged->RecupererNbListInfoDoc();
  // Cleared only once every connection has succeeded, so a false return leaves the caller's
  // previous list intact.
  Documents.clear();
  // Remembers the rank of each exercise code, so that the component is asked once per code and not
  // once per document.
  std::map<std::string, int32_t> rangs;
  int32_t dernierNoeud = -1;
  bool premier = true;
  for (int32_t i = 0; i < n; ++i) {
    const TKELDocument d = ged->RecupererInfoDocDansListe(i);
    // Reported before any document is skipped, so the count runs to n even when few lines are
    // kept.
    if (Progression) Progression(i + 1, n);
    const std::string exo = Trim(d.ExoCode);
    int32_t rang = 0;
    if (!exo.empty()) {
      auto r = rangs.find(exo);
      if (r == rangs.end()) {
        const TKELExercice e = liaison.RecupererExerciceParCode(exo);
        r = rangs.emplace(exo, RangExerciceDocument(exo, DateGEDEnDate(e.DateDebut), DateGEDEnDate(e.DateFin))).first;
      }
      rang = r->second;
    }
    // An unreadable node id becomes -1; a document whose node is not among the plans is left out.
    const int32_t noeud = Entier(d.ArbogedId, -1);
    const auto p = std::find_if(plans.begin(), plans.end(), [noeud](const TPlanCycleGed& P) { return P.Id == noeud; });
    if (p == plans.end()) continue;
    // A document on a node with cycles "AB" gives two lines, with consecutive GedCode and the same
    // DaaId. A node without a cycle gives none.
    for (char c : p->Cycles) {
      TDocumentGed l;
      l.GedCode = static_cast<int32_t>(Documents.size()) + 1;
      l.DaaId = Entier(d.DaaId, -1);
      l.ArbogedId = noeud;
      l.ArbogedCh = p->Chemin;
      l.DocNom = d.DocNom;
      l.ColCode = d.ColCode;
      l.ExoCode = rang == 0 ? std::string(" ") : exo;
      l.DateCreation = DateGEDEnDate(d.DateCreation);
      l.Cycle = std::string(1, c);
      l.Exercice = rang;
      // True on the first line and whenever the node differs from that of the line before, so the
      // second cycle of one document is no break. It reflects the loading order and is not
      // recomputed by TrierDocumentsGed.
      l.RuptureCH = premier || noeud != dernierNoeud;
      premier = false;
      dernierNoeud = noeud;
      Documents.push_back(std::move(l));
    }
  }
  return true;
}

bool DocumentGedRetenu(const TDocumentGed& D, const std::string& Cycle, int32_t FiltreExercice, int32_t ArbogedId) {
  if (!Cycle.empty() && Cycle != "*" && D.Cycle != Cycle) return false;
  // Filter 0 keeps ranks 0, 1 and 2, filter 1 keeps 0 and 2, and any other value keeps all ranks.
  // Documents without an exercise therefore pass every filter.
  if (FiltreExercice == 0 && D.Exercice != 2 && D.Exercice != 1 && D.Exercice != 0) return false;
  if (FiltreExercice == 1 && D.Exercice != 2 && D.Exercice != 0) return false;
  // -2 stands for all nodes; any other value must match exactly.
  return ArbogedId == -2 || D.ArbogedId == ArbogedId;
}

void TrierDocumentsGed(std::vector<const TDocumentGed*>& Lignes, TTriGed Tri, bool Descendant) {
  using TCle =
      std::tuple<TDateTime, std::string, std::string, int32_t, std::string, std::string, std::string, TDateTime, int32_t>;
  // One tuple type serves all sorts, so a single comparison is enough. GedCode closes every key:
  // being unique within a load, it settles ties that std::sort would otherwise leave in no defined
  // order.
  const auto cle = [Tri](const TDocumentGed& D) -> TCle {
    // The keys of each sort, the places it does not use left equal; the date sort's date comes first.
    const std::string v;
    const TDateTime z = 0;
    switch (Tri) {
      case tgCycle: return {z, D.Cycle, D.ArbogedCh, D.Exercice, D.ExoCode, D.DocNom, D.ColCode, D.DateCreation, D.GedCode};
      case tgAuteur: return {z, D.ColCode, v, D.Exercice, v, v, v, z, D.GedCode};
      case tgExercice: return {z, v, v, D.Exercice, D.ExoCode, v, v, z, D.GedCode};
      case tgDate: return {D.DateCreation, v, v, D.Exercice, v, v, v, z, D.GedCode};
      case tgNom: return {z, D.DocNom, v, D.Exercice, v, v, v, z, D.GedCode};
      case tgPlan: return {z, D.ArbogedCh, D.Cycle, D.Exercice, v, v, v, z, D.GedCode};
    }
    return {z, v, v, 0, v, v, v, z, D.GedCode};
  };
  std::sort(Lignes.begin(), Lignes.end(), [&](const TDocumentGed* A, const TDocumentGed* B) {
    // Descending swaps the operands instead of negating the result, which keeps the strict
    // ordering std::sort requires. It reverses every key, the exercise and GedCode included.
    return Descendant ? cle(*B) < cle(*A) : cle(*A) < cle(*B);
  });
}

int32_t LienDocumentGedCycle(int32_t DaaId, const std::string& Cycle, bool* InclusDA) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      espace::AliasDossier, Format("SELECT DOC_CODE, DOC_INCLUS_DA FROM DOCUMENT_CYCLE WHERE (DAA_ID = %d) AND (CYC_CODE = ", DaaId) +
                                espace::Jet(Cycle) + ")");
  // Without a link *InclusDA is not touched, so the caller must give it a value beforehand.
  if (q->Eof()) return 0;
  if (InclusDA != nullptr) *InclusDA = !q->FieldByName("DOC_INCLUS_DA").IsNull() && q->FieldByName("DOC_INCLUS_DA").AsBoolean();
  return q->FieldByName("DOC_CODE").AsInteger();
}

int32_t BasculerDocumentGedDA(const TDocumentGed& D, const std::string& Cycle) {
  // An existing link is kept and only its flag turns over; a missing one is created already
  // included.
  if (const int32_t code = LienDocumentGedCycle(D.DaaId, Cycle); code != 0) {
    BasculerInclusionDocumentCycle(code);
    return code;
  }
  return EnregistrerDocumentCycle(Cycle, D.DocNom, D.ArbogedCh, true, 0, D.DaaId);
}

int32_t BasculerLienDocumentGed(const TDocumentGed& D, const std::string& Cycle, bool& Ajoute) {
  // Here an existing link is deleted whatever its inclusion flag, and the code returned is that of
  // the row just removed. A new link starts outside the annual file.
  if (const int32_t code = LienDocumentGedCycle(D.DaaId, Cycle); code != 0) {
    SupprimerLienDocumentCycle(code, Cycle);
    Ajoute = false;
    return code;
  }
  Ajoute = true;
  return EnregistrerDocumentCycle(Cycle, D.DocNom, D.ArbogedCh, false, 0, D.DaaId);
}

int32_t EcritureDocumentGED(int32_t DaaId) {
  // Entries hold the reference as text: document 57 is looked for as "GED;57", on the entry itself
  // and on its lines.
  const std::string lien = espace::Jet(Format("GED;%d", DaaId));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      espace::AliasDossier, "SELECT ECRITURE.ECR_CODE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                            "LIGNE_ECRITURE.ECR_CODE WHERE (ECR_GED = " + lien + ") OR (LE_GED = " + lien + ") ORDER BY ECRITURE.ECR_CODE");
  // An entry can come back once per matching line; the lowest ECR_CODE is taken, and 0 means no
  // entry refers to the document.
  return q->Eof() || q->FieldByName("ECR_CODE").IsNull() ? 0 : q->FieldByName("ECR_CODE").AsInteger();
}

}  // namespace kel
