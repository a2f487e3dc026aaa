// The rules of the layout sheet and of the filling window, without pixels: the sheet's title, the order in
// which a sheet's components are written, the moves of the selection between fields by Tab and by the arrows,
// and, for the filling window, which keys start an edit, the character filter of the edit, the validation of
// a typed value, the calculator mode, the totals corrected after an edit, the closing decision and the storing
// of the values. The Qt windows call them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "reports/U_ChampsValeur.h"
#include "reports/U_Composants.h"

namespace kel {

// ---- The layout sheet ----

// The display form of the file name (a name longer than 30 characters with a "\": its first two characters,
// "\..." and its last path element), then " [", the header's name, " (", its author and ")]".
std::string TitreFeuilleVRE(const std::string& NomFichier, const TEnregHeader& Informations);

// The sheet's components in writing order: band by band, the band itself (with AvecBandes), then its children
// but calculations and charts; then every calculation met, then every chart. A data field in a break band
// goes with tab level ntDispo.
void ClasserComposants(TListeBandes& Bandes, TListeComposants& Liste, bool AvecBandes);
// Every child of every band whose top is at or below Y moves down by Pas, never above the first line of the
// bands.
void RecalculerYComposants(TListeBandes& Bandes, int32_t Y, int32_t Pas);

// The next (or previous, with Shift) field of that tab level after Courant, row by row (tops within 5 units
// are one row), wrapping round once; null when there is none but Courant. Every element of Liste is a
// dynamic field.
TCChampDynamique* ChercherParTabulation(const TCComposant& Courant, TListeComposants& Liste, TNiveauTab Niveau,
                                        bool Shift);

enum TFleche : uint8_t { flGauche = 0, flHaut, flDroite, flBas };
// The nearest component of Liste in that direction, aligned ones first (the coordinate across the move counts
// double); null when none lies that way.
TCComposant* ChercherParFleche(const TCComposant& Courant, TListeComposants& Liste, TFleche Fleche);

// ---- The filling window ----

enum TFermeOp : uint8_t { foValider = 0, foDemander, foJamaisValider };

// F3 (zoom out) and F4 (zoom in) on the filling window.
enum TZoomFeuille : uint8_t { zfReduire = 0, zfAgrandir };
// The factor the sheet is scaled by: 0.8 for zfReduire while half of HauteurModif (the first band's height when
// the document was opened) is less than the first band's height as shown, 1.25 for zfAgrandir while that height
// is less than twice HauteurModif; 1 (no change) past those bounds.
double FacteurZoomFeuille(TZoomFeuille Zoom, int32_t HauteurModif, int32_t HauteurBande);

// A choice-list field: kind ktcPersonnalise whose format begins with "@"; its values come from a table.
bool EstChampListeChoix(const TCChampDynamique& Champ);
struct TSourceListeChoix {
  std::string Alias;
  std::string Table;
  std::string Champ;
};
// The alias, table and field named after the "@" of a choice-list format ("@alias;table;field"); nullopt when
// one is missing, or when the table or the field is not a plain name (they go into a query).
std::optional<TSourceListeChoix> SourceListeChoix(const std::string& FormatPerso);
// The query that lists a choice-list field's values.
std::string RequeteListeChoix(const TSourceListeChoix& Source);

// A character typed on a selected field starts an edit from 32 to 231 (é, 233, does not).
bool CaractereDemarreEdition(char32_t Car);
// The edit's text after the character Car is typed at its end into the field's edit; nullopt when the
// character is dropped. Backspace (8) removes the last character. In a choice-list field only Backspace and
// Escape pass: any other character but Enter opens the list (the window's part).
std::optional<std::string> FiltrerCaractere(const TCChampDynamique& Champ, bool ModeCalc, const std::string& Texte,
                                            char32_t Car);
// The typed text stored into the field (Tab, Enter, Up or Down): false, with the message "Erreur de conversion
// (%s) !", when it does not read as the field's kind; the field then gets Ancienne back.
bool ValiderSaisie(TCChampDynamique& Champ, const std::string& Texte, bool ModeCalc, const std::string& Ancienne,
                   std::string& Erreur);
// Leaving the edit in calculator mode: the text evaluated, rounded to the amount decimals, in the currency
// format (numeric and amount kinds, a text not blank); any other text as it is.
std::string ResultatCalculatrice(uint8_t TypeChamp, const std::string& Texte);
// After an edit of Champ in Bande from Ancienne: the band's plain calculations computed again and every sum
// or difference over the band corrected by the change (T2 + (T - T1), in units of 1/10000).
void CorrigerCalculs(TCBande& Bande, TCChampDynamique& Champ, const std::string& Ancienne, TListeComposants& Vivants);

enum TDecisionFermeture : uint8_t { dfFermer = 0, dfEnregistrerEtFermer, dfRester };
// What closing does: Reponse is the answer to "Voulez-vous valider les modifications ?" (mrYes, mrNo, mrCancel),
// asked only with foDemander on a modified document.
TDecisionFermeture DecisionFermeture(bool Modifie, TFermeOp FermeOp, int Reponse);
// JamaisValider written: True gives foJamaisValider, False foDemander (never foValider).
inline TFermeOp FermeOpJamaisValider(bool JamaisValider) { return JamaisValider ? foJamaisValider : foDemander; }

// Stores the typed values of a page-background document into the header's table (index "PrimaryKey"): every
// data field, then every data calculation, writes its value back; the table is closed whatever happens.
void EnregistrerDonneesFDP(const TEnregHeader& Informations, TListeComposants& Rubriques, TListeComposants& CalculDynas);

}  // namespace kel
