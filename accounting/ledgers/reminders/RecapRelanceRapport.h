// The recap print of a reminder run: the ticked accounts whose balance of the rows to remind is above the
// minimum amount, with their level and balance, and the total. Main thread; no Qt here.
#pragma once

#include <memory>
#include <string>

#include "accounting/ledgers/reminders/SelectionRelance.h"
#include "foundation/KELTypes.h"

namespace kel {

class TQuickRep;

class TRecapRelancesRapport {
public:
  TRecapRelancesRapport();
  ~TRecapRelancesRapport();
  TRecapRelancesRapport(const TRecapRelancesRapport&) = delete;
  TRecapRelancesRapport& operator=(const TRecapRelancesRapport&) = delete;

  TParametresRelance Parametres;
  Currency MontantMini;
  // The accounts the print would hold.
  int NbComptes() const;
  // "Mode de règlement : Tous", or the modes asked, in the print's order.
  static std::string LibelleModes(const std::string& Modes);
  TQuickRep& QuickRep();
  int CptComptes() const { return FCptComptes; }
  Currency Total() const { return FTotal; }

private:
  std::string Requete() const;
  struct TRapport;
  std::unique_ptr<TRapport> FRapport;
  int FCptComptes = 0;
  Currency FTotal;
};

}  // namespace kel
