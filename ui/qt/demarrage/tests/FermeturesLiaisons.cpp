// The integration of dossiers, the links with the other programs, the data migration and transfer, the window framework and the reports.
#include "ui/qt/demarrage/tests/TableFermetures.h"

namespace kel::fermetures {
namespace {

TGroupeFenetres GroupeR2() {
  TGroupeFenetres g{"R2", "issue 224", {"integration", "platformlink", "data/migration", "data/transfer", "ui", "reports"}};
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
      "TFormMajFillon2011", "TFormMessageKELQuibClientCom", "TFormModificationFDP", "TFormParamTampon",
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
