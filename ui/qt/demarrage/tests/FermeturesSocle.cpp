// The foundation, the data layer, the dossier and its commons, and the entries' engine, checks and assistants.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "dossier/web/AccesEntreprise.h"
#include "dossier/web/NoteEcr.h"
#include "dossier/web/qt/F_AccesEntreprise.h"
#include "dossier/web/qt/F_NoteEcr.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/qt/FenetresAssistants.h"
#include "entries/validation/qt/F_ValidationEcritures.h"

namespace kel::fermetures {
namespace {

// A sale of March left to validate, its amounts to the last decimal and its label at full width, a line without
// label.
void VenteAValider() {
  ParametresRevision();
  for (const char* c : {"41100000", "70600000"}) {
    Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = '%s'", c));
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_ACT) VALUES ('%s', 'Compte %s', FALSE, 'O')", c, c));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  for (const char* t : {"LIGNE_ECRITURE", "ECRITURE"}) Compta(std::string("DELETE FROM ") + t + " WHERE ECR_CODE = 907");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (907, 'OD', 2024, 3, 'V1')");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
         "(9070, 907, 1, '41100000', 14, 'Vente de marchandises au libellé long', 1500.4567, 0), "
         "(9071, 907, 2, '70600000', 14, NULL, 0, 1500.4567)");
}

// A client task on the sale to validate, its subject at full width, its note left NULL and its correction box
// ticked; a task of the whole dossier beside it.
void TacheClient() {
  VenteAValider();
  Compta("DELETE FROM TACHE");
  Compta("INSERT INTO TACHE (ECR_CODE, KEL_CODE, TA_AVANCEMENT, TA_CATEGORIE, TA_DATE_CREATION, TA_NOTE, TA_SUJET, TA_TERMINE) VALUES "
         "(907, 0, 0, 'Client', " + D(2024, 4, 2) + ", NULL, 'Numéro de pièce incorrect ou manquant, à revoir ici', TRUE), "
         "(0, 0, NULL, '', NULL, '', NULL, FALSE)");
}

// The journals' edition of an assistant's pending entry: its lines to the cent, one label left empty. Closing it
// before any generation offers one, which the table declines.
void OuvrirEditionEcrituresAssistant() {
  TGenererEcritureAssistant g;
  g.MultiEcriture = true;
  g.SetFctCode("RFAR");
  g.InitEcriture(2024, 6, 'E', "OD", false, "ORI_FAR");
  g.AjouterLigne(30, "F12", "Facture à recevoir au libellé long", Currency::DepuisBrut(15004500), Currency(), "61300000", "", 0, "", "", -1);
  g.AjouterLigne(30, "F12", "", Currency(), Currency::DepuisBrut(15004500), "40100000", "", 0, "", "", -1);
  InstallerFenetresAssistants();
  struct TRetrait {
    ~TRetrait() { RetirerFenetresAssistants(); }
  } retrait;
  g.Previsualiser();
}

TGroupeFenetres GroupeR1() {
  TGroupeFenetres g{"R1", "issue 223", {"foundation", "data", "dossier", "entries/engine", "entries/validation", "entries/assistants"}};
  g.Lignes = {
      // Cancelled, the validation locks nothing and keeps the month asked.
      {"TFormValidationEcritures", "Annuler", VenteAValider,
       [] { TFormValidationEcritures().AfficherFeuille(EncodeDate(2024, 3, 31), TProvenance::pMenu); }},
      // The company-access login, given up: the session lives in the parameter line, no table holds it.
      {"TFormAccesEntreprise", "&Annuler", ParametresRevision,
       [] {
         TAccesEntreprise logique;
         TFormAccesEntreprise(logique).ShowModal();
       }},
      // The entry's existing task, as the recovery window opens it: only "&OK" saves it.
      {"TFormNoteEcr", "&Annuler", TacheClient,
       [] {
         InstallerFenetreNoteEcr();
         TNoteEcr note;
         note.AfficherFeuille("Note concernant l'écriture", 907, 0, nullptr, true);
       }},
      // The preview of the journals' edition has no closing button of its own.
      QuestionCommande({"TFormEditionAsEcritureGenere", nullptr, ParametresRevision, OuvrirEditionEcrituresAssistant, {},
       "Voulez-vous générer les écritures comptables ?", ToutesSorties, TousPassages, nullptr, nullptr,
       static_cast<uint8_t>(TSortie::Echap) | static_cast<uint8_t>(TSortie::BarreDeTitre)},
       "Oui génère les écritures"),
  };
  g.Ecartees = {
      {"TFormAsRapprochementBalance", "montre le rapprochement de la balance et ouvre ses niveaux ; son commentaire ne "
                                      "s'écrit que par « &Commentaire... », ses cases ne changent que l'affichage"},
      {"TFormAsRapprochementGrandLivre", "montre les mois du compte et ouvre ses écritures : rien ne s'y écrit"},
      {"TFormAsRapprochementEcriture", "montre les écritures du mois : rien ne s'y écrit"},
      {"TFormControlRecupWeb", "montre les écarts de balance entre le dossier et sa copie web et les imprime : rien ne "
                               "s'y écrit"},
      {"TFormEditionAsRapprochement", "classe de base de TFormEditionAsRapprochementBalance, "
                                      "TFormEditionAsRapprochementGrandLivre : n'imprime que le rapprochement"},
      {"TFormEditionAsRapprochementBalance", "n'imprime que le rapprochement de la balance"},
      {"TFormEditionAsRapprochementGrandLivre", "n'imprime que le rapprochement du grand livre"},
      {"TFormEditionControlRecupWeb", "n'imprime que les écarts de balance avec la copie web"},
      {"TFormEditionCtlCpte", "n'imprime que le contrôle des comptes de la validation"},
      {"TFormProgressionRecupEcrWeb", "fenêtre de progression de l'intégration du travail web : ce que la procédure écrit "
                                      "est l'intégration, non une fermeture"},
      {"TFormRecupEcrWeb", "se lit sur la copie web du dossier (serveur) ; « &Fermer », Échap et la barre de titre "
                           "n'écrivent rien : tâches, retransmission et intégration sont des commandes"},
  };
  return g;
}

const bool EnregistreR1 = EnregistrerGroupe(GroupeR1);

}  // namespace
}  // namespace kel::fermetures
