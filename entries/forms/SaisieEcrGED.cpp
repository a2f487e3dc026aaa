// The standard entry form's journal predicates and document-store links: what the document button is given before its menu, the link it
// reports put on the entry being keyed, and the link of a stored row; the lettering of the current account and the
// entry read again after the ledger (see SaisieEcrStandard.h).
#include "entries/forms/SaisieEcrStandard.h"

#include <memory>

#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "data/KELBdd.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/KELDateHeure.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_ServicesGED.h"

namespace kel {

namespace {
// Function code handed to the filing plan calls, and to the menu when a journal carries no node of
// its own.
const char* const FonctionSaisie = "CSAI";
}

// Only the first letter of JNL_TYPE counts here, while EstJournalPiece wants exactly "P". The
// result '\0' covers both a journal not found and any other type, and the callers then leave
// documents alone.
char TSaisieEcrStandard::TypeJournalGED() const {
  if (!JournalTrouve()) return '\0';
  const std::string t = TableJournal().FieldByName("JNL_TYPE").AsString();
  if (t.rfind('B', 0) == 0) return 'B';
  if (t.rfind('P', 0) == 0) return 'P';
  return '\0';
}

// Compte is filled before the checks, so it holds the current account even when the answer is
// false. A blank or non-letterable account gets a message, but an account absent from the table
// throws.
bool TSaisieEcrStandard::CompteALettrer(std::string& Compte) const {
  Compte = FCompteCourant;
  if (Trim(Compte).empty()) {
    KelMessageDlg::Afficher("Aucun compte sélectionné !", mtWarning, mbOKSeul);
    return false;
  }
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  if (!comptes.FindKey({Variant(Compte)})) throw EGestion(Format("Lettrage : compte \"%s\" non trouvé !", Compte));
  // Only "N" refuses: any other value, an empty one included, lets the lettering go on.
  if (comptes.FieldByName("CPT_LETTRABLE").AsString() == "N") {
    KelMessageDlg::Afficher("Le compte en cours n'est pas lettrable !", mtWarning, mbOKSeul);
    return false;
  }
  return true;
}

// Brings the stored lettering back into the lines the generator holds in memory, matched by
// LE_CODE. An entry without a positive code has no stored rows to read, so it is left as it is.
void ReporterLettrageGenerateur(IGenererEcriture& G) {
  const int32_t code = G.GetEcriture().ECR_CODE;
  if (G.GetNbLignes() == 0 || code <= 0) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT LE_CODE, LE_LET, LE_LETP1, LE_LET_PARTIEL FROM LIGNE_ECRITURE WHERE ECR_CODE = :Ecr", false);
  q->ParamByName("Ecr").SetAsInteger(code);
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    const int32_t le = q->FieldByName("LE_CODE").AsInteger();
    for (int32_t i = 0; i < G.GetNbLignes(); ++i) {
      // This is a copy of the line: the three fields reach the generator only through
      // ModifierEnregLigneCache below.
      TLigneEcriture l = G.LLignes(i);
      if (l.LE_CODE != le) continue;
      l.LE_LET = q->FieldByName("LE_LET").AsString();
      l.LE_LETP1 = q->FieldByName("LE_LETP1").AsBoolean();
      l.LE_LET_PARTIEL = q->FieldByName("LE_LET_PARTIEL").AsBoolean();
      G.ModifierEnregLigneCache(i, l);
    }
  }
}

// Lettering changes stored rows, so everything the form holds from them is read again: the list,
// the account's balance, the module's tables and the lines being keyed.
void TSaisieEcrStandard::ApresLettrage() {
  ChargerListeDefaut();
  AfficherSoldeCompteCourant();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableLIGNE_ECRITURE(), DataModuleBDDCompta().TableECRITURE()});
  ReporterLettrageGenerateur(*FGenererEcriture);
}

// Where ApresLettrage only carries three fields over, this loads the whole entry again by its
// code. An entry with no line or no positive code is kept untouched.
void TSaisieEcrStandard::RechargerEcritureApresGrandLivre() {
  TGenererEcriture& g = *FGenererEcriture;
  const int32_t code = g.GetEcriture().ECR_CODE;
  if (g.GetNbLignes() == 0 || code <= 0) return;
  // The generator reads the module's tables: what the ledger wrote reaches them first.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableLIGNE_ECRITURE(), DataModuleBDDCompta().TableECRITURE()});
  g.ChargerEcriture(code, false);
}

bool TSaisieEcrStandard::EstJournalPiece() const {
  return JournalTrouve() && TableJournal().FieldByName("JNL_TYPE").AsString() == "P";
}

bool TSaisieEcrStandard::EstBordereauRuptureJour() const {
  return ModeBordereau() && TableJournal().FieldByName("JNL_RUPT_JOUR").AsBoolean();
}

// Each line is compared with the first, so days 5, 5, 6 stop at the third line with false. With no
// line or a single one there is nothing to differ, and the answer is true.
bool TSaisieEcrStandard::LignesMemeJourEtPiece() const {
  const TGenererEcriture& g = *FGenererEcriture;
  if (g.GetNbLignes() <= 1) return true;
  const TLigneEcriture premiere = g.LLignes(0);
  for (int32_t i = 1; i < g.GetNbLignes(); ++i) {
    const TLigneEcriture l = g.LLignes(i);
    if (l.LE_JOUR != premiere.LE_JOUR || l.LE_PIECE != premiere.LE_PIECE) return false;
  }
  return true;
}

// With no current line (-1), a 'B' journal falls back on the grid's row if the entry has lines:
// grid row 2 gives 2. A 'P' journal still gives -1, so callers must check the index before reading
// a line.
int32_t TSaisieEcrStandard::LigneGEDCourante(int32_t LigneGrille) const {
  if (TypeJournalGED() == 'B' && FNumLgnCourant == -1 && FGenererEcriture->GetNbLignes() > 0) return LigneGrille;
  return FNumLgnCourant;
}

// The path is settled first, from the journal, then its nature, then the filing plan in automatic
// mode; the node follows the same order. Id stays -1 when nothing supplies one.
void TSaisieEcrStandard::PlanClassementJournal(std::string& Chemin, int32_t& Id) const {
  TDataModuleBDDCompta& dm = DataModuleBDDCompta();
  const int32_t nature = NatureJournal();
  Id = -1;
  Chemin = dm.ArbogedChJournal(FJournal);
  if (Chemin.empty()) Chemin = dm.ArbogedCHNature(nature);
  const bool automatique = PlanClassementModeAuto(FonctionSaisie);
  if (Chemin.empty() && automatique) {
    bool modeAuto = false;
    LirePlanClassement(FonctionSaisie, Chemin, Id, modeAuto);
  }
  // Without a path no node is looked up, and a node already read with the path from the plan must
  // not be replaced by the journal's.
  if (Chemin.empty() || Id != -1) return;
  Id = dm.ArbogedIdJournal(FJournal);
  if (Id == -1) Id = dm.ArbogedIDNature(nature);
  if (Id == -1 && automatique) Id = ArbogedIdPlanClassement(FonctionSaisie);
}

TMenuGEDSaisie TSaisieEcrStandard::PreparerMenuGED(int32_t LigneGrille, bool GEDAutorisee) const {
  TMenuGEDSaisie m;
  const char type = TypeJournalGED();
  if (type == '\0') return m;
  const int32_t nature = NatureJournal();
  if (nature == 1 || nature == 2) {
    m.FctCode = FonctionSaisie;
    PlanClassementJournal(m.ArbogedCh, m.ArbogedId);
  } else {
    TKELTable& j = TableJournal();
    // A null node and a stored -1 are treated alike: the menu then gets the function code instead
    // of a node and path.
    const int32_t noeud = j.FieldByName("ARBOGED_ID").IsNull() ? -1 : j.FieldByName("ARBOGED_ID").AsInteger();
    if (noeud == -1) {
      m.FctCode = FonctionSaisie;
    } else {
      m.ArbogedId = noeud;
      m.ArbogedCh = j.FieldByName("ARBOGED_CH").AsString();
    }
  }
  const int32_t nb = FGenererEcriture->GetNbLignes();
  const int32_t ligne = LigneGEDCourante(LigneGrille);
  // In a 'P' journal the link sits on the entry itself, so a new entry (-1) will do even without a
  // line, while -2, no entry, will not. In a 'B' journal it sits on a line, which must exist.
  if (type == 'P')
    m.LierActif = FNumEcr >= -1;
  else
    m.LierActif = ligne >= 0 && nb > 0;
  if (m.LierActif) {
    // The month's last day stands in until a stored entry has a current line to give its own. With
    // a year ending 30/06, June gives the 30th, which is not later, and July gives the 31st, which
    // sets ExerciceNP1.
    int32_t jour = KELDateHeure::NbJoursMois(FMois, FAnnee);
    if (FNumEcr >= 0 && FNumLgnCourant >= 0 && FGenererEcriture->IndiceLigneExiste(FNumLgnCourant))
      jour = FGenererEcriture->LLignes(FNumLgnCourant).LE_JOUR;
    TDateTime date = 0;
    if (TryEncodeDate(FAnnee, FMois, jour, date) && date > FinExercice()) m.ExerciceNP1 = true;
    const std::string lien = type == 'B' ? (FGenererEcriture->IndiceLigneExiste(ligne)
                                                ? FGenererEcriture->LLignes(ligne).LE_GED
                                                : std::string())
                                         : FGenererEcriture->GetEcriture().ECR_GED;
    m.DaaId = EstLienGED(lien) ? IdDocumentLienGED(lien) : -1;
    m.ProposerCompte = m.DaaId > 0 && GEDAutorisee;
  }
  if (type == 'P')
    m.Criteres = FormaterCriteresGED("Ecriture", std::to_string(FGenererEcriture->GetEcriture().ECR_CODE));
  else if (nb > 0 && FGenererEcriture->IndiceLigneExiste(ligne))
    m.Criteres = FormaterCriteresGED("Ligne ecriture", std::to_string(FGenererEcriture->LLignes(ligne).LE_CODE));
  return m;
}

// An empty Lien is accepted and clears the link; a non-empty one that is not a document link is
// refused. Affecte is set only once the engine has answered eeOk, so a caller can rely on it
// before showing anything.
TLienGEDSaisie TSaisieEcrStandard::AffecterLienGEDEcriture(const std::string& Lien, int32_t LigneGrille,
                                                           bool GEDAutorisee) {
  TLienGEDSaisie r;
  const char type = TypeJournalGED();
  if (type == '\0' || (!Lien.empty() && !EstLienGED(Lien))) return r;
  TGenererEcriture& g = *FGenererEcriture;
  if (type == 'P') {
    const TEcriture e = g.GetEcriture();
    // The engine takes the whole header, so the entry's present values are passed back and only
    // the link changes.
    if (g.ModifierEcriture(e.ECR_ANNEE, e.ECR_MOIS, e.JNL_CODE, e.ECR_EXT, e.ECR_REF, Lien, e.ECR_TYPE_FACT) != eeOk)
      return r;
    r.ImageVisible = GEDAutorisee && !Lien.empty();
  } else {
    const int32_t ligne = LigneGEDCourante(LigneGrille);
    if (!g.IndiceLigneExiste(ligne)) return r;
    TLigneEcriture l = g.LLignes(ligne);
    l.LE_GED = Lien;
    if (g.ModifierEnregLigne(ligne, l) != eeOk) return r;
    r.Ligne = ligne;
  }
  r.Affecte = true;
  r.DaaId = Lien.empty() ? -1 : IdDocumentLienGED(Lien);
  return r;
}

// Works on the stored row under the list's cursor, not on the entry being keyed; a closed or empty
// list gives an empty link.
std::string TSaisieEcrStandard::LienGEDListe() const {
  TKELQuery& q = *FQuery;
  if (!q.Active() || q.IsEmpty()) return std::string();
  return LienGEDLigneListe(FTypeJournalListe, q.FieldByName("LE_GED").AsString(), q.FieldByName("ECR_GED").AsString());
}

}  // namespace kel
