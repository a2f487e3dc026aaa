// The revision windows: the accounts' notes, the revision guide, the annual file, the ledger by windows.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "dossier/SemaphoreCompta.h"
#include "revision/annualfile/qt/F_SelEditionDossierAnnuel.h"
#include "revision/guide/qt/F_TraitementGuideRev.h"
#include "revision/qt/F_NotesCompte.h"

namespace kel::fermetures {
namespace {

// The annual file's choice opened from the trial balance on cycle A, the revision bases open as the trial balance
// keeps them.
void OuvrirDossierAnnuel() {
  AvecGuideRevision([] {
    TFormSelEditionDossierAnnuel f;
    f.FCycleEdition = "A";
    f.AfficherFeuille();
  });
}

// A dossier whose cycle A holds an account and cycle C a cycle note, B nothing, and whose default bank has its
// treasury journal and that journal its frequent account; its annual-file choice made by a first opening and closing,
// then a separator page of cycle A with its title and a synthesis row without options left NULL.
void DossierAnnuel() {
  ParametresRevision();
  for (const char* t : {"PARAM_EDITION_DA", "DOCUMENT_CYCLE", "DOCUMENT_COMPTE", "NOTES_CYCLE"}) Compta(std::string("DELETE FROM ") + t);
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM CYCLE");
  for (const char* c : {"A", "B", "C"})
    KELBdd::ExecuterSQL("DB_C_COMPTA", Format("INSERT INTO CYCLE (CYC_CODE, CYC_LIB, CYC_AUTRES) VALUES ('%s', 'Cycle %s', FALSE)", c, c));
  Compta("UPDATE BALANCE SET CYC_CODE = 'A'");
  Compta("INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N) VALUES ('C', 'A revoir')");
  const std::string dos = KELValSQLJet::Instance().Texte(CodeDossierEnCours());
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM BANQUE WHERE BQE_CODE = 903");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, JNL_CODE) VALUES (903, '1', " + dos + ", 'BQD')");
  Compta("DELETE FROM JOURNAL WHERE JNL_CODE = 'BQD'");
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES ('BQD', 'Banque', 3, '51200000')");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET BQE_CODE = 903 WHERE DOS_CODE = " + dos);
  DataModuleBDDCommun().EnregDossier().BQE_CODE = 903;
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  test::QuandModalDe<TFormSelEditionDossierAnnuel>([](TFormSelEditionDossierAnnuel& w) { w.BitBtnFermer->click(); });
  OuvrirDossierAnnuel();
  const std::vector<std::string> ordre = LignesRequete("SELECT COUNT(*) FROM PARAM_EDITION_DA WHERE CYC_CODE = 'A'", "DB_D_COMPTA");
  Compta("INSERT INTO PARAM_EDITION_DA (CYC_CODE, PED_NOM, PED_OPTIONS, PED_ORDRE, PED_INCLUS) "
         "VALUES ('A', '#INTERCALAIRE/Intercalaire N°1 (cycle A)', 'INTERC=Intercalaire N°1 (cycle A)#', " + ordre.at(0) + ", TRUE)");
  Compta("UPDATE PARAM_EDITION_DA SET PED_OPTIONS = NULL WHERE CYC_CODE = '#' AND PED_OPTIONS = ''");
}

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
      {"TFormSelEditionDossierAnnuel", "&Fermer", DossierAnnuel, OuvrirDossierAnnuel},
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
      "TFormRecapPtSuspens", "TFormRevGLMultiFenetrage", "TFormRevGrandLivre", "TFormSelectionChapitre", "TFormTableauDeBordRevision", "TFormVisuAnterieur",
  };
  return g;
}

const bool EnregistreR6 = EnregistrerGroupe(GroupeR6);

}  // namespace
}  // namespace kel::fermetures
