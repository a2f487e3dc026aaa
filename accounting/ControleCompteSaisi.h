// The check every entry screen runs on the account typed on a line: forbidden characters, the journal's
// frequent account for one typed digit, the shape of the code, the dossier's reference chart, the journal's
// forbidden roots, collective accounts, accounts closed to entry and supervised accounts; a code missing from
// the chart is appended to the caller's accounts table and, when asked, handed to the account window
// (TModifCompte, PlanComptable.h), which the user-interface layer registers.
//
// The check works on a small edit interface, so the account edit, the grid editors and the transfer window
// share it. Every refusal is a warning with an OK button through the message box. Main thread only.
#pragma once

#include <string>
#include <utility>

#include "foundation/KELTypes.h"

namespace kel {

class TKELTable;

// What the check needs of the control that holds the code.
class IEditCompteSaisi {
public:
  virtual ~IEditCompteSaisi() = default;
  virtual std::string Texte() const = 0;
  virtual void SetTexte(const std::string& Texte) = 0;
  // Gives the focus back to the control.
  virtual void Focaliser() = 0;
  // "C", "F" or "G", by the first letter of the text.
  virtual char Categorie() const;
  // The code completed with zeros as the control completes it; by default an integer code of two
  // characters or more up to the dossier's length.
  virtual void AjouterZerosTerminaux();
};

// An account typed elsewhere than in an edit (a grid's cell, a line read from a file): the check reads and
// completes its text; there is no control to give the focus back to.
class TTexteCompteSaisi : public IEditCompteSaisi {
public:
  explicit TTexteCompteSaisi(std::string Texte) : FTexte(std::move(Texte)) {}
  std::string Texte() const override { return FTexte; }
  void SetTexte(const std::string& Texte) override { FTexte = Texte; }
  void Focaliser() override {}

private:
  std::string FTexte;
};

// The check of the code held by Edit against the accounts table the caller holds open on COMPTE (its current
// index "CATEG_CPT" searches on category and code, any other on the code; null: the data module's table),
// the journal (empty: none), the entry date (0: none). With Focus a refusal gives the focus back to the edit;
// with Creation a code missing from the chart opens the account window (centred on CentrerSur), whose OK
// puts the kept code in the edit and whose Cancel fails without a message of its own; without Creation the
// appended row is left to the caller, in insert state. True when every step passed; an empty text passes.
bool ControleCompteSaisi(IEditCompteSaisi& Edit, TKELTable* TableCompte, const std::string& Journal, bool Focus,
                         bool Creation, const void* CentrerSur, TDateTime Date);

}  // namespace kel
