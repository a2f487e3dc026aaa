// The booklet generation screen's opening and its launches without the widgets: the rights of the
// collaborator on the dossier, the header, the checks before it shows (the model kind, the balance), the
// automatic run of the firm's last used model, the offer to go back to the last page shown, and the lists of
// states handed to the tax-package filing and its EDI controls.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELListes.h"

namespace kel {

class TMemTable;
class TModelesChoixEnch;

// The rights of the connected collaborator on the open dossier that the screen reads.
struct TDroitsChoixEnch {
  bool Ouvrir = false;          // "QGEN"
  bool CtrlCoherence = false;   // "RCTH"
  bool EdiTdfc = false;         // "CEDI"
  bool TousRegimes = false;     // "QGTR"
  bool EtatsPerso = false;      // "QGEP"
  bool Avance = false;          // "QGAV"
  bool Rechercher = false;      // "QGRE"
  bool Editeur = false;         // "TPED"
  bool ParamEnchainement = false;  // "QPPE"
  bool CreerEnchainement = false;  // "QPCE": a firm chain made from the selection detail's list
};
TDroitsChoixEnch DroitsChoixEnch();
// The models may be made and saved: not in company-access mode, unless the firm's collaborator connects.
bool AccesModelesChoixEnch();

// The firm's setting CAB_AFF_RS (CABINET_PARAMETRE of the firm's accounting base) read as a flag: the firm's name
// shown in the booklet by default. False without the row.
bool RaisonSocialeCabinetParDefaut();

// "(Révision au <date>)", the dossier code, "<start> - <end>" and " - <name>" (empty without a name).
struct TEnTeteChoixEnch {
  std::string Revision, Code, Exercice, Nom;
};
TEnTeteChoixEnch EnTeteChoixEnch();

// Before the screen shows: the model kind from the dossier, then the balance check; false: the screen does
// not open.
bool PreparerOuvertureChoixEnch(TModelesChoixEnch& Modeles);
// The automatic run's model: the firm's last used one; 0 with the warning "Il n'y a aucun modèle de
// plaquette en cours !".
int32_t ModeleLancementAuto(std::string& Avertissement);
// The label of the last page shown (PAR_DER_ETAT_PLAQ) when a selected row bears it (case aside), else empty.
std::string PageARevenir();

// The filing's states: "BALANC" then each distinct code of TMP_ETATS_SEL; nothing for an empty selection.
TStringList EtatsDepotEDITDFC();
// The EDI control of the model: the documents' codes that are delivered EDI states, in their order.
TStringList EtatsControleEDIModele(const TStringList& ListeEtaCodeSel, TMemTable& Standard);
// The EDI control of one state: it is a delivered EDI state.
bool EtatControleEDI(const std::string& EtaCode, TMemTable& Standard);

}  // namespace kel
