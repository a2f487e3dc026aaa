// The revision windows: the accounts' notes, the revision guide, the annual file, the ledger by windows.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "dossier/SemaphoreCompta.h"
#include "revision/annualfile/qt/F_SelEditionDossierAnnuel.h"
#include "revision/dashboard/qt/F_RecapPtSuspens.h"
#include "revision/workspace/qt/F_Balance.h"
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

// The revision dashboard's notes: a point in suspense and a computed note on the bank account, one of them without
// collaborator, and two archived months of the exercise with amounts of four decimals.
void ArchivesEtNotes() {
  ParametresRevision();
  for (const char* t : {"ARCHIVAGE", "NOTES_COMPTE", "NOTES_CAL_COMPTE"}) Compta(std::string("DELETE FROM ") + t);
  Compta("DELETE FROM BALANCE WHERE CPT_CODE = '51200000'");
  Compta("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES ('51200000', 'G', 'B', 1234.5678, 0)");
  for (int mois : {3, 6})
    Compta(Format("INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (%d, 2024, '51200000', "
                  "1234.5678, 0.1234)",
                  mois));
  Compta("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_NOTE, NC_TYP, NC_EXE, NC_SUS, NC_PER, NC_REG, NC_CAT, NC_COL, NC_DATE) "
         "VALUES (901, '51200000', 'Rapprochement à revoir', 0, 0, TRUE, FALSE, FALSE, '', NULL, " + D(2024, 3, 1) + ")");
  Compta("INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_TXT, NCC_FORMULE, NCC_EXE, NCC_SUS, NCC_PER, NCC_REG, NCC_JS, NCC_CAT, "
         "NCC_COL, NCC_DATE) VALUES (902, '51200000', 'Frais', '12,3456', 0, FALSE, TRUE, FALSE, FALSE, '', 'JD', " + D(2024, 3, 2) + ")");
}

// The notes, one of them in a category the firm does not have yet.
void NotesEtCategorie() {
  ArchivesEtNotes();
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM CATEGORIE_NOTE WHERE CN_CODE = 'AUDIT'");
  Compta("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_NOTE, NC_TYP, NC_EXE, NC_SUS, NC_PER, NC_REG, NC_CAT, NC_COL, NC_DATE) "
         "VALUES (903, '51200000', 'Contrôle des encaissements', 0, 0, TRUE, FALSE, FALSE, 'AUDIT', NULL, " + D(2024, 3, 4) + ")");
}

// Revision workspace: the revision window on cycle B, its state kept in AVANCEMENT as the window would keep it.
void BalanceDeRevision() {
  // The revision base open, as the accounting program keeps it while the revision window runs (a guide row before
  // may have closed it).
  if (TKELDataBase* b = TKELDataBase::ChercherDataBase("DB_D_REVISION"); b == nullptr || !b->Connected())
    DataModuleBDDGuideRev().OuvrirDossier(false);
  ArchivesEtNotes();
  // The bank account a general one, as the chart holds it: the balance shows the general accounts only.
  Compta("UPDATE COMPTE SET CPT_CATEG = 'G' WHERE CPT_CODE = '51200000'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM CYCLE WHERE CYC_CODE = 'B'");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO CYCLE (CYC_CODE, CYC_LIB, CYC_AUTRES) VALUES ('B', 'Banques', FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCYCLE(), DataModuleBDDCompta().TableBALANCEBrute()});
  Compta("DELETE FROM AVANCEMENT");
  Compta("INSERT INTO AVANCEMENT (CYC_CODE, CPT_CODE, AVA_DATE_BAL, AVA_COMBOBOX_SOLDE, AVA_COMBOBOX_REV, AVA_COMBOBOX_SUPER, "
         "AVA_COLLECTIF, AVA_GED_FILTRE, AVA_LETTRAGE, AVA_ARRETER_DATE_REV) VALUES ('*', '51200000', 2, 0, 0, 0, 'Tous', 0, TRUE, FALSE)");
}

void FermerBalances() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<TFormBalance*>(w)) delete f;
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
       {}, nullptr, ToutesSorties, TousPassages, nullptr, nullptr, ToutesSorties, true, {}, true,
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
      // Revision dashboard
      // Showing a note whose category the firm does not have adds it to the firm's categories.
      {"TFormRecapPtSuspens", "&Fermer", NotesEtCategorie, [] { FormRecapPtSuspens().AfficherFeuille(true); },
       {{"DB_C_COMPTA.CATEGORIE_NOTE.CN_*", "à l'affichage, la catégorie d'une note que le cabinet n'a pas est ajoutée à ses catégories"}}},
      // Revision workspace and its ledger
      // The revision window, shown without waiting; its state is kept in AVANCEMENT at every closing.
      {"TFormBalance", "&Fermer", BalanceDeRevision,
       [] {
         auto* f = new TFormBalance;
         f->setAttribute(Qt::WA_DeleteOnClose);
         f->show();
       },
       {{"AVANCEMENT.AVA_*", "l'état de la fenêtre gardé à sa fermeture"},
        {"AVANCEMENT.CYC_CODE", "le cycle choisi gardé à la fermeture"},
        {"AVANCEMENT.CPT_CODE", "le compte courant gardé à la fermeture"}},
       nullptr, ToutesSorties, TousPassages, nullptr, nullptr, ToutesSorties, true, {}, true, FermerBalances},
      // The revision ledger of one account, as the entry forms and the dashboard open it (Escape closes it).
      {"TFormRevGrandLivre", nullptr, GrandLivreParFenetres, [] {
         TFormRevGrandLivre f;
         f.FermerEchap = true;
         f.SetCptCode("40100000");
         ExecuterModal(f);
       }},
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
      // A dossier without revision journal, its only OD/situation journal offered (No: nothing stored).
      QuestionCommande({"TFormInitialisationRevision", "A&nnuler",
       [] {
         Archives();
         TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
         p.Edit();
         p.FieldByName("PAR_REV_JNL").SetAsString("");
         p.Post();
       },
       [] {
         TFormInitialisationRevision f;
         f.AfficherFeuille();
       },
       {}, "Voulez-vous utiliser le journal \"OD\" en tant que journal de révision ?"},
       "Oui fait du journal « OD » le journal de révision du dossier"),
  };
  g.Ecartees = {
      {"TFicheNotesCompte", "classe de base de TFormNotesCompte, TFormSaisieImmobilisations : elle n'est ouverte qu'à travers elles"},
      // Revision guide, notes and annual-file editions
      {"TFormChoixTraitementGuideRev", "ne fait que choisir entre regénérer, mettre à jour ou abandonner le guide ; le guide le fait"},
      {"TFormSelectionChapitre", "ne fait que choisir les chapitres et le niveau du guide à générer (table temporaire seule)"},
      {"TFormVisuAnterieur", "ne fait que montrer la réponse d'un exercice antérieur ; rien n'y est enregistré"},
      {"TFormEditionLettreRevision", "ne fait qu'imprimer les notes de synthèse"},
      {"TFormGREditionGuideRevision", "ne fait qu'imprimer le guide de révision"},
      {"TFormGREditionPageGardeGR", "ne fait qu'imprimer la fiche préparatoire du guide"},
      {"TFormAjoutDocumentCycle", "ne fait que choisir le document (copie, référence ou dépôt GED) ; la balance de révision enregistre la ligne après OK"},
      {"TFormGRSelEditGuideRevision", "ne fait que choisir l'exercice, les cycles et le tri du guide à imprimer (le tri est lu, jamais écrit)"},
        // Revision workspace and its ledger
      {"TFormEditionVisuCollectif", "n'écrit que sa table temporaire TMP_COLLECTIF et l'imprime"},
      {"TFormGedLegendeCouleur", "montre seulement la légende des couleurs"},
      {"TFormChoixColonnesRevision", "garde le choix des colonnes dans le registre de l'utilisateur, aucune ligne des bases"},
      {"TFormChoixNoteCltFinal", "choisit seulement les comptes dont les notes client s'impriment"},
      {"TFormEditionNoteCltFinal", "imprime seulement"},
      // Revision dashboard
      {"TFormTableauDeBordRevision", "montre seulement ; garde ses choix d'affichage dans le registre de l'utilisateur"},
      {"TFormEditionPtSuspens", "imprime seulement"},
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
     
  };
  return g;
}

const bool EnregistreR6 = EnregistrerGroupe(GroupeR6);

}  // namespace
}  // namespace kel::fermetures
