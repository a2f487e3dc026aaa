// The integration of dossiers, the links with the other programs, the data migration and transfer, the window framework and the reports.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "reports/ui/U_FormsTampons.h"

namespace kel::fermetures {
namespace {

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


TGroupeFenetres GroupeR2() {
  TGroupeFenetres g{"R2", "issue 224", {"integration", "platformlink", "data/migration", "data/transfer", "ui", "reports"}};
  g.Lignes = {
      {"TFormParamTampon", "&Fermer", Filigranes, [] {
         TFormParamTampon f("DB_C_COMMUN");
         ExecuterModal(f);
       }},
  };
  g.Ecartees = {
      {"TCFenetre", "classe de base de TCModification : elle n'est ouverte qu'à travers elles"},
      {"TFicheBDDEdition", "classe de base de TEditionCreance, TEditionEmprunt, TEditionICC, ... : elle n'est ouverte qu'à travers elles"},
      {"TFicheEditionTableau", "classe de base de TFormDescEnch, TFormEditionAsRapprochement, TFormEditionCtlCpte, ... : elle n'est ouverte qu'à travers elles"},
      {"TFormBaseAssistant", "classe de base de TFormAssistantIaWpf : elle n'est ouverte qu'à travers elles"},
      {"TFormListeErreurs", "classe de base de TFormErreurs, TFormErreursGen : elle n'est ouverte qu'à travers elles"},
  };
  // Still to add, by issue 224.
  g.AAjouter = {
      "TCModification", "TDialogueBordures", "TDialogueParagraphe", "TDialogueSymbole", "TDialogueTableau",
      "TDialogueTabulations", "TFenetreErreurServeur", "TFenetreImportationTiersVELTA", "TFenetreIntDestinataire",
      "TFenetreIntErreurs", "TFenetreListeSocieteQUIB", "TFenetreParamIntAna", "TFormAProposDetailsConnexions",
      "TFormAjoutDocumentGED", "TFormAjoutEnreg", "TFormAjouterDocIVarko", "TFormAssistantIaWpf", "TFormAttente",
      "TFormBarresProgression", "TFormChoixEnreg", "TFormChoixEtats", "TFormChoixImpression", "TFormChoixListe",
      "TFormChoixTampon", "TFormEditeurRTFEtendu", "TFormErreurs", "TFormErreursGen", "TFormImportImmoASCII",
      "TFormImportLUMO", "TFormInterfGenEffacement", "TFormInterfGeneriqueExec", "TFormListeDocuments",
      "TFormMajFillon2011", "TFormMessageKELQuibClientCom", "TFormModificationFDP",
      "TFormParamZonesOCR", "TFormPrev", "TFormPrevisuGen", "TFormProcedure", "TFormProgression", "TFormQRTexteGestion",
      "TFormRTFAjoutSignet", "TFormRTFGestionSignet", "TFormRTFSelectionValeur", "TFormRenommerDocument",
      "TFormRestaure", "TFormRestaureChoixAppli", "TFormRestaureChoixCodeDossier", "TFormSelectionChampDyna",
      "TFormSelectionMultiEnreg", "TFormVisuEcrImportQuibClient", "TFormVisuPanierePDF",
  };
  return g;
}

const bool EnregistreR2 = EnregistrerGroupe(GroupeR2);

}  // namespace
}  // namespace kel::fermetures
