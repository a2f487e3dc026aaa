// The integration of dossiers, the links with the other programs, the data migration and transfer, the window framework and the reports.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dossier/NotesRevision.h"
#include "foundation/KELFormater.h"
#include "platformlink/U_ListeDocuments.h"
#include "platformlink/qt/F_ListeDocuments.h"
#include "platformlink/qt/F_ParamZonesOCR.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_FormsTampons.h"
#include "revision/qt/AppelEditeurDestNote.h"

namespace kel::fermetures {
namespace {

// The ways out of a window without closing button of its own.
constexpr uint8_t SansBouton = static_cast<uint8_t>(TSortie::Echap) | static_cast<uint8_t>(TSortie::BarreDeTitre);

// The firm's watermarks: one with its label at full width and its style left NULL, one at an angle with every
// place ticked.
void Filigranes() {
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM TAMPON WHERE TAM_CODE IN ('ZBROUILLON', 'ZCOPIE')");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO TAMPON (TAM_CODE, TAM_LIB, TAM_ANGLE, TAM_FONTE, TAM_COULEUR, TAM_STYLE, TAM_TAILLE, "
                                     "TAM_HG, TAM_HD, TAM_BG, TAM_BD, TAM_MILIEU, TAM_RELIEF, TAM_ARR_PLAN) VALUES "
                                     "('ZBROUILLON', 'Brouillon à ne pas diffuser ici.', 0, 'Times New Roman', 255, NULL, 14, "
                                     "FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, NULL), "
                                     "('ZCOPIE', 'Copie', -45, 'Arial', 0, 'GI', 36, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE)");
}

// The firm's keywords of the invoice recognition: two of the pieces, one at the full width of its column, one of
// the amounts left NULL.
void MotsClesOCR() {
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM ROXA");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO ROXA (RO_TYPE, RO_VALEUR) VALUES ('PIECE', 'FACTURE'), "
                                     "('PIECE', 'NUMERODEFACTUREDUFOURNISSEURAREPRENDREICIENTIER'), ('HT', NULL), "
                                     "('TTC', 'TOTALTTC'), ('DATE', '')");
}

// The documents filed on the supplier's account: one of N, permanent, at the full width of its label, one of the
// year before without date nor label, one included in the annual file.
void DocumentsDuCompte() {
  ParametresRevision();
  Compta("DELETE FROM DOCUMENT_COMPTE");
  Compta("INSERT INTO DOCUMENT_COMPTE (CPT_CODE, DAA_ID, ARBOGED_CH, DCPT_DATE, DCPT_LIB, DCPT_PERMA, DOC_INCLUS_DA) VALUES "
         "('40100000', 8, 'Comptabilite/Fournisseurs', " + D(2024, 6, 30) + ", 'Contrat de maintenance des installations', TRUE, "
         "FALSE), ('40100000', 9, NULL, NULL, NULL, FALSE, FALSE), ('40100000', 10, '', " + D(2024, 1, 1) + ", 'Facture', FALSE, TRUE)");
}

// A recipient of the firm's notes and its note of N in the dossier, written as the program that wrote it writes
// rich text; the note of N+1 left NULL.
const char* const NoteRTF = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 Note \\b de l'expert\\b0  sur "
                            "les comptes\\par Seconde ligne\\par}";
std::string LitteralNote() { return KELValSQLJet::Instance().Texte(NoteRTF); }
void NoteDestinataire() {
  ParametresRevision();
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM DESTINATAIRE_NOTE WHERE DN_CODE = 'EXPERT'");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB) VALUES ('EXPERT', 'Expert-comptable')");
  Compta("DELETE FROM DESTINATAIRE_NOTE");
  Compta("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_N, DN_NP1) VALUES ('EXPERT', " + LitteralNote() + ", NULL)");
}

// A recipient of the firm's notes with a model document, and a dossier that holds no note of it yet. The model is
// written when the window opens (it is read only then) and removed once the window is gone.
std::string FichierModeleNote() {
  return (std::filesystem::temp_directory_path() / ("FERMMODELE-" + std::to_string(getpid()) + ".rtf")).string();
}
void ModeleDestinataire() {
  ParametresRevision();
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM DESTINATAIRE_NOTE WHERE DN_CODE = 'EXPERT'");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB, DN_MODEL) VALUES ('EXPERT', "
                                     "'Expert-comptable', " + KELValSQLJet::Instance().Texte(FichierModeleNote()) + ")");
  Compta("DELETE FROM DESTINATAIRE_NOTE");
}
void OuvrirModeleDestinataire() {
  std::ofstream(FichierModeleNote(), std::ios::binary) << NoteRTF;
  AppelerEditeurNote("EXPERT", "", ExerciceNoteNP1);
}

// The note of cycle A for N, as the same program wrote it.
void NoteCycle() {
  ParametresRevision();
  Compta("DELETE FROM NOTES_CYCLE");
  Compta("INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N, NOTE_CYCLE_NP1) VALUES ('A', " + LitteralNote() + ", NULL)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableNOTES_CYCLE()});
}

// A page-background form over the dossier's table of form values, as the business-tax screens give their
// forms: an amount, a text and a second amount each keyed to its row of the table.
std::string FormulaireFondDePage() {
  const std::string fichier = (std::filesystem::temp_directory_path() / ("FERMFDP-" + std::to_string(getpid()) + ".vre")).string();
  TListeBandes bandes;
  auto* fond = new TCBande;
  fond->SetTypeBande(tbFDP);
  fond->SetBounds({20, 20, 768, 1098});
  bandes.Ajoute(fond, false);
  int y = 60;
  for (const auto& [code, type] : std::vector<std::pair<const char*, uint8_t>>{
           {"CFE_VALEUR;BASE", ktcMonnetaire}, {"CFE_TEXTE;BASE", ktcAlphaNum}, {"CFE_VALEUR;TAUX", ktcMonnetaire}}) {
    auto* r = new TCRubrique;
    r->SetCode(code);
    r->TypeChamp = type;
    r->NiveauTab = ntModif;
    r->SetBounds({60, y, 360, y + 20});
    fond->ComposantsEnfants().Ajoute(r);
    y += 40;
  }
  EnregistrerFeuilleVRE(fichier, TEnregHeader::Nouveau(), bandes, {});
  bandes.DetruireComposants();
  return fichier;
}
void ValeursFormulaire() {
  ParametresRevision();
  Rev("DELETE FROM CFE_1329");
  Rev("INSERT INTO CFE_1329 (CFE_CODE, CFE_TEXTE, CFE_VALEUR) VALUES ('BASE', 'Base de la cotisation minimum', 1500), "
      "('TAUX', NULL, NULL)");
}
// The form filled as the screens' previews fill it, asking before it stores a change.
void RemplirFormulaire() {
  TModificationFDP saisie;
  saisie.Feuille().FermeOp = foDemander;
  TFormPrev apercu;
  apercu.FenetreFDP = &saisie;
  apercu.ModeInteraction = true;
  apercu.AfficherProgression = false;
  const std::string fichier = FormulaireFondDePage();
  apercu.ListeEtats = {fichier + ";DB_D_REVISION;CFE_1329"};
  apercu.NomEtats = {"1329"};
  struct TSuppression {
    std::string Fichier;
    ~TSuppression() {
      std::error_code e;
      std::filesystem::remove(Fichier, e);
    }
  } suppression{fichier};
  if (apercu.ChargerLesEtats()) apercu.Previsualiser();
}

TGroupeFenetres GroupeR2() {
  TGroupeFenetres g{"R2", "issue 224", {"integration", "platformlink", "data/migration", "data/transfer", "ui", "reports"}};
  g.Lignes = {
      {"TFormParamTampon", "&Fermer", Filigranes, [] {
         TFormParamTampon f("DB_C_COMMUN");
         ExecuterModal(f);
       }},
      // The keywords are copied to the firm's web copy on closing, when the firm has one.
      {"TFormParamZonesOCR", "&Fermer", MotsClesOCR, [] { TFormParamZonesOCR().ShowModal(); }},
      // No closing button of its own.
      {"TFormListeDocuments", nullptr, DocumentsDuCompte, [] { TFormListeDocuments().AfficherFeuille("40100000", tdCompte); }, {},
       nullptr, ToutesSorties, TousPassages, nullptr, nullptr, SansBouton},
      // The recipient's note of N, shown without waiting; its closing writes it back.
      {"TFormEditeurRTFEtendu", nullptr, NoteDestinataire, [] { AppelerEditeurNote("EXPERT", "", ExerciceNoteN); }, {}, nullptr,
       ToutesSorties, TousPassages, nullptr, nullptr, SansBouton, true, {}, true,
       [] {
         AppelEditeurDestNote().LiberationFiches();
         QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
       }},
      // The recipient's note of N+1 over no stored note starts from the recipient's model: its closing stores it.
      {"TFormEditeurRTFEtendu", nullptr, ModeleDestinataire, OuvrirModeleDestinataire,
       {{"DB_D_COMPTA.DESTINATAIRE_NOTE.DN_CODE", "la fermeture crée la ligne du destinataire dans le dossier, qui n'en avait pas"},
        {"DB_D_COMPTA.DESTINATAIRE_NOTE.DN_NP1", "la note N+1 vide s'ouvre sur le modèle du destinataire, que la fermeture enregistre"}},
       nullptr, ToutesSorties, TousPassages, nullptr, nullptr, SansBouton, true, {}, true,
       [] {
         AppelEditeurDestNote().LiberationFiches();
         QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         std::error_code e;
         std::filesystem::remove(FichierModeleNote(), e);
       }},
      // The note of cycle A for N, modal: its closing asks only after a change.
      {"TFormEditeurRTFEtendu", nullptr, NoteCycle, [] { AppelerEditeurNoteCycle("A", ExerciceNoteN, false); }, {}, nullptr,
       ToutesSorties, TousPassages, nullptr, nullptr, SansBouton, true, {}, false,
       [] { AppelEditeurDestNote().LiberationFiches(); }},
      // The filling window has no closing button: Escape, F7, F8 and the title bar leave it.
      {"TFormModificationFDP", nullptr, ValeursFormulaire, RemplirFormulaire, {}, nullptr, ToutesSorties, TousPassages, nullptr,
       nullptr, SansBouton},
  };
  g.Ecartees = {
      {"TCFenetre", "classe de base de TCModification : elle n'est ouverte qu'à travers elles"},
      {"TCModification", "classe de base de TFormModificationFDP : elle n'est ouverte qu'à travers elle"},
      {"TFicheBDDEdition", "classe de base de TEditionCreance, TEditionEmprunt, TEditionICC, ... : elle n'est ouverte qu'à travers elles"},
      {"TFicheEditionTableau", "classe de base de TFormDescEnch, TFormEditionAsRapprochement, TFormEditionCtlCpte, ... : elle n'est ouverte qu'à travers elles"},
      {"TFormBaseAssistant", "classe de base de TFormAssistantIaWpf : elle n'est ouverte qu'à travers elles"},
      {"TFormListeErreurs", "classe de base de TFormErreurs, TFormErreursGen : elle n'est ouverte qu'à travers elles"},
      // Imports, the generic interface and the restore.
      {"TFenetreIntErreurs", "liste des erreurs d'un import : elle montre et imprime, « &Continuer » rend la main à l'import"},
      {"TFenetreParamIntAna", "rend les niveaux analytiques saisis à l'import qui l'ouvre : elle n'écrit rien elle-même"},
      {"TFenetreIntDestinataire", "son OK lance l'import du fichier nommé (une commande), désactivé sans fichier ; Échap et "
                                  "la barre de titre n'écrivent rien"},
      {"TFenetreImportationTiersVELTA", "son OK lance l'import des tiers (une commande) ; le dernier chemin va aux réglages de "
                                        "l'utilisateur, aucune table"},
      {"TFormImportImmoASCII", "son OK lance l'import du fichier des immobilisations (une commande) : rien ne s'écrit en la "
                               "fermant"},
      {"TFormImportLUMO", "son OK lance l'intégration (une commande) ; ses réglages vont au registre de l'utilisateur"},
      {"TFormVisuEcrImportQuibClient", "montre les écritures à intégrer ; « &Intégrer » et « &Refuser » rendent la décision "
                                       "à la fenêtre d'import"},
      {"TFormProcedure", "montre le texte de la procédure, en lecture seule"},
      {"TFormInterfGeneriqueExec", "« &Importer » lance l'interface générique (une commande) ; les fichiers choisis vont au "
                                   "registre de l'utilisateur, « &Fermer » n'écrit rien"},
      {"TFormInterfGenEffacement", "rend à l'interface générique le choix des données à effacer : rien ne s'y écrit"},
      {"TFormRestaure", "son OK lance la restauration (une commande) ; le dossier des archives va au registre"},
      {"TFormRestaureChoixCodeDossier", "choisit le code du dossier restauré : rien ne s'y écrit"},
      {"TFormRestaureChoixAppli", "choisit les applications restaurées : rien ne s'y écrit"},
      // The platform and the client component.
      {"TFenetreListeSocieteQUIB", "choisit une société du client : rien ne s'y écrit"},
      {"TFormAjoutDocumentGED", "classe les documents choisis par son OK (une commande) ; la fiche qui l'ouvre écrit les liens"},
      {"TFormAjouterDocIVarko", "envoie les fichiers à la panière par « &Valider » (une commande) : aucune table"},
      {"TFormMessageKELQuibClientCom", "montre une erreur du composant et son détail"},
      {"TFormRenommerDocument", "son « &Valider » renomme le document de la panière (une commande) : aucune table"},
      {"TFormVisuPanierePDF", "visionneuse de la panière : ses documents et commentaires sont ceux du composant ; la "
                              "fermeture n'écrit que l'état de la visionneuse dans les réglages de l'utilisateur"},
      // The data migration.
      {"TFormMajFillon2011", "le recalcul des bulletins ne se fait que par « Recalculer » (une commande) ; « Rien », Échap "
                             "et la barre de titre n'écrivent rien"},
      // The window framework.
      {"TDialogueBordures", "rend les bordures choisies à l'éditeur : rien ne s'y écrit"},
      {"TDialogueParagraphe", "rend le paragraphe choisi à l'éditeur : rien ne s'y écrit"},
      {"TDialogueSymbole", "rend le symbole choisi à l'éditeur : rien ne s'y écrit"},
      {"TDialogueTableau", "rend la taille du tableau à insérer : rien ne s'y écrit"},
      {"TDialogueTabulations", "rend les tabulations choisies à l'éditeur : rien ne s'y écrit"},
      {"TFenetreErreurServeur", "problème de connexion : réessaie ou ferme le programme, aucune table"},
      {"TFormAProposDetailsConnexions", "montre les sessions des communs : rien ne s'y écrit"},
      {"TFormAjoutEnreg", "rend la clé tapée à la fiche qui ajoute l'enregistrement : rien ne s'y écrit"},
      {"TFormAssistantIaWpf", "héberge la fenêtre de l'assistant, programme à part : aucune table"},
      {"TFormAttente", "fenêtre d'attente d'un traitement"},
      {"TFormBarresProgression", "fenêtre de progression d'un traitement"},
      {"TFormChoixEnreg", "choisit un enregistrement ; le mode de recherche va aux réglages de l'utilisateur"},
      {"TFormChoixListe", "choisit une entrée d'une liste : rien ne s'y écrit"},
      {"TFormSelectionMultiEnreg", "rend les clés cochées à l'appelant : rien ne s'y écrit"},
      {"TFormErreurs", "liste des erreurs d'un contrôle : elle montre et imprime"},
      {"TFormErreursGen", "liste des erreurs d'une génération : elle montre"},
      {"TFormRTFAjoutSignet", "ajoute un signet au document de l'éditeur : aucune table"},
      {"TFormRTFGestionSignet", "gère les signets du document de l'éditeur : aucune table"},
      {"TFormRTFSelectionValeur", "rend une largeur ou une hauteur à l'éditeur : rien ne s'y écrit"},
      {"TFormSelectionChampDyna", "choisit un champ dynamique, tapé dans l'éditeur : rien ne s'y écrit"},
      // The prints.
      {"TFormPrev", "aperçu des états : montre, imprime, classe et envoie ; sa saisie est la ligne TFormModificationFDP, son "
                    "paramétrage des filigranes la ligne TFormParamTampon"},
      {"TFormPrevisuGen", "aperçu d'une édition : montre et sort l'édition"},
      {"TFormChoixEtats", "choisit les états à sortir ; les choix retenus vont aux réglages de l'utilisateur"},
      {"TFormChoixImpression", "choisit la sortie d'une impression ; les choix retenus vont aux réglages de l'utilisateur"},
      {"TFormChoixTampon", "choisit un filigrane : rien ne s'y écrit"},
      {"TFormProgression", "fenêtre de progression d'une impression"},
      {"TFormQRTexteGestion", "imprime une liste de textes"},
  };
  return g;
}

const bool EnregistreR2 = EnregistrerGroupe(GroupeR2);

}  // namespace
}  // namespace kel::fermetures
