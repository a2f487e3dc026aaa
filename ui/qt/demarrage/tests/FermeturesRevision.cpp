// The revision windows: the accounts' notes, the revision guide, the annual file, the ledger by windows.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "dossier/SemaphoreCompta.h"
#include "revision/annualfile/qt/F_SelEditionDossierAnnuel.h"
#include "revision/controls/qt/F_RevGLMultiFenetrage.h"
#include "revision/ledger/qt/F_RevGrandLivre.h"
#include "revision/ledger/qt/MultiFenetrageGL.h"
#include "ui/qt/GrandLivreRevision.h"
#include "revision/guide/qt/F_TraitementGuideRev.h"
#include "revision/qt/F_NotesCompte.h"

namespace kel::fermetures {
namespace {

// A supplier's account with two entries whose amounts have four decimals, one line's label left NULL; the ledger's
// ticks stored as the dossier keeps them (lettering on, the revision date not stopped).
void GrandLivreParFenetres() {
  ParametresRevision();
  Compta("DELETE FROM BALANCE WHERE CPT_CODE = '40100000'");
  Compta("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES ('40100000', 'G', 'K', 1234.5678, 0.1234)");
  for (const char* t : {"LIGNE_ECRITURE", "ECRITURE"}) Compta(std::string("DELETE FROM ") + t + " WHERE ECR_CODE IN (905, 906)");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (905, 'OD', 2024, 4, 'F12')");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (906, 'OD', 2024, 9)");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
         "(9050, 905, 1, '40100000', 12, 'Facture fournisseur au libellé long', 0, 1234.5678), "
         "(9051, 905, 2, '61300000', 12, '', 1234.5678, 0), (9060, 906, 1, '40100000', 3, NULL, 0.1234, 0), "
         "(9061, 906, 2, '51200000', 3, NULL, 0, 0.1234)");
  Compta("DELETE FROM AVANCEMENT");
  Compta("INSERT INTO AVANCEMENT (AVA_LETTRAGE, AVA_ARRETER_DATE_REV) VALUES (TRUE, NULL)");
}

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
      // One window of the ledger by windows, shown without waiting, on an account with entries of four decimals
      // and a comment left NULL; the settings row with its ticks as stored.
      {"TFormRevGLMultiFenetrage", nullptr, GrandLivreParFenetres,
       [] {
         InstallerGrandLivreRevision();
         InstallerMultiFenetrageGL();
         RevGLMultiFenetrage().AfficherGLMultiFenetrage("40100000", false);
       },
       {}, nullptr, ToutesSorties, TousPassages, nullptr, nullptr, nullptr, ToutesSorties, true, {}, true,
       [] {
         RevGLMultiFenetrage().LiberationModeGLMultiFenetrage();
         DefinirGestionnaireMultiFenetrageGL(nullptr);
         DefinirGrandLivreRevision({});
         QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
       }},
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
      // Revision workspace and its ledger
      {"TFormEditionVisuCollectif", "n'écrit que sa table temporaire TMP_COLLECTIF et l'imprime"},
      {"TFormGedLegendeCouleur", "montre seulement la légende des couleurs"},
      {"TFormChoixColonnesRevision", "garde le choix des colonnes dans le registre de l'utilisateur, aucune ligne des bases"},
      {"TFormChoixNoteCltFinal", "choisit seulement les comptes dont les notes client s'impriment"},
      {"TFormEditionNoteCltFinal", "imprime seulement"},
      // Revision dashboard and controls
      {"TFormTableauDeBordRevision", "montre seulement ; garde ses choix d'affichage dans le registre de l'utilisateur"},
      {"TFormChoixListeNote", "choisit seulement ce que la liste des notes imprime (sa table temporaire)"},
      {"TFormListeNotes", "imprime seulement"},
      {"TFormChoixNoteCycle", "choisit seulement les cycles dont les notes s'impriment"},
      {"TFormEditionNoteCycle", "imprime seulement"},
      {"TFormEditionOriCycles", "choisit seulement les feuilles de travail à imprimer (sa table temporaire)"},
      {"TFormEditionPtSuspens", "imprime seulement"},
      {"TFormChoixVisuMultipleEcr", "choisit seulement l'écriture à voir"},
      {"TFormEditionControleBalance", "imprime seulement"},
      {"TFormEditionControleBalanceDetail", "imprime seulement"},
  };
  // Still to add, by issue 228.
  g.AAjouter = {
      "TFormAjoutDocumentCycle", "TFormArchivageEnCoursExercice", "TFormBalance", "TFormChoixTraitementGuideRev",
      "TFormControleBalance", "TFormControleBalanceDetail", "TFormEditionLettreRevision", "TFormGREditionGuideRevision",
      "TFormGREditionPageGardeGR", "TFormGRSelEditGuideRevision", "TFormGestionArchivage", "TFormInitialisationRevision",
      "TFormRecapPtSuspens", "TFormRevGrandLivre", "TFormSelectionChapitre", "TFormVisuAnterieur",
  };
  return g;
}

const bool EnregistreR6 = EnregistrerGroupe(GroupeR6);

}  // namespace
}  // namespace kel::fermetures
