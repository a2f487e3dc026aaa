// The revision windows: the accounts' notes, the revision guide, the annual file, the ledger by windows.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "revision/guide/qt/F_TraitementGuideRev.h"
#include "revision/qt/F_NotesCompte.h"

namespace kel::fermetures {
namespace {

TGroupeFenetres GroupeR6() {
  TGroupeFenetres g{"R6", "issue 228", {"revision"}};
  g.Lignes = {
      // Fenêtres de gestion des paramètres et des tiers
      // The shared notes window of an account, the form over TFicheNotesCompte; the dossier kept by the company
      // itself, so that the client note is shown too.
      {"TFormNotesCompte", "&Fermer", NotesCompte,
       [] {
         DataModuleBDDCompta().SetParIVolta(true);
         try {
           OuvrirNoteCompte("C0001");
         } catch (...) {
           DataModuleBDDCompta().SetParIVolta(false);
           throw;
         }
         DataModuleBDDCompta().SetParIVolta(false);
       }},
      {"TFormTraitementGuideRev", "&Fermer", GuideRevision,
       [] {
         AvecGuideRevision([] {
           TFormTraitementGuideRev f;
           f.AppelQuestionGuide(QuestionGuide, '\0', false);
         });
       }},
  };
  g.Ecartees = {
      {"TFicheNotesCompte", "classe de base de TFormNotesCompte, TFormSaisieImmobilisations : elle n'est ouverte qu'à travers elles"},
  };
  // Still to add, by issue 228.
  g.AAjouter = {
      "TFormAjoutDocumentCycle", "TFormArchivageEnCoursExercice", "TFormBalance", "TFormChoixColonnesRevision",
      "TFormChoixListeNote", "TFormChoixNoteCltFinal", "TFormChoixNoteCycle", "TFormChoixTraitementGuideRev",
      "TFormChoixVisuMultipleEcr", "TFormControleBalance", "TFormControleBalanceDetail", "TFormEditionControleBalance",
      "TFormEditionControleBalanceDetail", "TFormEditionLettreRevision", "TFormEditionNoteCltFinal",
      "TFormEditionNoteCycle", "TFormEditionOriCycles", "TFormEditionPtSuspens", "TFormEditionVisuCollectif",
      "TFormGREditionGuideRevision", "TFormGREditionPageGardeGR", "TFormGRSelEditGuideRevision",
      "TFormGedLegendeCouleur", "TFormGestionArchivage", "TFormInitialisationRevision", "TFormListeNotes",
      "TFormRecapPtSuspens", "TFormRevGLMultiFenetrage", "TFormRevGrandLivre", "TFormSelEditionDossierAnnuel",
      "TFormSelectionChapitre", "TFormTableauDeBordRevision", "TFormVisuAnterieur",
  };
  return g;
}

const bool EnregistreR6 = EnregistrerGroupe(GroupeR6);

}  // namespace
}  // namespace kel::fermetures
