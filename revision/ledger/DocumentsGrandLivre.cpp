// The documents of the revision ledger's lines without windows.
#include "revision/ledger/DocumentsGrandLivre.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "platformlink/U_ServicesGED.h"

namespace kel {

namespace {

// Without TORVIK on this system the view call answers that the program cannot be reached.
class TVisionneuseTORVIKAbsente : public IVisionneuseTORVIK {
public:
  // The non-zero number makes VisualiserFactureTORVIK report the message, followed by " 1".
  int32_t VisualiserDocument(const std::string&, const std::string&, std::string& Message) override {
    Message = "Le programme TORVIK n'est pas installé sur ce poste.";
    return 1;
  }
};

// Holds the one installed viewer, created empty on first use. The reference returned lets
// DefinirVisionneuseTORVIK replace it in place.
std::shared_ptr<IVisionneuseTORVIK>& VisionneuseInstallee() {
  static std::shared_ptr<IVisionneuseTORVIK> visionneuse;
  return visionneuse;
}

// The query comes back already open on its first row and belongs to the caller. Names in
// Parametres must match the placeholders of Sql, without the colon.
std::unique_ptr<TKELQuery> Requete(const std::string& Sql, const std::vector<std::pair<std::string, Variant>>& Parametres) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Sql, false);
  for (const auto& [nom, valeur] : Parametres) q->ParamByName(nom).SetValue(valeur);
  q->Open();
  return q;
}

}  // namespace

// Types other than "P", an empty one included, use the line's code.
int32_t CodeLienDocument(const std::string& JnlType, int32_t EcrCode, int32_t LeCode) {
  return JnlType == "P" ? EcrCode : LeCode;
}

std::string ReferenceDocument(const std::string& LeGed, const std::string& EcrGed) { return LeGed.empty() ? EcrGed : LeGed; }

bool NoeudGEDJournal(const std::string& JnlCode, int32_t& ArbogedID, std::string& ArbogedCh) {
  // Reset before any test, so a false answer leaves -1 and an empty path rather than the caller's
  // earlier values.
  ArbogedID = -1;
  ArbogedCh.clear();
  if (JnlCode.empty()) return false;
  std::unique_ptr<TKELQuery> q =
      Requete("SELECT ARBOGED_ID, ARBOGED_CH FROM JOURNAL WHERE JNL_CODE = :JNL_CODE", {{"JNL_CODE", Variant(JnlCode)}});
  // A missing journal, a NULL node and a stored -1 all count as no node.
  if (q->Eof() || q->FieldByName("ARBOGED_ID").IsNull() || q->FieldByName("ARBOGED_ID").AsInteger() == -1) return false;
  ArbogedID = q->FieldByName("ARBOGED_ID").AsInteger();
  ArbogedCh = q->FieldByName("ARBOGED_CH").AsString();
  return true;
}

namespace {

void NoeudDuJournal(TPreparationGED& P, const std::string& JnlCode) {
  // The default function code survives when the journal has no node; node and function code are
  // alternatives.
  if (NoeudGEDJournal(JnlCode, P.ArbogedID, P.ArbogedCh)) P.FctCode.clear();
}

char TypeJournalGED(const std::string& JnlType) { return JnlType.empty() ? '\0' : JnlType[0]; }

}  // namespace

// Without a line the defaults are returned, with linking, opening and deleting all off.
TPreparationGED PreparationGEDLigneN(const TLigneGLN* Ligne, size_t Selectionnees, TDateTime FinExercice) {
  TPreparationGED p;
  if (Ligne == nullptr) return p;
  NoeudDuJournal(p, Ligne->JNL_CODE);
  // With several lines selected there is no single document to open or delete, so type, document
  // and that flag keep their defaults while linking stays possible. A count of 0 is treated like
  // one line.
  if (Selectionnees < 2) {
    p.JnlType = TypeJournalGED(Ligne->JNL_TYPE);
    p.DaaId = NumeroDocumentGED(ReferenceDocument(Ligne->LE_GED, Ligne->ECR_GED));
    p.OuvrirEtSupprimer = true;
  }
  p.LierActif = true;
  // A line dated on the last day of the exercise stays on N, and so does a line without a date.
  p.Exercice = Ligne->LE_DATE.has_value() && *Ligne->LE_DATE > FinExercice ? tegNP1 : tegN;
  p.Criteres = Ligne->JNL_TYPE == "P"
                   ? FormaterCriteresGED("RevisionGrandLivre-Ecriture", std::to_string(Ligne->ECR_CODE))
                   : FormaterCriteresGED("RevisionGrandLivre-LigneEcriture", std::to_string(Ligne->LE_CODE));
  return p;
}

TPreparationGED PreparationGEDLigneNM1(const TLigneGLNM1* Ligne, int32_t IndiceExercice, const std::string& JournalLigneN) {
  TPreparationGED p;
  // Done before the null test, so the node is set even when the earlier grid has no current line.
  NoeudDuJournal(p, JournalLigneN);
  p.Exercice = tegNM1;
  if (Ligne == nullptr) return p;
  p.JnlType = TypeJournalGED(Ligne->JNL_TYPE);
  p.DaaId = NumeroDocumentGED(ReferenceDocument(Ligne->LE_GED, Ligne->ECR_GED));
  p.LierActif = true;
  p.OuvrirEtSupprimer = true;
  // N-1 to N-9 follow N in the exercises of the store.
  const int32_t i = std::clamp(IndiceExercice, 1, 9);
  // Relies on the nine enumerators after tegN being consecutive. The clamp keeps the sum among
  // them: 3 gives N-3, 12 gives N-9, and the -1 that IndiceExerciceGEDNM1 returns for an undated
  // line gives N-1.
  p.Exercice = static_cast<TExerciceGED>(static_cast<int>(tegN) + i);
  p.Criteres = p.JnlType == 'P' ? FormaterCriteresGED("RevisionGrandLivre-HistoEcriture", std::to_string(Ligne->HE_CODE))
                                : FormaterCriteresGED("RevisionGrandLivre-HistoLigneEcriture", std::to_string(Ligne->HLE_CODE));
  return p;
}

int32_t IndiceExerciceGEDNM1(const TGrandLivreRevision& Donnees, const TLigneGLNM1& Ligne) {
  // These two views mix exercises, so the line's own date decides instead of the chosen item.
  if (Donnees.EstTousExAnt() || Donnees.EstComparatif()) return Ligne.HLE_DATE ? IndiceExerciceDate(*Ligne.HLE_DATE) : -1;
  // The earlier exercises start at index 2 of the list, so index 2 gives 1, which is N-1.
  return Donnees.IndexExercice - 1;
}

void AffecterDocumentLignesN(const std::vector<TLigneGLN>& Lignes, int32_t DaaId) {
  for (const TLigneGLN& l : Lignes) {
    if (DaaId >= 0) {
      AffecterLienGED(true, TypeJournalGED(l.JNL_TYPE), CodeLienDocument(l.JNL_TYPE, l.ECR_CODE, l.LE_CODE), DaaId);
    } else {
      // Removal does not look at the journal type: entry and line are both cleared, so a link
      // written on either one goes.
      AffecterLienGED(true, 'P', l.ECR_CODE, -1);
      AffecterLienGED(true, 'B', l.LE_CODE, -1);
    }
  }
}

// Same rule as AffecterDocumentLignesN, with the history codes; the false given to AffecterLienGED
// selects the history side.
void AffecterDocumentLignesNM1(const std::vector<TLigneGLNM1>& Lignes, int32_t DaaId) {
  for (const TLigneGLNM1& l : Lignes) {
    if (DaaId >= 0) {
      AffecterLienGED(false, TypeJournalGED(l.JNL_TYPE), CodeLienDocument(l.JNL_TYPE, l.HE_CODE, l.HLE_CODE), DaaId);
    } else {
      AffecterLienGED(false, 'P', l.HE_CODE, -1);
      AffecterLienGED(false, 'B', l.HLE_CODE, -1);
    }
  }
}

// The order is the reverse of ReferenceDocument: here the entry wins over the line.
std::string AdresseLiee(const std::string& EcrUrl, const std::string& LeUrl) { return EcrUrl.empty() ? LeUrl : EcrUrl; }

std::vector<std::string> ComptesAvecDocuments() {
  std::vector<std::string> comptes;
  std::unique_ptr<TKELQuery> q =
      Requete("SELECT CPT_CODE FROM DOCUMENT_COMPTE GROUP BY CPT_CODE HAVING COUNT(DCPT_CODE) > 0", {});
  for (q->First(); !q->Eof(); q->Next()) comptes.push_back(q->FieldByName("CPT_CODE").AsString());
  return comptes;
}

// Both counts, the permanent one included, are limited to documents dated within the current
// exercise, its first and last days included.
std::string BulleDocumentsCompte(const std::string& Compte) {
  const auto compter = [&Compte](bool Permanents) {
    std::unique_ptr<TKELQuery> q = Requete(
        "SELECT COUNT(*) AS NB FROM DOCUMENT_COMPTE WHERE (CPT_CODE = :CPT_CODE) AND (DCPT_PERMA = :PERMA) AND (DCPT_DATE >= "
        ":DEBUT) AND (DCPT_DATE <= :FIN)",
        {{"CPT_CODE", Variant(Compte)},
         {"PERMA", Variant(Permanents)},
         {"DEBUT", Variant(VarDate{DebutExercice()})},
         {"FIN", Variant(VarDate{FinExercice()})}});
    return q->Eof() ? 0 : q->FieldByName("NB").AsInteger();
  };
  std::string bulle;
  // A zero count adds no text. Three annual and two permanent documents give "3 doc. annuels", a
  // line break, then "2 doc. permanents "; none at all gives an empty hint.
  if (const int32_t annuels = compter(false); annuels > 0) bulle += std::to_string(annuels) + " doc. annuels\n";
  if (const int32_t permanents = compter(true); permanents > 0) bulle += std::to_string(permanents) + " doc. permanents ";
  return bulle;
}

void DefinirVisionneuseTORVIK(std::shared_ptr<IVisionneuseTORVIK> Visionneuse) { VisionneuseInstallee() = std::move(Visionneuse); }

// The reference does not keep an installed viewer alive: after DefinirVisionneuseTORVIK, ask again
// instead of using one obtained earlier.
IVisionneuseTORVIK& VisionneuseTORVIK() {
  static TVisionneuseTORVIKAbsente absente;
  return VisionneuseInstallee() ? *VisionneuseInstallee() : absente;
}

std::string DossierTORVIK() {
  if (CabinetAvecClientQuib(CodeCabinetEnCours()) && ParametreCodeDossierUnique()) return CodeDossierEnCours();
  return RepertoireDossierEnCours();
}

std::string VisualiserFactureTORVIK(const std::string& EcrGed) {
  // The length test is needed because substr throws when the start lies beyond the end.
  // "ABCDEFGH12" gives "12"; with 8 characters or fewer the viewer is still called, with an empty
  // reference.
  const std::string reference = EcrGed.size() > 8 ? EcrGed.substr(8) : std::string();
  std::string message;
  const int32_t erreur = VisionneuseTORVIK().VisualiserDocument(reference, DossierTORVIK(), message);
  return erreur == 0 ? std::string() : message + " " + std::to_string(erreur);
}

}  // namespace kel
