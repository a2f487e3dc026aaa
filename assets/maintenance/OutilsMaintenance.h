// What the maintenance rules of the fixed-asset register share: the question a rule asks the user (the
// windows pass the message box; the tests answer it), the messages shown through the program's message box,
// and the undo journal of an operation that writes several rows.
//
// An operation that writes several rows checks everything first, then writes inside one store transaction;
// each step that succeeded records how to take itself back. When a write fails the transaction is undone and,
// on a store that offered none, the recorded steps are taken back, latest first; the failure is then shown
// and the operation answers false. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TKELTable;

// Answers a Yes/No question: true for Yes.
using TQuestion = std::function<bool(const std::string& Message)>;

// The message box's answer to a warning with Yes and No (Yes the default).
bool QuestionMessage(const std::string& Message);
// An information, a warning.
void Information(const std::string& Message);
void Avertissement(const std::string& Message);

// The way back of an operation's steps.
class TJournalAnnulation {
public:
  void Noter(std::function<void()> Annuler) { FEtapes.push_back(std::move(Annuler)); }
  // Takes every noted step back, latest first; a step that fails is skipped so that the others still run.
  void Annuler() noexcept;

private:
  std::vector<std::function<void()>> FEtapes;
};

// Runs the writes of an operation on the fixed-asset database: inside a store transaction when the engine
// has one, with the journal's undo otherwise. A failure is undone, shown as "<Operation> : l'écriture a
// échoué, rien n'a été enregistré.\r\n<error>" and answered false.
bool EcrireOperation(const std::string& Operation, const std::function<void(TJournalAnnulation&)>& Ecrire);

// A row as its columns, read from and written to the module's tables.
using TLigne = std::map<std::string, Variant>;
// A column as a number (0 when empty or missing; some archive amounts are stored as text), as a text.
double Nombre(const TLigne& L, const std::string& Champ);
std::string Texte(const TLigne& L, const std::string& Champ);
// The module's table, opened when it is not.
TKELTable& Table(TKELTable* T);
// The data columns of the current row; the rows of an asset (IM_NUM), in table order, read afresh.
TLigne LireLigne(TKELTable& T);
std::vector<TLigne> LignesImmo(TKELTable& T, const std::string& ImNum);
// Appends a row with these columns (an auto-increment key left to the store, unknown columns skipped).
void AjouterLigne(TKELTable& T, const TLigne& L);
// Rewrites the asset's rows one by one with Modifier, in table order.
void ModifierLignes(TKELTable& T, const std::string& ImNum, const std::function<void(TKELTable&)>& Modifier);
// Sets the data columns of the current row in edit state from L (the key IM_NUM and auto-increments kept).
void EcrireColonnes(TKELTable& T, const TLigne& L);
void SupprimerLignesImmo(TKELTable& T, const std::string& ImNum);
// The asset's rows put back as they were (the journal's way back on a store without transaction).
void RestaurerLignes(TKELTable& T, const std::string& ImNum, const std::vector<TLigne>& Lignes);

}  // namespace kel
