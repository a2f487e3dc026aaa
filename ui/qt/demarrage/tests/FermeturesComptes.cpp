// The bank, the lettering, the reconciliation, the analytic accounts, the ledgers, the balances and the margins.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "accounting/ledgers/qt/F_SelectEditionBalanceAgee.h"
#include "accounting/ledgers/qt/F_SelectEditionEcheancier.h"
#include "accounting/ledgers/reminders/SelectionRelance.h"
#include "accounting/ledgers/reminders/qt/F_EnregRelance.h"
#include "accounting/ledgers/reminders/qt/F_RecapRelance.h"
#include "accounting/margins/qt/F_AnalyseMarges.h"
// Bank statements, lettering and reconciliation.
#include <tuple>

#include "accounting/bank/D_KELBank.h"
#include "accounting/bank/qt/F_KELBanque.h"
#include "accounting/bank/qt/F_KELBanqueChSolde.h"
#include "accounting/bank/qt/F_KELBanqueChoixEditionCheque.h"
#include "accounting/bank/qt/E_KELBanqueEditionCheque.h"
#include "accounting/bank/qt/F_KELBanqueParam.h"
#include "accounting/bank/qt/F_KELBanqueParamImportFichierTxt.h"
#include "accounting/bank/qt/F_KELBanqueSaisie.h"
#include "accounting/bank/qt/F_KELBanqueSelectTransf.h"
#include "accounting/lettering/qt/F_LettrageManu.h"
#include "accounting/reconciliation/qt/F_RappBanque.h"
#include "accounting/reconciliation/qt/F_SelectRappBanque.h"
// Analytic accounting.
#include "accounting/analytic/qt/F_BalanceAna.h"
#include "accounting/analytic/qt/F_GrandLivreAna.h"
#include "accounting/analytic/qt/F_RepartitionAnalytique.h"
#include "accounting/analytic/qt/F_RevAnalytique.h"
#include "accounting/analytic/qt/F_SaisieAna.h"
#include "accounting/analytic/qt/F_SelectEditionCleRepart.h"
#include "accounting/analytic/qt/F_TransfertAna.h"
#include "accounting/analytic/qt/F_VentilationAnaAuto.h"
#include "entries/engine/GenererEcriture.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel::fermetures {
namespace {

// Two items of the margins' analysis, each with a sales and a costs account of the balance, one account
// inactive.
void Marges() {
  ParametresRevision();
  for (const char* c : {"70600000", "60700000", "70800000"}) {
    Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = '%s'", c));
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES ('%s', 'Compte %s', 'G', FALSE, 'N')", c, c));
    Compta(Format("DELETE FROM BALANCE WHERE CPT_CODE = '%s'", c));
    Compta(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES ('%s', 'G', %s)", c,
                  c[0] == '6' ? "7500.4567, 0" : "0, 10000.125"));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  for (const char* t : {"MARGE_ANALYSE", "POSTE_ANALYSE"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO POSTE_ANALYSE (POSTE_CODE, POSTE_LIB) VALUES ('VE1', 'Ventes de marchandises'), ('VE2', 'Prestations')");
  Rev("INSERT INTO MARGE_ANALYSE (MARGE_ACT, MARGE_CAT, CPT_CODE, POSTE_CODE) VALUES (TRUE, 'VE', '70600000', 'VE1'), "
      "(TRUE, 'CA', '60700000', 'VE1'), (FALSE, 'VE', '70800000', 'VE1'), (TRUE, 'VE', '70800000', 'VE2')");
}

// Ledgers, reports and reminders: the aged balance's intervals as a preview saved them for the dossier, one of them
// of three digits, and the due-date setting on.
void BalanceAgee() {
  Compta("DELETE FROM INFOS_FENETRE WHERE IF_FENETRE = 'FormSelectEditionBalanceAgee'");
  for (const char* i : {"EditFinCol1 = 15", "EditFinCol2 = 45", "EditFinCol3 = 75", "EditFinCol4 = 105"})
    Compta(Format("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormSelectEditionBalanceAgee', '%s')", i));
}

// ---- Bank statements, lettering and reconciliation ----------------------------------------------------------------

std::string Cab() { return KELValSQLJet::Instance().Texte(CodeCabinetEnCours()); }
std::string Dos() { return KELValSQLJet::Instance().Texte(CodeDossierEnCours()); }

// The bank journal BQ of 51200000 and the customer 41100000; three entries of March on the bank: a payment to the
// supplier, a receipt from the customer (its piece and label left NULL), a fee, at amounts a window cannot show
// exactly; the fee reconciled with the statement of February, which RELEVE_BQ holds.
void JournalBanque() {
  ParametresRevision();
  Compta("DELETE FROM COMPTE WHERE CPT_CODE = '41100000'");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT, CPT_LETTRABLE) VALUES ('41100000', 'Clients', "
         "'C', FALSE, 'O', 'O')");
  Compta("UPDATE COMPTE SET CPT_LETTRABLE = 'O', CPT_CATEG = 'F' WHERE CPT_CODE = '40100000'");
  Compta("DELETE FROM JOURNAL WHERE JNL_CODE = 'BQ'");
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_CF0) VALUES ('BQ', 'Banque principale', 3, 'B', "
         "'51200000')");
  for (const auto& [c, categ, deb, cre] : std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
           {"40100000", "F", "250.4567", "0"}, {"41100000", "C", "0", "1200.125"}}) {
    Compta(Format("DELETE FROM BALANCE WHERE CPT_CODE = '%s'", c));
    Compta(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES ('%s', '%s', %s, %s)", c, categ, deb, cre));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});
  Compta("DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE IN (951, 952, 953)");
  Compta("DELETE FROM ECRITURE WHERE ECR_CODE IN (951, 952, 953)");
  Compta("DELETE FROM RELEVE_BQ");
  Compta("INSERT INTO RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE, RBQ_SOLDE, RBQ_ENCOURS) VALUES ('BQ', " + D(2024, 2, 29) +
         ", 1500.4567, FALSE)");
  const std::string releve = LignesRequete("SELECT RBQ_CODE FROM RELEVE_BQ", "DB_D_COMPTA").front();
  struct TL {
    int Ecr, Ligne, Jour;
    const char* Compte;
    const char* Debit;
    const char* Credit;
    const char* Piece;
    const char* Lib;
  };
  for (int e : {951, 952, 953})
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, 'BQ', 2024, 3, 'E')", e));
  for (const TL& l : std::vector<TL>{{951, 9511, 5, "40100000", "250.4567", "0", "'CH1'", "'Réglement du fournisseur de matériel'"},
                                     {951, 9512, 5, "51200000", "0", "250.4567", "'CH1'", "'Réglement du fournisseur de matériel'"},
                                     {952, 9521, 12, "41100000", "0", "1200.125", "NULL", "NULL"},
                                     {952, 9522, 12, "51200000", "1200.125", "0", "NULL", "NULL"},
                                     {953, 9531, 20, "61300000", "12.3333", "0", "''", "'Frais'"},
                                     {953, 9532, 20, "51200000", "0", "12.3333", "''", "'Frais'"}})
    Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
                  "LE_CRE_ORG, LE_PIECE, LE_LIB, LE_RAPP, RBQ_CODE) VALUES (%d, %d, %d, '%s', %d, %s, %s, %s, %s, %s, %s, %s, %s)",
                  l.Ligne, l.Ecr, l.Ligne % 10, l.Compte, l.Jour, l.Debit, l.Credit, l.Debit, l.Credit, l.Piece, l.Lib,
                  l.Ecr == 953 ? D(2024, 2, 29) : D(1899, 12, 30), l.Ecr == 953 ? releve : std::string("NULL")));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableLIGNE_ECRITURE()});
}

// One statement of March of the open dossier in the firm's store, on the dossier's bank: two operations in its content, its
// balances to the fourth decimal, its file name at the full width of its column; not yet allocated.
void ReleveDuDossier() {
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM KEL_BANQUE");
  Compta("DELETE FROM KEL_BANQUE_LIGNE");
  KELBdd::ExecuterSQL("DB_C_COMPTA",
                      "INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_JNL, KEL_PERD, "
                      "KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_CONTENU, KEL_TRANSFERT, KEL_AVANC, KEL_NOMFIC) VALUES (1, " + Cab() + ", " +
                          Dos() + ", '30003', '01234', '00012345678', 'BQ', " + D(2024, 3, 1) + ", " + D(2024, 3, 31) +
                          ", 1000.4567, 1020.125, '05;050324;050324;FRAIS DE TENUE;;;;100,4567;0;;\r\n05;060324;060324;VIREMENT "
                          "CLIENT;;;;0;120,125;;\r\n', 0, -1, NULL)");
}

// The statement, and the bank of the dossier whose cheque rule and book the cheque list keeps: the number in the
// labels from the eighth character, seven long; one book of 25 from 1001.
void ChequesDuReleve() {
  ReleveDuDossier();
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM BANQUE WHERE BQE_CODE = 95");
  KELBdd::ExecuterSQL("DB_C_COMMUN",
                      "INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT, BQE_RECH_LIB, "
                      "BQE_RECH_DEB, BQE_RECH_LG, BQE_CHEQUE) VALUES (95, " + Cab() + ", " + Dos() +
                          ", 'Banque des chèques', '30003', '01234', '00012345678', 'Chèque', 8, 7, '25;1001\r\n')");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET BQE_CODE = 95 WHERE CAB_CODE = " + Cab() + " AND DOS_CODE = " + Dos());
  int li = 0;
  for (const char* lib : {"Chèque 0001001 Fournisseur", "Chèque 0001003 Loyer", "PRLV EDF"})
    Compta(Format("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_LIBM, KEL_LI_DEBM, "
                  "KEL_LI_CREM, KEL_LI_DATM) VALUES (%d, 1, %d, 0, '%s', 40.4567, 0, %s)",
                  ++li, li, lib, D(2024, 3, 5).c_str()));
}

// The integration settings: one rule of the firm and one of the dossier, the dossier's switches of the allocation and
// of the learning set, its automatic posting off with its threshold and account left NULL.
void ParametresBanque() {
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM KEL_BANQUE_PARAM");
  Compta("DELETE FROM KEL_BANQUE_PARAM");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO KEL_BANQUE_PARAM (KEL_PARAM_CODE, KEL_PARAM_LIB, KEL_PARAM_CPT, "
                                     "KEL_PARAM_CPT_DEP_REC, KEL_PARAM_REG_CODE) VALUES (1, 'FRAIS DE TENUE', '62700000', NULL, 0)");
  Compta("INSERT INTO KEL_BANQUE_PARAM (KEL_PARAM_CODE, KEL_PARAM_LIB, KEL_PARAM_CPT, KEL_PARAM_CPT_DEP_REC, KEL_PARAM_REG_CODE) "
         "VALUES (1, 'VIREMENT CLIENT', '41100000', '', 0)");
  Compta("DELETE FROM PARAMETRE");
  Compta("INSERT INTO PARAMETRE (PAR_AUTO_VENTIL, PAR_APPRENTISSAGE) VALUES ('VRAI', 'VRAI')");
  Compta("UPDATE PARAMETRE_COMPTA SET PAR_COMPTA_AUTO_RELEVE = 'N', PAR_COMPTA_POURCENTAGE_AUTO = NULL, CPT_CODE_VENTIL_AUTO = NULL");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TablePARAMETRE()});
  DataModuleBDDCompta().MAJParametres();
}

// Two layouts of the firm's text statements, the second with its label at the full width of its column and its date
// format left NULL.
void FormatsTexte() {
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM KEL_BANQUE_INTERFACE");
  KELBdd::ExecuterSQL("DB_C_COMPTA",
                      "INSERT INTO KEL_BANQUE_INTERFACE (KEL_BQI_CODE, KEL_BQI_LIB_INT, KEL_BQI_SEP, KEL_BQI_FORMAT_DATE, "
                      "KEL_BQI_ENTETE, KEL_BQI_DATE, KEL_BQI_LIBELLE, KEL_BQI_DEBIT, KEL_BQI_CREDIT, KEL_BQI_PIECE, "
                      "KEL_BQI_DATE_VALEUR, KEL_BQI_CODE_OPERATION) VALUES ('CSV1', 'Banque en ligne', ';', 'JJ/MM/AAAA', 1, 1, "
                      "2, 3, 4, 0, 0, 0), ('CSV2', 'Export de la banque régionale au format tableur', ',', NULL, 0, 2, 3, 4, 5, 1, "
                      "0, 0)");
}

// The windows of bank statements, lettering and reconciliation.
void AjouterBanqueLettrageRapprochement(TGroupeFenetres& g) {
  constexpr uint8_t SansBouton = static_cast<uint8_t>(TSortie::Echap) | static_cast<uint8_t>(TSortie::BarreDeTitre);
  const std::vector<TLigneFenetre> lignes = {
      // The firm's daily controls already run today.
      {"TFormKELBanque", "&Fermer", [] {
         JournalBanque();
         ReleveDuDossier();
         auto q = KELBdd::CreerRequete("DB_C_COMPTA", "UPDATE CABINET_PARAMETRE SET CAB_DER_CTRL_KELBANQ = :D WHERE CAB_CODE = " + Cab(),
                                       false);
         // As the desk writes it: the day's text, whatever the store's type for the column.
         q->ParamByName("D").SetAsString(FormatDateTime("dd/mm/yyyy hh:nn:ss", Now()));
         q->ExecSQL();
         // The desk reads the firm's settings from the data module's copy.
         KELBdd::RafraichirTables({DataModuleBDDCompta().TableCABINET_PARAMETRE()});
       }, [] { ExecuterModal(FormKELBanque()); }},
      // "A&nnuler" asks whether to leave without saving and stays open on No: Escape and the title bar ask whether to keep
      // the work, and leave it on No.
      QuestionCommande({"TFormKELBanqueSaisie", nullptr, [] {
         JournalBanque();
         ReleveDuDossier();
       }, [] {
         TFormKELBanqueSaisie f;
         f.ReleveEnCours = 1;
         f.AfficherFeuille();
       }, {}, "Voulez-vous valider les modifications ?", SansBouton, TousPassages, nullptr, nullptr, SansBouton},
       "Oui valide le relevé : son avancement et ses lignes affectées"),
      // The same statement once allocated: its lines read back from the dossier's store, one with its account, its
      // complementary label left NULL and its amount to the fourth decimal, the other ignored.
      QuestionCommande({"TFormKELBanqueSaisie", nullptr, [] {
         JournalBanque();
         ReleveDuDossier();
         KELBdd::ExecuterSQL("DB_C_COMPTA", "UPDATE KEL_BANQUE SET KEL_AVANC = 50 WHERE KEL_CODE = 1");
         Compta("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_NATM, KEL_LI_DATM, KEL_LI_LIBM, "
                "KEL_LI_LIBCPLT, KEL_LI_PIEM, KEL_LI_DEBM, KEL_LI_CREM, KEL_LI_CPT) VALUES (1, 1, 0, 0, 'M', " + D(2024, 3, 5) +
                ", 'FRAIS DE TENUE', NULL, '', 100.4567, 0, '61300000'), (2, 1, 1, 0, 'I', " + D(2024, 3, 6) +
                ", 'VIREMENT CLIENT', '', NULL, 0, 120.125, NULL)");
       }, [] {
         TFormKELBanqueSaisie f;
         f.ReleveEnCours = 1;
         f.AfficherFeuille();
       }, {}, "Voulez-vous valider les modifications ?", SansBouton, TousPassages, nullptr, nullptr, SansBouton},
       "Oui valide le relevé : son avancement et ses lignes affectées"),
      {"TFormKELBanqueChSolde", "&Fermer", ReleveDuDossier, [] {
         TFormKELBanqueChSolde f;
         f.FRelEnCours = 1;
         ExecuterModal(f);
       }},
      // At its first step and at the lines of the next one: the closing keeps the bank's rule and books as they are.
      {"TFormKELBanqueChoixEditionCheque", "&Fermer", ChequesDuReleve, [] {
         TFormKELBanqueEditionCheque e;
         TFormKELBanqueChoixEditionCheque c;
         c.SetEdition(&e);
         ExecuterModal(c);
       }},
      {"TFormKELBanqueChoixEditionCheque", "&Fermer", ChequesDuReleve, [] {
         TFormKELBanqueEditionCheque e;
         TFormKELBanqueChoixEditionCheque c;
         c.SetEdition(&e);
         ExecuterModal(c);
       }, {}, nullptr, ToutesSorties, TousPassages, nullptr, [](QWidget* w) {
         QTest::mouseClick(static_cast<TFormKELBanqueChoixEditionCheque*>(w)->XPBitBtnSuivant, Qt::LeftButton);
       }},
      {"TFormKELBanqueParam", "&Fermer", ParametresBanque, [] { TFormKELBanqueParam().AfficherFeuille("", ""); }},
      // The automatic posting of the dossier's statements on, its threshold left NULL and its account NULL: the closing
      // writes both as the fields show them.
      {"TFormKELBanqueParam", "&Fermer", [] {
         ParametresBanque();
         Compta("UPDATE PARAMETRE_COMPTA SET PAR_COMPTA_AUTO_RELEVE = 'O'");
         KELBdd::RafraichirTables({DataModuleBDDCompta().TablePARAMETRE()});
         DataModuleBDDCompta().MAJParametres();
       }, [] { TFormKELBanqueParam().AfficherFeuille("", ""); },
       {{"PARAMETRE_COMPTA.PAR_COMPTA_POURCENTAGE_AUTO", "la fermeture écrit le seuil de la comptabilisation automatique (vide : 0)"},
        {"PARAMETRE_COMPTA.CPT_CODE_VENTIL_AUTO", "la fermeture écrit le compte d'attente de la comptabilisation automatique"}}},
      {"TFormKELBanqueParamImportFichierTxt", "&Fermer", FormatsTexte, [] { TFormKELBanqueParamImportFichierTxt().AfficherFeuille(); }},
      {"TFormKELBanqueSelectTransf", "A&nnuler", [] {
         JournalBanque();
         ReleveDuDossier();
         Compta("UPDATE PARAMETRE SET PAR_KEL_BANQUE_LET = NULL");
       }, [] { TFormKELBanqueSelectTransf().AfficherFeuille(feEcriture, {1}); }},
      {"TFormLettrageManu", "&Fermer", JournalBanque, [] {
         TFormLettrageManu f;
         f.CptCode = "40100000";
         f.AfficherFeuille(false);
       }},
      {"TFormSelectRappBanque", "&Fermer", JournalBanque, [] { TFormSelectRappBanque().AfficherFeuille(); }},
      {"TFormRappBanque", "&Fermer", JournalBanque, [] {
         TFormRappBanque f;
         f.FJnlCptCode = "BQ";
         f.LibelleCode = "Banque principale";
         f.FDateReleve = "31/03/2024";
         f.FSoldeReleve = Currency::DepuisDouble(2438.2345);
         f.AfficherFeuille();
       }},
  };
  g.Lignes.insert(g.Lignes.end(), lignes.begin(), lignes.end());
  const std::vector<TClasseEcartee> ecartees = {
      {"TFormKELBanqueAjoutETEBAC", "son OK importe les fichiers choisis (une commande) et garde le choix du cabinet ; Échap et "
                                    "la barre de titre n'écrivent rien"},
      {"TFormKELBanqueImportFichierOFX", "son OK importe le fichier choisi (une commande) : rien ne s'écrit en la fermant"},
      {"TFormKELBanqueImportFichierTxt", "son OK importe le fichier choisi (une commande) et garde les choix dans les réglages "
                                         "de l'utilisateur : aucune table en la fermant"},
      {"TFormKELBanqueChoixEditionNonAffecte", "choisit le relevé et la période de l'édition des lignes sans compte : elle imprime"},
      {"TFormKELBanqueEditionCheque", "édition de la liste des chèques : elle imprime"},
      {"TFormKELBanqueEditionListRelDetail", "édition détaillée de la liste des relevés : elle imprime"},
      {"TFormKELBanqueEditionListeReleve", "édition de la liste des relevés : elle imprime"},
      {"TFormKELBanqueEditionRelSansCompte", "édition des lignes de relevé sans compte : elle imprime"},
      {"TFormKELBanqueEditionReleve", "édition d'un relevé : elle imprime"},
      {"TFormKELBanqueSelectEditionListeReleve", "choisit les dossiers et la période de la liste des relevés : elle imprime"},
      {"TFormKELBanqueRemplacer", "rend à la saisie du relevé le libellé à chercher ou à remplacer : rien ne s'y écrit"},
      {"TFormKelBanqueRegles", "rend la règle saisie à la fenêtre de paramétrage, qui l'écrit : rien ne s'y écrit"},
      {"TFormKELBanqueRegle4", "rend la règle par mots-clés saisie à la fenêtre de paramétrage, qui l'écrit : rien ne s'y écrit"},
      {"TFormParamRecupWS", "rend la période et le mode de lecture de la récupération par service : rien ne s'y écrit"},
      {"TFormSelectiondateFusion", "rend les dates de la fusion au bureau des relevés : rien ne s'y écrit"},
      {"TFormVisualiserPDF", "montre et imprime les fiches de synthèse, copie ou envoie leurs fichiers : aucune table"},
      {"TFormLettrageAuto", "son OK lance le lettrage automatique (une commande) : rien ne s'écrit en la fermant"},
      {"TFormLibAbrgCptFrq", "montre les libellés abrégés et les comptes fréquents du journal : rien ne s'y écrit"},
      {"TFormRechercheSommeRapp", "rend au rapprochement la ligne choisie parmi les sommes trouvées : rien ne s'y écrit"},
      {"TFormSelectionSommeRapp", "rend la somme et la tolérance cherchées : rien ne s'y écrit"},
      {"TFormVerifRapp", "montre l'écart du relevé avant son impression : rien ne s'y écrit"},
      {"TFormImpressionRappBanque", "édition de l'état de rapprochement : elle imprime"},
  };
  g.Ecartees.insert(g.Ecartees.end(), ecartees.begin(), ecartees.end());
}


// ---- Analytic accounting ------------------------------------------------------------------------------------------

// One analytic level over classes 6 and 7; two sections, the second's label at the full width of its column; the fee
// of the bank journal split on both at amounts a window cannot show exactly; the first section revised, the second
// not; one distribution key of two lines on them.
void AnalytiqueDuDossier() {
  JournalBanque();
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_NIV_ANA").SetAsInteger(1);
  p.FieldByName("PAR_ANA6").SetAsBoolean(true);
  p.FieldByName("PAR_ANA7").SetAsBoolean(true);
  p.FieldByName("PAR_ANA12345").SetAsBoolean(false);
  p.FieldByName("PAR_ANA_NON_HIERARCHIQUE").SetAsBoolean(false);
  p.Post();
  DataModuleBDDCompta().MAJParametres();
  Compta("UPDATE COMPTE SET CPT_ANA = 'O' WHERE CPT_CODE = '61300000'");
  for (const char* t : {"ANALYTIQUE", "SECTION_ANA", "SECTION_ANA_REV", "LIGNE_REPARTITION", "CLE_REPARTITION"})
    Compta(std::string("DELETE FROM ") + t);
  Compta("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES ('ATE', '', '', 'Atelier'), ('BUR', '', '', "
         "'Bureaux et services administratifs du siège social de la société')");
  Compta("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, ANA_CRE_PIV, ANA_QTE, "
         "ANA_QTE2) VALUES (9531, 'ATE', '', '', 8.2222, 0, 8.2222, 0, 0, 0), (9531, 'BUR', '', '', 4.1111, 0, 4.1111, 0, 0, 0)");
  Compta("INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3, SECR_COLL, SECR_SUPERV) VALUES ('ATE', '', '', 'JD', NULL)");
  Compta("INSERT INTO CLE_REPARTITION (CR_CODE, CR_LIB, CR_AUTO) VALUES ('MOITIE', 'Moitié chacun', FALSE)");
  Compta("INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_ORDRE, LR_N1, LR_N2, LR_N3, LR_REPARTITION) VALUES ('MOITIE', 1, 'ATE', '', "
         "'', 50), ('MOITIE', 2, 'BUR', '', '', 50)");
  TDataModuleBDDCompta& c = DataModuleBDDCompta();
  KELBdd::RafraichirTables({c.TableCOMPTE(), c.TableECRITURE(), c.TableLIGNE_ECRITURE(), c.TableSECTION_ANA(),
                            c.TableSECTION_ANA_REV()});
}

// The analytic windows.
void AjouterAnalytique(TGroupeFenetres& g) {
  const std::vector<TLigneFenetre> lignes = {
      {"TFormGrandLivreAna", "&Fermer", AnalytiqueDuDossier, [] { TFormGrandLivreAna().AfficherFeuille(0, 0, ""); }},
      {"TFormBalanceAna", "&Fermer", AnalytiqueDuDossier, [] { TFormBalanceAna().AfficherFeuille(0, 0); }},
      {"TFormRevAna", "&Fermer", AnalytiqueDuDossier, [] { TFormRevAna().AfficherFeuille(); }},
      {"TFormTransfertAna", "&Fermer", AnalytiqueDuDossier, [] {
         TFormTransfertAna f;
         f.FModeTranfert = mtSection;
         f.FNbNivAna = 1;
         f.FSectionNiv1 = "ATE";
         f.FLibSectNiv1 = LibelleNiveauAna(1);
         f.AfficherFeuille();
       }},
      {"TFormRepartitionAnalytique", "&Fermer", AnalytiqueDuDossier, [] {
         TFormRepartitionAnalytique f;
         f.Niv1 = "ATE";
         f.AfficherFeuille();
       }},
      {"TFormVentilationAnaAuto", "A&nnuler", AnalytiqueDuDossier, [] { TFormVentilationAnaAuto().AfficherFeuille(""); }},
      {"TFormSelectEditionCleRepart", "&Fermer", AnalytiqueDuDossier, [] {
         TFormEditionCleRepart e;
         TFormSelectEditionCleRepart f(e);
         ExecuterModal(f);
       }},
      // The fee's stored line opened with the split it holds, as the revision ledger opens it: left untouched, nothing is
      // written.
      {"TFormSaisieAna", "&Valider (+)", AnalytiqueDuDossier, [] {
         // The shared window goes with the registry once closed, not at the program's end after the application.
         struct TFicheLiberee {
           ~TFicheLiberee() { LibererCreerFiches(); }
         } liberee;
         TGenererEcriture e;
         e.ChargerEcriture(953, false);
         for (int32_t i = 0; i < e.GetNbLignes(); ++i)
           if (e.LLignes(i).LE_CODE == 9531) SaisirAnalytique(e, i, true);
       }},
  };
  g.Lignes.insert(g.Lignes.end(), lignes.begin(), lignes.end());
  const std::vector<TClasseEcartee> ecartees = {
      {"TFormRechSectionAna", "rend la section choisie dans l'arbre à la fenêtre qui l'ouvre : rien ne s'y écrit"},
      {"TFormRechSectionAnaNonHierarchique", "rend les sections choisies niveau par niveau à la fenêtre qui l'ouvre : rien ne s'y écrit"},
      {"TFormRecapRepartitionAnalytique", "montre la nouvelle répartition ; son « &Continuer » rend la main à la répartition, qui "
                                          "écrit : rien ne s'y écrit"},
      {"TFormEditionRepartitionAnalytique", "édition des modifications de la ventilation : elle imprime"},
      {"TFormEditionSectionAna", "édition des sections analytiques en arbre : elle imprime"},
      {"TFormEditionSectionAnaNonHierarchique", "édition des sections analytiques par niveau : elle imprime"},
      {"TFormEditionCleRepart", "édition des clés de répartition : elle imprime"},
      {"TFormEditionCleRepartParCompte", "édition des clés de répartition par compte : elle imprime"},
      {"TFormEditionGrandLivreAna", "édition du grand-livre analytique : elle imprime"},
      {"TFormEditionBalanceAna", "édition de la balance analytique : elle imprime"},
      {"TFormEditionRapportAna", "classe de base de TFormEditionGrandLivreAna, TFormEditionBalanceAna : elle n'est ouverte qu'à "
                                 "travers elles"},
  };
  g.Ecartees.insert(g.Ecartees.end(), ecartees.begin(), ecartees.end());
}

// Ledgers and reminders: a customer with its third party and an open invoice of the sales journal, whose label
// fills its column; the selection of the reminders run over the exercise.
void ClientARelancer() {
  for (const char* t : {"LIGNE_ECRITURE", "ECRITURE"}) Compta(std::string("DELETE FROM ") + t + " WHERE ECR_CODE = 907");
  Compta("DELETE FROM JOURNAL WHERE JNL_CODE = 'VT'");
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('VT', 'Ventes', 2, 'O')");
  for (const char* c : {"C0007", "70600000"}) Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = '%s'", c));
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_NIV_REL, CPT_SEUIL_REL) VALUES "
         "('C0007', 'Client relancé', 'C', FALSE, 1, 0), ('70600000', 'Prestations', 'G', FALSE, NULL, NULL)");
  Compta("DELETE FROM TIERS WHERE CPT_CODE = 'C0007'");
  Compta("INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_TYPE_REL) VALUES ('C0007', 'Client relancé', 'M')");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (907, 'VT', 2024, 3, 'E')");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_PIECE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, "
         "LE_DEB_PIV, LE_CRE_PIV) VALUES (9070, 907, 1, 'C0007', 10, 'FA7', 'Facture de prestations du mois de mars 2024 n7', "
         "120.4567, 0, 120.4567, 0), (9071, 907, 2, '70600000', 10, 'FA7', 'Facture', 0, 120.4567, 0, 120.4567)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
}
void SelectionnerRelances(TSelectionRelance& Selection) {
  Selection.Parametres.DateDeb = EncodeDate(2024, 1, 1), Selection.Parametres.DateFin = EncodeDate(2024, 12, 31);
  Selection.VerificationComptes();
}
// The schedule's column intervals saved by an earlier column print.
void IntervallesEcheancier() {
  Compta("DELETE FROM INFOS_FENETRE WHERE IF_FENETRE = 'FormSelectEditionEcheancier'");
  for (const char* i : {"EditDebCol1 = 0", "EditFinCol1 = 45", "EditFinCol2 = 75", "EditFinCol3 = 105", "EditFinCol4 = 150"})
    Compta(Format("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormSelectEditionEcheancier', '%s')", i));
}

TGroupeFenetres GroupeR4() {
  TGroupeFenetres g{"R4", "issue 226", {"accounting/bank", "accounting/lettering", "accounting/reconciliation", "accounting/analytic", "accounting/ledgers", "accounting/balances", "accounting/margins"}};
  g.Lignes = {
      {"TFormAnalyseMarges", "&Fermer", Marges, [] { TFormAnalyseMarges().AfficherFeuille(); }},
      // Trial balances and margins: the new item and the account of an item write nothing but by their OK.
      {"TFormAjoutPoste", "A&nnuler", Marges, [] {
         TFormAjoutPoste f;
         ExecuterModal(f);
       }},
      {"TFormMargeAjoutCpt", "A&nnuler", Marges, [] {
         TFormMargeAjoutCpt f;
         f.AjoutModifCpt = "70600000", f.AjoutModifCateg = "VE", f.Poste = "VE1";
         ExecuterModal(f);
       }},
      // Ledgers, reports and reminders.
      {"TFormSelectEditionBalanceAgee", "&Fermer", BalanceAgee, [] { Modal<TFormSelectEditionBalanceAgee>(); }},
      // Ledgers and reminders.
      {"TFormRecapRelance", "&Fermer", ClientARelancer,
       [] {
         TSelectionRelance selection;
         SelectionnerRelances(selection);
         TFormRecapRelance f;
         f.Remplir(selection);
         f.exec();
       }},
      {"TFormEnregRelance", "&Annuler", ClientARelancer,
       [] {
         TSelectionRelance selection;
         SelectionnerRelances(selection);
         TFormRecapRelance recap;
         recap.Remplir(selection);
         recap.Enreg().AfficherFeuille();
       }},
      {"TFormSelectEditionEcheancier", "&Fermer", IntervallesEcheancier, [] { TFormSelectEditionEcheancier().exec(); }},
  };
  g.Ecartees = {
      {"TEditionListeReleves", "classe de base de TFormKELBanqueEditionListRelDetail, TFormKELBanqueEditionListeReleve : elle n'est ouverte qu'à travers elles"},
      {"TFormEditionCleRepartBase", "classe de base de TFormEditionCleRepart, TFormEditionCleRepartParCompte : elle n'est ouverte qu'à travers elles"},
      {"TFormLibAbrgCptFrq", "rappel des libellés abrégés et des comptes fréquents de la saisie : elle ne fait que les montrer"},
      {"TFormEditionSectionAnaBase", "classe de base de TFormEditionSectionAna, TFormEditionSectionAnaNonHierarchique : elle n'est ouverte qu'à travers elles"},
      // Trial balances and margins.
      {"TFormSelectEditionBalance", "le choix de l'édition de la balance : il choisit et imprime ; seul le masque choisi est gardé, dans les réglages de l'utilisateur"},
      {"TFormVisuDetailCollectif", "le détail d'un collectif de la plaquette : il montre seulement (sa table de travail est temporaire)"},
      {"TFormChoixEdMarge", "le choix de l'édition des marges : il choisit et imprime (ses tables de travail sont temporaires)"},
      // Ledgers, reports and reminders: choices copied into an edition, computed in the temporary base and printed.
      {"TFormSelectionGrandLivre", "choix du grand-livre : il ne fait que calculer la table de travail et imprimer"},
      {"TFormEditionGrandLivre", "édition du grand-livre : elle imprime la table de travail et l'exporte en fichier tableur"},
      {"TFormEditionBudget", "choix de l'édition des budgets : il ne fait que calculer et imprimer"},
      {"TFormEditionBudgetSection", "édition des budgets par section : elle imprime la table de travail"},
      {"TFormSelectGrandLivreMultiDevise", "choix du grand-livre multidevise : il ne fait qu'imprimer"},
      {"TFormSelectGLQuantite", "choix du grand-livre des quantités : il ne fait que calculer et imprimer"},
      {"TFormEditionGLQuantite", "édition du grand-livre des quantités : elle imprime seulement"},
      {"TFormSelectListeCollectif", "choix de la liste des collectifs : il ne fait qu'imprimer"},
      {"TFormEditionListeCollectif", "édition de la liste des collectifs : elle imprime seulement"},
      {"TFormSelectJnlTrf", "choix du journal des transferts : il ne fait que calculer la table de travail et imprimer"},
      {"TFormEditionJnlTrf", "édition du journal des transferts : elle imprime seulement"},
      {"TFormBalanceAgee", "édition de la balance âgée : elle imprime la table de travail et l'exporte en fichier tableur"},
      // Ledgers and reminders.
      {"TFormChoixRelance", "les critères des relances : la sélection va à la table de travail de la base temporaire, puis au récapitulatif"},
      {"TFormDetailRelance", "le détail d'un compte à relancer : ses coches vont à la table de travail de la base temporaire ; la note s'ouvre dans sa fenêtre"},
      {"TFormAnnotationsRelances", "l'annotation d'un compte à relancer : elle va à la table de travail de la base temporaire et à la lettre"},
      {"TFormErreurRelance", "la liste des comptes en erreur : elle montre et imprime ; la fiche tiers s'ouvre dans sa fenêtre"},
      {"TFormSelectEditionTiers", "la sélection de la liste des tiers : elle choisit et imprime seulement"},
      {"TFormEditionTiers", "l'édition de la liste des tiers : elle imprime seulement"},
      {"TFormEditionEcheancier", "l'échéancier en lignes : il imprime seulement"},
      {"TFormEditionEcheancierCol", "l'échéancier en colonnes : il imprime seulement"},
      {"TFormCAQuotidien", "le C.A. quotidien : il calcule, montre et imprime seulement"},
      {"TFormEditionCAQuotidien", "l'édition du C.A. quotidien : elle imprime seulement"},
      {"TFormEditionBalanceComparative", "la balance comparative : elle imprime seulement (sa table de travail est dans la base temporaire)"},
      {"TFormEditionBalanceComparativeMensuelle", "la balance comparative mensuelle : elle imprime seulement (sa table de travail est dans la base temporaire)"},
      {"TFormOutilsGestion", "les outils de gestion : ils calculent dans les tables de travail de la base temporaire et montrent les états"},
      {"TFormSelectJnlRedondancePiece", "le choix des natures de journaux du contrôle des pièces : il choisit seulement"},
      {"TFormControlRedondancePiece", "le contrôle des pièces : il liste dans les tables de travail de la base temporaire ; l'écriture s'ouvre dans sa fenêtre"},
      {"TFormEditionControlRedondancePiece", "l'édition du contrôle des pièces : elle imprime seulement"},
  };
  AjouterBanqueLettrageRapprochement(g);
  AjouterAnalytique(g);
  // The chart of accounts' lists printed from this folder: the journals print and the balance by grouping code.
  g.Ecartees.insert(g.Ecartees.end(), {
      {"TFormSelectionJournaux", "le choix de l'édition des journaux : il choisit la période et les journaux, puis imprime"},
      {"TFormEditionJournaux", "l'édition des journaux : elle imprime seulement"},
      {"TFormEditionBalanceRegroupement", "la balance par code regroupement : elle imprime sa table de travail de la base temporaire"},
      {"TFormEditionBalanceRegroupementRecap", "la récapitulation de la balance par code regroupement : elle imprime seulement"},
  });
  return g;
}

const bool EnregistreR4 = EnregistrerGroupe(GroupeR4);

}  // namespace
}  // namespace kel::fermetures
