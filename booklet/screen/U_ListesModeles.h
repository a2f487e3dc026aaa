// The rules of the booklet model windows: the firm models' list and its filters, the dossier's default model,
// a new or copied firm model's label, the firm's "show the models at opening" setting, and the print and
// summary ticks of a selection row in the selection detail.
//
// Guarantees: the filters run on the rows read, never inside SQL (no pattern is built from a dossier type);
// labels and codes reach SQL only as quoted literals.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "booklet/screen/U_ModelesChoixEnch.h"
#include "foundation/KELListes.h"

namespace kel {

class TKELTable;
class TSelectionEtats;
class TBibliothequeEnchainements;

// The filter panel of the firm models' list: item indexes of "Imposition" (Tous, Société, Revenu), "Régime
// fiscal" (Tous, RN, RS/SS), "Intégration fiscale" (Tous, Mère, Fille), and the dossier types' text.
struct TFiltreModelesCabinet {
  int32_t Imposition = 0, Regime = 0, Integration = 0;
  std::string TypesDossier = "*";
};
// The codes of the types' text, separated by ";" (none for "*" or a blank text).
TStringList CodesTypesDossier(const std::string& Texte);
bool ModeleCabinetListe(const TModeleChoixEnch& Modele, const TFiltreModelesCabinet& Filtre);
// The firm models of DB_C_COMPTA in code order that the filter lists.
std::vector<TModeleChoixEnch> ModelesCabinetFiltres(const TFiltreModelesCabinet& Filtre);

// The dossier model's default mark inverted; no other model keeps one.
void BasculerModeleDefaut(int32_t Code);
// A model of the dossier's (ModeleDossier) or of the firm's base renamed.
void RenommerModele(bool ModeleDossier, int32_t Code, const std::string& Libelle);

// A new firm model's label: "Le modèle ne peut être créé sans libellé !", "L'intitulé du modèle cabinet ne
// peut pas contenir de guillemet." (errors), "Ce libellé est déjà utilisé." (warning, any case), or empty.
std::string RefusLibelleModeleCabinet(const std::string& Libelle, bool& Erreur);
// No firm model has that label (any case).
bool LibelleModeleCabinetLibre(const std::string& Libelle);
// A firm model of that label (checked first: EGestion with the refusal); its code.
int32_t AjouterModeleCabinet(const std::string& Libelle);

// CAB_AFF_MODELE_CAB of the firm's parameters: "O" shows the firm models at opening.
bool AfficherModelesCabinetOuverture();
void EcrireAfficherModelesCabinetOuverture(bool Oui);

// The selection detail's ticks on the current row of a table over TMP_ETATS_SEL: "Imp." inverted (the
// summary follows it; printed again, a "#NA" / "#NS" stamp goes and the page count is automatic again);
// a stamp chosen: "#NA" / "#NS" leave the print with no page but stay in the summary.
void BasculerImpressionSelection(TKELTable& Selection);
void TamponDetailSelection(TKELTable& Selection, const std::string& Tampon);
// "Som." inverted on the current row.
void BasculerSommaireSelection(TKELTable& Selection);
// "Gestion automatique" (page and page count -1) or the pagination taken out (0 and 0), on the current row or
// on every row (Toutes); nothing on an empty table.
void PaginerSelection(TKELTable& Selection, bool Automatique, bool Toutes);
// "Intercalaire": a "#INTERCAL" row labelled "Annexes" with no page, at the end of the list, current.
void AjouterIntercalaireSelection(TKELTable& Selection);
// A "#DIVERS" row (an external file or an internal edition: Fichier "*" and its class name), printed and in the
// summary, its pagination automatic, at the end of the list, current.
void AjouterDocumentSelection(TKELTable& Selection, const std::string& Libelle, const std::string& Fichier);
// An internal edition's label in the list: its menu path without its group (the text after the first "").
std::string LibelleEditionInterne(const std::string& Libelle);
// A file chosen for a row: its bare name when its folder is the statements folder or the personal booklet
// folder (case aside), else its full path.
std::string FichierDocumentSelection(const std::string& Chemin);
// The texts of the grid: a file beginning with "*" is "*** Etat interne ***", a page (or page count) of -1
// "Auto.".
std::string TexteFichierSelection(const std::string& Fichier);
std::string TextePaginationSelection(int32_t Valeur);
// A page or page count typed: "Auto." (any case) or -1 for automatic, else a whole number from 0; false for
// anything else.
bool LirePaginationSelection(const std::string& Texte, int32_t& Valeur);
// An option changed in the selection detail, noted as "<name>=<value>": added, or replacing the line of that
// name when it differs; the same line noted again takes it out.
void NoterChangementModele(TStringList& Changements, const std::string& Nom, const std::string& Valeur);

// ---- A firm model in the selection detail --------------------------------------------------------------------

// The characteristics of the dossiers a firm model suits (MODELE of DB_C_COMPTA): "T" (every one) or a
// letter for the taxation ("S", "R"), the regime ("RN", "RS"), the integration ("M", "F"), the approved
// centre ("A", "S"); "*" or the codes, each followed by ";", for the activities and the dossier types.
struct TCaracteristiquesModele {
  std::string Libelle, Imp = "T", RegFisc = "T", GrpType = "T", Oga = "T", Naf = "*", PrCode = "*";
};
// EGestion "Modele introuvable !" when the firm's base has no model of that code.
TCaracteristiquesModele LireCaracteristiquesModele(int32_t Code);
// The list emptied, then the model's lines in their order: an option line handed to Appliquer (name, value),
// a selection line appended when one of the booklet bases still has its state (else left out).
void ChargerDetailModeleCabinet(int32_t Code, TSelectionEtats& Selection, TBibliothequeEnchainements& Bibliotheque,
                                const std::function<void(const std::string&, const std::string&)>& Appliquer);
// The model saved in one level of DB_C_COMPTA: its characteristics; its selection lines deleted; each other
// line of a name changed takes the last change of that name; the changes left become new lines, then the list
// of TMP_ETATS_SEL in order becomes its selection lines. Changements is emptied.
void SauvegarderDetailModele(int32_t Code, const TCaracteristiquesModele& Caracteristiques, TStringList& Changements);
// A firm model just added: its option lines (the first style and summary layout, ".VRE" added; a list
// without layout gives no line), the language and money display 0, the style and both summary boxes
// unticked, the firm's name shown.
void LignesNouveauModeleCabinet(int32_t Code, const std::string& PremierStyle, const std::string& PremierSommaire);

}  // namespace kel
