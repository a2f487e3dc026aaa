// The field actions of the previewed tax forms, and the preparation of a repeated form's layout.
//
// An action text is a verb and its arguments: «@DETAIL(<statement>)[;<box>=<source>|...]» opens the detail
// editor on the statement's detail file and, on OK, writes each source into its box: a text between double
// quotes, «TOTAL[<n>]» (the editor's n-th total), «TOTAL[<column>]» (the sum of that column) or
// «CALCUL[<class>]» (a registered detail calculation); «@AFFICHER(<text>)» shows the text; «@EXECUTER(<class>)»
// or «@EXECUTER(<class>[<parameter>])» runs a registered command (an unknown class does nothing);
// «@LANCER(<path>)» opens the file with its default program ("$MILLESIME", "$REPETATS" and "$REPPROGS"
// replaced by the editor's year, the statements and the programs folders). Any other verb does nothing.
//
// Guarantees: a cancelled editor writes nothing into the form; a launched path is handed over as one document,
// never as a command line; a column named by a source reaches SQL only when it is a plain column name. The
// failures of the editor, of a command or of the file load reach the caller, which shows them.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class IFenetreEditeurDetail;
class TImpressionVRE;
class TKELTable;

// What an action needs of the form being edited.
class IFormulaireChamps {
public:
  virtual ~IFormulaireChamps() = default;
  virtual void EnChaineRubrique(const std::string& Zone, const std::string& Texte) = 0;
  virtual void EnDecimalRubrique(const std::string& Zone, double Valeur) = 0;
  // The form's calculations run again.
  virtual void LancerCalculs() = 0;
};

// Runs one action on the form; the editor's year and end date are set when Millesime and DateFin are positive
// (kept otherwise). Fenetre shows the detail editor.
void ExecuterActionChamp(IFormulaireChamps& FDP, IFenetreEditeurDetail& Fenetre, const std::string& Action,
                         int32_t Millesime, TDateTime DateFin);

// The booklet table positioned on the statement; EGestion "Etat ayant le code "%s" non trouvé !" when none.
TKELTable& TrouverTableEtatOuErreur(const std::string& EtaCode);

// Numbers the fields of a repeated form's layout for index Indice: every "#" of a field's code, of a
// calculation's code and rule (its "[#]" kept) and of a button's instructions becomes «°nnn».
void IndicerChampsRepetables(TImpressionVRE& Document, int32_t Indice);
// Every "#EDITEUR" of the layout's turned labels replaced by Texte.
void RemplacerEditeur(TImpressionVRE& Document, const std::string& Texte);

}  // namespace kel
