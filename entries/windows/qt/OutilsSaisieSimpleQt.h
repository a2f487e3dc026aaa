// The small view helpers of the simple entry's frame: list edits and combo boxes filled, the Enter focus move,
// fonts set through a whole frame, and panels enabled or disabled with the colour that shows which step is open.
// Main thread only.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

#include "data/memtable/MemTable.h"

namespace kel {

class TEditListe;

// Empties the code and label lists and the text; nothing for a null edit.
void ViderEditListe(TEditListe* Edit);
void AjouterElementEditListe(TEditListe& Edit, const std::string& Code, const std::string& Libelle);
// The edit emptied, then one (code, label) pair per row of the table, from the first to the last.
void RemplirEditListe(TEditListe& Edit, TMemTable& Table, const char* ChampCode, const char* ChampLib);
// Enter (Return or the keypad's): the control takes the focus, an edit's whole text is selected, the key is set
// to 0 and true returned; any other key is left alone.
bool FocusSurEntree(QWidget* Controle, int& Touche);
// The items replaced by the list, the first one selected.
void RemplirComboBox(QComboBox& Combo, const std::vector<std::string>& Liste);
// The control's font family; DefinirPoliceControles also sets it on every child, however deep.
void DefinirPolice(QWidget& Controle, const QString& Police);
void DefinirPoliceControles(QWidget& Controle, const QString& Police);
// Every non-null control shown or hidden.
void DefinirVisibilite(const std::vector<QWidget*>& Controles, bool Visible);
// Every non-null control enabled or disabled, its background light blue when enabled and the button face when
// disabled.
void DefinirActivation(const std::vector<QWidget*>& Controles, bool Active);
QColor CouleurActivation(bool Active);

}  // namespace kel
