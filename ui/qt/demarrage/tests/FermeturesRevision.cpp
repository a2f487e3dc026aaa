// The revision windows: the accounts' notes, the revision guide, the annual file, the ledger by windows.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "dossier/SemaphoreCompta.h"
#include "revision/annualfile/qt/F_SelEditionDossierAnnuel.h"
#include "revision/controls/qt/F_ArchivageEnCoursExercice.h"
#include "revision/controls/qt/F_ControleBalance.h"
#include "revision/controls/qt/F_GestionArchivage.h"
#include "revision/controls/qt/F_InitialisationRevision.h"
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

// ---- Revision dashboard and controls ----------------------------------------------------------------------------

// Two archived months of N (June with its analytic split) and one of N+1, amounts of four decimals; the revision
// journal set by the revision settings, so that opening asks nothing.
void Archives() {
  ParametresRevision();
  for (const char* t : {"ARCHIVAGE", "ARCHIVAGE_ANALYTIQUE"}) Compta(std::string("DELETE FROM ") + t);
  Compta("INSERT INTO ARCHIVAGE (ARC_CODE, ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES "
         "(9101, 3, 2024, '40100000', 0, 1234.5678), (9102, 6, 2024, '40100000', 0.1234, 2469.1356), "
         "(9103, 6, 2024, '61300000', 2469.1356, 0), (9104, 3, 2025, '61300000', 12.3456, 0)");
  Compta("INSERT INTO ARCHIVAGE_ANALYTIQUE (ARC_ANA_MOIS, ARC_ANA_ANNEE, ANA_N1, ANA_N2, ANA_N3, CPT_CODE, ARC_ANA_DEB, ARC_ANA_CRE) "
         "VALUES (6, 2024, 'A1', '', NULL, '61300000', 2469.1356, 0)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableARCHIVAGE()});
}

// Two delivered rules always reported, one blocking; the first with its visa and a note, the second with its note
// row left NULL as a dossier that selected it once holds it.
void ControlesBalance() {
  ParametresRevision();
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM CONTROLE_BAL_VR");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM CONTROLE_BAL_PERS");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO CONTROLE_BAL_VR (CB_CODE, CB_LIBELLE, CB_FORMULE, CB_BLOQUE, CB_NIVEAU) VALUES "
                                     "('CTRL1', 'Solde anormal', '1', FALSE, 0), ('CTRL2', 'Compte d''attente non soldé', '1', TRUE, 0)");
  Compta("DELETE FROM NOTE_CONTROLE_BAL");
  Compta("INSERT INTO NOTE_CONTROLE_BAL (NCB_CODE, NCB_NOTE, NCB_VISA) VALUES ('CTRL1', 'Vu avec le client', TRUE), "
         "('CTRL2', NULL, FALSE)");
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
      // Revision dashboard and controls: the archived months, the archiving and the revision initialisation, each
      // left without its command.
      {"TFormGestionArchivage", "&Fermer", Archives,
       [] {
         TFormGestionArchivage f;
         f.AfficherFeuille();
       }},
      {"TFormArchivageEnCoursExercice", "&Fermer", Archives,
       [] {
         TFormGestionArchivage liste;
         TFormArchivageEnCoursExercice f(liste);
         f.AfficherFeuille();
       }},
      {"TFormControleBalance", "&Fermer", ControlesBalance,
       [] {
         TFormControleBalance f;
         f.LancementControle(0, true, false);
       },
       {}, nullptr, ToutesSorties, TousPassages, nullptr,
       // Both rules listed, the one whose note is NULL made current.
       [](QWidget* w) {
         auto* f = qobject_cast<TFormControleBalance*>(w);
         ASSERT_NE(f, nullptr);
         ASSERT_EQ(f->DBGridContCoher->rowCount(), 2);
         f->DBGridContCoher->setCurrentCell(1, 0);
       }},
      {"TFormInitialisationRevision", "A&nnuler", Archives,
       [] {
         TFormInitialisationRevision f;
         f.AfficherFeuille();
       }},
  };
  g.Ecartees = {
      {"TFicheNotesCompte", "classe de base de TFormNotesCompte, TFormSaisieImmobilisations : elle n'est ouverte qu'à travers elles"},
      // Revision dashboard and controls.
      {"TFormChoixListeNote", "choix de l'édition des notes : il n'écrit que la table de travail de la base temporaire"},
      {"TFormListeNotes", "édition des notes de révision : elle ne fait qu'imprimer"},
      {"TFormChoixNoteCycle", "choix de l'édition des notes de cycle : il n'écrit que la table de travail de la base temporaire"},
      {"TFormEditionNoteCycle", "édition des notes de cycle : elle ne fait qu'imprimer"},
      {"TFormChoixVisuMultipleEcr", "choix de l'écriture à visualiser : il ne fait que lister et ouvrir la visualisation"},
      {"TFormEditionOriCycles", "édition des feuilles de travail : elle n'écrit que la table de travail de la base temporaire"},
      {"TFormControleBalanceDetail", "détail d'un contrôle de cohérence : il ne fait que montrer et ouvrir le grand-livre"},
      {"TFormEditionControleBalance", "édition des contrôles de la balance : elle ne fait qu'imprimer"},
      {"TFormEditionControleBalanceDetail", "édition détaillée des contrôles de la balance : elle ne fait qu'imprimer"},
  };
  // Still to add, by issue 228.
  g.AAjouter = {
      "TFormAjoutDocumentCycle", "TFormBalance", "TFormChoixColonnesRevision",
      "TFormChoixNoteCltFinal", "TFormChoixTraitementGuideRev",
      "TFormEditionLettreRevision", "TFormEditionNoteCltFinal",
      "TFormEditionPtSuspens", "TFormEditionVisuCollectif",
      "TFormGREditionGuideRevision", "TFormGREditionPageGardeGR", "TFormGRSelEditGuideRevision",
      "TFormGedLegendeCouleur",
      "TFormRecapPtSuspens", "TFormRevGrandLivre", "TFormSelectionChapitre", "TFormTableauDeBordRevision", "TFormVisuAnterieur",
  };
  return g;
}

const bool EnregistreR6 = EnregistrerGroupe(GroupeR6);

}  // namespace
}  // namespace kel::fermetures
