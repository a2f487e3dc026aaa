// What the grids of a return's month rows (customer amounts due, corrections) share: editing only while the return
// is generated (pop-up menu, adding and deleting rows), the designation shown as its whole collected line label and
// typed in capitals, the choosers of a designation, a code among a list and a VAT code version (its validity date
// fixing the rate), the keys F4, Enter, "+" and Ctrl+Del, and the characters each column takes as they are typed.
// Private to vat/qt. Qt 6 Widgets, main thread.
#pragma once

#include <QChar>
#include <QKeyEvent>
#include <QMenu>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/memtable/MemTable.h"
#include "foundation/KELTypes.h"
#include "ui/qt/ControlesDonnees.h"

namespace kel::tvaqt {

// Editing, pop-up menu and indicator while Edition, else titles and indicator only.
void DisposerGrilleMoisTVA(TDBGrid& Grille, QMenu& Menu, bool Edition, QObject* Contexte);
// A new row at the end (the pending one posted first) / the current row deleted after "Etes-vous sûr ?" (a row
// being added is dropped without asking); nothing outside Edition.
void AjouterLigneMoisTVA(TDBGrid& Grille, TMemTable& Table, bool Edition);
void SupprimerLigneMoisTVA(TMemTable& Table, bool Edition);
// The designation field shows its line label and, like the code fields, takes what is typed in capitals.
void DesignationMoisTVA(TField& Designation, const std::vector<TField*>& Majuscules);
// The current row in edit (a new one in an empty table) for a chosen value.
void EditerLigneMoisTVA(TMemTable& Table);

// The collected lines of the dossier's form, code and label.
std::vector<std::pair<std::string, std::string>> DesignationsCollecteesTVA();
// The chooser "Sélection" over code / label pairs; false when cancelled.
bool ChoisirCodeMoisTVA(const std::vector<std::pair<std::string, std::string>>& Liste, std::string& Code);
// The chooser over the VAT codes, each version apart; the chosen code and its validity date (0 undated).
bool ChoisirVersionCodeTVA(std::string& Code, TDateTime& DateValidite);

// F4 (Choisir with the current column), "+" (Fermer) and Ctrl+Del (Supprimer); true when the key was one of them.
bool ToucheGrilleMoisTVA(TDBGrid& Grille, QKeyEvent& Touche, const std::function<void(int Colonne)>& Choisir,
                         const std::function<void()>& Fermer, const std::function<void()>& Supprimer);

// Enter, in a cell or its editor, moves to the next column, from the last one to the first of the next row.
void EntreeColonneSuivanteTVA(TDBGrid& Grille, QObject* Contexte);

// What a character typed in a cell (row and column from 0) becomes: itself, another one (a capital), or none
// (QChar(): the key is dropped).
using TCaractereColonneTVA = std::function<QChar(int Ligne, int Colonne, QChar Caractere)>;
// Every character typed on the grid or in its cells' editors goes through Filtre for the current cell, a "."
// first turned into the decimal separator; control keys (backspace, Tab, Enter, arrows) are left alone.
void FiltrerCaracteresMoisTVA(TDBGrid& Grille, TCaractereColonneTVA Filtre);
// An amount's characters: the digits, "-", "q" and the decimal separator; anything else is dropped.
QChar CaractereMontantTVA(QChar Caractere);
// A code's: lower-case letters turned into capitals.
QChar CaractereMajusculeTVA(QChar Caractere);

}  // namespace kel::tvaqt
