// The EDI-DAS2 declaration log of the open firm and dossier.
#include "yearend/fees/DeclarationDAS2.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "yearend/fees/Das2.h"

namespace kel {

namespace {

// Keeps the log of generated declarations in EDIDAS2, filtered on the open firm and dossier. A
// caller can look for an earlier declaration, word the question about replacing it, then generate
// the text. Generation either writes a support file, leaving the log alone, or replaces the logged
// row.
const KELValSQL& Litteral() { return KELValSQLJet::Instance(); }

std::string FiltreDossier() {
  return "CAB_CODE = " + Litteral().Texte(CodeCabinetEnCours()) + " AND DOS_CODE = " + Litteral().Texte(CodeDossierEnCours());
}

}  // namespace

std::optional<TDateTime> DeclarationDAS2Existante() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT EDIDAS2_GEN FROM EDIDAS2 WHERE " + FiltreDossier());
  if (q->Eof()) return std::nullopt;
  TField* f = q->FindField("EDIDAS2_GEN");
  // Three answers are possible: no value without a row, 0 for a row without a generation date, and
  // otherwise the day. QuestionRemplacementDAS2 words its question according to the last two.
  return f == nullptr || f->IsNull() ? 0.0 : std::trunc(f->AsDateTime());
}

std::string QuestionRemplacementDAS2(TDateTime DateEnvoi) {
  if (std::trunc(DateEnvoi) == 0) return "La validation de la DAS2 a déjà été effectuée ! Voulez-vous la remplacer ?";
  return "La DAS2 a déjà été généré en EDI le " + DateToStr(DateEnvoi) + " ! Voulez-vous le remplacer ?";
}

std::optional<TDateTime> DateDeclarationDAS2(const std::string& Texte) {
  TDateTime d = 0;
  if (!TryStrToDate(Trim(Texte), d)) return std::nullopt;
  return d;
}

TDeclarationDAS2 GenererDeclarationDAS2(const TDas2& Das2, const TCorrespondantDAS2& Correspondant, TDateTime DateValidation,
                                        bool Support) {
  TDeclarationDAS2 r;
  TGenerationDAS2 g = GenererTexteDAS2(Das2, Correspondant);
  r.Erreurs = std::move(g.Erreurs);
  // Nothing is written when there are errors or no text, so an earlier declaration survives and
  // Enregistree keeps its initial value.
  if (!r.Erreurs.empty() || g.Texte.empty()) return r;
  if (Support) {
    r.Fichier = EcrireFichierSupportDAS2(g.Texte);
  } else {
    // The old row goes in the new row's block: a failure of the base keeps it.
    TBlocEcriture bloc = TBlocEcriture::SurBase(KELBdd::ObtenirBase("DB_C_COMPTA"), true, true);
    KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM EDIDAS2 WHERE " + FiltreDossier());
    // The validation day is stored without its time, and the generation date is written as 0, not
    // as today.
    KELBdd::InsererLitteraux("DB_C_COMPTA", "EDIDAS2", {"CAB_CODE", "DOS_CODE", "EDIDAS2_VAL", "EDIDAS2_GEN", "EDIDAS2_MEMO"},
                             {Litteral().Texte(CodeCabinetEnCours()), Litteral().Texte(CodeDossierEnCours()),
                              Litteral().LaDate(std::trunc(DateValidation)), Litteral().LaDate(0.0), Litteral().Texte(g.Texte)},
                             false);
    bloc.Terminer();
  }
  // Reached by both paths, so it is also set when only the support file was written.
  r.Enregistree = true;
  return r;
}

}  // namespace kel
